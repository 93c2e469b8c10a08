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

// For each column of a register row, the first column of the cell that holds it: a field's
// (store/layout.h), or the column itself between the fields; 0 outside the frame.
constexpr auto kCellStart = [] {
  std::array<int, kShownColumns> start{};
  for (int c = kFrameLeft + 1; c < kFrameRight; ++c) start[static_cast<std::size_t>(c)] = c;
  for (const Column& field : kColumns) {
    if (field.field == FieldKind::kCharge) continue;
    for (int i = 0; i < field.width; ++i) {
      start[static_cast<std::size_t>(field.col + i)] = field.col;
    }
  }
  return start;
}();

// The columns where a cell starts.
const std::bitset<kShownColumns> kCellStarts = [] {
  std::bitset<kShownColumns> starts;
  for (int c = kFrameLeft + 1; c < kFrameRight; ++c) {
    if (kCellStart[static_cast<std::size_t>(c)] == c) starts.set(static_cast<std::size_t>(c));
  }
  return starts;
}();

// By column c (0..81): the cell starts at c and right of it. The cells starting in columns
// from .. to - 1 are kStartsFrom[from] & ~kStartsFrom[to]: a whole row's bits are set or
// cleared with two words' operations instead of a cell at a time (paging and the windows
// write whole rows).
const std::array<std::bitset<kShownColumns>, kShownColumns + 1> kStartsFrom = [] {
  std::array<std::bitset<kShownColumns>, kShownColumns + 1> from{};
  for (int c = kShownColumns - 1; c >= 0; --c) {
    from[static_cast<std::size_t>(c)] = from[static_cast<std::size_t>(c + 1)];
    if (kCellStarts[static_cast<std::size_t>(c)])
      from[static_cast<std::size_t>(c)].set(static_cast<std::size_t>(c));
  }
  return from;
}();

// The cells of a register row from left to right, each with its first column and width, so
// that a row is read a cell at a time without looking each column up.
struct Cell {
  int start = 0, width = 0;
  bool field = false;  // a field's cell, not a column between the fields
};
constexpr int kCellCount = [] {
  int n = 0;
  for (int c = kFrameLeft + 1; c < kFrameRight; ++c)
    n += kCellStart[static_cast<std::size_t>(c)] == c;
  return n;
}();
constexpr auto kCells = [] {
  std::array<Cell, kCellCount> cells{};
  std::size_t i = 0;
  for (int c = kFrameLeft + 1; c < kFrameRight; ++c) {
    if (kCellStart[static_cast<std::size_t>(c)] != c) continue;
    const Column& field = ColumnAt(c);
    const bool is_field = field.field != FieldKind::kNone;
    cells[i++] = Cell{c, is_field ? field.width : 1, is_field};
  }
  return cells;
}();
// For each column inside the frame, the index in kCells of the cell that holds it.
constexpr auto kCellIndex = [] {
  std::array<int, kShownColumns> index{};
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    for (int k = 0; k < kCells[i].width; ++k) {
      index[static_cast<std::size_t>(kCells[i].start + k)] = static_cast<int>(i);
    }
  }
  return index;
}();

std::size_t RowIndex(int row) { return static_cast<std::size_t>(row - kFirstRow); }
std::size_t At(int col) { return static_cast<std::size_t>(col); }

bool IsRegisterRow(int row) { return row >= kFirstRow && row <= kLastRow; }

// The charge row's place (0..3), or -1 for another row.
int ChargeIndex(int row) {
  if (row < kServiceChargeRow || row > kPreviousBalanceRow) return -1;
  return (row - kServiceChargeRow) % kChargeRowStep == 0
             ? (row - kServiceChargeRow) / kChargeRowStep
             : -1;
}

bool ChargesWindowOver(int row) {
  return state.ChargesWindowShown && row >= kCharges.top && row <= kCharges.bottom;
}

bool InChargesWindow(int row, int col) {
  return ChargesWindowOver(row) && col >= kCharges.left && col <= kCharges.right + 2;
}

bool InChargeCell(int row, int col) {
  return ChargeIndex(row) >= 0 && col >= kChargeValue.col &&
         col < kChargeValue.col + kChargeValue.width;
}

// The first column of the main-screen cell that holds (row, col); 0 when none does.
int CellStart(int row, int col) {
  if (!IsRegisterRow(row) || col < 0 || col >= kShownColumns) return 0;
  return kCellStart[At(col)];
}

int CellWidth(int start) {
  const Column& field = ColumnAt(start);
  return field.field == FieldKind::kNone ? 1 : field.width;
}

// The field of the entry the cell starting at (row, start) stands for; blanks where it
// stands for no entry.
std::string_view RegisterText(int row, int start) {
  static constexpr std::string_view kBlanks = "         ";
  const Column& column = ColumnAt(start);
  const int k = column.reg ? EntryIndexAt(row, start) : -1;
  if (k < 0) return kBlanks.substr(0, At(CellWidth(start)));
  const auto e = static_cast<std::size_t>(k);
  if (column.reg == kChecks) {
    const CheckEntry& entry = state.checks.entries[e];
    return column.field == FieldKind::kMark     ? entry.mark.View()
           : column.field == FieldKind::kNumber ? entry.number.View()
                                                : entry.amount.View();
  }
  const AmountEntry& entry = column.reg == kAtm ? state.atm.entries[e] : state.deposits.entries[e];
  return column.field == FieldKind::kMark ? entry.mark.View() : entry.amount.View();
}

bool Own(int row, int start) { return state.Shown.own[RowIndex(row)][At(start)]; }

// The cell takes a text of its own: what it shows now, to be written over in part.
void MakeOwn(int row, int start) {
  if (Own(row, start)) return;
  const std::string_view field = RegisterText(row, start);
  std::copy(field.begin(), field.end(), state.Shown.chars[RowIndex(row)].begin() + start);
  state.Shown.own[RowIndex(row)].set(At(start));
}

// Columns from .. to (inside the cell starting at `start`) of what the cell shows.
void AppendCell(std::string& text, int row, int start, int from, int to) {
  if (ColumnAt(start).field == FieldKind::kNone && !Own(row, start)) {
    text += ' ';  // a column between the fields, cleared
  } else if (Own(row, start)) {
    const auto& chars = state.Shown.chars[RowIndex(row)];
    text.append(chars.begin() + from, chars.begin() + to + 1);
  } else {
    text += RegisterText(row, start).substr(At(from - start), At(to - from + 1));
  }
}

// ShownRow of a row no window is over, built in place: the kept characters of the row are
// copied at once, then the cells that show their fields or a cleared column are written
// over, walking the row's cells (windows read a dozen rows as they open).
std::string ShownRegisterRow(int row, int left, int right) {
  std::string text(static_cast<std::size_t>(right - left + 1), ' ');
  if (!IsRegisterRow(row)) return text;  // no cell outside the register rows
  const int from = std::max(left, kFrameLeft + 1), to = std::min(right, kFrameRight - 1);
  if (from > to) return text;
  const auto& chars = state.Shown.chars[RowIndex(row)];
  const auto& own = state.Shown.own[RowIndex(row)];
  std::copy(chars.begin() + from, chars.begin() + to + 1, text.begin() + (from - left));
  for (auto i = static_cast<std::size_t>(kCellIndex[At(from)]); i < kCells.size(); ++i) {
    const Cell& cell = kCells[i];
    if (cell.start > to) break;
    if (own[At(cell.start)]) continue;
    const int first = std::max(from, cell.start), last = std::min(to, cell.start + cell.width - 1);
    char* out = text.data() + (first - left);
    if (!cell.field) {
      std::fill(out, out + (last - first + 1), ' ');  // a column between the fields, cleared
      continue;
    }
    const std::string_view field =
        RegisterText(row, cell.start).substr(At(first - cell.start), At(last - first + 1));
    std::copy(field.begin(), field.end(), out);
  }
  return text;
}

// A write over columns col .. end - 1 of a register row no window is over, worked out once
// for a whole rectangle: the columns inside the frame it reaches, the cells it cuts at its
// ends (which keep what they show beyond it; 0 for none) and the cells it covers.
struct RowSpan {
  int from = 0, to = 0;
  int cut_left = 0, cut_right = 0;
  std::bitset<kShownColumns> covered;
};

RowSpan SpanOf(int col, int end) {
  RowSpan span;
  span.from = std::max(col, kFrameLeft + 1);
  span.to = std::min(end, kFrameRight);
  if (span.from >= span.to) return span;
  auto cut = [&span](int edge) {
    const int start = kCellStart[At(edge)];
    return start < span.from || start + CellWidth(start) > span.to ? start : 0;
  };
  span.cut_left = cut(span.from);
  span.cut_right = cut(span.to - 1);
  span.covered = kStartsFrom[At(span.from)] & ~kStartsFrom[At(span.to)];
  return span;
}

// ShowText over a register row no window is over, a whole row at once (a cleared page and
// a closing window write whole rows): the cut cells keep what they show, then the
// characters (`text` from column col) are copied and the covered cells marked as showing
// them.
void ShowOnRegisterRow(int row, const RowSpan& span, int col, std::string_view text) {
  if (span.from >= span.to) return;
  if (span.cut_left != 0) MakeOwn(row, span.cut_left);
  if (span.cut_right != 0) MakeOwn(row, span.cut_right);
  std::copy(text.begin() + (span.from - col), text.begin() + (span.to - col),
            state.Shown.chars[RowIndex(row)].begin() + span.from);
  state.Shown.own[RowIndex(row)] |= span.covered;
}

}  // namespace

std::string ShownText(int row, int col) { return ShownRow(row, col, col + FieldWidthAt(col) - 1); }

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
  const bool window = ChargesWindowOver(row);
  if (!IsRegisterRow(row) || !window) return ShownRegisterRow(row, left, right);
  text.reserve(static_cast<std::size_t>(right - left + 1));
  for (int p = left; p <= right;) {
    if (window && InChargesWindow(row, p)) {
      text += InChargeCell(row, p) ? state.Shown.charges[static_cast<std::size_t>(ChargeIndex(row))]
                                                        [At(p - kChargeValue.col)]
                                   : ' ';
      ++p;
      continue;
    }
    const int start = CellStart(row, p);
    if (start == 0) {
      text += ' ';
      ++p;
      continue;
    }
    const int to = std::min(right, start + CellWidth(start) - 1);
    AppendCell(text, row, start, p, to);
    p = to + 1;
  }
  return text;
}

void ShowText(int row, int col, std::string_view text) {
  if (!IsRegisterRow(row)) return;  // no cell outside the register rows
  const bool window = ChargesWindowOver(row);
  if (!window) {
    ShowOnRegisterRow(row, SpanOf(col, col + static_cast<int>(text.size())), col, text);
    return;
  }
  const int end = col + static_cast<int>(text.size());
  for (int p = col; p < end;) {
    if (window && InChargesWindow(row, p)) {
      if (InChargeCell(row, p)) {
        state.Shown.charges[static_cast<std::size_t>(ChargeIndex(row))][At(p - kChargeValue.col)] =
            text[At(p - col)];
      }
      ++p;
      continue;
    }
    const int start = CellStart(row, p);
    if (start == 0) {
      ++p;
      continue;
    }
    const int cell_end = start + CellWidth(start);
    int to = std::min(end, cell_end);
    // What reaches the other-charges window is the window's.
    if (window && p < kCharges.left) to = std::min(to, kCharges.left);
    // A write over the whole cell needs nothing of what it showed.
    if (p == start && to == cell_end) {
      state.Shown.own[RowIndex(row)].set(At(start));
    } else {
      MakeOwn(row, start);
    }
    std::copy(text.begin() + (p - col), text.begin() + (to - col),
              state.Shown.chars[RowIndex(row)].begin() + p);
    p = to;
  }
}

void ShowBlanks(int left, int right, int top, int bottom) {
  if (right <= left) return;
  static constexpr std::string_view kBlankRow(
      "                                                                                  ");
  static_assert(kBlankRow.size() > kShownColumns);
  // Only columns 0 .. 80 take anything: the blanks are cut to them.
  const int first = std::max(left, 0), width = std::min(right, kShownColumns) - first;
  if (width <= 0) return;
  const std::string_view blanks = kBlankRow.substr(0, At(width));
  const RowSpan span = SpanOf(first, first + width);
  for (int r = std::max(top, kFirstRow); r <= std::min(bottom, kLastRow); ++r) {
    if (ChargesWindowOver(r)) {
      ShowText(r, first, blanks);
    } else {
      ShowOnRegisterRow(r, span, first, blanks);
    }
  }
}

std::bitset<kShownColumns> CellMask(std::initializer_list<int> starts) {
  std::bitset<kShownColumns> mask;
  for (int col : starts) {
    if (col >= 0 && col < kShownColumns && kCellStart[At(col)] == col) mask.set(At(col));
  }
  return mask;
}

void ShowRegisterFields(int row, const std::bitset<kShownColumns>& starts) {
  if (!IsRegisterRow(row)) return;
  if (ChargesWindowOver(row)) {
    // The cells under the other-charges window are the window's.
    static const std::bitset<kShownColumns> kUnderWindow =
        kStartsFrom[At(kCharges.left)] & ~kStartsFrom[At(kCharges.right + 3)];
    state.Shown.own[RowIndex(row)] &= ~(starts & ~kUnderWindow);
    return;
  }
  state.Shown.own[RowIndex(row)] &= ~starts;
}

void KeepShownEntry(Register reg, int k) {
  if (reg == kChecks) {
    const int on_page = k - state.PageTop;
    if (!IsPageTop(state.PageTop) || on_page < 0 || on_page >= kChecksPerPage) return;
    const bool right = on_page >= kRowsPerHalf;
    const int row = kFirstRow + on_page % kRowsPerHalf;
    for (FieldKind f : {FieldKind::kMark, FieldKind::kNumber, FieldKind::kAmount}) {
      MakeOwn(row, CheckColumn(f, right));
    }
    return;
  }
  if (k < 0 || k >= kRowsPerHalf) return;
  const int amount = AmountColumnOf(reg);
  MakeOwn(kFirstRow + k, amount);
  MakeOwn(kFirstRow + k, reg == kAtm ? kAtmMark.col : kDepositMark.col);
}

void CoverCells(int left, int right, int top, int bottom) {
  state.Shown.covered_left = left;
  for (int row = std::max(top, 0); row <= std::min(bottom, 25); ++row) {
    std::string& kept = state.Shown.covered[static_cast<std::size_t>(row)];
    if (kept.empty()) kept = ShownRow(row, left, right);
  }
}

void UncoverCells(int top, int bottom) {
  for (int row = std::max(top, 0); row <= std::min(bottom, 25); ++row) {
    const std::string& kept = state.Shown.covered[static_cast<std::size_t>(row)];
    if (!kept.empty()) ShowText(row, state.Shown.covered_left, kept);
  }
}

const std::string& CoveredRow(int row) {
  static const std::string kNone;
  return row >= 0 && row <= 25 ? state.Shown.covered[static_cast<std::size_t>(row)] : kNone;
}

void ForgetCoveredCells() {
  for (std::string& row : state.Shown.covered) row.clear();
}

void ForgetShownCharges() {
  for (auto& cell : state.Shown.charges) cell.fill(' ');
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
