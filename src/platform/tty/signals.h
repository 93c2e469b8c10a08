#pragma once
// Signals for the terminal backend. SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGCONT and SIGTSTP
// are written into a pipe by their handlers, so the key wait sees them as input and deals
// with them outside the handler. Fatal signals (SIGSEGV, SIGABRT, ...) put the terminal
// back as it was before the program took it, then take their usual course.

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
