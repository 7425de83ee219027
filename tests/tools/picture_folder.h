// A temporary folder of pictures for runs of zova.exe: the words of an
// argument line that name a picture or an output become their quoted
// paths, written in the style asked for. Names are UTF-8. Everything in the
// folder is deleted with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "picture.h"
#include "zova_run.h"

namespace zova_test {

// How the paths of a run are written: absolute as Windows writes them
// (C:\...\A.png), absolute as a user of a POSIX shell writes them (the
// file's path on the system Wine runs on, /.../A.png, which Wine takes as
// that), or relative to the folder that holds the picture folder, the run's
// current folder then.
enum class PathStyle { Windows, Posix, Relative };

class PictureFolder {
public:
    // %TEMP%\<name>_<process id>.
    explicit PictureFolder(const std::string& name);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // Writes the picture as NAME.png in the folder (a test failure if it
    // cannot).
    void Write(const std::string& name, const zova_cli::Picture& picture);
    // Writes the bytes as NAME.png.
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);
    // Names a file that runs write (or a picture never written), FILE.png
    // (NAME.png when no file is given): it is deleted before every run.
    void NameOutput(const std::string& name, const std::string& file = "");
    // Names a folder that runs make, NAME: deleted before every run.
    void NameOutputFolder(const std::string& name);
    // Makes the folder NAME in the folder and names it.
    void MakeSubfolder(const std::string& name);
    // The full Windows path.
    const std::string& Path(const std::string& name) const;
    // The path as a run in that style is given it.
    std::string PathIn(PathStyle style, const std::string& name) const;

    // Runs zova with the names replaced by their paths.
    ChildRun Zova(const std::string& arguments, PathStyle style = PathStyle::Windows);

    bool Exists(const std::string& name) const;
    // Reads a picture that a run wrote (a test failure if it cannot).
    bool Read(const std::string& name, zova_cli::Picture* out) const;

private:
    enum class Kind { Input, Output, OutputFolder, Folder };
    void Name(const std::string& name, const std::string& file, Kind kind);

    std::string parent_, folder_;
    std::map<std::string, std::string> paths_;
    std::map<std::string, Kind> kinds_;
};

}  // namespace zova_test
