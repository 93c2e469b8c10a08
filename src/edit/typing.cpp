#include "edit/typing.h"

#include <algorithm>
#include <cstddef>

#include "platform/keyboard.h"
#include "recon/amount_text.h"
#include "recon/balance.h"
#include "screen/charges_window.h"
#include "screen/primitives.h"
#include "screen/register_columns.h"
#include "store/registers.h"
#include "store/state.h"
#include "store/text_value.h"

namespace radid {

namespace {

constexpr char kBackspace = 8;
constexpr char kPoint = '.';
constexpr char kSeparator = ',';

using namespace layout;

// The digits a cell takes: four of a check number, seven of an amount (up to 99,999.99).
constexpr int kNumberDigits = 4;
constexpr int kAmountDigits = 7;
// Whole units before a typed point: five, up to 99,999.
constexpr int kWholeDigits = 5;

// A register amount cell below the entry just after the register's last entry: an amount
// typed there could become no item, so the cell takes no typing.
bool IsPastRegisterEnd(int row, int col) {
  if (!IsRegisterAmountColumn(col)) return false;
  const int k = EntryIndexAt(row, col);
  return k < 0 || k > RegisterEnd(*layout::RegisterAt(col));
}

std::string WithoutLeadingBlanks(const std::string& t) {
  const std::size_t i = t.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : t.substr(i);
}

// The typed digits as the typed digits keeps them: three digits that start with a zero lose
// it (0, 1, 2 typed give 12, the same value), and blanks in front fill the typing width.
std::string AlignTypedDigits(std::string digits, int width) {
  if (digits.size() == 3 && digits[0] == '0') digits.erase(0, 1);
  const auto w = static_cast<std::size_t>(width);
  if (digits.size() < w) digits.insert(0, w - digits.size(), ' ');
  return digits;
}

void ShowTypedDigits() {
  const int col = state.CursorCol;
  const std::string shown =
      IsAmountColumn(col) ? FormatAmount(state.Typed.digits) : state.Typed.digits;
  ShowEditedCell(state.CursorRow, col, shown);
}

std::string WithoutLeadingZeros(const std::string& digits) {
  const std::size_t i = digits.find_first_not_of('0');
  return i == std::string::npos ? std::string() : digits.substr(i);
}

// The typed digits of whole units and the cents typed after the point ("5" is 50 cents).
std::string PointedDigits(const std::string& whole, std::string cents) {
  cents.resize(2, '0');
  std::string digits = WithoutLeadingZeros(WithoutLeadingBlanks(whole) + cents);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return AlignTypedDigits(digits, kAmountDigits);
}

// The point makes the digits typed so far whole units; the next two digits are the cents.
void TypePoint() {
  const std::string whole = WithoutLeadingZeros(WithoutLeadingBlanks(state.Typed.digits));
  if (state.Typed.point || static_cast<int>(whole.size()) > kWholeDigits) return Chirp();
  state.Typed.point = true;
  state.Typed.cents.clear();
  state.Typed.digits_before_point = state.Typed.digits;
  state.Typed.text_before_point = ShownText(state.CursorRow, state.CursorCol);
  state.Typed.digits = PointedDigits(whole, {});
  ShowTypedDigits();
}

void TypeCentsDigit(char digit) {
  if (state.Typed.cents.size() >= 2) return Chirp();
  state.Typed.cents += digit;
  state.Typed.digits = PointedDigits(state.Typed.digits_before_point, state.Typed.cents);
  ShowTypedDigits();
}

// The previous-balance cell while it shows a balance wider than its nine characters (a
// negative one, or one over 99,999.99): the cell holds only part of it.
bool ShowsWideBalance(int row, int col, const std::string& cell) {
  return col == kChargeValue.col && row == kPreviousBalanceRow &&
         !state.WidePreviousBalance.empty() && cell == WidePreviousBalanceCell();
}

// Backspace after a point takes back the last character typed: a digit of the cents, or
// the point itself, which brings back the cell as it was before it.
void TypeBackspaceAfterPoint() {
  if (!state.Typed.cents.empty()) {
    state.Typed.cents.pop_back();
    state.Typed.digits = PointedDigits(state.Typed.digits_before_point, state.Typed.cents);
    ShowTypedDigits();
    return;
  }
  state.Typed.point = false;
  state.Typed.digits = state.Typed.digits_before_point;
  ShowEditedCell(state.CursorRow, state.CursorCol, state.Typed.text_before_point);
  if (ShowsWideBalance(state.CursorRow, state.CursorCol, state.Typed.text_before_point)) {
    ShowBesideChargeCell(state.CursorRow);
  }
}

void TypeBackspace(int width) {
  std::string t = ShownText(state.CursorRow, state.CursorCol);
  // No typed digit of a wide balance is there to take back, and its nine characters are
  // no amount: the balance stays as it is.
  if (ShowsWideBalance(state.CursorRow, state.CursorCol, t)) return Chirp();
  std::replace(t.begin(), t.end(), '\0', ' ');
  state.Typed.digits = AmountDigits(t);  // drops separator and point of a 9-character text
  if (IsBlank(state.Typed.digits)) {
    Chirp();
    return;
  }
  std::string digits = WithoutLeadingBlanks(state.Typed.digits);
  digits.pop_back();
  state.Typed.digits = AlignTypedDigits(digits, width);
  ShowTypedDigits();
}

void TypeDigit(char digit, int width) {
  std::string digits = WithoutLeadingBlanks(state.Typed.digits);
  if (static_cast<int>(digits.size()) >= width) {
    Chirp();
    return;
  }
  digits += digit;
  state.Typed.digits = AlignTypedDigits(digits, width);
  ShowTypedDigits();
}

void CountNewItem(Register reg) {
  auto& count = CountOf(reg);
  if (count < Capacity(reg)) ++count;
}

void CommitAmount(int row, int col, const std::string& text) {
  const int k = EntryIndexAt(row, col);
  if (k < 0) return;
  const Register reg = *layout::RegisterAt(col);  // an entry index: a register's column
  const int end = RegisterEnd(reg);
  if (IsOpened(reg, k)) {
    // The entry an Insert opened becomes an item; the entry it pushed comes back.
    StoreCell(row, col);
    SetOpened(reg, k, false);
    CountNewItem(reg);
  } else if (k == end && end < Capacity(reg)) {
    StoreCell(row, col);
    CountNewItem(reg);
    // The new next-check slot must hold a number, never the NULs of an unused field nor
    // the blanks of an entry a Delete cleared: its number is line 1 of the checks file.
    const int slot = RegisterEnd(reg);
    if (reg == kChecks && slot < kCheckCapacity &&
        IsBlank(state.checks.entries[static_cast<std::size_t>(slot)].number.Text())) {
      KeepShownEntry(Register::kChecks, slot);
      state.checks.entries[static_cast<std::size_t>(slot)].number = NumberAfter(slot - 1);
    }
  } else if (k < end) {
    const std::string stored = AmountOf(reg, k).Text();
    if (stored != text) StoreCell(row, col);
  }
  // Past the entry after the last one nothing is stored: it would be no item.
}

}  // namespace

void TypeIntoCell(std::string_view key) {
  const int col = state.CursorCol;
  if (col == 0) return;
  const int width = IsNumberColumn(col) ? kNumberDigits : kAmountDigits;
  const char c = key.size() == 1 ? key[0] : '\0';
  // A thousands separator typed into an amount is passed over: 1,234.56 reads as typed.
  if (c == kSeparator && IsAmountColumn(col)) return;
  const bool editing = c == kBackspace || c == kPoint || (c >= '0' && c <= '9');
  if (editing) {
    // Mark cells hold one character that only Y and N change; cells past the register's
    // end take no amount; a check number has no point.
    if (!IsNumberColumn(col) && !IsAmountColumn(col)) return Chirp();
    if (IsPastRegisterEnd(state.CursorRow, col)) return Chirp();
    if (c == kPoint) return IsAmountColumn(col) ? TypePoint() : Chirp();
    if (state.Typed.point) {
      return c == kBackspace ? TypeBackspaceAfterPoint() : TypeCentsDigit(c);
    }
    if (c == kBackspace) return TypeBackspace(width);
    return TypeDigit(c, width);
  }
  ForgetTypedDigits();
}

void ForgetTypedDigits() { state.Typed = {}; }

void ShowEditedCell(int row, int col, std::string_view text) {
  if (col == kChargeValue.col) ClearBesideChargeCell(row);
  ShowText(row, col, text);
  SetColour(Blinking(state.Colours.foreground), state.Colours.cursor);
  WriteAt(row, col, text);
  NormalColours();
}

void CommitCell(int row, int col) {
  const std::string text = ShownText(row, col);
  if (IsBlank(text)) return;
  if (IsNumberColumn(col) || col == kChargeValue.col) {
    StoreCell(row, col);
  } else if (IsRegisterAmountColumn(col)) {
    CommitAmount(row, col, text);
  }
  // Mark cells: nothing.
}

void ShowNextCheckNumber(int row, int col) {
  const CellPosition cell = CheckNumberCell(EntryIndexAt(row, col) + 1);
  PrintInCell(cell.row, cell.col, NumberNextCheck(row, col));
}

int CommitCheckAmountAndGoDown(int row, int col) {
  ShowNextCheckNumber(row, col);
  CommitCell(row, col);
  return row + 1;
}

std::string NumberNextCheck(int row, int col) {
  if (!IsCheckColumn(col) || !IsRegisterAmountColumn(col)) return {};
  const int k = EntryIndexAt(row, col);
  // The last entry of the register has no next entry: nothing is proposed or stored.
  if (k < 0 || k + 1 >= kCheckCapacity) return {};
  KeepShownEntry(Register::kChecks, k + 1);
  Field<4>& next = state.checks.entries[static_cast<std::size_t>(k + 1)].number;
  const double existing = TextValue(next.Text());
  next = existing > 0 ? NumberText(existing) : NumberAfter(k);
  return next.Text();
}

}  // namespace radid
