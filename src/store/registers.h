#pragma once
// The entries of a register seen as a whole, the register named by its Register.
//
// Insert opens a blank entry without counting it and pushes the entries after it one place
// down, so while an opened entry waits for its amount the register holds its CountOf(reg)
// items and, just past them, as many pushed entries as there are opened entries. The real
// end of the register is the index after the last of them; for checks the next-check slot
// is the entry at the real end (none when that is 200).

#include <cstddef>
#include <string>

#include "store/field.h"
#include "store/state.h"

namespace radid {

// The register's items (entries 0 .. count - 1).
inline std::int32_t& CountOf(Register reg) {
  return WithRegister(reg, [](auto& r) -> std::int32_t& { return r.count; });
}

int OpenedCount(Register reg);
// CountOf(reg) plus the entries pushed past it: the index just after the register's last
// entry.
int RegisterEnd(Register reg);

bool IsOpened(Register reg, int k);
void SetOpened(Register reg, int k, bool opened);

// A register entry as it is shown: the cursor's entry is an item, or an entry that Insert
// opened (which can be removed like an item).
bool IsRemovable(Register reg, int k);

// Entry `to` = entry `from` (every field, and the opened flag). Indexes outside the
// register are ignored.
void CopyEntry(Register reg, int to, int from);
// The mark and the amount fields of entry k of a register; k must be in the register.
inline Field<1>& MarkOf(Register reg, int k) {
  return WithRegister(
      reg, [k](auto& r) -> Field<1>& { return r.entries[static_cast<std::size_t>(k)].mark; });
}
inline Field<9>& AmountOf(Register reg, int k) {
  return WithRegister(
      reg, [k](auto& r) -> Field<9>& { return r.entries[static_cast<std::size_t>(k)].amount; });
}
// How many entries up to the register's real end hold the clearing mark: the ticked items
// the summary counts.
int TickedEntries(Register reg);

// Mark a space, number four spaces (checks), amount nine spaces; not opened.
void BlankEntry(Register reg, int k);

// A check number as four characters with blanks in front; four blanks when the value is
// not a number of one to four digits (a five-digit number does not fit the field).
std::string NumberText(double value);
// The number proposed for the check after check entry k: its number plus one.
std::string NumberAfter(int k);

}  // namespace radid
