// Runs a helper program as a second process with a time limit: a child that
// hangs is ended and reported, instead of hanging the test.
#pragma once

#include <string>

namespace about_test {

struct [[nodiscard]] ChildRun {
    bool finished = false;       // ended on its own within the limit
    unsigned long status = 0;    // its exit status, which every caller checks
    std::string output;          // what it printed
};

// `program` beside the test program, with `arguments`.
ChildRun RunWithin(const std::wstring& program, const std::wstring& arguments, unsigned long ms);

}  // namespace about_test
