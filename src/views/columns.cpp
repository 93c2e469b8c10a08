#include "views/columns.h"

#include <algorithm>
#include <cstddef>

#include "edit/entries.h"
#include "screen/primitives.h"
#include "store/state.h"

namespace radid {

namespace {

bool IsPageTop(int top) { return top >= 0 && top <= 160 && top % 40 == 0; }

// Entries of the shown page that lie below `count`: 0..40.
int PageEntries(int count) { return IsPageTop(state.PageTop) ? count - state.PageTop : 0; }

int LastRowLeftFor(int count) {
  const int n = PageEntries(count);
  return n >= 20 ? 23 : n + 3;
}

int LastRowRightFor(int count) {
  const int n = PageEntries(count);
  if (n <= 20) return 0;
  return n > 40 ? 23 : n - 17;
}

void DrawCheckRow(int row, int k, int mark_col) {
  if (k < 0 || k >= kCheckCapacity) return;
  const CheckEntry& e = state.CheckRegister[static_cast<std::size_t>(k)];
  WriteAt(row, mark_col, e.mark.Text());
  WriteAt(row, mark_col + 2, e.number.Text());
  WriteAt(row, mark_col + 7, e.amount.Text());
}

template <std::size_t N>
void DrawAmountColumn(const std::array<AmountEntry, N>& reg, int count, int amount_col,
                      int mark_col) {
  const int n = std::clamp(count, 0, static_cast<int>(N));
  for (int r = 4; r <= n + 3; ++r) {
    const AmountEntry& e = reg[static_cast<std::size_t>(r - 4)];
    WriteAt(r, mark_col, e.mark.Text());
    WriteAt(r, amount_col, e.amount.Text());
  }
}

}  // namespace

void DrawChecksFor(int count) {
  NormalColours();
  WriteAt(3, 23, "Checks");
  WriteAt(3, 60, "Atm");
  WriteAt(3, 70, "Deposits");
  for (int r = 4; r <= LastRowLeftFor(count); ++r) DrawCheckRow(r, state.PageTop + r - 4, 18);
  for (int r = 4; r <= LastRowRightFor(count); ++r) DrawCheckRow(r, state.PageTop + r + 16, 37);
  WriteAt(2, 22, "Page ");
  SetColour(Blinking(state.Colours.foreground), state.Colours.background);
  WriteAt(2, 28, PageDigit());
  NormalColours();
}

void DrawAtmFor(int count) { DrawAmountColumn(state.AtmRegister, count, 56, 66); }
void DrawDepositsFor(int count) { DrawAmountColumn(state.DepositRegister, count, 69, 79); }

// The items, and the entries an Insert pushed past the count while its opened entry waits
// for an amount (none otherwise): a redraw never hides a real entry.
void DrawChecks() { DrawChecksFor(RegisterEnd(1)); }
void DrawAtm() { DrawAtmFor(RegisterEnd(2)); }
void DrawDeposits() { DrawDepositsFor(RegisterEnd(3)); }

int LastRowLeft() { return LastRowLeftFor(state.Count[1]); }
int LastRowRight() { return LastRowRightFor(state.Count[1]); }

CellPosition CheckNumberCell(int k) {
  const CheckPosition at = CheckPositionOn(state.PageTop, k);
  return {at.row, at.right_half ? 39 : 20};
}

std::string PageDigit() {
  if (!IsPageTop(state.PageTop)) return {};
  return std::string(1, static_cast<char>('1' + state.PageTop / 40));
}

void StoreCell(int row, int col) {
  std::string t = CellText(row, col);
  // The screen shows a NUL as a blank; the field takes the blank, so no NUL byte can
  // travel from the screen into a register and on to a data file.
  std::replace(t.begin(), t.end(), '\0', ' ');
  if (col == 60) {
    if (!state.ChargesWindowShown) return;
    switch (row) {
      case 7:
        state.ServiceCharge = t;
        break;
      case 9:
        state.MiscellaneousCharge = t;
        break;
      case 11:
        state.AutomaticWithdrawal = t;
        break;
      case 13:
        state.PreviousBalance = t;
        break;
      default:
        break;
    }
    return;
  }
  const int k = EntryIndexAt(row, col);
  if (k < 0) return;
  const auto i = static_cast<std::size_t>(k);
  switch (col) {
    case 20:
    case 39:
      state.CheckRegister[i].number = t;
      break;
    case 25:
    case 44:
      state.CheckRegister[i].amount = t;
      break;
    case 56:
      state.AtmRegister[i].amount = t;
      break;
    case 69:
      state.DepositRegister[i].amount = t;
      break;
    default:
      break;  // mark cells and anything else are left alone
  }
}

}  // namespace radid
