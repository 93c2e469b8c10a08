#pragma once
// Start-up: the defaults, the files, the start-up screens, the main screen.

#include <string>

#include "platform/keyboard.h"
#include "screen/screen_answer.h"

namespace radid {

struct StartOptions {
  // Straight to the registers: no version screen, and no start-up notice unless it has
  // something to warn about.
  bool quick = false;
  // The data folder's full path, named when the start creates data files there.
  std::string folder_path;
};

// Defaults, the files and the first screen: the version screen, whose key and the start-up
// notice's after it the key loop takes before it draws the start screen; with quick, the
// start-up notice when it warns, else the start screen at once.
void StartUp(const StartOptions& options = {});
// After the start-up screens: the start screen, then the statement window when a statement
// was imported (answered as the screen that takes the next key).
ScreenAnswer ShowFirstMainScreen();
// Any key on the start-up notice, the end of the input too: the first main screen.
ScreenAnswer StartupNoticeKey(const platform::Key& key);
// Before the first key on the main screen is handled: the key hints come back in place of
// the line that named the data files the start created.
void EndCreatedFilesLine();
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
