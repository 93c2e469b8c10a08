#include "edit/marking.h"

#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"
#include "views/movement.h"

namespace radid {

void MarkEntry(std::string_view key) {
  const int col = state.CursorCol;
  if (!layout::IsMarkColumn(col)) return;
  if (key != "Y" && key != "N") return;

  const Register reg = *layout::RegisterAt(col);
  const std::int32_t k = EntryIndexAt(state.CursorRow, col);
  // Only the entries the summary sums and the files keep can be ticked: the items, and the
  // entries an Insert pushed past the count. A tick anywhere else (past the register's end,
  // or on the blank entry an Insert opened, which goes away again) would be neither summed
  // nor saved.
  if (k < 0 || k >= RegisterEnd(reg) || IsOpened(reg, k)) {
    Chirp();
    return;
  }

  KeepShownEntry(reg, k);
  Field<1>& mark = MarkOf(reg, k);
  const bool is_ticked = mark[0] == kClearingMark;
  std::string shown;
  if (key == "Y") {
    if (!is_ticked) {
      mark = std::string(1, kClearingMark);
    }
    shown = std::string(1, kClearingMark);
  } else {
    if (is_ticked) {
      mark = " ";
    }
    shown = " ";
  }

  PrintInCell(state.CursorRow, col, shown);
  state.CursorRow = StepDown(state.CursorRow);
  ShowCursorCell(state.CursorRow, state.CursorCol);
}

}  // namespace radid
