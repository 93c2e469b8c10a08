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
void RememberWidePreviousBalance();
void RestoreWidePreviousBalance();
// The nine characters the previous-balance cell shows of the remembered wide balance
// (store/layout.h: where the window shows a value); blanks when none is remembered.
std::string WidePreviousBalanceCell();

}  // namespace radid
