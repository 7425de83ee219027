/*
 * Starts a program with its standard output sent to a temporary file, waits up to the limit, then
 * reads the file back and deletes it. A child that overruns is killed, yet whatever it printed
 * before that is still returned.
 */
#include "limited_child.h"

#include <windows.h>

#include <cstdio>

#include "child_process.h"

namespace about_test {

ChildRun RunWithin(const std::wstring& program, const std::wstring& arguments, unsigned long ms) {
    ChildRun run;
    // The output goes to a file rather than a pipe: a hung child would keep
    // a pipe open and its reader waiting.
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // With 0 as the number this call also creates the file, so CREATE_ALWAYS below reopens an
    // existing one.
    GetTempFileNameW(folder, L"out", 0, file);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // CreateProcessW may write to its command line, so it gets this modifiable string.
    std::wstring line = L"\"" + zova_test::BesideThisProgram(program.c_str()) + L"\" " + arguments;
    PROCESS_INFORMATION process = {};
    const BOOL started =
        CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(output);
    if (started) {
        run.finished = WaitForSingleObject(process.hProcess, ms) == WAIT_OBJECT_0;
        if (!run.finished) {
            TerminateProcess(process.hProcess, 99);
            // Termination is asynchronous; waiting lets the exit status, here 99, settle before it
            // is read.
            WaitForSingleObject(process.hProcess, 5000);
        }
        GetExitCodeProcess(process.hProcess, &run.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (FILE* in = _wfopen(file, L"rb")) {
        char buffer[256];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) run.output.append(buffer, got);
        std::fclose(in);
    }
    DeleteFileW(file);
    // Text-mode line ends are reduced, "freed\r\n" to "freed\n", so callers compare with plain
    // newlines.
    for (size_t at; (at = run.output.find('\r')) != std::string::npos;) run.output.erase(at, 1);
    return run;
}

}  // namespace about_test
