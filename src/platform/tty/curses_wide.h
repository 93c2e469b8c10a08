#pragma once
// The one way the terminal backend includes curses: with its wide-character interface.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

// curses defines these as macros; they collide with ordinary C++ names.
#undef timeout
#undef clear
#undef erase
#undef move
#undef refresh
#undef border
#undef box
