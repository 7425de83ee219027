// What the shell was asked to open. The test prefix sends http and https
// addresses to url_recorder.exe, which appends each to the file named by
// ZOVA_URL_LOG in its environment, inherited from the test.
#pragma once

#include <string>

namespace about_test {

class LinkLog {
public:
    // A fresh, empty log, named in this process's environment.
    LinkLog();
    ~LinkLog();

    // The addresses recorded so far, one per line.
    std::string Read() const;
    // Waits up to `ms` until `count` addresses are recorded; returns them.
    std::string WaitForLines(int count, unsigned ms = 10000) const;

private:
    std::wstring path_;
};

}  // namespace about_test
