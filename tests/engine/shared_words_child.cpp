// A second process for the shared-word tests. It loads ZOVA32 like any other
// program and then, by its arguments:
//   report           prints "Processes Threads Processors MMX CMOV TSC"
//   set-processors N writes N into Processors
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "crash_report.h"
#include "zova32.h"

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    if (argc >= 3 && std::strcmp(argv[1], "set-processors") == 0) {
        Processors = uint32_t(std::strtoul(argv[2], nullptr, 10));
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "report") == 0) {
        std::printf("%ld %ld %u %u %u %u\n", long(Processes), long(Threads), unsigned(Processors),
                    unsigned(MMX), unsigned(CMOV), unsigned(TSC));
        return 0;
    }
    return 2;
}
