// zova.exe crashed from outside, since the tool has no way to fault on
// purpose: while it waits on a picture that never comes (a named pipe of
// this test), a thread made in it faults at once. Its crash report must end
// it with status 3 and exactly one line on stderr naming the command.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"

namespace {

struct Handle {
    HANDLE h = nullptr;
    ~Handle() {
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

TEST(ZovaCrash, AFaultOnASecondThreadEndsItWithStatus3AndOneLineOnStderr) {
    const std::string pipeName = "\\\\.\\pipe\\zova-crash-test-" + std::to_string(GetCurrentProcessId());
    Handle picture;
    picture.h = CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                 4096, 4096, 0, nullptr);
    ASSERT_NE(picture.h, INVALID_HANDLE_VALUE);

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    Handle readErrors, writeErrors;
    ASSERT_TRUE(CreatePipe(&readErrors.h, &writeErrors.h, &inherit, 0));
    SetHandleInformation(readErrors.h, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = writeErrors.h;
    const std::string arguments = " sheet " + pipeName + " -o never-written.png";
    std::wstring line = L"\"" + zova_test::BesideThisProgram(L"zova.exe") + L"\"" +
                        std::wstring(arguments.begin(), arguments.end());
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
    Handle process, mainThread;
    process.h = pi.hProcess;
    mainThread.h = pi.hThread;
    CloseHandle(writeErrors.h);
    writeErrors.h = nullptr;

    // Connected: zova has opened the picture, far into its main, and waits
    // for the first byte.
    const BOOL connected = ConnectNamedPipe(picture.h, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
    ASSERT_TRUE(connected);
    Handle faulting;
    faulting.h = CreateRemoteThread(process.h, nullptr, 0, nullptr, nullptr, 0, nullptr);
    if (!faulting.h) TerminateProcess(process.h, 99);
    ASSERT_NE(faulting.h, nullptr) << GetLastError();

    std::string errors;
    char buffer[256];
    DWORD got;
    while (ReadFile(readErrors.h, buffer, sizeof buffer, &got, nullptr) && got > 0) errors.append(buffer, got);
    ASSERT_EQ(WaitForSingleObject(process.h, 30000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(process.h, &status);

    EXPECT_EQ(status, 3u);
    const std::string start =
        "zova.exe crashed: exception 0xC0000005 (access violation executing 0x00000000) at 0x00000000 "
        "(in no module) on thread ";
    EXPECT_EQ(errors.compare(0, start.size(), start), 0) << errors;
    EXPECT_NE(errors.find(", during command \""), std::string::npos) << errors;
    EXPECT_EQ(errors.substr(errors.size() - arguments.size() - 1), arguments + "\n") << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
}

}  // namespace
