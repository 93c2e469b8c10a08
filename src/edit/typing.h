#pragma once
// Typing into the cursor cell, committing it into its register, and proposing the number
// of the next check.

#include <string>
#include <string_view>

namespace radid {

// key: one character (already upper case) or the empty text: digits, the point and
// Backspace edit the cursor cell, a thousands separator in an amount is passed over, and
// any other key forgets the digits typed (Y, N and Enter are the main screen's own,
// views/cell_keys.h).
void TypeIntoCell(std::string_view key);
// Digits typed into the cursor cell so far are forgotten: the next digit starts a new
// value. Every key that moves the cursor or changes what its cell shows does this.
void ForgetTypedDigits();
void ShowEditedCell(int row, int col, std::string_view text);
void CommitCell(int row, int col);
std::string NumberNextCheck(int row, int col);
// The number NumberNextCheck proposes after the check amount at (row, col), shown in the
// number cell of that next check on the shown page (the last cell of a page has none).
void ShowNextCheckNumber(int row, int col);
// A check amount above the last row of its half, confirmed by Enter or Down: the next
// check's number is proposed one row down, then the amount is committed. Returns the row
// below.
int CommitCheckAmountAndGoDown(int row, int col);

}  // namespace radid
