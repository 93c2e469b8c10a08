#pragma once
// F1..F10: the modes and their windows.

#include "screen/screen_answer.h"

namespace radid {

// 59..68. F10 draws the help viewer and answers that it takes the next key; the others stay
// on the main screen.
ScreenAnswer FunctionKey(int key);
// The main screen drawn again as it was before F10 opened the help viewer.
void ReturnFromHelp();
// Esc in the F7, F8 or F9 window: the window closes, keeping the colours as they are,
// and the check register mode follows as F1 sets it.
void LeaveWindow();

}  // namespace radid
