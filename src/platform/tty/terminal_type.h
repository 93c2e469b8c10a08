#pragma once
// Whether terminfo knows the terminal named by TERM. Asked before curses starts, because a
// newterm() that fails leaves memory behind and prints nothing useful.

namespace radid::platform::tty {

bool KnownTerminalType();

}  // namespace radid::platform::tty
