// A helper program that prints its whole report and then faults, for the
// planted fault of a parent test that reads the report.
#include <cstdio>

#include "crash_report.h"

int main() {
    zova_crash::InstallCrashReport();
    std::printf("all is well\n");
    std::fflush(stdout);
    *static_cast<volatile int*>(nullptr) = 1;
    return 0;
}
