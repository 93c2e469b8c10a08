#pragma once
// Start-up: the defaults, the files, the start-up screens, the main screen.

namespace radid {

// Defaults, the files and the version screen. The key loop takes the keys that dismiss the
// version screen and the start-up notice after it, then draws the start screen.
void StartUp();
// The main screen as the start-up shows it: the frame, the page that holds the next-check
// slot, the cursor on the slot's amount with the proposed number beside it, the ATM and
// deposit columns.
void DrawStartScreen();
// After the statement window closed: the main screen as the start-up left it (the window
// covered its frame and side menu), then the F4 mode as if F4 had been pressed, so that the
// ticks can be reviewed.
void ReturnFromStatementWindow();
// The page that holds the next-check slot, and the half of it where the slot lies.
void StartPage();
// The next-check number stored and shown in the slot, and the cursor cell on its amount.
void StartCursor();

}  // namespace radid
