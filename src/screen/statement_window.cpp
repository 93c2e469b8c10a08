/*
 * Turns the result of a statement import into a text box over the screen and lets the keys scroll
 * through it. Opening takes the current import, builds the whole list once as finished rows,
 * stores it in state.StatementWindow with the scroll position, then draws the fixed rows at the
 * top and nine list rows below. Scrolling changes only the stored first row and redraws the list
 * from the stored text. The flag `again`, set on opening, links both ends: it picks the wording of
 * the prompt and decides whether closing gives back the copied screen or asks for a full redraw.
 */
#include "screen/statement_window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine.h"
#include "platform/video_memory.h"
#include "screen/covered_cells.h"
#include "screen/primitives.h"
#include "screen/word_wrap.h"
#include "statement/statement_import.h"
#include "statement/statement_text.h"
#include "store/state.h"

namespace radid {

namespace {

using namespace platform::scan;

// The box (layout::kStatementWindow) and the text inside it: columns 5..76, rows 3..23.
constexpr int kBoxLeft = layout::kStatementWindow.left, kBoxRight = layout::kStatementWindow.right,
              kBoxTop = layout::kStatementWindow.top, kBoxBottom = layout::kStatementWindow.bottom;
constexpr int kFirstCol = kBoxLeft + 3,
              kLastCol = kBoxRight - 2;           // a blank column inside each side
constexpr int kWidth = kLastCol - kFirstCol + 1;  // 72
// Row 13, just above the list, belongs to it too: DrawList writes the counter there.
constexpr int kListTop = 14, kListRows = 9;       // rows 14..22
constexpr int kPromptRow = 23;

using ListRow = StatementWindowRow;

// A text already wider than `width` comes back whole, so a very large amount pushes what follows
// to the right instead of losing digits.
std::string RightAligned(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// A negative width counts as 0 and gives an empty text; the conversion to size_t would otherwise
// turn it into a huge length and cut nothing.
std::string Cut(const std::string& text, int width) {
  return text.substr(0, static_cast<std::size_t>(std::max(0, width)));
}

// Cuts at the box's last text column but does not blank the rest of the row, so a caller that
// overwrites a longer text must pad its own.
void Line(int row, const std::string& text) { PrintAt(row, kFirstCol, Cut(text, kWidth)); }

// A text over rows of at most `width` characters, broken at blanks where it can be; the
// rows after the first start with `indent` blanks.
std::vector<std::string> Wrapped(const std::string& text, int width, int indent) {
  // The first wrap, at full width, serves only to find the first row. The rest is then wrapped
  // again at `width - indent`, since the later rows lose that many columns to the blanks. The
  // first row's size is taken as its end in `text`, which holds for a text that does not begin
  // with a blank.
  std::vector<std::string> rows = WrapWords(text, width, 0);
  if (rows.size() <= 1) return rows;
  std::string rest = text.substr(rows[0].size());
  rest.erase(0, rest.find_first_not_of(' '));
  rows.resize(1);
  const std::string lead(static_cast<std::size_t>(indent), ' ');
  for (const std::string& row : WrapWords(rest, width - indent, 0)) rows.push_back(lead + row);
  return rows;
}

// 4 + 1 + 13 = 18 columns, the width DrawWindow gives each heading over these groups. Changing one
// means changing the other.
std::string CountAndTotal(const ItemTotal& t) {
  return RightAligned(std::to_string(t.count), 4) + " " + RightAligned(AmountWords(t.cents), 13);
}

// "Ticked" and "Added": three groups of 21 columns, checks, ATM withdrawals, deposits.
std::string TotalsRow(const char* label, const std::array<ItemTotal, 3>& totals) {
  // The label's 9 columns and three groups of 18 + 3 make 72, exactly kWidth.
  std::string row = label;
  row.resize(9, ' ');
  for (const ItemTotal& total : totals) row += CountAndTotal(total) + "   ";
  return row;
}

// 15 columns after the label. The two charges share one row: 14 + 15, a gap of 3, then 20 + 15, 67
// of the 72 columns.
std::string ChargeTotal(const char* label, const ItemTotal& t) {
  return std::string(label) + RightAligned(std::to_string(t.count), 4) + " " +
         RightAligned(AmountWords(t.cents), 10);
}

std::string AutoClearWords(const AutoClearReport& r) {
  switch (r.outcome) {
    case AutoClearOutcome::kNoBankBalance:
      return "The statement gives no ending balance: --balance AMOUNT gives one";
    case AutoClearOutcome::kEqual:
      return "The balances agree.";
    case AutoClearOutcome::kOneSet:
      // The balances above are those before the search; its ticks make them agree.
      return "The difference: " + std::to_string(r.ticked.size()) +
             (r.ticked.size() == 1 ? " item" : " items") +
             " ticked by the balance search; now they agree";
    case AutoClearOutcome::kNoSet:
      return "No set of outstanding items makes up the difference: nothing ticked";
    case AutoClearOutcome::kSeveralSets:
      return "More than one set of items makes up the difference: nothing ticked";
    case AutoClearOutcome::kUndecided:
      return "Could not decide which items make up the difference: nothing ticked";
  }
  return {};
}

// The number is read from the checks register when the list is built. A blank number gives an
// empty text: the first erase removes everything, and in the second npos + 1 wraps to 0.
std::string CheckNumberOf(int entry) {
  std::string n = state.checks.entries[static_cast<std::size_t>(entry)].number.Text();
  n.erase(0, n.find_first_not_of(' '));
  n.erase(n.find_last_not_of(' ') + 1);
  return n;
}

// The item a line ticked: "check 558", "ATM 75.00", "deposit 1,200.00".
std::string ItemWords(Register reg, const std::string& number, std::int64_t cents) {
  // The words name the register, so the sign is dropped. `number` is used for checks alone; the
  // other registers may pass it empty.
  const std::int64_t size = cents < 0 ? -cents : cents;
  if (reg == Register::kChecks) return "check " + number;
  return (reg == Register::kAtm ? "ATM " : "deposit ") + AmountWords(size);
}

// What became of a statement line, in words.
std::string OutcomeWords(const LineResult& r, const StatementLine& s) {
  switch (r.outcome) {
    case LineOutcome::kTicked:
      // A ticked line must carry its register, because `reg` is dereferenced here without a test.
      return "ticked " + ItemWords(*r.reg, r.number, s.cents);
    case LineOutcome::kAdded:
      return r.reg == Register::kChecks ? "added to checks as check " + r.number
             : r.reg == Register::kAtm  ? std::string("added to ATM withdrawals")
                                        : std::string("added to deposits");
    case LineOutcome::kFeeAdded:
      return "into the service charge";
    case LineOutcome::kAutomaticWithdrawal:
      return "into the automatic withdrawal";
    case LineOutcome::kAlreadyReconciled:
      return "already reconciled on " + r.reconciled_on;
    case LineOutcome::kPending:
      return "pending, not used";
    case LineOutcome::kNotMatched:
      return "not used: " + r.reason;
  }
  return {};
}

// The lines by date (in the file's order where dates are equal); lines without a date last.
std::vector<std::size_t> ByDate(const Statement& st) {
  // Sorts indices rather than lines, because BuildList needs each line's place in the file to find
  // its result in `MatchReport::lines`.
  std::vector<std::size_t> order(st.lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&st](std::size_t a, std::size_t b) {
    const std::string& da = st.lines[a].date;
    const std::string& db = st.lines[b].date;
    // An empty text would sort before every date; this puts the undated line last. Dates compare
    // as text, which matches time order for a year-first form such as 2024-03-09.
    if (da.empty() != db.empty()) return db.empty();
    return da < db;
  });
  return order;
}

// When every line was reconciled before: the date, or the dates' range.
std::string AllReconciledWords(const MatchReport& m) {
  // Meant for a report in which every line has a reconciliation date; BuildList checks that before
  // the call.
  std::string first, last;
  for (const LineResult& r : m.lines) {
    if (first.empty() || r.reconciled_on < first) first = r.reconciled_on;
    if (last.empty() || r.reconciled_on > last) last = r.reconciled_on;
  }
  return first == last ? "Every line of this statement was reconciled before, on " + first + "."
                       : "Every line of this statement was reconciled before, from " + first +
                             " to " + last + ".";
}

// `line` is the statement line's place in the list, from 1, or 0 for a row that tells of none. All
// rows of a wrapped text get the same number, so Counter is right wherever the scrolling cuts it.
void Add(std::vector<ListRow>& list, const std::string& text, int line = 0, int indent = 2) {
  for (const std::string& row : Wrapped(text, kWidth, indent)) list.push_back({row, line});
}

std::vector<ListRow> BuildList(const StatementImport& imp) {
  std::vector<ListRow> list;
  const Statement& st = imp.statement;
  const MatchReport& m = imp.match;
  // Without the test for an empty report, 0 == 0 would call a file with no lines fully reconciled.
  if (!m.lines.empty() && m.already == static_cast<int>(m.lines.size())) {
    Add(list, AllReconciledWords(m));
  }
  if (!imp.history_problem.empty()) {
    // Converted before wrapping, so that the row widths are measured on the text that is printed.
    Add(list, "History.csv cannot be read (" + Utf8ToPc(imp.history_problem) +
                  "): a line reconciled before is not known as such, and nothing can be saved "
                  "until History.csv is mended");
  }
  for (const std::string& notice : st.notices) Add(list, Utf8ToPc(notice));
  if (!imp.auto_clear.ticked.empty()) {
    list.push_back({"Ticked by the balance search:", 0});
    for (const ClearedItem& it : imp.auto_clear.ticked) {
      std::string what = ItemWords(
          it.reg, it.reg == Register::kChecks ? CheckNumberOf(it.entry) : std::string(), it.cents);
      // Pads or cuts to 26 columns, which keeps the amounts in one column.
      what.resize(26, ' ');
      list.push_back({"  " + what + RightAligned(AmountWords(it.cents), 13), 0});
    }
  }
  if (st.lines.empty()) {
    list.push_back({"The file holds no transaction.", 0});
    return list;
  }
  list.push_back({"Every line of the file, by date:", 0});
  int n = 0;
  // `i` is the line's place in the file and finds its result; `n` is its place by date and is what
  // the counter shows.
  for (const std::size_t i : ByDate(st)) {
    const StatementLine& s = st.lines[i];
    std::string front = Cut(s.date.empty() ? std::string("no date") : s.date, 10);
    front.resize(11, ' ');
    // Usually 11 + 10 + 1 = 22 columns, leaving 50 for the words on each further row. An amount
    // such as 1,234,567.89 makes it 24, and the indent follows because it is taken from the size
    // of `front`.
    front += RightAligned(AmountWords(s.cents), 10) + " ";
    std::string text = front + OutcomeWords(m.lines[i], s);
    const std::string description = Utf8ToPc(s.description);
    if (!description.empty()) text += "  " + description;
    Add(list, text, ++n, static_cast<int>(front.size()));
  }
  return list;
}

// "lines 4-12 of 30": the statement lines the rows shown tell of.
std::string Counter() {
  const int n = static_cast<int>(state.StatementWindow.list.size());
  if (n <= kListRows) return {};
  int low = 0, high = 0;
  for (int r = state.StatementWindow.first;
       r < std::min(n, state.StatementWindow.first + kListRows); ++r) {
    const int line = state.StatementWindow.list[static_cast<std::size_t>(r)].line;
    if (line == 0) continue;
    if (low == 0) low = line;
    high = line;
  }
  const std::string of = std::to_string(state.StatementWindow.lines);
  // No statement line is in view, only headings or notices, so the total stands alone.
  if (low == 0) return of + (state.StatementWindow.lines == 1 ? " line" : " lines");
  return "lines " + std::to_string(low) + "-" + std::to_string(high) + " of " + of;
}

void DrawList() {
  const int n = static_cast<int>(state.StatementWindow.list.size());
  const std::string where = Counter();
  // The counter changes length as the list moves; blanking its row first leaves no remains of a
  // longer one.
  PrintAt(kListTop - 1, kFirstCol, std::string(kWidth, ' '));
  PrintAt(kListTop - 1, kLastCol - static_cast<int>(where.size()) + 1, where);
  for (int r = 0; r < kListRows; ++r) {
    const int k = state.StatementWindow.first + r;
    std::string text =
        k < n ? state.StatementWindow.list[static_cast<std::size_t>(k)].text : std::string();
    // Padded to full width so that it wipes the row shown here before the scroll, also past the
    // end of the list.
    text.resize(kWidth, ' ');
    Line(kListTop + r, text);
  }
}

void DrawWindow(const StatementImport& imp) {
  const Statement& st = imp.statement;
  Line(3, std::string(27, ' ') + "S T A T E M E N T");
  std::string period =
      st.first_date.empty() ? std::string("no dates") : st.first_date + " to " + st.last_date;
  const std::string read =
      std::to_string(st.lines.size()) + (st.lines.size() == 1 ? " line read" : " lines read");
  const std::string tail = "   " + period + "   " + read;
  // The file name gives way so that the period and count stay whole: a tail of "   no dates   0
  // lines read" takes 26 columns and leaves the name 46.
  Line(4, Cut(Utf8ToPc(st.file_name), kWidth - static_cast<int>(tail.size())) + tail);
  Line(5, std::string(9, ' ') + RightAligned("checks", 18) + "   " +
              RightAligned("ATM withdrawals", 18) + "   " + RightAligned("deposits", 18));
  Line(6, TotalsRow("Ticked", imp.match.ticked));
  Line(7, TotalsRow("Added", imp.match.added));
  Line(8, ChargeTotal("Service charge", imp.match.fees) + "   " +
              ChargeTotal("Automatic withdrawal", imp.match.automatic));
  // Taken before the search ticked anything, so the difference below is the one the search had to
  // explain, even when its ticks have since closed it. It is positive when the bank has more.
  const std::int64_t radid = imp.auto_clear.balance_before;
  if (const auto bank = imp.BankBalance()) {
    Line(9, "Bank's ending balance . . .  " + RightAligned(AmountWords(*bank), 13));
    Line(10, "radid's statement balance .  " + RightAligned(AmountWords(radid), 13) +
                 "   difference " + RightAligned(AmountWords(*bank - radid), 13));
  } else {
    Line(9, "Bank's ending balance . . .  no ending balance");
    Line(10, "radid's statement balance .  " + RightAligned(AmountWords(radid), 13));
  }
  Line(11, AutoClearWords(imp.auto_clear));
  DrawList();
  Line(kPromptRow, state.StatementWindow.again
                       ? "Up Down PgUp PgDn: scroll          Esc or Enter: back to the registers"
                       : "Up Down PgUp PgDn: scroll          Esc or Enter: review the ticks in F4");
}

int LastFirstRow() {
  return std::max(0, static_cast<int>(state.StatementWindow.list.size()) - kListRows);
}

// Moves the list by `rows`; a move that cannot go further is refused.
void Scroll(int rows) {
  // The last move may be shorter than asked: with 31 rows the last first row is 22, so PgDn goes
  // 0, 9, 18, 22 and the next one is refused.
  const int to = std::clamp(state.StatementWindow.first + rows, 0, LastFirstRow());
  if (to == state.StatementWindow.first) return Chirp();
  state.StatementWindow.first = to;
  DrawList();
}

void Open(bool again) {
  const StatementImport& imp = CurrentImport();
  // These fields must be set before DrawWindow, which reads the list, the position and `again`
  // from the state.
  state.StatementWindow.list = BuildList(imp);
  state.StatementWindow.lines = static_cast<int>(imp.statement.lines.size());
  state.StatementWindow.first = 0;
  state.StatementWindow.again = again;
  NormalColours();
  ClearArea(kBoxLeft, kBoxRight + 2, kBoxTop, kBoxBottom);
  DrawBox(kBoxLeft, kBoxRight, kBoxTop, kBoxBottom);
  DrawWindow(imp);
}

// Copies every row of the screen, not just the box, and has to run before Open draws over it.
void TakeScreen() { state.UnderStatementWindow = CopyRows(1, platform::kRows); }

void GiveScreenBack() { GiveBack(state.UnderStatementWindow); }

}  // namespace

// No copy of the screen is taken here, which is why closing this one asks for a redraw.
void ShowStatementWindow() { Open(false); }

void ShowStatementWindowAgain() {
  TakeScreen();
  Open(true);
}

ScreenAnswer StatementWindowKey(const platform::Key& key) {
  // The length test keeps a longer key that merely begins with 27 or 13 from closing the window.
  // The empty key has to close it, since no other key will follow.
  const bool closing = key.empty() || (key.size() == 1 && (key[0] == 27 || key[0] == 13));
  if (closing) {
    // Opened by F11, it gives back the screen it covered; the first time, the main screen
    // is drawn again as the start-up left it, in the mode to review the ticks.
    if (!state.StatementWindow.again) return ScreenAnswer::CloseAndRedraw();
    GiveScreenBack();
    return ScreenAnswer::Close();
  }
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
  return ScreenAnswer::Stay();
}

// Every row, scrolled into view or not, without the padding DrawList adds; the rows are those of
// the latest opening.
std::vector<std::string> StatementWindowList() {
  std::vector<std::string> rows;
  for (const ListRow& r : state.StatementWindow.list) rows.push_back(r.text);
  return rows;
}

}  // namespace radid
