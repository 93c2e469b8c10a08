#pragma once
// The main frame: title bar, side menu, right and bottom bars, notice line.

namespace radid {

void DrawMainFrame();

}  // namespace radid
