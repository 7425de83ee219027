// The crash report: a program calls InstallCrashReport first in main. From
// then on a fault that no handler takes (an access violation, a stack
// overflow, a division by zero, on any thread) prints one line to stderr,
//   PROGRAM crashed: exception 0xC0000005 (access violation writing
//   0x00000000) at MODULE+0xOFFSET on thread N, during ACTIVITY
// and ends the process at once with kCrashExitStatus. Nothing of the
// program runs after the fault: no destructor, no atexit function, no DLL
// detach.
#pragma once

namespace zova_crash {

// The exit status of a crashed program: abort's, never 0. (Under Wine a
// shell sees the low byte of a status, so the exception code itself would
// not do: the low byte of some codes is 0, of others above 128, which reads
// as a signal.)
constexpr unsigned kCrashExitStatus = 3;
static_assert(kCrashExitStatus > 0 && kCrashExitStatus < 128, "a status no shell reads as success or a signal");

// Sets the unhandled-exception filter that reports the crash. Under Wine 8
// it is called for a fault on the main thread and on any other thread,
// before or after other threads have run.
void InstallCrashReport();

// What the line names as running: "test Suite.Name", for example; copied,
// up to 255 bytes. Empty or null: the program's command line.
void SetCrashActivity(const char* activity);

}  // namespace zova_crash
