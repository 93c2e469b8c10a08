#pragma once
// Start-up and the main key loop.

#include "platform/keyboard.h"

namespace radid {

// Steps 1..16 of the start-up: defaults, files, the two start-up screens (each waiting
// for a key), the main frame, the start page and cursor.
void StartUp();
// Steps 12..16: the main frame, the start page, the check page, the cursor on the
// next-check slot, the ATM and deposit columns.
void DrawStartScreen();
// The statement window of an imported statement, until Esc or Enter; then the main screen
// in the F4 mode.
void ReviewStatement();
void StartPage();
void StartCursor();

// One pass of the key loop for one key (upper-casing, Esc, typing, extended keys).
void DispatchKey(const platform::Key& key);

// Runs the key loop until the quit is confirmed or input ends. Returns true when the quit
// was confirmed (the files are written), false when input ended.
bool KeyLoop();

}  // namespace radid
