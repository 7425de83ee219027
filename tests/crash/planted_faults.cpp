// Faults planted on purpose, each in a test of its own, for the checks of
// tests/crash/CMakeLists.txt: run as CTest runs a test program, each must end
// as that check expects. Never run as tests of their own.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "child_process.h"
#include "expected_fault.h"
#include "render.h"

namespace {

constexpr uint32_t kWorkers = 4;

uint32_t ZOVA_CALL DoNothing(const RenderSlice*) { return 0; }

uint32_t ZOVA_CALL WriteToNull(const RenderSlice*) {
    *static_cast<volatile uint32_t*>(nullptr) = 1;
    return 0;
}

uint32_t Deeper(uint32_t depth) {
    if (depth == 0xFFFFFFFFu) return 0;  // never: the stack ends long before
    volatile uint8_t frame[4096];
    frame[0] = uint8_t(depth);
    return Deeper(depth + 1) + frame[0];
}

uint32_t ZOVA_CALL OverflowTheStack(const RenderSlice*) { return Deeper(0); }

// Runs `kernel` on the engine's worker threads, as Render does.
uint32_t RenderWith(KernelProc kernel) {
    RenderJob job = {};
    job.width = 16;
    job.height = 16;
    return zova::RenderOnWorkers(&job, kernel, kWorkers);
}

void WriteToNullHere() { *static_cast<volatile uint32_t*>(nullptr) = 1; }

TEST(Planted, FaultOnTheMainThread) { WriteToNullHere(); }

// Under Wine 8 without the crash report this one ends with status 0.
TEST(Planted, FaultOnTheMainThreadAfterRender) {
    ASSERT_EQ(RenderWith(DoNothing), 0u);
    WriteToNullHere();
}

TEST(Planted, FaultInARenderWorker) { RenderWith(WriteToNull); }

TEST(Planted, StackOverflowInARenderWorker) { RenderWith(OverflowTheStack); }

TEST(Planted, EndsInTheMiddle) {
    ASSERT_EQ(RenderWith(DoNothing), 0u);
    ExitProcess(0);
}

// Ends the process as Wine's loader now and then dies: by a signal, sent
// with Linux's own system calls (getpid, kill), below Wine. SIGALRM, which
// Wine leaves to its default action: the end of the process.
[[noreturn]] void DieOfASignal() {
    long pid;
    asm volatile("int $0x80" : "=a"(pid) : "a"(20));
    asm volatile("int $0x80" : : "a"(37), "b"(pid), "c"(14) : "memory");
    for (;;) Sleep(1000);
}

// After the tests (an atexit function runs after main has returned).
TEST(Planted, WineDiesAfterAPassingRun) { ASSERT_EQ(std::atexit(DieOfASignal), 0); }

TEST(Planted, WineDiesAfterAFailingRun) {
    ASSERT_EQ(std::atexit(DieOfASignal), 0);
    ADD_FAILURE() << "a failure of the run";
}

TEST(Planted, WineDiesInTheMiddle) { DieOfASignal(); }

// An address in the first page, never mapped: IsBadReadPtr answers null
// without reading it.
const void* const kUnmapped = reinterpret_cast<const void*>(16);

// A fault that a handler takes (IsBadReadPtr's own) is no crash when the
// test expects it.
TEST(Planted, PassesAfterRenderAndAHandledFault) {
    ASSERT_EQ(RenderWith(DoNothing), 0u);
    zova_test::ExpectedFault expected(EXCEPTION_ACCESS_VIOLATION);
    EXPECT_TRUE(IsBadReadPtr(kUnmapped, 4));
}

// Unexpected, the same handled fault is a crash.
TEST(Planted, UnexpectedHandledFault) { IsBadReadPtr(kUnmapped, 4); }

TEST(Planted, ExpectedFaultThatNeverComes) { zova_test::ExpectedFault expected(EXCEPTION_ACCESS_VIOLATION); }

// Exactly one fault is let through: the second is a crash.
TEST(Planted, SecondFaultOfAnExpectedOne) {
    zova_test::ExpectedFault expected(EXCEPTION_ACCESS_VIOLATION);
    EXPECT_TRUE(IsBadReadPtr(kUnmapped, 4));
    IsBadReadPtr(kUnmapped, 4);
}

// Only on its own thread: a worker's fault of that code is a crash.
TEST(Planted, ExpectedFaultOnAnotherThread) {
    zova_test::ExpectedFault expected(EXCEPTION_ACCESS_VIOLATION);
    RenderWith(WriteToNull);
    IsBadReadPtr(kUnmapped, 4);
}

// planted_dll.dll, loaded with its DllMain set to fault on `call`.
HMODULE LoadPlantedDll(const wchar_t* call) {
    SetEnvironmentVariableW(L"ZOVA_PLANTED_DLLMAIN", call);
    return LoadLibraryW(L"planted_dll.dll");
}

DWORD WINAPI DoNothingElse(void*) { return 0; }

void RunAThread() {
    HANDLE thread = CreateThread(nullptr, 0, DoNothingElse, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// Dispatches this thread's messages (sent ones included) until `handle` is
// signalled or `ms` have passed.
void PumpMessages(HANDLE handle, DWORD ms) {
    const DWORD start = GetTickCount();
    for (DWORD spent = 0; spent < ms; spent = GetTickCount() - start) {
        const DWORD woke = MsgWaitForMultipleObjects(handle ? 1 : 0, &handle, FALSE, ms - spent, QS_ALLINPUT);
        if (handle && woke == WAIT_OBJECT_0) return;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

// A LoadLibrary whose DllMain faults returns null: that alone must not pass.
TEST(Planted, FaultInDllMainOnProcessAttach) {
    if (HMODULE dll = LoadPlantedDll(L"process attach")) FreeLibrary(dll);
}

TEST(Planted, FaultInDllMainOnFreeLibrary) {
    HMODULE dll = LoadPlantedDll(L"process detach");
    ASSERT_NE(dll, nullptr);
    FreeLibrary(dll);
}

// Never freed: the fault comes as the process ends, after the tests.
TEST(Planted, FaultInDllMainAtProcessExit) { ASSERT_NE(LoadPlantedDll(L"process detach"), nullptr); }

TEST(Planted, FaultInDllMainOnThreadAttach) {
    ASSERT_NE(LoadPlantedDll(L"thread attach"), nullptr);
    RunAThread();
}

TEST(Planted, FaultInDllMainOnThreadDetach) {
    ASSERT_NE(LoadPlantedDll(L"thread detach"), nullptr);
    RunAThread();
}

void CALLBACK FaultingTimer(HWND, UINT, UINT_PTR, DWORD) { WriteToNullHere(); }

TEST(Planted, FaultInATimerProc) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, FaultingTimer);
    ASSERT_NE(timer, 0u);
    PumpMessages(nullptr, 500);
    KillTimer(nullptr, timer);
}

LRESULT CALLBACK FaultingWindow(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_APP) WriteToNullHere();
    return DefWindowProcW(window, message, w, l);
}

DWORD WINAPI SendTheMessage(void* window) {
    SendMessageW(static_cast<HWND>(window), WM_APP, 0, 0);
    return 0;
}

TEST(Planted, FaultInAWindowProcedureReachedBySendMessage) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = FaultingWindow;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PlantedFaultingWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND window = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    HANDLE sender = CreateThread(nullptr, 0, SendTheMessage, window, 0, nullptr);
    ASSERT_NE(sender, nullptr);
    PumpMessages(sender, 5000);
    CloseHandle(sender);
    DestroyWindow(window);
}

// The helper prints its whole report and then faults.
TEST(Planted, HelperFaultsAfterItsReport) {
    const zova_test::ChildRun run =
        zova_test::RunChild(L"\"" + zova_test::BesideThisProgram(L"planted_child.exe") + L"\"");
    EXPECT_EQ(0u, run.status);
    EXPECT_EQ(run.output, "all is well\r\n");
}

// Each hardware fault, made by its instruction where one makes it, in a
// TIMERPROC (a frame of Wine's takes faults there).
void IllegalInstruction() { asm volatile("ud2"); }
void PrivilegedInstruction() { asm volatile("hlt"); }
void IntegerDivisionByZero() { asm volatile("xorl %%ecx, %%ecx\n\tmovl $1, %%eax\n\tcdq\n\tidivl %%ecx" ::: "eax", "ecx", "edx", "cc"); }
void IntegerOverflow() { asm volatile("movl $0x7FFFFFFF, %%eax\n\taddl $1, %%eax\n\tinto" ::: "eax", "cc"); }
void ArrayBounds() {
    static int bounds[2] = {0, 1};
    asm volatile("movl $5, %%eax\n\tboundl %%eax, %0" : : "m"(bounds) : "eax");
}
// Raised: no instruction makes these here (an x86 under Wine checks no
// alignment, and a file's page that cannot be read is hard to plant).
void Misalignment() { RaiseException(EXCEPTION_DATATYPE_MISALIGNMENT, 0, 0, nullptr); }
void InPageError() { RaiseException(EXCEPTION_IN_PAGE_ERROR, 0, 0, nullptr); }
void NoncontinuableException() { RaiseException(EXCEPTION_NONCONTINUABLE_EXCEPTION, 0, 0, nullptr); }
void StackOverflow() { Deeper(0); }

struct HardwareFault {
    const char* name;
    void (*cause)();
};

const HardwareFault kHardwareFaults[] = {
    {"AccessViolation", WriteToNullHere},
    {"IllegalInstruction", IllegalInstruction},
    {"PrivilegedInstruction", PrivilegedInstruction},
    {"IntegerDivisionByZero", IntegerDivisionByZero},
    {"IntegerOverflow", IntegerOverflow},
    {"ArrayBounds", ArrayBounds},
    {"Misalignment", Misalignment},
    {"InPageError", InPageError},
    {"NoncontinuableException", NoncontinuableException},
    {"StackOverflow", StackOverflow},
};

void (*g_cause)() = nullptr;

void CALLBACK FaultOfTheCase(HWND, UINT, UINT_PTR, DWORD) { g_cause(); }

class Hardware : public ::testing::TestWithParam<HardwareFault> {};

TEST_P(Hardware, FaultInATimerProc) {
    g_cause = GetParam().cause;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, FaultOfTheCase);
    ASSERT_NE(timer, 0u);
    PumpMessages(nullptr, 500);
    KillTimer(nullptr, timer);
}

INSTANTIATE_TEST_SUITE_P(Planted, Hardware, ::testing::ValuesIn(kHardwareFaults),
                         [](const ::testing::TestParamInfo<HardwareFault>& info) { return info.param.name; });

}  // namespace
