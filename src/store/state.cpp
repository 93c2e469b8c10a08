/*
 * Defines the single state record and the arithmetic between screen cells and register entries,
 * where only the lookup by cell reads the shown page from that record.
 */
#include "store/state.h"

namespace radid {

State state;

void ResetState() { state = State{}; }

std::int32_t CheckIndexAt(std::int32_t page_top, std::int32_t row, std::int32_t col) {
  return page_top + row - layout::kFirstRow + (layout::IsRightHalf(col) ? layout::kRowsPerHalf : 0);
}

CheckPosition CheckPositionOf(std::int32_t k) {
  // The integer division drops the place within the page: k = 125 gives 3 * 40 = 120, so the entry
  // is the sixth on its page, left half, row 9.
  return CheckPositionOn(layout::kChecksPerPage * (k / layout::kChecksPerPage), k);
}

CheckPosition CheckPositionOn(std::int32_t page_top, std::int32_t k) {
  const std::int32_t on_page = k - page_top;
  const bool right = on_page >= layout::kRowsPerHalf;
  return {page_top, right, layout::kFirstRow + (right ? on_page - layout::kRowsPerHalf : on_page)};
}

std::int32_t EntryIndexAt(std::int32_t row, std::int32_t col) {
  const std::optional<Register> reg = layout::RegisterAt(col);
  if (!reg || row < layout::kFirstRow || row > layout::kLastRow) return -1;
  // Only the checks are paged; for the other registers row 4 is entry 0 whatever PageTop holds.
  const std::int32_t k =
      reg == Register::kChecks ? CheckIndexAt(state.PageTop, row, col) : row - layout::kFirstRow;
  return (k >= 0 && k < Capacity(*reg)) ? k : -1;
}

}  // namespace radid
