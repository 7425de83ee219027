// A program without the crash report that faults after a second thread has
// run: it ends at once only when the Wine prefix shows no crash dialog.
#include <windows.h>

namespace {
DWORD WINAPI DoNothing(void*) { return 0; }
}  // namespace

int main() {
    HANDLE thread = CreateThread(nullptr, 0, DoNothing, nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    *static_cast<volatile int*>(nullptr) = 1;
    return 0;
}
