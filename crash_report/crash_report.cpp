// The crash report: a vectored handler that takes every hardware fault at
// its first chance, and the unhandled-exception filter for the rest. Both
// run on the faulting thread, perhaps with little stack left (a stack
// overflow) and a damaged heap: every buffer is static (only the first
// crash reports), the line goes out with one WriteFile, with no C stream and
// its lock.
#include "crash_report.h"

#include <windows.h>

#include <cstring>

#include "crash_line.h"

namespace zova_crash {

namespace {

char g_activity[256];
// The id of the thread reporting a crash, 0 until one does.
volatile LONG g_reportingThread = 0;

char g_program[MAX_PATH * 3];
char g_module[MAX_PATH * 3];
char g_command[1024];
char g_line[1536];

// The UTF-8 form of `text`, cut short to fit.
void ToUtf8(const wchar_t* text, int length, char* out, int size) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, out, size - 1, nullptr, nullptr);
    out[n > 0 ? n : 0] = '\0';
}

const char* FileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    return name;
}

// The file name of the module `module` (null: the program), in UTF-8.
const char* ModuleFileName(HMODULE module, char* out, int size) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    ToUtf8(path, static_cast<int>(n), out, size);
    return FileNameOf(out);
}

const char* Activity() {
    if (g_activity[0] != '\0') return g_activity;
    std::strcpy(g_command, "command ");
    const size_t prefix = std::strlen(g_command);
    ToUtf8(GetCommandLineW(), -1, g_command + prefix, static_cast<int>(sizeof g_command - prefix));
    return g_command;
}

[[noreturn]] void End() {
    TerminateProcess(GetCurrentProcess(), kCrashExitStatus);
    ExitProcess(kCrashExitStatus);  // not reached
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const LONG self = static_cast<LONG>(GetCurrentThreadId());
    const LONG reporter = InterlockedCompareExchange(&g_reportingThread, self, 0);
    if (reporter == self) End();  // the report itself faulted
    if (reporter != 0) {
        // Another thread is reporting and ending the process; should it be
        // stuck (its stderr full), this thread ends it.
        Sleep(10000);
        End();
    }

    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    CrashFacts facts = {};
    facts.program = ModuleFileName(nullptr, g_program, sizeof g_program);
    facts.code = record.ExceptionCode;
    facts.address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record.ExceptionAddress));
    HMODULE module = nullptr;
    // (Asked for address 0, GetModuleHandleEx answers the program itself.)
    if (record.ExceptionAddress != nullptr &&
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(record.ExceptionAddress), &module)) {
        facts.module = ModuleFileName(module, g_module, sizeof g_module);
        facts.moduleOffset = facts.address - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(module));
    }
    facts.accessKnown = (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION ||
                         record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR) &&
                        record.NumberParameters >= 2;
    if (facts.accessKnown) {
        facts.accessKind = static_cast<uint32_t>(record.ExceptionInformation[0]);
        facts.accessAddress = static_cast<uint32_t>(record.ExceptionInformation[1]);
    }
    facts.thread = static_cast<uint32_t>(self);
    facts.activity = Activity();

    const size_t length = FormatCrashLine(facts, g_line, sizeof g_line);
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), g_line, static_cast<DWORD>(length), &written, nullptr);
    End();
}

// The faults of the processor (and the one of a handler that continued what
// cannot be continued): never an event a program goes on after, wherever a
// handler would take them.
bool IsHardwareFault(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_INT_OVERFLOW:
        case EXCEPTION_STACK_OVERFLOW:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        case EXCEPTION_NONCONTINUABLE_EXCEPTION:
            return true;
        default:
            return false;
    }
}

// The one fault let through (AllowOneFault): its thread (0: none), its code,
// and whether it came.
volatile LONG g_allowedThread = 0;
volatile LONG g_allowedCode = 0;
volatile LONG g_allowedCame = 0;

LONG WINAPI TakeFirstChance(EXCEPTION_POINTERS* exception) {
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    if (!IsHardwareFault(code)) return EXCEPTION_CONTINUE_SEARCH;
    if (g_allowedThread == static_cast<LONG>(GetCurrentThreadId()) && g_allowedCode == static_cast<LONG>(code) &&
        InterlockedCompareExchange(&g_allowedCame, 1, 0) == 0) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    return ReportCrash(exception);
}

}  // namespace

void InstallCrashReport() {
    AddVectoredExceptionHandler(1, TakeFirstChance);
    SetUnhandledExceptionFilter(ReportCrash);
}

bool AllowOneFault(unsigned long code) {
    if (g_allowedThread != 0) return false;
    g_allowedCode = static_cast<LONG>(code);
    g_allowedCame = 0;
    InterlockedExchange(&g_allowedThread, static_cast<LONG>(GetCurrentThreadId()));
    return true;
}

bool EndAllowedFault() {
    InterlockedExchange(&g_allowedThread, 0);
    return InterlockedExchange(&g_allowedCame, 0) != 0;
}

void SetCrashActivity(const char* activity) {
    size_t n = activity ? std::strlen(activity) : 0;
    if (n > sizeof g_activity - 1) n = sizeof g_activity - 1;
    // A crash while this copies names a torn text: harmless.
    std::memcpy(g_activity, activity ? activity : "", n);
    g_activity[n] = '\0';
}

}  // namespace zova_crash
