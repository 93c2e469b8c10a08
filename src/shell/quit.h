#pragma once
// Esc: the quit confirmation, the one way out. A modal screen of the key loop.

#include "platform/keyboard.h"
#include "screen/screen_answer.h"

namespace radid {

// Commits the cursor cell and draws the box over the screen, keeping what it covers.
void ShowQuitConfirmation();
// Y writes the files and, once they are written, ends the program (state.QuitConfirmed);
// a failed save says so in the box, which stays open for another answer. N or the end of
// the input closes the box and puts back what it covered; any other key chirps.
ScreenAnswer QuitConfirmationKey(const platform::Key& key);

}  // namespace radid
