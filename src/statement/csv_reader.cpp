// CSV statements through libcsv: a header row names the columns; the delimiter (comma,
// semicolon or tab), the decimal mark and the order of day and month are told from the
// file itself.

#include <csv.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statement/csv_date.h"
#include "statement/money_text.h"
#include "statement/statement_formats.h"
#include "statement/statement_text.h"

namespace radid {
namespace {

constexpr std::size_t kMaxRecordBytes = 64u << 10;
constexpr int kHeaderSearchLines = 30;  // lines of a preamble before the header row

enum class Column { kPostingDate, kDate, kTransactionDate, kAmount, kDebit, kCredit, kCheck,
                    kDescription, kPayee, kName, kMemo, kBalance, kCount };

struct ColumnName {
  std::string_view name;
  Column column;
};
constexpr std::array<ColumnName, 48> kColumnNames = {{
    {"posting date", Column::kPostingDate},  {"posted date", Column::kPostingDate},
    {"post date", Column::kPostingDate},     {"date posted", Column::kPostingDate},
    {"date", Column::kDate},                 {"transaction date", Column::kTransactionDate},
    {"trans date", Column::kTransactionDate}, {"amount", Column::kAmount},
    {"transaction amount", Column::kAmount}, {"debit", Column::kDebit},
    {"debits", Column::kDebit},              {"debit amount", Column::kDebit},
    {"withdrawal", Column::kDebit},          {"withdrawals", Column::kDebit},
    {"withdrawal amount", Column::kDebit},   {"credit", Column::kCredit},
    {"credits", Column::kCredit},            {"credit amount", Column::kCredit},
    {"deposit", Column::kCredit},            {"deposits", Column::kCredit},
    {"deposit amount", Column::kCredit},     {"paid out", Column::kDebit},
    {"money out", Column::kDebit},           {"paid in", Column::kCredit},
    {"money in", Column::kCredit},           {"check", Column::kCheck},
    {"check number", Column::kCheck},        {"check no", Column::kCheck},
    {"check #", Column::kCheck},             {"check or slip #", Column::kCheck},
    {"chk", Column::kCheck},                 {"chk #", Column::kCheck},
    {"num", Column::kCheck},                 {"serial", Column::kCheck},
    {"serial number", Column::kCheck},       {"cheque", Column::kCheck},
    {"cheque number", Column::kCheck},       {"cheque no", Column::kCheck},
    {"description", Column::kDescription},   {"transaction description", Column::kDescription},
    {"payee", Column::kPayee},               {"name", Column::kName},
    {"memo", Column::kMemo},                 {"narrative", Column::kMemo},
    {"balance", Column::kBalance},           {"running balance", Column::kBalance},
    {"running bal", Column::kBalance},       {"balance amount", Column::kBalance},
}};

constexpr std::size_t kColumns = static_cast<std::size_t>(Column::kCount);
constexpr int kAbsent = -1;

// Where each known column is in the header row (the first of a name counts).
struct Header {
  std::array<int, kColumns> at;
  std::vector<std::string> names;  // as written, for the message when no amount is named
  Header() { at.fill(kAbsent); }
  int operator[](Column c) const { return at[static_cast<std::size_t>(c)]; }
  bool HasAmount() const {
    return (*this)[Column::kAmount] != kAbsent ||
           ((*this)[Column::kDebit] != kAbsent && (*this)[Column::kCredit] != kAbsent);
  }
};

// A header cell made comparable: blanks trimmed and made one, lower case, a final '.' or
// ':' taken off ("Check No." is "check no").
std::string NormalName(std::string_view cell) {
  std::string name = CleanText(cell);
  for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  while (!name.empty() && (name.back() == '.' || name.back() == ':')) name.pop_back();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

Header HeaderOf(const std::vector<std::string>& cells) {
  Header header;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    header.names.push_back(CleanText(cells[i]));
    const std::string name = NormalName(cells[i]);
    for (const ColumnName& known : kColumnNames) {
      auto& at = header.at[static_cast<std::size_t>(known.column)];
      if (known.name == name && at == kAbsent) at = static_cast<int>(i);
    }
  }
  return header;
}

// One physical line of the file: its text without the line end, and the line end.
struct PhysicalLine {
  std::string_view text;
  std::string_view with_end;
};

// Cuts the bytes into lines ended by LF, CR LF or a lone CR.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}
  bool Next(PhysicalLine& line) {
    if (at_ >= bytes_.size()) return false;
    std::size_t end = at_;
    while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r') ++end;
    if (end == bytes_.size()) end = std::string_view::npos;
    std::size_t next = end == std::string_view::npos ? bytes_.size() : end + 1;
    if (end != std::string_view::npos && bytes_[end] == '\r' && next < bytes_.size() &&
        bytes_[next] == '\n') {
      ++next;
    }
    const std::size_t text_end = end == std::string_view::npos ? bytes_.size() : end;
    line.text = bytes_.substr(at_, text_end - at_);
    line.with_end = bytes_.substr(at_, next - at_);
    at_ = next;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  int number_ = 0;
};

// The cells of one line in the columns to keep, and the line it starts on.
struct Row {
  int line = 0;
  std::string date, amount, debit, credit, check, description, balance;
};

// libcsv's parser with the rows it completes.
class CsvRows {
 public:
  explicit CsvRows(unsigned char delimiter) {
    // Strict: a quote inside an unquoted field, or text after a closing quote, is refused;
    // read leniently, libcsv would run the rest of the line and the next into the field.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser_, delimiter);
  }
  ~CsvRows() { csv_free(&parser_); }
  CsvRows(const CsvRows&) = delete;
  CsvRows& operator=(const CsvRows&) = delete;

  // Feeds one line; the rows it completes are handed to `on_row` with the line they
  // started on. False (with `error`) when a record is too long or libcsv fails.
  template <typename OnRow>
  bool Feed(const PhysicalLine& line, int number, OnRow&& on_row, std::string& error) {
    if (!in_record_) {
      if (line.text.empty()) return true;  // a blank line between records
      record_line_ = number;
      record_bytes_ = 0;
      in_record_ = true;
    }
    record_bytes_ += line.with_end.size();
    if (record_bytes_ > kMaxRecordBytes) {
      error = "line " + std::to_string(record_line_) + ": longer than 64 KiB";
      return false;
    }
    if (csv_parse(&parser_, line.with_end.data(), line.with_end.size(), OnField, OnEnd, this) !=
        line.with_end.size()) {
      error = "line " + std::to_string(record_line_) +
              (csv_error(&parser_) == CSV_EPARSE ? ": misplaced quote" : ": out of memory");
      return false;
    }
    return Hand(on_row, error);
  }

  template <typename OnRow>
  bool Finish(OnRow&& on_row, std::string& error) {
    if (csv_fini(&parser_, OnField, OnEnd, this) != 0) {
      error = "line " + std::to_string(record_line_) + ": unterminated quoted field";
      return false;
    }
    return Hand(on_row, error);
  }

 private:
  static void OnField(void* field, std::size_t size, void* self_pointer) {
    auto* self = static_cast<CsvRows*>(self_pointer);
    self->cells_.emplace_back(static_cast<const char*>(field), size);
  }
  static void OnEnd(int, void* self_pointer) {
    auto* self = static_cast<CsvRows*>(self_pointer);
    self->done_.push_back({self->record_line_, std::move(self->cells_)});
    self->cells_.clear();
    self->in_record_ = false;
  }
  template <typename OnRow>
  bool Hand(OnRow&& on_row, std::string& error) {
    for (auto& [number, cells] : done_) {
      if (!on_row(number, cells, error)) return false;
    }
    done_.clear();
    return true;
  }

  csv_parser parser_{};
  std::vector<std::string> cells_;
  std::vector<std::pair<int, std::vector<std::string>>> done_;
  bool in_record_ = false;
  int record_line_ = 0;
  std::size_t record_bytes_ = 0;
};

// The cells of one line read alone with a delimiter (for finding the header row).
std::vector<std::string> CellsOf(const PhysicalLine& line, unsigned char delimiter) {
  std::vector<std::string> cells;
  CsvRows rows(delimiter);
  std::string ignored;
  const auto take = [&](int, std::vector<std::string>& row, std::string&) {
    if (cells.empty()) cells = row;
    return true;
  };
  if (rows.Feed(line, 1, take, ignored)) rows.Finish(take, ignored);
  return cells;
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

constexpr std::array<unsigned char, 3> kDelimiters = {',', ';', '\t'};

struct HeaderRow {
  Header header;
  unsigned char delimiter = ',';
  int line = 0;
};

// The header row: the first line, within the first few, whose cells name an amount
// column with one of the delimiters. Otherwise the error names the first line's cells.
bool FindHeader(std::string_view bytes, HeaderRow& found, std::string& error) {
  LineCursor lines(bytes);
  PhysicalLine line;
  std::vector<std::string> first_cells;
  bool first = true;
  while (lines.Next(line) && lines.number() <= kHeaderSearchLines) {
    if (Blank(line.text)) continue;
    for (unsigned char delimiter : kDelimiters) {
      std::vector<std::string> cells = CellsOf(line, delimiter);
      Header header = HeaderOf(cells);
      if (header.HasAmount()) {
        found = {std::move(header), delimiter, lines.number()};
        return true;
      }
      if (first && cells.size() > first_cells.size()) first_cells = std::move(cells);
    }
    first = false;
  }
  std::string names;
  for (const std::string& name : first_cells) {
    if (names.size() > 200) {
      names += ", ...";
      break;
    }
    names += (names.empty() ? "" : ", ") + QuoteForMessage(name).substr(1);
    names.pop_back();  // the quotes of QuoteForMessage are not wanted here
  }
  error = "no amount column (found: " + names + ")";
  return false;
}

std::string Cell(const std::vector<std::string>& cells, int at) {
  return at >= 0 && static_cast<std::size_t>(at) < cells.size() ? cells[at] : std::string();
}

Row RowOf(const Header& header, int line, const std::vector<std::string>& cells) {
  Row row;
  row.line = line;
  for (Column c : {Column::kPostingDate, Column::kDate, Column::kTransactionDate}) {
    if (header[c] != kAbsent) {
      row.date = Cell(cells, header[c]);
      break;
    }
  }
  row.amount = Cell(cells, header[Column::kAmount]);
  row.debit = Cell(cells, header[Column::kDebit]);
  row.credit = Cell(cells, header[Column::kCredit]);
  row.check = Cell(cells, header[Column::kCheck]);
  row.balance = Cell(cells, header[Column::kBalance]);
  for (Column c : {Column::kDescription, Column::kPayee, Column::kName, Column::kMemo}) {
    row.description = CleanText(Cell(cells, header[c]));
    if (!row.description.empty()) break;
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

DayMonthOrder FileDayMonthOrder(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    if (auto order = EvidentDayMonthOrder(row.date)) return *order;
  }
  return DayMonthOrder::kMonthFirst;
}

std::string LineError(int line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

bool Money(const Row& row, const std::string& cell, const char* what, DecimalMark mark,
           std::int64_t& cents, std::string& error) {
  if (ParseAmountText(cell, mark, cents)) return true;
  error = LineError(row.line, std::string(what) + " " + QuoteForMessage(cell) + " is not a number");
  return false;
}

// The signed amount of a line: its amount column, or its debit or credit column (a debit
// is a debit whatever its sign, a credit a credit).
bool RowCents(const Row& row, bool single_column, DecimalMark mark, std::int64_t& cents,
              std::string& error) {
  if (single_column) {
    if (Blank(row.amount)) {
      error = LineError(row.line, "no amount");
      return false;
    }
    return Money(row, row.amount, "amount", mark, cents, error);
  }
  std::int64_t debit = 0, credit = 0;
  const bool has_debit = !Blank(row.debit), has_credit = !Blank(row.credit);
  if (!has_debit && !has_credit) {
    error = LineError(row.line, "no amount");
    return false;
  }
  if (has_debit && !Money(row, row.debit, "debit", mark, debit, error)) return false;
  if (has_credit && !Money(row, row.credit, "credit", mark, credit, error)) return false;
  if (debit != 0 && credit != 0) {
    error = LineError(row.line, "both a debit and a credit");
    return false;
  }
  cents = debit != 0 ? -(debit < 0 ? -debit : debit) : (credit < 0 ? -credit : credit);
  return true;
}

// A check number as banks write it (`1043`, `0123`, `#1043`): its digits, kept as written;
// anything else in the column (a reference such as `ACH`) is no check number.
std::string CheckNumber(std::string_view cell) {
  std::string text = CleanText(cell);
  if (!text.empty() && text.front() == '#') text.erase(0, 1);
  if (text.empty() || text.size() > 12) return {};
  for (char c : text) {
    if (c < '0' || c > '9') return {};
  }
  return text;
}

bool LineOf(const Row& row, bool single_column, DecimalMark mark, DayMonthOrder order,
            bool has_balance, StatementLine& line, std::string& error) {
  line.source_line = row.line;
  if (!Blank(row.date)) {
    line.date = CsvDate(row.date, order);
    if (line.date.empty()) {
      error = LineError(row.line, "date " + QuoteForMessage(row.date) + " is not a date");
      return false;
    }
  }
  if (!RowCents(row, single_column, mark, line.cents, error)) return false;
  if (has_balance && !Blank(row.balance)) {
    std::int64_t balance = 0;
    if (!Money(row, row.balance, "balance", mark, balance, error)) return false;
    line.running_balance = balance;
  }
  line.check_number = CheckNumber(row.check);
  if (line.check_number.find_first_not_of('0') != std::string::npos) {
    line.kind = StatementLineKind::kCheck;
  }
  line.description = row.description;
  return true;
}

// The bank's ending balance: the running balance of the last line by date. Among lines of
// that date, the last in the file, or the first when the file lists the newest first.
std::optional<std::int64_t> EndingBalance(const std::vector<StatementLine>& lines) {
  const StatementLine* first_dated = nullptr;
  const StatementLine* last_dated = nullptr;
  for (const StatementLine& line : lines) {
    if (line.date.empty()) continue;
    if (first_dated == nullptr) first_dated = &line;
    last_dated = &line;
  }
  const bool newest_first = first_dated != nullptr && first_dated->date > last_dated->date;
  const StatementLine* ending = nullptr;
  for (const StatementLine& line : lines) {
    if (!line.running_balance) continue;
    if (ending == nullptr || line.date > ending->date || (line.date == ending->date && !newest_first)) {
      ending = &line;
    }
  }
  if (ending == nullptr) return std::nullopt;
  return ending->running_balance;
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
  HeaderRow header;
  if (!FindHeader(bytes, header, error)) return false;

  std::vector<Row> rows;
  const auto take = [&](int number, std::vector<std::string>& cells, std::string& message) {
    if (AllBlank(cells)) return true;
    if (rows.size() >= kMaxStatementLines) {
      message = "more than " + std::to_string(kMaxStatementLines) + " lines";
      return false;
    }
    Row row = RowOf(header.header, number, cells);
    // "Beginning balance" and the like: a balance without an amount is no transaction.
    if (Blank(row.amount) && Blank(row.debit) && Blank(row.credit) && !Blank(row.balance)) {
      return true;
    }
    rows.push_back(std::move(row));
    return true;
  };
  CsvRows parser(header.delimiter);
  LineCursor cursor(bytes);
  for (PhysicalLine line; cursor.Next(line);) {
    if (cursor.number() <= header.line) continue;
    if (!parser.Feed(line, cursor.number(), take, error)) return false;
  }
  if (!parser.Finish(take, error)) return false;

  const bool single_column = header.header[Column::kAmount] != kAbsent;
  const bool has_balance = header.header[Column::kBalance] != kAbsent;
  const DecimalMark mark = FileDecimalMark(rows, header.delimiter);
  const DayMonthOrder order = FileDayMonthOrder(rows);
  statement.lines.reserve(rows.size());
  for (const Row& row : rows) {
    StatementLine line;
    if (!LineOf(row, single_column, mark, order, has_balance, line, error)) return false;
    statement.lines.push_back(std::move(line));
  }
  statement.ending_balance = EndingBalance(statement.lines);
  return true;
}

}  // namespace radid
