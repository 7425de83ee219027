/*
 * Keeps a folder of test files under the temporary path and maps short names to the files in it,
 * so that a test can write "A" or "OUT" in a zova argument line. Every call that writes or
 * announces a file registers its name first, and path lookups, runs and reads all go through that
 * one map. A run clears the outputs, swaps names for paths and starts zova with a fitting current
 * folder, so names must be registered before the line that uses them.
 */
#include "picture_folder.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "files.h"
#include "wide_text.h"

namespace zova_test {

using zova_cli::Utf8;
using zova_cli::Wide;

namespace {

// The error_code overload reports a failure instead of throwing it, which matters because the
// destructor calls this.
void RemoveAll(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(Wide(path)), ignored);
}

// Restores the current folder when a run is over.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) {
        wchar_t previous[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, previous);
        previous_ = previous;
        SetCurrentDirectoryW(Wide(folder).c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryW(previous_.c_str()); }

private:
    std::wstring previous_;
};

// The file's path on the system Wine runs on, in UTF-8, as Wine's own
// kernel32 gives it.
std::string UnixPath(const std::string& path) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
        ADD_FAILURE() << "not under Wine: no POSIX path for " << path;
        return path;
    }
    char* name = unixName(Wide(path).c_str());
    // Here the Windows path comes back with no test failure, unlike above.
    if (name == nullptr) return path;
    const std::string unix = name;
    // Wine allocates the name on the process heap, so it is copied first and then released with
    // HeapFree, not free().
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
}

}  // namespace

PictureFolder::PictureFolder(const std::string& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    parent_ = Utf8(temp);
    // PathIn cuts parent_.size() + 1 characters, which is right only while parent_ has no trailing
    // backslash.
    if (!parent_.empty() && parent_.back() == '\\') parent_.pop_back();
    folder_ = parent_ + "\\" + name + "_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryW(Wide(folder_).c_str(), nullptr);
}

PictureFolder::~PictureFolder() { RemoveAll(folder_); }

void PictureFolder::Name(const std::string& name, const std::string& file, Kind kind) {
    paths_[name] = folder_ + "\\" + file;
    kinds_[name] = kind;
}

void PictureFolder::Write(const std::string& name, const zova_cli::Picture& picture) {
    Name(name, name + ".png", Kind::Input);
    std::string error;
    ASSERT_TRUE(zova_cli::WritePng(paths_[name], picture, &error)) << error;
}

void PictureFolder::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    Name(name, name + ".png", Kind::Input);
    std::FILE* file = zova_cli::OpenFile(paths_[name], "wb");
    ASSERT_NE(nullptr, file) << paths_[name];
    // EXPECT rather than ASSERT, which would return at once and leave the file open.
    EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
}

void PictureFolder::NameOutput(const std::string& name, const std::string& file) {
    Name(name, (file.empty() ? name : file) + ".png", Kind::Output);
}

void PictureFolder::NameOutputFolder(const std::string& name) { Name(name, name, Kind::OutputFolder); }

void PictureFolder::MakeSubfolder(const std::string& name) {
    Name(name, name, Kind::Folder);
    CreateDirectoryW(Wide(paths_[name]).c_str(), nullptr);
}

// An unregistered name makes at() throw std::out_of_range.
const std::string& PictureFolder::Path(const std::string& name) const { return paths_.at(name); }

std::string PictureFolder::PathIn(PathStyle style, const std::string& name) const {
    std::string path = Path(name);
    switch (style) {
        case PathStyle::Windows:
            return path;
        case PathStyle::Posix:
            return UnixPath(path);
        case PathStyle::Relative:
            // With parent_ "C:\Temp" (7 characters), "C:\Temp\t_12\A.png" loses 8 and gives
            // "t_12\A.png".
            return path.substr(parent_.size() + 1);
    }
    return path;
}

ChildRun PictureFolder::Zova(const std::string& arguments, PathStyle style) {
    for (const auto& path : paths_) {
        const Kind kind = kinds_[path.first];
        if (kind == Kind::Output) zova_cli::RemoveFile(path.second);
        if (kind == Kind::OutputFolder) RemoveAll(path.second);
    }
    // Words split at whitespace and are rejoined with single spaces, quotes untouched: "Maximum
    // Zerivodur" in quotes passes as two words and comes out whole. Only a word that equals a name
    // exactly, case included, is replaced, so --output=OUT would stay as it is.
    std::istringstream words(arguments);
    std::string word, line;
    while (words >> word) {
        const bool named = paths_.count(word) != 0;
        line += (line.empty() ? "" : " ") + (named ? "\"" + PathIn(style, word) + "\"" : word);
    }
    // Lives until RunZova has returned. Restoring the folder also lets the destructor delete
    // folder_, since Windows will not remove a process's current folder.
    const CurrentFolder current(style == PathStyle::Relative ? parent_ : folder_);
    return RunZova(line);
}

bool PictureFolder::Exists(const std::string& name) const {
    return GetFileAttributesW(Wide(Path(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool PictureFolder::Read(const std::string& name, zova_cli::Picture* out) const {
    std::string error;
    const bool ok = zova_cli::ReadPng(Path(name), out, &error);
    EXPECT_TRUE(ok) << name << ": " << error;
    return ok;
}

}  // namespace zova_test
