#pragma once
// Signals for the terminal backend. Every signal whose default action ends a program
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM,
// SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, the real-time signals), and SIGWINCH, SIGCONT and
// SIGTSTP, is written into a pipe by its handler, so the key wait sees it as input and
// deals with it outside the handler. The faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGSYS, SIGTRAP) put the terminal back as it was before the program took it, on a stack
// of their own so that a stack overflow does too, then take their usual course. SIGXFSZ is
// ignored: a write past a file-size limit fails like any other.

#include <termios.h>

#include <string_view>

namespace radid::platform::tty {

// Installs the handlers and opens the pipe. False when the pipe cannot be made.
bool InstallSignalHandlers();
// Puts the old handlers back and closes the pipe.
void RemoveSignalHandlers();

// The end of the pipe to wait on; -1 when not installed.
int SignalFd();
// The next signal from the pipe, 0 for a wake-up without a signal, -1 when it is empty.
int NextSignal();
// Wakes the key wait from another thread (the sound player).
void WakeKeyWait();
// Stops the process as SIGTSTP does by default; returns once it is continued.
void StopSelf();

// What a fatal signal restores: the terminal modes and the bytes that leave the program's
// screen (attributes off, cursor shown, the user's screen back).
void ArmEmergencyRestore(const termios& modes, std::string_view reset_bytes);
void DisarmEmergencyRestore();

}  // namespace radid::platform::tty
