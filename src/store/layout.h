#pragma once
// The cells of the main screen's working area: for each kind of column, where it is on
// the screen, how wide its field is, and which register and field it shows. Rows are
// 1..25, columns 1..80. Movement, paging, typing, storing, marking and drawing ask this
// table; no other file names a register column by its number.
//
//   col 18 20   25        37 39   44           56        60  66 69        79
//       m  nnnn aaaaaaaaa m  nnnn aaaaaaaaa    aaaaaaaaa     m  aaaaaaaaa m
//       checks, left half  checks, right half  ATM           ATM deposits  deposit
//       (entries 0..19 of  (entries 20..39)    amount        mark amount   mark
//        the shown page)
//
// The other-charges window (F7) puts its four values in column 60, over the ATM column.

#include <array>
#include <cstddef>
#include <optional>

namespace radid {

// The three registers, in the order the screen shows them.
enum class Register { kChecks, kAtm, kDeposits };
inline constexpr std::array<Register, 3> kRegisters = {Register::kChecks, Register::kAtm,
                                                       Register::kDeposits};
// A register's place in an array that holds one value per register.
constexpr std::size_t IndexOf(Register reg) { return static_cast<std::size_t>(reg); }

}  // namespace radid

namespace radid::layout {

using enum Register;

enum class FieldKind { kNone, kMark, kNumber, kAmount, kCharge };

struct Column {
  int col;                      // the field's first screen column
  int width;                    // its characters
  std::optional<Register> reg;  // none for the charges
  FieldKind field;
  bool right_half;  // checks: the right half of the page (entries 20..39)
  bool operator==(const Column&) const = default;
};

inline constexpr Column kCheckMark{18, 1, kChecks, FieldKind::kMark, false};
inline constexpr Column kCheckNumber{20, 4, kChecks, FieldKind::kNumber, false};
inline constexpr Column kCheckAmount{25, 9, kChecks, FieldKind::kAmount, false};
inline constexpr Column kRightCheckMark{37, 1, kChecks, FieldKind::kMark, true};
inline constexpr Column kRightCheckNumber{39, 4, kChecks, FieldKind::kNumber, true};
inline constexpr Column kRightCheckAmount{44, 9, kChecks, FieldKind::kAmount, true};
inline constexpr Column kAtmAmount{56, 9, kAtm, FieldKind::kAmount, false};
inline constexpr Column kAtmMark{66, 1, kAtm, FieldKind::kMark, false};
inline constexpr Column kDepositAmount{69, 9, kDeposits, FieldKind::kAmount, false};
inline constexpr Column kDepositMark{79, 1, kDeposits, FieldKind::kMark, false};
inline constexpr Column kChargeValue{60, 9, std::nullopt, FieldKind::kCharge, false};
inline constexpr Column kNoColumn{0, 1, std::nullopt, FieldKind::kNone, false};

inline constexpr Column kColumns[] = {
    kCheckMark, kCheckNumber, kCheckAmount,   kRightCheckMark, kRightCheckNumber, kRightCheckAmount,
    kAtmAmount, kAtmMark,     kDepositAmount, kDepositMark,    kChargeValue};

// The register rows: the first entry of a column (of a half page, for checks) on row 4,
// the twentieth on row 23.
inline constexpr int kFirstRow = 4;
inline constexpr int kLastRow = 23;
inline constexpr int kRowsPerHalf = kLastRow - kFirstRow + 1;       // 20
inline constexpr int kChecksPerPage = 2 * kRowsPerHalf;             // 40
inline constexpr int kPages = 5;                                    // 200 checks
inline constexpr int kLastPageTop = (kPages - 1) * kChecksPerPage;  // 160
inline constexpr int kPageRow = 2;                                  // "Page n"

// The headings above the registers.
inline constexpr int kHeadingRow = 3;
inline constexpr int kChecksHeadingColumn = 23;
inline constexpr int kAtmHeadingColumn = 60;
inline constexpr int kDepositsHeadingColumn = 70;
inline constexpr const char* kChecksHeading = "Checks";
inline constexpr const char* kAtmHeading = "Atm";
inline constexpr const char* kDepositsHeading = "Deposits";

// The top of a check page: the index of its first entry.
constexpr bool IsPageTop(int top) {
  return top >= 0 && top <= kLastPageTop && top % kChecksPerPage == 0;
}

// The check area, both halves: columns kCheckMark.col .. kCheckAreaEnd - 1.
inline constexpr int kCheckAreaEnd = 53;
// A right-half check column lies this far right of the same field of the left half.
inline constexpr int kHalfOffset = kRightCheckMark.col - kCheckMark.col;

// The rows of the other-charges values, two apart.
inline constexpr int kServiceChargeRow = 7;
inline constexpr int kMiscellaneousChargeRow = 9;
inline constexpr int kAutomaticWithdrawalRow = 11;
inline constexpr int kPreviousBalanceRow = 13;
inline constexpr int kChargeRowStep = kMiscellaneousChargeRow - kServiceChargeRow;

// The windows and boxes drawn over the screen: the columns and rows of their frames. The
// drawing of each and the keys that close it take their rectangle from here.
struct Box {
  int left, right, top, bottom;
  bool operator==(const Box&) const = default;
};
inline constexpr Box kOtherChargesWindow{21, 71, 5, 15};  // F7
// Where the other-charges window shows a value of len characters: its value cell (column
// 60), or further left for a text too wide to end inside the window (at column 70), but
// not left of column 23. What lies past column 70 is not shown.
inline constexpr int kChargesLastColumn = kOtherChargesWindow.right - 1;
constexpr int ChargeValueColumn(int len) {
  constexpr int kFirst = 23;
  return kChargeValue.col + len - 1 <= kChargesLastColumn
             ? kChargeValue.col
             : (kChargesLastColumn - len + 1 > kFirst ? kChargesLastColumn - len + 1 : kFirst);
}
inline constexpr Box kColourWindow{20, 64, 10, 22};  // F8
inline constexpr Box kSummaryWindow{19, 67, 3, 23};  // F9
// Esc's quit confirmation, and the Ctrl+C box in the same place. The quit box grows to
// show a whole message, never beyond the register rows.
inline constexpr Box kQuitBox{18, 68, 10, 14};
inline constexpr int kQuitQuestionRow = 12;
// The statement window (after an import, and F11); the two columns right of its frame
// are cleared with it.
inline constexpr Box kStatementWindow{2, 78, 2, 24};
// The version screen's two frames: the letters, and the text under them.
inline constexpr Box kVersionLettersFrame{1, 79, 1, 20};
inline constexpr Box kVersionTextFrame{1, 79, 20, 25};

// For each screen column 0..80, the kind whose field starts there (kNoColumn where none
// does). Built once at compile time, so a query costs one look-up.
inline constexpr int kScreenColumns = 80;
inline constexpr auto kColumnAt = [] {
  std::array<Column, kScreenColumns + 1> table{};
  table.fill(kNoColumn);
  for (const Column& c : kColumns) table[static_cast<std::size_t>(c.col)] = c;
  return table;
}();

// The column kind whose field starts at `col`; kNoColumn (width 1) when none does.
constexpr const Column& ColumnAt(int col) {
  if (col < 0 || col > kScreenColumns) return kNoColumn;
  return kColumnAt[static_cast<std::size_t>(col)];
}

constexpr int FieldWidthAt(int col) { return ColumnAt(col).width; }
// The register a cursor column shows; none for the charges and where no field starts.
constexpr std::optional<Register> RegisterAt(int col) { return ColumnAt(col).reg; }
constexpr bool IsCheckColumn(int col) { return RegisterAt(col) == kChecks; }
constexpr bool IsRightHalf(int col) { return ColumnAt(col).right_half; }
constexpr bool IsMarkColumn(int col) { return ColumnAt(col).field == FieldKind::kMark; }
constexpr bool IsNumberColumn(int col) { return ColumnAt(col).field == FieldKind::kNumber; }
// An amount of a register (checks, ATM, deposits), not the charges.
constexpr bool IsRegisterAmountColumn(int col) { return ColumnAt(col).field == FieldKind::kAmount; }
// A cell that takes an amount: a register amount or a charge.
constexpr bool IsAmountColumn(int col) {
  return IsRegisterAmountColumn(col) || ColumnAt(col).field == FieldKind::kCharge;
}

// The check column of `field` in the left or the right half (0 for a field checks lack).
constexpr int CheckColumn(FieldKind field, bool right_half) {
  const int shift = right_half ? kHalfOffset : 0;
  switch (field) {
    case FieldKind::kMark:
      return kCheckMark.col + shift;
    case FieldKind::kNumber:
      return kCheckNumber.col + shift;
    case FieldKind::kAmount:
      return kCheckAmount.col + shift;
    default:
      return 0;
  }
}
// The same field of the left half (37 -> 18 ...); any other column stays.
constexpr int LeftHalfOf(int col) {
  return IsRightHalf(col) ? CheckColumn(ColumnAt(col).field, false) : col;
}
constexpr int RightHalfOf(int col) {
  return IsCheckColumn(col) ? CheckColumn(ColumnAt(col).field, true) : col;
}
// The amount and the mark columns of a register's ATM or deposit column.
constexpr int AmountColumnOf(Register reg) {
  return reg == kAtm ? kAtmAmount.col : (reg == kDeposits ? kDepositAmount.col : 0);
}

}  // namespace radid::layout
