#pragma once
// The main frame: title bar, side menu, right and bottom bars, notice line.

#include <string>

namespace radid {

void DrawMainFrame();

// Row 24, columns 17..79, in the frame's colours: `text` (cut or padded to 63 characters),
// or the frame's own notice for the empty text. The current colours stay as they were.
void WriteNoticeLine(const std::string& text);

}  // namespace radid
