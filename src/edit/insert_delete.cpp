#include "edit/insert_delete.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "edit/typing.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"
#include "views/columns.h"

namespace radid {

namespace {

constexpr const char* kBlankNumber = "    ";
constexpr const char* kBlankAmount = "         ";

CheckEntry& Check(int k) { return state.checks.entries[static_cast<std::size_t>(k)]; }

// Entry j = entry j + 1 for j = from .. to - 1: the entries after `from` move one place up.
void ShiftUp(Register reg, int from, int to) {
  for (int j = from; j < to; ++j) CopyEntry(reg, j, j + 1);
}

// Entry j + 1 = entry j for j = to down to from, as far as the register reaches.
void ShiftDown(Register reg, int from, int to) {
  for (int j = std::min(to, Capacity(reg) - 2); j >= from; --j) CopyEntry(reg, j + 1, j);
}

// Removes check entry k, shown on the first register row or below it (either half). The
// entries after it move up, the next-check slot with them. An opened entry leaves the count
// as it was before its Insert; an item lowers it by one. Returns the number of entries to
// draw.
int RemoveCheck(int k, bool first_row, bool right_half) {
  const int end = RegisterEnd(Register::kChecks);  // the next-check slot, or 200 when there is none
  const bool opened = IsOpened(Register::kChecks, k);
  if (!opened && !first_row && k == end - 1) {
    // The last check: its number stays and becomes the proposal below the new last item.
    KeepShownEntry(Register::kChecks, k);
    Check(k).mark = " ";
    Check(k).amount = kBlankAmount;
    if (end < kCheckCapacity) BlankEntry(Register::kChecks, end);
  } else {
    ShiftUp(Register::kChecks, k, std::min(end, kCheckCapacity - 1));
    const int vacated = end - 1;  // now holds the moved-up slot
    KeepShownEntry(Register::kChecks, vacated);
    Check(vacated).mark = " ";
    Check(vacated).amount = kBlankAmount;
    SetOpened(Register::kChecks, vacated, false);
    if (end < kCheckCapacity) {
      BlankEntry(Register::kChecks, end);
    } else {
      // A full register had no slot: the freed last entry becomes one, with a proposal.
      Check(vacated).number = NumberAfter(vacated - 1);
    }
    if (!opened && first_row && !right_half) Check(vacated).number = kBlankNumber;
  }
  if (!opened) --CountOf(Register::kChecks);
  return end + 1;
}

// Removes ATM or deposit entry k; returns the end of the register before the removal.
int RemoveAmountEntry(Register reg, int k) {
  const int end = RegisterEnd(reg);
  const bool opened = IsOpened(reg, k);
  ShiftUp(reg, k, end - 1);
  BlankEntry(reg, end - 1);
  if (!opened) --CountOf(reg);
  return end;
}

// Removes the entry shown at (row, col) and redraws its column; false when it is no item.
bool RemoveEntryAt(int row, int col) {
  const std::optional<Register> reg = layout::RegisterAt(col);
  const int k = EntryIndexAt(row, col);
  if (!reg || k < 0 || !IsRemovable(*reg, k)) return false;
  // A ticked item that goes takes its tick with it: the ticked count comes from the marks.
  if (reg == Register::kChecks) {
    const int drawn = RemoveCheck(k, row == layout::kFirstRow, layout::IsRightHalf(col));
    DrawChecksFor(drawn);
  } else {
    const int end = RemoveAmountEntry(*reg, k);
    if (reg == Register::kAtm) DrawAtmFor(std::min(end + 1, kAtmCapacity));
    if (reg == Register::kDeposits) DrawDepositsFor(end);
  }
  return true;
}

// Opens a blank entry at k, pushing the entries from k on (and the next-check slot) one
// place down. The count stays; the opened entry is counted when it receives an amount.
void OpenEntry(Register reg, int k) {
  const int end = RegisterEnd(reg);
  if (k < end) {
    ShiftDown(reg, k, reg == Register::kChecks ? end : end - 1);
    BlankEntry(reg, k);
    SetOpened(reg, k, true);
  } else {
    // The next-check slot or an entry past it: nothing to push, the entry is blanked.
    BlankEntry(reg, k);
  }
}

}  // namespace

void InsertEntry() {
  if (state.CursorCol == 0) return Chirp();
  CommitCell(state.CursorRow, state.CursorCol);
  ForgetTypedDigits();
  const int row = state.CursorRow;
  const int col = state.CursorCol;
  if (IsBlank(ShownText(row, col))) return Chirp();
  const std::optional<Register> reg = layout::RegisterAt(col);
  if (reg) {
    const int k = EntryIndexAt(row, col);
    const int end = RegisterEnd(*reg);
    if (k < 0 || end >= Capacity(*reg)) return Chirp();
    OpenEntry(*reg, k);
    // The entries up to the old end are drawn: the pushed ones, or the blanked slot.
    const int drawn = end + 1;
    if (reg == Register::kChecks) {
      DrawChecksFor(drawn);
      const CheckEntry& e = Check(k);
      const bool right = layout::IsRightHalf(col);
      const int mark_col = layout::CheckColumn(layout::FieldKind::kMark, right);
      const int number_col = layout::CheckColumn(layout::FieldKind::kNumber, right);
      // An entry blanked past the drawn rows shows its blanks too.
      PrintInCell(row, mark_col, e.mark.Text());
      PrintInCell(row, number_col, e.number.Text());
      PrintInCell(row, layout::CheckColumn(layout::FieldKind::kAmount, right), e.amount.Text());
      // The number cell of the opened check takes the cursor; a mark column keeps it, as the
      // statement modes have no number cells.
      if (col != mark_col) state.CursorCol = number_col;
    } else if (reg == Register::kAtm) {
      DrawAtmFor(std::min(drawn, kAtmCapacity));
    } else {
      DrawDepositsFor(std::min(drawn, kDepositCapacity));
    }
  }
  ShowCursorCell(state.CursorRow, state.CursorCol);
}

void DeleteEntry() {
  const int row = state.CursorRow;
  const int col = state.CursorCol;
  if (col == 0) return;
  const std::optional<Register> reg = layout::RegisterAt(col);
  if (reg) {
    const int k = EntryIndexAt(row, col);
    const bool empty_top = reg == Register::kChecks && row == layout::kFirstRow &&
                           IsBlank(ShownText(row, col)) && IsBlank(ShownText(row + 1, col));
    if (k < 0 || !IsRemovable(*reg, k) || empty_top) return Chirp();
    RemoveEntryAt(row, col);
    // The cell now shows another entry: digits typed before the removal must not carry on
    // into it.
    ForgetTypedDigits();
  }
  ShowCursorCell(row, col);
}

bool RemoveBlankEntry(int row, int col) { return RemoveEntryAt(row, col); }

void CloseOpenedEntries() {
  for (const Register reg : kRegisters) {
    for (int k = Capacity(reg) - 1; k >= 0; --k) {
      if (!IsOpened(reg, k)) continue;
      if (reg == Register::kChecks) {
        RemoveCheck(k, false, false);
      } else {
        RemoveAmountEntry(reg, k);
      }
    }
  }
}

}  // namespace radid
