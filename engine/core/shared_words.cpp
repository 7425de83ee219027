// The six engine words, in a data section that every process shares.
//
// The PE section is flagged shared, so all processes that load ZOVA32 see
// one copy; the words are 0 until the first process's set-up fills them.
// This file is compiled with -fno-toplevel-reorder so that the words stay
// in the order below, which is the order outside programs rely on.
#include "zova32.h"

#define ZOVA_SHARED __attribute__((section(".shared"), shared))

extern "C" {
ZOVA_SHARED volatile long Processes = 0;
ZOVA_SHARED volatile long Threads = 0;
ZOVA_SHARED volatile uint32_t Processors = 0;
ZOVA_SHARED volatile uint32_t MMX = 0;
ZOVA_SHARED volatile uint32_t CMOV = 0;
ZOVA_SHARED volatile uint32_t TSC = 0;
}
