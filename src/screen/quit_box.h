#pragma once
// The quit box (layout::kQuitBox) over the main screen: its question, and the messages it
// grows to show (a failed save, files changed on disk). It keeps the rows it covers and
// gives them back when it closes. What the box asks and says is the quit's
// (shell/quit.h); this draws it.

#include <string>
#include <vector>

namespace radid {

// Draws the box at its place with `question` in it, keeping what it covers.
void OpenQuitBox(const std::string& question);
// The box drawn again with room for the message's rows and then the lines after it (the
// question, then what N does), each part of the message starting a row of its own. It
// grows downward first and then upward, never beyond the register rows; the rows it newly
// covers are kept too (state.QuitBoxTop, QuitBoxBottom).
void ShowInQuitBox(const std::vector<std::string>& parts, const std::vector<std::string>& after);
// Gives back every row the box covered and shows the cursor cell again.
void CloseQuitBox();

}  // namespace radid
