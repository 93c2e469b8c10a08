/*
 * Shows what the import did in a text box with a scrolling list, and answers its keys.
 * ShowStatementWindow turns CurrentImport into finished rows of text, keeps them in `window` and
 * draws everything; StatementWindowKey then moves the top row and redraws only the list. It must
 * therefore be shown before keys are handled. Column layout counts bytes, so text from the file
 * passes through Utf8ToPc, which gives one byte per character, before it is cut or padded.
 */
#include "statement/statement_window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/cp437.h"
#include "screen/primitives.h"
#include "statement/statement_import.h"
#include "store/state.h"

namespace radid {

namespace {

using namespace platform::scan;

// The box (columns 2..79, rows 2..24) and the text inside it: columns 5..76, rows 3..23.
constexpr int kBoxLeft = 2, kBoxRight = 78, kBoxTop = 2, kBoxBottom = 24;
constexpr int kFirstCol = kBoxLeft + 3, kLastCol = kBoxRight - 2;  // a blank column inside each side
constexpr int kWidth = kLastCol - kFirstCol + 1;  // 72
constexpr int kListTop = 14, kListRows = 9;       // rows 14..22
constexpr int kPromptRow = 23;

// Replaced as a whole at each showing. `first` stays within 0..LastFirstRow(): it starts at 0 and
// only Scroll changes it.
struct WindowState {
  std::vector<std::string> list;
  int first = 0;  // the list row shown at the top
};
WindowState window;

// Never cuts: a text wider than `width` comes back whole and pushes what follows to the right.
std::string RightAligned(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// A negative width counts as 0; cast directly to size_t it would become huge and keep the whole
// text.
std::string Cut(const std::string& text, int width) {
  return text.substr(0, static_cast<std::size_t>(std::max(0, width)));
}

// Cuts but does not pad, so a shorter text does not overwrite the rest of an old row. DrawList
// pads its rows for that reason; the others are drawn on a cleared area.
void Line(int row, const std::string& text) { PrintAt(row, kFirstCol, Cut(text, kWidth)); }

const char* RegisterName(int reg) {
  return reg == 1 ? "check" : reg == 2 ? "ATM withdrawal" : "deposit";
}

// Takes 18 columns (4 + 1 + 13) while the count and amount fit, the width of the headings in row
// 5.
std::string CountAndTotal(const ItemTotal& t) {
  return RightAligned(std::to_string(t.count), 4) + " " + RightAligned(AmountWords(t.cents), 13);
}

// "Ticked" and "Added": three groups of 21 columns, checks, ATM withdrawals, deposits.
std::string TotalsRow(const char* label, const std::array<ItemTotal, 4>& totals) {
  std::string row = label;
  row.resize(9, ' ');
  // The registers count from 1, so totals[0] is not shown. The 9 columns of the label and three
  // groups of 21 make up the 72 of kWidth.
  for (std::size_t reg = 1; reg <= 3; ++reg) row += CountAndTotal(totals[reg]) + "   ";
  return row;
}

std::string AutoClearWords(const AutoClearReport& r) {
  switch (r.outcome) {
    case AutoClearOutcome::kNoBankBalance:
      return "The statement gives no ending balance: --balance AMOUNT gives one";
    case AutoClearOutcome::kEqual:
      return "The balances agree.";
    case AutoClearOutcome::kOneSet:
      return "The difference: " + std::to_string(r.ticked.size()) +
             (r.ticked.size() == 1 ? " item" : " items") + " ticked, listed below";
    case AutoClearOutcome::kNoSet:
      return "No set of outstanding items makes up the difference: nothing ticked";
    case AutoClearOutcome::kSeveralSets:
      return "More than one set of items makes up the difference: nothing ticked";
    case AutoClearOutcome::kUndecided:
      return "Could not decide which items make up the difference: nothing ticked";
  }
  return {};
}

// For a number of blanks only, the first erase gets npos and empties the string; the second then
// gets npos + 1, which is 0, and leaves it empty.
std::string CheckNumberOf(int entry) {
  std::string n = state.CheckRegister[static_cast<std::size_t>(entry)].number.Text();
  n.erase(0, n.find_first_not_of(' '));
  n.erase(n.find_last_not_of(' ') + 1);
  return n;
}

// Makes the rows once, so scrolling only picks from them. The ticked items come first, if there
// are any, then the lines that were neither ticked nor added.
std::vector<std::string> BuildList(const StatementImport& imp) {
  std::vector<std::string> list;
  if (!imp.auto_clear.ticked.empty()) {
    list.push_back("Ticked to make up the difference:");
    for (const ClearedItem& it : imp.auto_clear.ticked) {
      std::string what = RegisterName(it.reg);
      if (it.reg == 1) {
        what += ' ';
        what += CheckNumberOf(it.entry);
      }
      what.resize(26, ' ');
      list.push_back("  " + what + RightAligned(AmountWords(it.cents), 13));
    }
  }
  std::vector<std::size_t> left;
  // match.lines and statement.lines run in parallel: an index found here is used below for both
  // the line and the reason.
  for (std::size_t i = 0; i < imp.match.lines.size(); ++i) {
    if (imp.match.lines[i].outcome == LineOutcome::kNotMatched) left.push_back(i);
  }
  if (left.empty()) {
    list.push_back("Every line was ticked or added.");
    return list;
  }
  list.push_back("Not ticked or added:");
  for (const std::size_t i : left) {
    const StatementLine& s = imp.statement.lines[i];
    const std::string& why = imp.match.lines[i].reason;
    std::string row = Cut(s.date, 10);
    row.resize(11, ' ');
    row += RightAligned(Cut(Utf8ToPc(s.check_number), 6), 6) + " ";
    row += RightAligned(AmountWords(s.cents), 10) + " ";
    // The description gets what the other columns leave, which puts the reason at the right edge.
    // The date, number and amount normally take 11 + 7 + 11 = 29, so a reason of 12 bytes leaves
    // 72 - 29 - 12 - 1 = 30. A wider amount takes its extra columns from the description, and a
    // negative room leaves none.
    const int room = kWidth - static_cast<int>(row.size()) - static_cast<int>(why.size()) - 1;
    std::string description = Cut(Utf8ToPc(s.description), room);
    description.resize(static_cast<std::size_t>(std::max(0, room)), ' ');
    list.push_back(row + description + " " + why);
  }
  return list;
}

// The position is shown only when the list is longer than the nine rows: with `first` 9 and 30
// rows it reads "10-18 of 30".
void DrawList() {
  const int n = static_cast<int>(window.list.size());
  std::string where;
  if (n > kListRows) {
    where = std::to_string(window.first + 1) + "-" +
            std::to_string(std::min(n, window.first + kListRows)) + " of " + std::to_string(n);
  }
  // Blanked first because the position can get shorter, as from "10-18 of 30" to "9-17 of 30", and
  // being right-aligned would leave an old character at its left.
  PrintAt(kListTop - 1, kFirstCol, std::string(kWidth, ' '));
  PrintAt(kListTop - 1, kLastCol - static_cast<int>(where.size()) + 1, where);
  for (int r = 0; r < kListRows; ++r) {
    const int k = window.first + r;
    // Rows past the end of the list are drawn as blanks.
    std::string text = k < n ? window.list[static_cast<std::size_t>(k)] : std::string();
    text.resize(kWidth, ' ');
    Line(kListTop + r, text);
  }
}

void DrawWindow(const StatementImport& imp) {
  const Statement& st = imp.statement;
  Line(3, std::string(27, ' ') + "S T A T E M E N T");
  std::string period = st.first_date.empty() ? std::string("no dates")
                                             : st.first_date + " to " + st.last_date;
  const std::string read = std::to_string(st.lines.size()) +
                           (st.lines.size() == 1 ? " line read" : " lines read");
  const std::string tail = "   " + period + "   " + read;
  // Only the file name gives way when the row is too long: a tail of 43 columns, such as a full
  // period and "42 lines read", leaves it 29.
  Line(4, Cut(Utf8ToPc(st.file_name), kWidth - static_cast<int>(tail.size())) + tail);
  Line(5, std::string(9, ' ') + RightAligned("checks", 18) + "   " +
              RightAligned("ATM withdrawals", 18) + "   " + RightAligned("deposits", 18));
  Line(6, TotalsRow("Ticked", imp.match.ticked));
  Line(7, TotalsRow("Added", imp.match.added));
  std::string fees = "Fees added to Service Charge";
  // 30 is the label's 9 columns and one group of 21.
  fees.resize(30, ' ');  // under the ATM withdrawals
  Line(8, fees + CountAndTotal(imp.match.fees));
  const std::int64_t radid = imp.auto_clear.balance_before;
  // Without a bank balance row 9 stays empty and no difference is shown. The difference is
  // positive when the bank has more.
  if (const auto bank = imp.BankBalance()) {
    Line(9, "Bank's ending balance . . .  " + RightAligned(AmountWords(*bank), 13));
    Line(10, "radid's statement balance .  " + RightAligned(AmountWords(radid), 13) +
                 "   difference " + RightAligned(AmountWords(*bank - radid), 13));
  } else {
    Line(10, "radid's statement balance .  " + RightAligned(AmountWords(radid), 13));
  }
  Line(11, AutoClearWords(imp.auto_clear));
  DrawList();
  Line(kPromptRow, "Up Down PgUp PgDn: scroll          Esc or Enter: review the ticks in F4");
}

// With 30 rows this is 21, so the last page is full; with nine or fewer it is 0 and the list
// cannot move.
int LastFirstRow() { return std::max(0, static_cast<int>(window.list.size()) - kListRows); }

// Moves the list by `rows`; a move that cannot go further is refused.
void Scroll(int rows) {
  // A page move near the end is shortened, not refused: from 18 with 30 rows, PgDn aims at 27 and
  // stops at 21. Only the next one chirps.
  const int to = std::clamp(window.first + rows, 0, LastFirstRow());
  if (to == window.first) return Chirp();
  window.first = to;
  DrawList();
}

// One UTF-8 character from text at i: its code point, or -1 for a malformed sequence.
std::int32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  const int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return -1;
  // Keeps the lead byte's payload bits: five for one following byte, four for two, three for
  // three. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  std::int32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so decoding goes on from it. The lead
    // already was, so a caller's loop always advances.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

// A malformed sequence, a NUL and a character for which UnicodeToCp437 gives 0 each become one
// '?', so the size of the result still counts columns.
std::string Utf8ToPc(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::int32_t cp = NextCodePoint(text, i);
    if (cp >= 32 && cp < 127) {
      out += static_cast<char>(cp);
    } else {
      const std::uint8_t pc = cp > 0 ? platform::UnicodeToCp437(static_cast<char32_t>(cp)) : 0;
      out += pc != 0 ? static_cast<char>(pc) : '?';
    }
  }
  return out;
}

// Builds the list anew and starts at its top, so check numbers are read from the register as it is
// at this moment. The area is cleared before the box and the text are drawn on it.
void ShowStatementWindow() {
  const StatementImport& imp = CurrentImport();
  window = WindowState{BuildList(imp), 0};
  NormalColours();
  ClearArea(kBoxLeft, kBoxRight + 2, kBoxTop, kBoxBottom);
  DrawBox(kBoxLeft, kBoxRight, kBoxTop, kBoxBottom);
  DrawWindow(imp);
}

// An empty key closes the window just as Esc (27) and Enter (13) do. These are tested before the
// scan code; a key that is neither these nor a scrolling key chirps and leaves the window open.
ScreenAnswer StatementWindowKey(const platform::Key& key) {
  if (key.empty()) return ScreenAnswer::kClosed;
  if (key.size() == 1 && (key[0] == 27 || key[0] == 13)) return ScreenAnswer::kClosed;
  switch (platform::ScanCode(key)) {
    case kUp:
      Scroll(-1);
      break;
    case kDown:
      Scroll(1);
      break;
    case kPgUp:
      Scroll(-kListRows);
      break;
    case kPgDn:
      Scroll(kListRows);
      break;
    default:
      Chirp();
  }
  return ScreenAnswer::kStaysOpen;
}

// A copy of the whole list, not only the nine rows in view; it is empty until the window has been
// shown.
std::vector<std::string> StatementWindowList() { return window.list; }

}  // namespace radid
