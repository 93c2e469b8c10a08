#pragma once
// Esc: the quit confirmation, the one way out. A modal screen of the key loop.

#include "platform/keyboard.h"
#include "screen/screen_answer.h"

namespace radid {

// Commits the cursor cell and draws the box over the screen, keeping what it covers.
void ShowQuitConfirmation();
// Y writes the files and, once they are written, answers that the program ends
// (QuitAfterSaving); a failed save says so in the box, which stays open for another
// answer. N or the end of the input closes the box and puts back what it covered; any other
// key chirps. When a data file was changed on disk by something else since it was read, Y
// first asks about that instead (opens the screen kSaveOverChangedFiles in its place).
ScreenAnswer QuitConfirmationKey(const platform::Key& pressed);
// The same box asking whether to save over files changed on disk: Y saves as above, N or
// the end of the input closes the box with nothing written; any other key chirps.
ScreenAnswer SaveOverChangedFilesKey(const platform::Key& pressed);

// Ctrl+C (the character 3), which no terminal turns into a signal here.
inline constexpr char kCtrlC = '\x03';

// Ctrl+C, over whatever screen is shown, the quit box and its failed-save message included:
// a box of its own in the quit box's place, keeping every cell it covers.
void ShowQuitWithoutSaving();
// Y ends the program without writing anything (QuitWithoutSaving); N or the end of the
// input puts back what the box covered and closes it: the screen under it takes the keys
// again; any other key chirps.
ScreenAnswer QuitWithoutSavingKey(const platform::Key& pressed);

}  // namespace radid
