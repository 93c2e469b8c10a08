// CSV statements through libcsv: a header row names the columns; the delimiter (comma,
// semicolon or tab), the decimal mark and the order of day and month are told from the
// file itself.

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "statement/bank_words.h"
#include "statement/csv_columns.h"
#include "statement/csv_date.h"
#include "statement/csv_rows.h"
#include "statement/line_identity.h"
#include "statement/money_text.h"
#include "statement/running_balance.h"
#include "statement/statement_formats.h"
#include "statement/statement_text.h"

namespace radid {
namespace {

constexpr int kHeaderSearchLines = 30;  // lines of a preamble before the header row

using Column = CsvColumn;
constexpr std::size_t kColumns = static_cast<std::size_t>(Column::kCount);
constexpr int kAbsent = -1;

// Where each known column is in the header row: of two cells naming one column, the one
// whose name comes first in the table of names, else the first in the row.
struct Header {
  std::array<int, kColumns> at;
  std::array<int, kColumns> rank;  // of the name that gave `at`
  Header() {
    at.fill(kAbsent);
    rank.fill(kAbsent);
  }
  int operator[](Column c) const { return at[static_cast<std::size_t>(c)]; }
  bool Has(Column c) const { return (*this)[c] != kAbsent; }
  bool HasAmount() const {
    return Has(Column::kAmount) || (Has(Column::kDebit) && Has(Column::kCredit));
  }
};

Header HeaderOf(const std::vector<std::string>& cells) {
  Header header;
  const auto names = CsvColumnNames();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int rank = NameRankOfHeader(cells[i]);
    if (rank < 0) continue;
    const auto c = static_cast<std::size_t>(names[static_cast<std::size_t>(rank)].column);
    if (header.at[c] == kAbsent || rank < header.rank[c]) {
      header.at[c] = static_cast<int>(i);
      header.rank[c] = rank;
    }
  }
  return header;
}

// The cells of one line in the columns to keep, and the line it starts on.
struct Row {
  int line = 0;
  std::string date, amount, debit, credit, check, description, balance, kind, status, id;
  std::string text;  // the line's cells that are not blank, for a line that is no transaction
};

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

constexpr std::array<unsigned char, 3> kDelimiters = {',', ';', '\t'};

struct HeaderRow {
  Header header;
  unsigned char delimiter = ',';
  int line = 0;
};

// The names a message shows: `names` joined by ", ", cut after about 200 bytes.
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (list.size() > 200) {
      list += ", ...";
      break;
    }
    std::string quoted = QuoteForMessage(name);  // a name made safe for one line
    list += (list.empty() ? "" : ", ") + quoted.substr(1, quoted.size() - 2);
  }
  return list;
}

// What a file without an amount column is told: what it has, and what would be read.
std::string NoAmountColumn(const std::vector<std::string>& found) {
  std::vector<std::string> amounts;
  for (std::string_view name : NamesOf(Column::kAmount)) amounts.emplace_back(name);
  return "no amount column (found: " + NameList(found) + "); an amount column is one of " +
         NameList(amounts) +
         ", or a debit and a credit column (Debit and Credit, Withdrawal and Deposit, Paid Out "
         "and Paid In, Soll and Haben, Cargo and Abono ...: see radid(1))";
}

// The header row: the first line, within the first few, whose cells name an amount
// column with one of the delimiters. Otherwise the error names the first line's cells.
// Wells Fargo's download has no header row: date, signed amount, `*`, check number,
// description (`"11/02/2026","-12.50","*","101","CHECK # 101"`). A first row of that
// shape stands for a header of those columns.
bool HeaderlessFiveColumns(const std::vector<std::string>& cells, Header& header) {
  if (cells.size() != 5) return false;
  std::int64_t cents = 0;
  const std::string mark = CleanText(cells[2]);
  const std::string check = CleanText(cells[3]);
  if (CsvDate(cells[0], DayMonthOrder::kMonthFirst).empty() ||
      !ParseAmountText(cells[1], DecimalMark::kPoint, cents) || (mark != "*" && !mark.empty()) ||
      (!check.empty() && check.find_first_not_of("0123456789") != std::string::npos)) {
    return false;
  }
  header = Header();
  header.at[static_cast<std::size_t>(Column::kDate)] = 0;
  header.at[static_cast<std::size_t>(Column::kAmount)] = 1;
  header.at[static_cast<std::size_t>(Column::kCheck)] = 3;
  header.at[static_cast<std::size_t>(Column::kDescription)] = 4;
  return true;
}

bool FindHeader(std::string_view bytes, HeaderRow& found, std::string& error) {
  LineCursor lines(bytes);
  PhysicalLine line;
  std::vector<std::string> first_cells;
  bool first = true;
  while (lines.Next(line) && lines.number() <= kHeaderSearchLines) {
    if (Blank(line.text)) continue;
    if (first) {
      Header headerless;
      if (HeaderlessFiveColumns(CellsOf(line, ','), headerless)) {
        found = {headerless, ',', lines.number() - 1};
        return true;
      }
    }
    for (unsigned char delimiter : kDelimiters) {
      std::vector<std::string> cells = CellsOf(line, delimiter);
      Header header = HeaderOf(cells);
      if (header.HasAmount()) {
        found = {header, delimiter, lines.number()};
        return true;
      }
      if (first && cells.size() > first_cells.size()) first_cells = std::move(cells);
    }
    first = false;
  }
  std::vector<std::string> names;
  for (const std::string& cell : first_cells) names.push_back(CleanText(cell));
  error = NoAmountColumn(names);
  return false;
}

std::string Cell(const std::vector<std::string>& cells, int at) {
  return at >= 0 && static_cast<std::size_t>(at) < cells.size() ? cells[at] : std::string();
}

Row RowOf(const Header& header, int line, const std::vector<std::string>& cells) {
  Row row;
  row.line = line;
  for (Column c : {Column::kPostingDate, Column::kDate, Column::kTransactionDate}) {
    row.date = Cell(cells, header[c]);
    if (!Blank(row.date)) break;
  }
  row.amount = Cell(cells, header[Column::kAmount]);
  row.debit = Cell(cells, header[Column::kDebit]);
  row.credit = Cell(cells, header[Column::kCredit]);
  row.check = Cell(cells, header[Column::kCheck]);
  row.balance = Cell(cells, header[Column::kBalance]);
  row.kind = Cell(cells, header[Column::kKind]);
  row.status = Cell(cells, header[Column::kStatus]);
  row.id = CleanText(Cell(cells, header[Column::kId]));
  for (Column c : {Column::kDescription, Column::kPayee, Column::kName, Column::kMemo}) {
    row.description = CleanText(Cell(cells, header[c]));
    if (!row.description.empty()) break;
  }
  // Some exports have no text column but the kind's (`Buchungstext`: `Bancomat Bezug`,
  // `Lohn`): that text then describes the line.
  if (row.description.empty()) row.description = CleanText(row.kind);
  for (const std::string& cell : cells) {
    const std::string clean = CleanText(cell);
    if (!clean.empty()) row.text += (row.text.empty() ? "" : " ") + clean;
  }
  return row;
}

bool AllBlank(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    if (!Blank(cell)) return false;
  }
  return true;
}

// The decimal mark of the file: the first amount that shows one, else a comma when the
// delimiter is a semicolon (as banks writing decimal commas do), else a point.
DecimalMark FileDecimalMark(const std::vector<Row>& rows, unsigned char delimiter) {
  for (const Row& row : rows) {
    for (const std::string* cell : {&row.amount, &row.debit, &row.credit, &row.balance}) {
      if (auto mark = EvidentDecimalMark(*cell)) return *mark;
    }
  }
  return delimiter == ';' ? DecimalMark::kComma : DecimalMark::kPoint;
}

// The order of day and month: the first date that shows it, else day first in a file of
// decimal commas (as Europe writes both), month first in one of decimal points.
DayMonthOrder FileDayMonthOrder(const std::vector<Row>& rows, DecimalMark mark) {
  for (const Row& row : rows) {
    if (auto order = EvidentDayMonthOrder(row.date)) return *order;
  }
  return mark == DecimalMark::kComma ? DayMonthOrder::kDayFirst : DayMonthOrder::kMonthFirst;
}

std::string LineError(int line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

// An amount cell: exact, or with fractions of a cent (kept, and the line then listed as
// unreadable), or an error.
bool Money(const Row& row, const std::string& cell, const char* what, DecimalMark mark,
           std::int64_t& cents, bool& fractions, std::string& error) {
  const AmountReading reading = ReadAmountText(cell, mark, cents);
  if (reading == AmountReading::kFractionsOfCent) fractions = true;
  if (reading != AmountReading::kNotAnAmount) return true;
  error = LineError(row.line, std::string(what) + " " + QuoteForMessage(cell) + " is not a number");
  return false;
}

// The signed amount of a line: its amount column, or its debit or credit column (a debit
// is a debit whatever its sign, a credit a credit).
bool RowCents(const Row& row, bool single_column, DecimalMark mark, std::int64_t& cents,
              bool& fractions, std::string& error) {
  if (single_column) {
    if (Blank(row.amount)) {
      error = LineError(row.line, "no amount");
      return false;
    }
    return Money(row, row.amount, "amount", mark, cents, fractions, error);
  }
  std::int64_t debit = 0, credit = 0;
  const bool has_debit = !Blank(row.debit), has_credit = !Blank(row.credit);
  if (!has_debit && !has_credit) {
    error = LineError(row.line, "no amount");
    return false;
  }
  if (has_debit && !Money(row, row.debit, "debit", mark, debit, fractions, error)) return false;
  if (has_credit && !Money(row, row.credit, "credit", mark, credit, fractions, error)) return false;
  if (debit != 0 && credit != 0) {
    error = LineError(row.line, "both a debit and a credit");
    return false;
  }
  cents = debit != 0 ? -(debit < 0 ? -debit : debit) : (credit < 0 ? -credit : credit);
  return true;
}

// What the columns and the description say the line is: a check (and its number), a fee,
// a cash withdrawal, interest.
void SetKind(const Row& row, const KindValue& value, StatementLine& line) {
  line.check_number = CheckNumberText(row.check);
  if (line.check_number.find_first_not_of('0') != std::string::npos) {
    line.kind = StatementLineKind::kCheck;
    return;
  }
  line.kind = value.kind;
  if (line.kind == StatementLineKind::kCash && line.cents > 0)
    line.kind = StatementLineKind::kOther;
  if (line.cents < 0 &&
      (line.kind == StatementLineKind::kOther || line.kind == StatementLineKind::kCheck)) {
    DescribedKind described = KindOfDebitDescription(line.description);
    if (line.kind == StatementLineKind::kOther) line.kind = described.kind;
    if (line.kind == StatementLineKind::kCheck && described.kind == StatementLineKind::kCheck) {
      line.check_number = std::move(described.check_number);
    }
    // A kind column of words (`Buchungstext`: `Bargeldauszahlung`, `Scheck`) says what
    // the description may not: the payee's name says nothing of cash.
    const std::string kind_text = CleanText(row.kind);
    if (line.kind == StatementLineKind::kOther && !kind_text.empty() &&
        kind_text != line.description) {
      DescribedKind by_kind = KindOfDebitDescription(kind_text);
      line.kind = by_kind.kind;
      if (line.kind == StatementLineKind::kCheck) {
        DescribedKind by_description = KindOfDebitDescription(line.description);
        line.check_number =
            by_kind.check_number.empty() && by_description.kind == StatementLineKind::kCheck
                ? std::move(by_description.check_number)
                : std::move(by_kind.check_number);
      }
    }
  }
  if (line.cents > 0 && line.kind == StatementLineKind::kOther &&
      DescribesInterest(line.description)) {
    line.kind = StatementLineKind::kInterest;
  }
}

struct FileShape {
  int inexact_balance_line = 0;  // the first line whose balance has fractions of a cent
  bool single_column = true;
  bool has_balance = false;
  DecimalMark mark = DecimalMark::kPoint;
  DayMonthOrder order = DayMonthOrder::kMonthFirst;
};

// One row as a statement line. A row with a date and an amount that cannot be read
// refuses the file; one with fractions of a cent, or marked pending or not posted, is
// listed as such.
bool LineOf(const Row& row, FileShape& shape, bool& signed_by_kind, StatementLine& line,
            std::string& error) {
  line.source_line = row.line;
  line.description = row.description;
  if (!Blank(row.date)) {
    line.date = CsvDate(row.date, shape.order);
    if (line.date.empty()) {
      error = LineError(row.line, "date " + QuoteForMessage(row.date) + " is not a date");
      return false;
    }
  }
  bool fractions = false;
  if (!RowCents(row, shape.single_column, shape.mark, line.cents, fractions, error)) return false;
  const KindValue value = KindOfValue(row.kind);
  if (shape.single_column && value.sign != 0) {
    signed_by_kind = true;
    if (value.sign < 0 && line.cents > 0) line.cents = -line.cents;
  }
  if (shape.has_balance && !Blank(row.balance)) {
    std::int64_t balance = 0;
    bool balance_fractions = false;
    if (!Money(row, row.balance, "balance", shape.mark, balance, balance_fractions, error))
      return false;
    if (!balance_fractions) line.running_balance = balance;
    if (balance_fractions && shape.inexact_balance_line == 0) shape.inexact_balance_line = row.line;
  }
  SetKind(row, value, line);
  const StatusValue status = StatusOfValue(row.status);
  line.status = status.status;
  line.problem = status.problem;
  if (fractions && line.status == StatementLineStatus::kTransaction) {
    line.status = StatementLineStatus::kUnreadable;
    line.problem = "fractions of a cent";
  }
  return true;
}

// The header row again, as exports of several pages repeat it: its date cell is the name
// of a date column.
bool RepeatsHeader(const Row& row) {
  const Column column = ColumnOfHeader(row.date);
  return column == Column::kPostingDate || column == Column::kDate ||
         column == Column::kTransactionDate;
}

StatementLine NotATransaction(const Row& row) {
  StatementLine line;
  line.source_line = row.line;
  line.description = row.text;
  line.status = StatementLineStatus::kUnreadable;
  line.problem = "not a transaction";
  return line;
}

// The file's own id column as the lines' identities, when every line has one and no two
// lines share one; otherwise the fingerprints serve. The line's date and amount go with
// the id: some exports number their lines 1, 2, 3 in an `Id` column, and next month's
// line 1 is then not this month's.
void SetIdentities(const std::vector<Row>& rows, Statement& statement) {
  std::set<std::string> ids;
  bool usable = !rows.empty();
  for (std::size_t i = 0; i < rows.size() && usable; ++i) {
    if (statement.lines[i].problem == "not a transaction") continue;
    usable = !rows[i].id.empty() && ids.insert(rows[i].id).second;
  }
  for (std::size_t i = 0; i < rows.size() && usable; ++i) {
    if (rows[i].id.empty()) continue;
    StatementLine& line = statement.lines[i];
    line.identity = "id:" + IdentityPart(rows[i].id) + ":" + IdentityPart(line.date) + ":" +
                    std::to_string(line.cents);
  }
  FingerprintLines(statement);
}

bool HasAmountCell(const Row& row) {
  return !Blank(row.amount) || !Blank(row.debit) || !Blank(row.credit);
}

// The rows of the file after its header row, and those that give a balance alone.
bool RowsOf(std::string_view text, const HeaderRow& header, std::vector<Row>& rows,
            std::vector<Row>& balance_rows, std::string& error) {
  const auto take = [&](int number, std::vector<std::string>& cells, std::string& message) {
    if (AllBlank(cells)) return true;
    if (rows.size() >= kMaxStatementLines) {
      message = "more than " + std::to_string(kMaxStatementLines) + " lines";
      return false;
    }
    Row row = RowOf(header.header, number, cells);
    // "Beginning balance" and the like: a balance without an amount is no transaction.
    if (!HasAmountCell(row) && !Blank(row.balance)) {
      balance_rows.push_back(std::move(row));
      return true;
    }
    rows.push_back(std::move(row));
    return true;
  };
  CsvRows parser(header.delimiter);
  LineCursor cursor(text);
  for (PhysicalLine line; cursor.Next(line);) {
    if (cursor.number() <= header.line) continue;
    if (!parser.Feed(line, cursor.number(), take, error)) return false;
  }
  return parser.Finish(take, error);
}

}  // namespace

bool ReadCsvStatement(std::string_view bytes, Statement& statement, std::string& error) {
  if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff")) {
    error = "UTF-16 text; save the statement as UTF-8 or ASCII";
    return false;
  }
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    LineCursor lines(bytes.substr(0, nul + 1));
    for (PhysicalLine line; lines.Next(line);) {
    }
    error = LineError(lines.number(), "not text (a NUL byte)");
    return false;
  }
  // The whole file in one encoding: UTF-8, or else Windows-1252, as such bank files are.
  const std::string text = TextAsUtf8(bytes);
  HeaderRow header;
  if (!FindHeader(text, header, error)) return false;
  std::vector<Row> rows, balance_rows;
  if (!RowsOf(text, header, rows, balance_rows, error)) return false;
  if (rows.empty() && balance_rows.empty()) {
    error = "only a header row: no transaction and no ending balance";
    return false;
  }

  FileShape shape;
  shape.single_column = header.header.Has(Column::kAmount);
  shape.has_balance = header.header.Has(Column::kBalance);
  shape.mark = FileDecimalMark(rows, header.delimiter);
  shape.order = FileDayMonthOrder(rows, shape.mark);
  // Lines after the last dated one that have no date (a total, `***END OF FILE***`: no
  // digit where the date would be) are trailers, not transactions.
  std::size_t after_dates = rows.size();
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (rows[i].date.find_first_of("0123456789") != std::string::npos) break;
    after_dates = i;
  }
  if (after_dates == 0) after_dates = rows.size();  // no line has a date: none is a trailer
  bool signed_by_kind = false;
  std::vector<BalancePoint> points;
  statement.lines.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (i >= after_dates || (Blank(row.date) && !HasAmountCell(row)) || RepeatsHeader(row)) {
      statement.lines.push_back(NotATransaction(row));
      continue;
    }
    StatementLine line;
    if (!LineOf(row, shape, signed_by_kind, line, error)) return false;
    if (line.running_balance && line.status == StatementLineStatus::kTransaction) {
      points.push_back(
          {line.date, *line.running_balance, *line.running_balance - line.cents, line.source_line});
    }
    statement.lines.push_back(std::move(line));
  }
  for (const Row& row : balance_rows) {
    std::int64_t balance = 0;
    const std::string date = CsvDate(row.date, shape.order);
    if (ReadAmountText(row.balance, shape.mark, balance) == AmountReading::kExact &&
        (!date.empty() || Blank(row.date))) {
      points.push_back({date, balance, balance, row.line});
    }
  }
  std::sort(points.begin(), points.end(), [](const BalancePoint& a, const BalancePoint& b) {
    return a.source_line < b.source_line;
  });
  const auto dated = [](const StatementLine& l) { return !l.date.empty(); };
  const auto first = std::find_if(statement.lines.begin(), statement.lines.end(), dated);
  const auto last = std::find_if(statement.lines.rbegin(), statement.lines.rend(), dated);
  const bool newest_first = first != statement.lines.end() && first->date > last->date;
  statement.ending_balance = EndingBalance(points, newest_first, statement.notices);
  if (shape.inexact_balance_line != 0) {
    // The chain cannot be followed through a balance that is not exact: none is taken.
    statement.ending_balance.reset();
    statement.notices.assign(1, "no ending balance: the balance of line " +
                                    std::to_string(shape.inexact_balance_line) +
                                    " has fractions of a cent");
  }

  bool all_credits = shape.single_column && !signed_by_kind;
  int transactions = 0;
  for (const StatementLine& line : statement.lines) {
    if (line.status != StatementLineStatus::kTransaction) continue;
    ++transactions;
    all_credits = all_credits && line.cents > 0;
  }
  if (all_credits && transactions > 0) {
    statement.notices.push_back("every amount is a credit and nothing in the file gives a sign");
  }
  SetIdentities(rows, statement);
  return true;
}

}  // namespace radid
