#pragma once
// F8 and Ctrl+F1..F4: the four colour settings.

namespace radid {

void ShowColourMenu();
void ColourKey(int key);  // 94..97 (Ctrl+F1..F4) or 59..68 (F1..F10)

}  // namespace radid
