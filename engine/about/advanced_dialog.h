// The Advanced settings dialog: the worker count and the MMX and CMOV words,
// written straight into the shared data section on OK.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zova {

// The value OK stores in Processors for what the edit held (0 when it held
// no number): 1 to 32, whatever the machine has. Pure.
constexpr uint32_t ClampProcessorsEntry(uint32_t entry) { return entry == 0 ? 1 : entry > 32 ? 32 : entry; }

// Sets advancedOpen of the window's texts and opens the dialog ADVANCED of
// `module`, modeless, owned by the About window; the message loop of the
// About thread offers it the keyboard.
void OpenAdvancedDialog(HWND aboutWindow, HMODULE module);

// The dialog procedure. The creation parameter is the AboutTexts whose
// advancedOpen the dialog keeps.
INT_PTR CALLBACK AdvancedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zova
