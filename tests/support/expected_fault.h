// A fault that a test causes on purpose and has handled (an IsBadReadPtr, a
// probe of a guard page): every hardware fault is otherwise a crash at its
// first chance (crash_report/). The scope lets exactly one fault of `code`
// on this thread through, and fails the test if it does not come.
#pragma once

#include <gtest/gtest.h>

#include "crash_report.h"

namespace zova_test {

class ExpectedFault {
public:
    explicit ExpectedFault(unsigned long code) : code_(code), open_(zova_crash::AllowOneFault(code)) {
        if (!open_) ADD_FAILURE() << "another expected fault is open";
    }
    ~ExpectedFault() {
        if (open_ && !zova_crash::EndAllowedFault()) {
            ADD_FAILURE() << "the expected fault 0x" << std::hex << std::uppercase << code_ << " did not come";
        }
    }
    ExpectedFault(const ExpectedFault&) = delete;
    ExpectedFault& operator=(const ExpectedFault&) = delete;

private:
    unsigned long code_;
    bool open_;
};

}  // namespace zova_test
