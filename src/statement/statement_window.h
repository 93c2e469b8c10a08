#pragma once
// The statement window: what the import of a bank statement did, shown once after the two
// start-up screens over the main screen. Up/Down and PgUp/PgDn scroll its list; Esc or
// Enter closes it, and the program goes on in the F4 mode with the ticks to review.

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "screen/screen_answer.h"

namespace radid {

// Draws the window for the import of this run (see statement/statement_import.h).
void ShowStatementWindow();

// One key while the window is open: Up/Down and PgUp/PgDn scroll, Esc and Enter close it
// (the empty key too: the input has ended); any other key is refused.
ScreenAnswer StatementWindowKey(const platform::Key& key);

// The rows of the window's list as drawn (for the tests): the items the difference ticked
// and the statement lines neither ticked nor added, with their reasons.
std::vector<std::string> StatementWindowList();

// A UTF-8 text in the PC character set, one byte a character: characters the PC set does
// not have, control characters and malformed bytes become '?'.
std::string Utf8ToPc(const std::string& text);

}  // namespace radid
