#pragma once
// Balances as texts of any width: the 9-character amount text, the bracketed form of a
// negative balance, and the wider texts of balances of 100,000.00 or more.

#include <cstdint>
#include <string_view>

namespace radid {

// The cents a balance text stands for. A 9-character text reads as AmountCents does; a
// bracketed text "<...>" is negative; a wider text with separators reads exactly.
std::int64_t BalanceCents(std::string_view text);

// The other-charges window shows a previous balance in a 9-character cell. One that does
// not fit (see State::WidePreviousBalance) is remembered once shown, and given back whole
// when the cell was stored untouched.
void RememberWidePreviousBalance(std::string_view cell_text);
void RestoreWidePreviousBalance();
// Where the other-charges window shows a value of len characters: column 60, the cell,
// or further left for a text too wide to end inside the window (at column 70).
int ChargeValueColumn(int len);
// Typing into an other-charges cell replaces all of a wider balance shown there: blanks
// the columns beside the cell that such a balance takes.
void ClearBesideChargeCell(int row);
// Shows again the parts of the wide balance beside its cell, which ClearBesideChargeCell
// blanked: the cell itself is drawn by the caller.
void ShowBesideChargeCell(int row);

}  // namespace radid
