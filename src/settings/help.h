#pragma once
// F10: the help viewer over RadidDoc.hlp, a modal screen of the key loop.

#include "platform/keyboard.h"
#include "screen/screen_answer.h"

namespace radid {

// Reads the help file and shows its first page over the whole screen.
void OpenHelpViewer();
// PgDn and Enter turn to the next page (page 1 after the last), PgUp to the one before
// (the last before page 1); Esc or the end of the input closes the viewer, leaving its
// page on the screen for the main screen to be drawn over (CloseAndRedraw); any other key
// leaves the page as it is.
ScreenAnswer HelpViewerKey(const platform::Key& key);

}  // namespace radid
