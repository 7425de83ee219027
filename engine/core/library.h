// Per-process state of the engine library.
#pragma once

#include <windows.h>

namespace zova {

// ZOVA32's instance handle in this process, for its resources and windows.
extern HINSTANCE engineInstance;

// The one-time set-up that the first process on the machine runs.
void RunFirstProcessSetup();

}  // namespace zova
