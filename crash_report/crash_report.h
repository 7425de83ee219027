// The crash report: a program calls InstallCrashReport first in main. From
// then on a fault of the processor (an access violation, a stack overflow,
// an illegal instruction, a division by zero, on any thread), whatever
// handler would take it, and any other exception that no handler takes,
// prints one line to stderr,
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

// Adds the vectored handler that reports a hardware fault at its first
// chance (access violation, in-page error, illegal or privileged
// instruction, integer division by zero or overflow, stack overflow,
// misalignment, array bounds, a noncontinuable exception), before any frame
// can take it: Wine's own frames take faults in a DLL's DllMain on thread
// attach and detach and on process detach, in a TIMERPROC and in a window
// procedure reached by a message sent from another thread, and the program
// would go on. Then sets the unhandled-exception filter that reports the
// rest. Under Wine 8 both are called on the main thread and on any other
// thread, before or after other threads have run. Only for a program's own
// process: a DLL installs neither in its host's.
void InstallCrashReport();

// A fault that the calling thread means to cause and have handled: lets the
// next hardware fault of `code` on this thread go to its handlers, once;
// any other is a crash as ever. One at a time in a process: false if
// another is allowed. EndAllowedFault ends it and says whether it came.
bool AllowOneFault(unsigned long code);
bool EndAllowedFault();

// What the line names as running: "test Suite.Name", for example; copied,
// up to 255 bytes. Empty or null: the program's command line.
void SetCrashActivity(const char* activity);

}  // namespace zova_crash
