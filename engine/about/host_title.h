// The title the About window takes when its caller gives none: the host
// application's name, from the file name of the process's executable. Pure
// code, with no system calls.
#pragma once

namespace zova {

// Writes into `title` (capacity characters, terminator included, at least
// 1) the host's name for the executable at `path`: the part after the last
// "\" or ":", compared without regard to case, "varor35.exe" giving
// "Speed Varor 3.5" and "varor40.exe" "Speed Varor 4.0"; any other file
// name as it is, cut to fit.
void HostTitleFromPath(const wchar_t* path, wchar_t* title, unsigned capacity);

// Copies `text` into `field` (capacity characters, terminator included, at
// least 1), cut to fit; a surrogate pair is never cut in two.
void CopyCutText(const wchar_t* text, unsigned length, wchar_t* field, unsigned capacity);

}  // namespace zova
