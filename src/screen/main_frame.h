#pragma once
// The main frame: title bar, side menu, right and bottom bars, notice line.

#include <string>

namespace radid {

// Clears the whole screen in the normal colours, then draws the frame in the colour
// settings and leaves the normal colours current.
void DrawMainFrame();
// The same with the screen cleared in the given pair. The short side-menu texts leave
// column 15 of rows 15, 17, 18 and 19 as the clearing left it: a colour step clears in the
// colours before the step, so those four cells keep them.
void DrawMainFrameClearedIn(int foreground, int background);
// Row 24 of the frame, columns 17..79: the key hints, or another line in their place (cut
// to the 63 characters there).
void DrawHintRow();
void DrawHintRow(const std::string& text);

// Row 24 as DrawHintRow draws it, but only where its text changed: `text`, or the key hints
// for the empty text. The current colours stay as they were.
void WriteNoticeLine(const std::string& text);

}  // namespace radid
