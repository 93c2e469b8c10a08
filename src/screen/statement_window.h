#pragma once
// The statement window: what the import of a bank statement did, shown once after the two
// start-up screens over the main screen, and again by F11 whenever the main screen is
// shown. It lists every line of the file by date with what became of it. Up/Down and
// PgUp/PgDn scroll its list; Esc or Enter closes it. Closed the first time, the program goes
// on in the F4 mode with the ticks to review; closed after F11, the screen is as it was.
// Nothing in it changes the registers.

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "screen/screen_answer.h"

namespace radid {

// Draws the window for the import of this run (see statement/statement_import.h).
void ShowStatementWindow();
// F11: the window over the screen as it stands, which it gives back when it closes.
void ShowStatementWindowAgain();
// One key while the window is open: Up/Down and PgUp/PgDn scroll, Esc and Enter close it
// (the empty key too: the input has ended): opened by F11 it gives back what it covered
// (Close), else the main screen is to be drawn again (CloseAndRedraw); any other key is
// refused.
ScreenAnswer StatementWindowKey(const platform::Key& key);

// The rows of the window's list as drawn (for the tests): what the file says of itself,
// the items the balance search ticked, then every statement line by date with what became
// of it (a line's long text goes on over the rows below it).
std::vector<std::string> StatementWindowList();

}  // namespace radid
