// Files by their UTF-8 names, through the UTF-16 calls of Windows.
#pragma once

#include <cstdio>
#include <string>

namespace zova_cli {

// _wfopen of the name; errno says why on nullptr.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Whether the name is an existing folder.
bool IsFolder(const std::string& path);

// Whether two names reach one file. Existing files are compared by what
// they are (volume and file index: links, short names and case all count);
// a name that is not there yet by its full path, without regard to case as
// Windows names are.
bool SameFile(const std::string& a, const std::string& b);

// Gives the file `from` the name `to`, replacing a file of that name (one
// that another program holds open is waited for, up to half a second);
// false, with the reason, if it cannot.
bool RenameOver(const std::string& from, const std::string& to, std::string* error);

// The system's text of a GetLastError code, without its full stop.
std::string SystemErrorText(unsigned long code);

// Deletes the file; false if it cannot.
bool RemoveFile(const std::string& path);

}  // namespace zova_cli
