#include "store/shown_cells.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "store/layout.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid {
namespace {

using namespace layout;

// While the other-charges window is shown, what is written over it (its frame and the
// blank margin right of it) is the window's, and only its value cells are kept.
constexpr Box kCharges = kOtherChargesWindow;

// The columns of the register rows inside the frame.
constexpr int kFrameLeft = 16, kFrameRight = 80;

int Key(int row, int col) { return row * 128 + col; }

bool IsChargeRow(int row) {
  return row == kServiceChargeRow || row == kMiscellaneousChargeRow ||
         row == kAutomaticWithdrawalRow || row == kPreviousBalanceRow;
}

bool InChargesWindow(int row, int col) {
  return state.ChargesWindowShown && row >= kCharges.top && row <= kCharges.bottom &&
         col >= kCharges.left && col <= kCharges.right + 2;
}

// The cell that holds screen column `col` of `row`: its first column, or 0 when none does.
// A column between the fields of a register row is a cell of its own, blank when cleared:
// a text written over several fields (a charge typed at column 60 while the window is not
// shown) reaches it.
int CellCovering(int row, int col) {
  if (InChargesWindow(row, col)) {
    const bool in_value = col >= kChargeValue.col && col < kChargeValue.col + kChargeValue.width;
    return IsChargeRow(row) && in_value ? kChargeValue.col : 0;
  }
  if (row < kFirstRow || row > kLastRow) return 0;
  for (const Column& c : kColumns) {
    if (c.field == FieldKind::kCharge) continue;
    if (col >= c.col && col < c.col + c.width) return c.col;
  }
  return col > kFrameLeft && col < kFrameRight ? col : 0;
}

// The field of the entry the main-screen cell at (row, col) stands for; blanks where the
// cell stands for no entry.
std::string RegisterText(int row, int col) {
  const Column& column = ColumnAt(col);
  const int k = EntryIndexAt(row, col);
  if (k < 0 || !column.reg) return std::string(static_cast<std::size_t>(column.width), ' ');
  const auto i = static_cast<std::size_t>(k);
  if (column.reg == kChecks) {
    const CheckEntry& e = state.checks.entries[i];
    return column.field == FieldKind::kMark     ? e.mark.Text()
           : column.field == FieldKind::kNumber ? e.number.Text()
                                                : e.amount.Text();
  }
  const AmountEntry& e = column.reg == kAtm ? state.atm.entries[i] : state.deposits.entries[i];
  return column.field == FieldKind::kMark ? e.mark.Text() : e.amount.Text();
}

// What the cell starting at (row, col) shows.
std::string CellShows(int row, int col) {
  const auto it = state.Shown.texts.find(Key(row, col));
  if (it != state.Shown.texts.end()) return it->second;
  return RegisterText(row, col);
}

void Keep(int row, int col, std::string text) {
  if (text == RegisterText(row, col) && !InChargesWindow(row, col)) {
    state.Shown.texts.erase(Key(row, col));
  } else {
    state.Shown.texts[Key(row, col)] = std::move(text);
  }
}

}  // namespace

std::string ShownText(int row, int col) {
  if (CellCovering(row, col) == col) return CellShows(row, col);
  return ShownRow(row, col, col + FieldWidthAt(col) - 1);
}

std::string ShownRow(int row, int left, int right) {
  std::string text;
  if (row == kHeadingRow) {
    text.assign(static_cast<std::size_t>(kFrameRight) + 1, ' ');
    for (auto [col, heading] : {std::pair{kChecksHeadingColumn, kChecksHeading},
                                std::pair{kAtmHeadingColumn, kAtmHeading},
                                std::pair{kDepositsHeadingColumn, kDepositsHeading}}) {
      text.replace(static_cast<std::size_t>(col), std::string_view(heading).size(), heading);
    }
    return text.substr(static_cast<std::size_t>(left), static_cast<std::size_t>(right - left + 1));
  }
  for (int p = left; p <= right; ++p) {
    const int cell = CellCovering(row, p);
    text += cell == 0 ? ' ' : CellShows(row, cell)[static_cast<std::size_t>(p - cell)];
  }
  return text;
}

void ShowText(int row, int col, std::string_view text) {
  int p = col;
  const int end = col + static_cast<int>(text.size());
  while (p < end) {
    const int cell = CellCovering(row, p);
    if (cell == 0) {
      ++p;
      continue;
    }
    std::string shown = CellShows(row, cell);
    for (; p < end && p < cell + static_cast<int>(shown.size()); ++p) {
      shown[static_cast<std::size_t>(p - cell)] = text[static_cast<std::size_t>(p - col)];
    }
    Keep(row, cell, std::move(shown));
  }
}

void ShowBlanks(int left, int right, int top, int bottom) {
  if (right <= left) return;
  const std::string blanks(static_cast<std::size_t>(right - left), ' ');
  for (int r = top; r <= bottom; ++r) ShowText(r, left, blanks);
}

void ShowRegisterField(int row, int col) {
  if (!InChargesWindow(row, col)) state.Shown.texts.erase(Key(row, col));
}

void KeepShownEntry(Register reg, int k) {
  auto keep = [](int row, int col) {
    const int key = Key(row, col);
    if (!state.Shown.texts.contains(key)) state.Shown.texts[key] = RegisterText(row, col);
  };
  if (reg == kChecks) {
    const int on_page = k - state.PageTop;
    if (!IsPageTop(state.PageTop) || on_page < 0 || on_page >= kChecksPerPage) return;
    const bool right = on_page >= kRowsPerHalf;
    const int row = kFirstRow + on_page % kRowsPerHalf;
    for (FieldKind f : {FieldKind::kMark, FieldKind::kNumber, FieldKind::kAmount}) {
      keep(row, CheckColumn(f, right));
    }
    return;
  }
  if (k < 0 || k >= kRowsPerHalf) return;
  const int amount = AmountColumnOf(reg);
  keep(kFirstRow + k, amount);
  keep(kFirstRow + k, amount + (reg == kAtm ? kAtmMark.col - kAtmAmount.col
                                            : kDepositMark.col - kDepositAmount.col));
}

void CoverCells(int left, int right, int top, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    if (state.Shown.covered.contains(Key(row, 0))) continue;
    std::string& kept = state.Shown.covered[Key(row, 0)];
    for (int col = left; col <= right; ++col) {
      const int cell = CellCovering(row, col);
      if (cell != 0)
        state.Shown.covered[Key(row, col)] =
            CellShows(row, cell)[static_cast<std::size_t>(col - cell)];
    }
    kept = "row";
  }
}

void UncoverCells(int top, int bottom) {
  auto& covered = state.Shown.covered;
  for (auto it = covered.lower_bound(Key(top, 0));
       it != covered.end() && it->first < Key(bottom + 1, 0); ++it) {
    const int row = it->first / 128, col = it->first % 128;
    if (col > 0) ShowText(row, col, it->second);
  }
}

void ForgetCoveredCells() { state.Shown.covered.clear(); }

void ForgetShownCharges() {
  for (int row :
       {kServiceChargeRow, kMiscellaneousChargeRow, kAutomaticWithdrawalRow, kPreviousBalanceRow}) {
    state.Shown.texts.erase(Key(row, kChargeValue.col));
  }
}

void StoreCell(int row, int col) {
  std::string t = ShownText(row, col);
  // The screen shows a NUL as a blank; the field takes the blank, so no NUL byte can
  // travel from the screen into a register and on to a data file.
  std::replace(t.begin(), t.end(), '\0', ' ');
  if (col == kChargeValue.col) {
    if (!state.ChargesWindowShown) return;
    switch (row) {
      case kServiceChargeRow:
        state.ServiceCharge = t;
        break;
      case kMiscellaneousChargeRow:
        state.MiscellaneousCharge = t;
        break;
      case kAutomaticWithdrawalRow:
        state.AutomaticWithdrawal = t;
        break;
      case kPreviousBalanceRow:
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
  const Column& column = ColumnAt(col);
  if (column.reg) KeepShownEntry(*column.reg, k);
  if (column.field == FieldKind::kNumber) {
    state.checks.entries[i].number = t;
  } else if (column.field == FieldKind::kAmount) {
    AmountOf(*column.reg, k) = t;
  }
  // Mark cells are left alone: only Y and N change a mark.
}

}  // namespace radid
