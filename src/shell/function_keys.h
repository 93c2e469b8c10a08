#pragma once
// F1..F10: the modes and their windows.

namespace radid {

void FunctionKey(int key);  // 59..68
// The main screen drawn again as it was before F10 opened the help viewer.
void ReturnFromHelp();
// Esc in the F7, F8 or F9 window: the window closes, keeping the colours as they are,
// and the check register mode follows as F1 sets it.
void LeaveWindow();

}  // namespace radid
