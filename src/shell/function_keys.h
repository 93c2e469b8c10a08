#pragma once
// F1..F10: the modes and their windows.

namespace radid {

void FunctionKey(int key);  // 59..68

}  // namespace radid
