/*
 * Starts a program with its stdout on an anonymous pipe, gathers the output until the pipe closes,
 * and only then waits for the process and takes its exit status.
 */
#include "child_process.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace zova_test {

std::wstring BesideThisProgram(const wchar_t* fileName) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    dir.erase(dir.find_last_of(L"\\/") + 1);
    return dir + fileName;
}

ChildRun RunChild(const std::wstring& commandLine, bool withErrors) {
    ChildRun run;
    run.status = 0xFFFFFFFFu;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        ADD_FAILURE() << "CreatePipe failed";
        return run;
    }
    // The pipe's ends are both created inheritable; the child should get only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = withErrors ? writeEnd : GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may modify its command line, so it gets a writable copy.
    std::wstring line = commandLine;
    const BOOL started =
        CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    // While this process holds a write end, ReadFile would never see the pipe end, and the loop
    // below would hang.
    CloseHandle(writeEnd);
    if (!started) {
        ADD_FAILURE() << "cannot start the helper program";
        CloseHandle(readEnd);
        return run;
    }
    char buffer[256];
    DWORD got;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
    CloseHandle(readEnd);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0xFFFFFFFFu;
    GetExitCodeProcess(pi.hProcess, &code);
    run.status = code;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return run;
}

}  // namespace zova_test
