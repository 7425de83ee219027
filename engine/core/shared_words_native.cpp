// The six engine words in the native build of the portable core: ordinary
// words of the process, with no shared section behind them, 0 until the
// program that links the core sets them (Processors before a Render call,
// MMX to choose the kernels' MMX paths).
#include "zova32.h"

extern "C" {
volatile long Processes = 0;
volatile long Threads = 0;
volatile uint32_t Processors = 0;
volatile uint32_t MMX = 0;
volatile uint32_t CMOV = 0;
volatile uint32_t TSC = 0;
}
