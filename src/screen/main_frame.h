#pragma once
// The main frame: title bar, side menu, right and bottom bars, notice line.

#include <string>

namespace radid {

void DrawMainFrame();
// Row 24 of the frame, columns 17..79: the key hints, or another line in their place (cut
// to the 63 characters there).
void DrawHintRow();
void DrawHintRow(const std::string& text);

}  // namespace radid
