#pragma once
// F1..F10: the modes and their windows, and the colour keys' work on the main screen.

#include "screen/screen_answer.h"
#include "store/mode.h"

namespace radid {

// 59..68. F1..F9 close the open window (the colour window's F1 and F2 apply their colour
// preset as it closes) and change the mode; F10 draws the help viewer and answers that it
// takes the next key.
ScreenAnswer FunctionKey(int key);
// The main screen drawn again as it was before F10 opened the help viewer.
void ReturnFromHelp();
// The open window closes, keeping the colours as they are, and `mode` begins as its
// function key begins it.
void EnterMode(Mode mode);
// Esc in the F7, F8 or F9 window: the window closes and the check register mode follows.
void LeaveWindow();
// Ctrl+F1..F4: a colour step (settings/colours.h); after a step that drew the registers
// again the cursor cell is confirmed as Enter confirms it.
void ColourKey(int key);

}  // namespace radid
