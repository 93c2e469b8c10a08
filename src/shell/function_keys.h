#pragma once
// F1..F10: the modes and their windows.

namespace radid {

void FunctionKey(int key);  // 59..68
// The main screen drawn again as it was before F10 opened the help viewer.
void ReturnFromHelp();

}  // namespace radid
