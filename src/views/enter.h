#pragma once
// The Enter key: confirm the cursor cell and advance to where the next value is typed.

namespace radid {

// Enter on the cursor cell: the value is stored and the cursor goes on to where the next
// value is typed; the typed digits are forgotten.
void ConfirmCursorCell();
// The work of Enter at (row, col), which it moves on.
void EnterInCell(int& row, int& col);
void TurnCheckPage(int& row, int& col);

}  // namespace radid
