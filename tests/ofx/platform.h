// What the test host needs of its system: loading a binary and its symbols,
// listing a folder, and running a function on several threads at once. One
// file per system (platform_posix.cpp, platform_win32.cpp).
#pragma once

#include <string>
#include <vector>

namespace zova_ofx_host {

// The folder separator of OFX_PLUGIN_PATH and the bundle's folder of
// binaries on this system.
extern const char kPathSeparator;
extern const char* const kBundleArch;

void* OpenLibrary(const std::string& path, std::string* error);
void* LibrarySymbol(void* library, const char* name);
void CloseLibrary(void* library);

// The names in a folder (files and folders), empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// Runs body(i) for i in [0, n) on n threads of their own, and waits for all;
// false when a thread could not be started (those that started are waited
// for).
bool RunOnThreads(unsigned int n, void (*body)(unsigned int index, void* arg), void* arg);

}  // namespace zova_ofx_host
