#include "store/state.h"

namespace radid {

State state;

void ResetState() { state = State{}; }

bool IsRightHalf(std::int32_t col) { return col == 37 || col == 39 || col == 44; }

std::int32_t CheckIndexAt(std::int32_t page_top, std::int32_t row, std::int32_t col) {
  return page_top + row - 4 + (IsRightHalf(col) ? 20 : 0);
}

CheckPosition CheckPositionOf(std::int32_t k) { return CheckPositionOn(40 * (k / 40), k); }

CheckPosition CheckPositionOn(std::int32_t page_top, std::int32_t k) {
  const std::int32_t on_page = k - page_top;
  const bool right = on_page >= 20;
  return {page_top, right, 4 + (right ? on_page - 20 : on_page)};
}

int RegisterOfColumn(std::int32_t col) {
  switch (col) {
    case 18:
    case 20:
    case 25:
    case 37:
    case 39:
    case 44:
      return 1;
    case 56:
    case 66:
      return 2;
    case 69:
    case 79:
      return 3;
    default:
      return 0;
  }
}

std::int32_t EntryIndexAt(std::int32_t row, std::int32_t col) {
  const int reg = RegisterOfColumn(col);
  if (reg == 0 || row < 4 || row > 23) return -1;
  const std::int32_t k = reg == 1 ? CheckIndexAt(state.PageTop, row, col) : row - 4;
  return (k >= 0 && k < Capacity(reg)) ? k : -1;
}

}  // namespace radid
