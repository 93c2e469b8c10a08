#pragma once
// The entries of a register seen as a whole (1 checks, 2 ATM withdrawals, 3 deposits).
//
// Insert opens a blank entry without counting it and pushes the entries after it one place
// down, so while an opened entry waits for its amount the register holds Count(reg) items
// below the count and as many pushed entries just past it as there are opened entries. The
// real end of the register is the index after the last of them; for checks the next-check
// slot is the entry at the real end (none when that is 200).

#include <cstddef>
#include <string>

#include "store/field.h"
#include "store/state.h"

namespace radid {

int OpenedCount(int reg);
// Count(reg) plus the entries pushed past it: the index just after the register's last entry.
int RegisterEnd(int reg);

bool IsOpened(int reg, int k);
void SetOpened(int reg, int k, bool opened);

// A register entry as it is shown: the cursor's entry is an item, or an entry that Insert
// opened (which can be removed like an item).
bool IsRemovable(int reg, int k);

// Entry `to` = entry `from` (every field, and the opened flag). Indexes outside the
// register are ignored.
void CopyEntry(int reg, int to, int from);
// The mark field of entry k of register reg (1 checks, 2 ATM, 3 deposits); k must be in
// the register.
inline Field<1>& MarkOf(int reg, int k) {
  const auto i = static_cast<std::size_t>(k);
  if (reg == 1) return state.CheckRegister[i].mark;
  if (reg == 2) return state.AtmRegister[i].mark;
  return state.DepositRegister[i].mark;
}
// The ticked count of a register (Count(reg + 3)) set from the marks of its entries up to
// its real end: after entries move or go, the count describes the items the summary sums.
void RecountTicked(int reg);
// How many entries up to the register's real end hold the clearing mark.
int TickedEntries(int reg);

// Mark a space, number four spaces (checks), amount nine spaces; not opened.
void BlankEntry(int reg, int k);

// A check number as four characters with blanks in front; four blanks when the value is
// not a number of one to four digits (a five-digit number does not fit the field).
std::string NumberText(double value);
// The number proposed for the check after check entry k: its number plus one.
std::string NumberAfter(int k);

}  // namespace radid
