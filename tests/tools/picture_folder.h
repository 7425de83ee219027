// A temporary folder of pictures for runs of zova.exe: the words of an
// argument line that name a picture or an output become their quoted
// paths. Everything named is deleted with the folder.
#pragma once

#include <map>
#include <string>

#include "picture.h"
#include "zova_run.h"

namespace zova_test {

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
    // Names a file that runs write (or a picture never written): it is
    // deleted before every run.
    void NameOutput(const std::string& name);
    const std::string& Path(const std::string& name) const;

    // Runs zova with the names replaced by their paths.
    ChildRun Zova(const std::string& arguments);

    bool Exists(const std::string& name) const;
    // Reads a picture that a run wrote (a test failure if it cannot).
    bool Read(const std::string& name, zova_cli::Picture* out) const;

private:
    std::string folder_;
    std::map<std::string, std::string> paths_;
    std::map<std::string, bool> isOutput_;
};

}  // namespace zova_test
