#include "store/state.h"

#include "store/files.h"

namespace radid {

State state;

void ResetState() {
  state = State{};
  ForgetLoadedFiles();
}

bool IsRightHalf(std::int32_t col) { return col == 37 || col == 39 || col == 44; }

std::int32_t CheckIndexAt(std::int32_t page_top, std::int32_t row, std::int32_t col) {
  return page_top + row - 4 + (IsRightHalf(col) ? 20 : 0);
}

CheckPosition CheckPositionOf(std::int32_t k) {
  const std::int32_t top = 40 * (k / 40);
  const bool right = k - top >= 20;
  return {top, right, 4 + (k - top) % 20};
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
