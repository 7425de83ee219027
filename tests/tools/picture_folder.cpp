#include "picture_folder.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <sstream>

namespace zova_test {

PictureFolder::PictureFolder(const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + name + "_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
}

PictureFolder::~PictureFolder() {
    for (const auto& path : paths_) DeleteFileA(path.second.c_str());
    RemoveDirectoryA(folder_.c_str());
}

void PictureFolder::Write(const std::string& name, const zova_cli::Picture& picture) {
    paths_[name] = folder_ + "\\" + name + ".png";
    isOutput_[name] = false;
    std::string error;
    ASSERT_TRUE(zova_cli::WritePng(paths_[name], picture, &error)) << error;
}

void PictureFolder::NameOutput(const std::string& name) {
    paths_[name] = folder_ + "\\" + name + ".png";
    isOutput_[name] = true;
}

const std::string& PictureFolder::Path(const std::string& name) const { return paths_.at(name); }

ChildRun PictureFolder::Zova(const std::string& arguments) {
    for (const auto& path : paths_) {
        if (isOutput_[path.first]) DeleteFileA(path.second.c_str());
    }
    std::istringstream words(arguments);
    std::string word, line;
    while (words >> word) {
        const auto path = paths_.find(word);
        line += (line.empty() ? "" : " ") + (path == paths_.end() ? word : "\"" + path->second + "\"");
    }
    return RunZova(line);
}

bool PictureFolder::Exists(const std::string& name) const {
    return GetFileAttributesA(Path(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool PictureFolder::Read(const std::string& name, zova_cli::Picture* out) const {
    std::string error;
    const bool ok = zova_cli::ReadPng(Path(name), out, &error);
    EXPECT_TRUE(ok) << name << ": " << error;
    return ok;
}

}  // namespace zova_test
