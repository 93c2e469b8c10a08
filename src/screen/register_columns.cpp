#include "screen/register_columns.h"

#include <algorithm>
#include <bitset>
#include <cstddef>

#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid {

namespace {

using namespace layout;

// Entries of the shown page that lie below `count`: 0..40.
int PageEntries(int count) { return IsPageTop(state.PageTop) ? count - state.PageTop : 0; }

int LastRowLeftFor(int count) {
  const int n = PageEntries(count);
  return n >= kRowsPerHalf ? kLastRow : kFirstRow + n - 1;
}

int LastRowRightFor(int count) {
  const int n = PageEntries(count);
  if (n <= kRowsPerHalf) return 0;
  return n > kChecksPerPage ? kLastRow : kFirstRow + n - kRowsPerHalf - 1;
}

// The columns of one half of a check page, and their cells as one mask: a row's drawing
// tells the shown cells of its three fields with one call (a page draws 40 rows).
struct HalfColumns {
  int mark, number, amount;
  std::bitset<kShownColumns> cells = CellMask({mark, number, amount});
};
const HalfColumns kLeftHalf{kCheckMark.col, kCheckNumber.col, kCheckAmount.col};
const HalfColumns kRightHalf{kRightCheckMark.col, kRightCheckNumber.col, kRightCheckAmount.col};

void DrawCheckRow(int row, int k, const HalfColumns& half) {
  if (k < 0 || k >= kCheckCapacity) return;
  const CheckEntry& e = state.checks.entries[static_cast<std::size_t>(k)];
  ShowRegisterFields(row, half.cells);
  WriteAt(row, half.mark, e.mark.Text());
  WriteAt(row, half.number, e.number.Text());
  WriteAt(row, half.amount, e.amount.Text());
}

template <std::size_t N>
void DrawAmountColumn(const std::array<AmountEntry, N>& reg, int count, int amount_col,
                      int mark_col) {
  const int n = std::clamp(count, 0, static_cast<int>(N));
  const std::bitset<kShownColumns> cells = CellMask({mark_col, amount_col});
  for (int r = kFirstRow; r < kFirstRow + n; ++r) {
    const AmountEntry& e = reg[static_cast<std::size_t>(r - kFirstRow)];
    ShowRegisterFields(r, cells);
    WriteAt(r, mark_col, e.mark.Text());
    WriteAt(r, amount_col, e.amount.Text());
  }
}

}  // namespace

void DrawChecksFor(int count) {
  NormalColours();
  WriteAt(kHeadingRow, kChecksHeadingColumn, kChecksHeading);
  WriteAt(kHeadingRow, kAtmHeadingColumn, kAtmHeading);
  WriteAt(kHeadingRow, kDepositsHeadingColumn, kDepositsHeading);
  for (int r = kFirstRow; r <= LastRowLeftFor(count); ++r) {
    DrawCheckRow(r, state.PageTop + r - kFirstRow, kLeftHalf);
  }
  for (int r = kFirstRow; r <= LastRowRightFor(count); ++r) {
    DrawCheckRow(r, state.PageTop + kRowsPerHalf + r - kFirstRow, kRightHalf);
  }
  ShowPageNumber();
}

void ClearCheckArea() {
  ShowBlanks(kCheckMark.col, kCheckAreaEnd, kFirstRow, kLastRow);
  ClearArea(kCheckMark.col, kCheckAreaEnd, kFirstRow, kLastRow);
}

void ShowPageNumber() {
  NormalColours();
  WriteAt(kPageRow, 22, "Page ");
  SetColour(Blinking(state.Colours.foreground), state.Colours.background);
  WriteAt(kPageRow, 28, PageDigit());
  NormalColours();
}

void DrawAtmFor(int count) {
  DrawAmountColumn(state.atm.entries, count, kAtmAmount.col, kAtmMark.col);
}
void DrawDepositsFor(int count) {
  DrawAmountColumn(state.deposits.entries, count, kDepositAmount.col, kDepositMark.col);
}

// The items, and the entries an Insert pushed past the count while its opened entry waits
// for an amount (none otherwise): a redraw never hides a real entry.
void DrawChecks() { DrawChecksFor(RegisterEnd(kChecks)); }
void DrawAtm() { DrawAtmFor(RegisterEnd(kAtm)); }
void DrawDeposits() { DrawDepositsFor(RegisterEnd(kDeposits)); }

int LastRowLeft() { return LastRowLeftFor(state.checks.count); }
int LastRowRight() { return LastRowRightFor(state.checks.count); }

CellPosition CheckNumberCell(int k) {
  const CheckPosition at = CheckPositionOn(state.PageTop, k);
  return {at.row, CheckColumn(FieldKind::kNumber, at.right_half)};
}

std::string PageDigit() {
  if (!IsPageTop(state.PageTop)) return {};
  return std::string(1, static_cast<char>('1' + state.PageTop / kChecksPerPage));
}

}  // namespace radid
