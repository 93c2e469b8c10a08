#include "statement/history.h"

#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "recon/amount_text.h"
#include "recon/balance.h"
#include "statement/statement_import.h"
#include "statement/statement_text.h"
#include "store/registers.h"
#include "store/regular_file.h"
#include "store/state.h"

namespace radid {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The columns, in the order of the file. Earlier versions wrote the first seven.
enum Column {
  kDate,
  kRegister,
  kNumber,
  kAmount,
  kPrevious,
  kStatement,
  kFile,
  kBankDate,
  kDescription,
  kIdentity,
  kColumns
};
constexpr std::array<const char*, kColumns> kColumnNames = {
    "date",           "register",         "number",
    "amount",         "previous balance", "statement balance",
    "statement file", "bank date",        "description",
    "line identity"};
constexpr std::size_t kOldColumns = 7;

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string HeaderOf(std::size_t columns) {
  std::string line;
  for (std::size_t i = 0; i < columns; ++i) {
    if (i > 0) line += ',';
    line += kColumnNames[i];
  }
  return line + kLineEnd;
}

// What one reconciliation's rows share.
struct Reconciliation {
  std::string date, previous, statement, file;
};

// Where a row's amount came from on the statement; empty for what was done by hand.
struct BankLine {
  std::string date, description, identity;
};

// A ' in front of a text a spreadsheet would take for a formula (and of one that starts with
// a ' already, so that reading can take exactly one off).
std::string Guarded(std::string text) {
  if (!text.empty() && std::strchr("=+-@'", text[0]) != nullptr) text.insert(0, 1, '\'');
  return text;
}

// A line's identity is printable ASCII and compared as it is when the statement comes
// again, so it is written as it is; only one that broke that rule is cleaned.
std::string IdentityText(const std::string& identity) {
  const bool printable =
      std::all_of(identity.begin(), identity.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  return printable ? Guarded(identity) : HistoryText(identity);
}

BankLine BankLineOf(int line) {
  if (line < 0) return {};
  const StatementLine& s = CurrentImport().statement.lines[static_cast<std::size_t>(line)];
  return {s.date, HistoryText(s.description), IdentityText(s.identity)};
}

std::string Row(const Reconciliation& r, const char* reg, const std::string& number,
                std::int64_t cents, const BankLine& bank) {
  return CsvField(r.date) + "," + reg + "," + CsvField(number) + "," + PlainDecimal(cents) + "," +
         r.previous + "," + r.statement + "," + CsvField(r.file) + "," + CsvField(bank.date) + "," +
         CsvField(bank.description) + "," + CsvField(bank.identity) + kLineEnd;
}

void AddItemRows(std::string& out, const Reconciliation& r) {
  const std::array<std::vector<int>, 3> lines = ImportedLinesOfItems();
  for (const Register reg : kRegisters) {
    const int end = std::min(RegisterEnd(reg), Capacity(reg));
    for (int k = 0; k < end; ++k) {
      const auto e = static_cast<std::size_t>(k);
      const Field<1>& mark = MarkOf(reg, k);
      if (mark[0] != kClearingMark) continue;
      const std::string& amount = AmountOf(reg, k).Text();
      const auto cents = static_cast<std::int64_t>(AmountCents(amount));
      const std::vector<int>& of = lines[IndexOf(reg)];
      const BankLine bank = BankLineOf(e < of.size() ? of[e] : -1);
      if (reg == Register::kChecks) {
        out += Row(r, "check", Trimmed(state.checks.entries[e].number.Text()), -cents, bank);
      } else {
        const bool atm = reg == Register::kAtm;
        out += Row(r, atm ? "atm" : "deposit", {}, atm ? -cents : cents, bank);
      }
    }
  }
}

// A charge greater than zero: a row for each statement line that went into it, and one for
// the part typed by hand (negative where the user lowered what the lines gave).
void AddChargeRows(std::string& out, const Reconciliation& r, const char* name,
                   const std::string& charge, std::optional<LineOutcome> from) {
  const auto cents = static_cast<std::int64_t>(AmountCents(charge));
  if (cents <= 0) return;
  std::int64_t from_lines = 0;
  if (from && StatementGiven()) {
    const StatementImport& imp = CurrentImport();
    for (std::size_t i = 0; i < imp.match.lines.size(); ++i) {
      if (imp.match.lines[i].outcome != *from) continue;
      const std::int64_t c = imp.statement.lines[i].cents;
      const std::int64_t size = c < 0 ? -c : c;
      out += Row(r, name, {}, -size, BankLineOf(static_cast<int>(i)));
      from_lines += size;
    }
  }
  if (cents != from_lines) out += Row(r, name, {}, -(cents - from_lines), {});
}

using Table = std::vector<std::vector<std::string>>;

struct TableReader {
  Table rows;
  std::vector<std::string> row;
};

void OnField(void* text, std::size_t len, void* data) {
  static_cast<TableReader*>(data)->row.emplace_back(static_cast<const char*>(text), len);
}

void OnRowEnd(int, void* data) {
  TableReader& t = *static_cast<TableReader*>(data);
  t.rows.push_back(std::move(t.row));
  t.row.clear();
}

// The whole file as rows of fields. False with errno set when it cannot be read.
bool ReadTable(int fd, Table& rows) {
  TableReader table;
  csv_parser parser{};
  if (csv_init(&parser, 0) != 0) return false;
  char buffer[1 << 14];
  bool ok = true;
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    csv_parse(&parser, buffer, static_cast<std::size_t>(n), OnField, OnRowEnd, &table);
  }
  csv_fini(&parser, OnField, OnRowEnd, &table);
  csv_free(&parser);
  rows = std::move(table.rows);
  return ok;
}

// A field as written, its formula guard removed.
std::string Unguarded(const std::string& field) {
  if (field.size() >= 2 && field[0] == '\'' && std::strchr("=+-@'", field[1]) != nullptr) {
    return field.substr(1);
  }
  return field;
}

// Where each column is in the rows read: by the header's names, or where this version puts
// them when the file has no header.
struct Columns {
  std::array<int, kColumns> at{};
  std::size_t first_row = 0;  // the first row after the header
  const std::string& Get(const std::vector<std::string>& row, Column c) const {
    static const std::string kNone;
    const int i = at[c];
    return i >= 0 && static_cast<std::size_t>(i) < row.size() ? row[static_cast<std::size_t>(i)]
                                                              : kNone;
  }
};

Columns FindColumns(const Table& rows) {
  Columns c;
  for (int i = 0; i < kColumns; ++i) c.at[static_cast<std::size_t>(i)] = i;
  if (rows.empty() || rows[0].empty() || rows[0][0] != kColumnNames[kDate]) return c;
  c.first_row = 1;
  c.at.fill(-1);
  for (std::size_t i = 0; i < rows[0].size(); ++i) {
    for (std::size_t k = 0; k < kColumns; ++k) {
      if (rows[0][i] == kColumnNames[k] && c.at[k] < 0) c.at[k] = static_cast<int>(i);
    }
  }
  return c;
}

}  // namespace

namespace {

// A field as the terminal gets it: no control character, ASCII only where the terminal
// does not show UTF-8.
std::string Shown(const std::string& field, bool utf8) {
  return TerminalText(Unguarded(field), utf8);
}

// `text` in at most `width` characters: cut with an ellipsis where it is longer.
std::string Fit(const std::string& text, std::size_t width, bool utf8) {
  if (CodePoints(text) <= width) return text;
  const std::string ellipsis = utf8 ? "\xE2\x80\xA6" : "...";
  const std::size_t keep = width > CodePoints(ellipsis) ? width - CodePoints(ellipsis) : 0;
  return FirstCodePoints(text, keep) + (width >= CodePoints(ellipsis) ? ellipsis : "");
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
  const std::size_t n = CodePoints(text);
  const std::string pad(n < width ? width - n : 0, ' ');
  return right ? pad + text : text + pad;
}

// The rows of one reconciliation under a line naming it: bank date, register, number,
// amount, description.
void PrintRows(const Table& rows, const Columns& c, std::FILE* out, std::size_t width, bool utf8) {
  std::size_t reg_w = 8, number_w = 6, amount_w = 6;
  for (std::size_t k = c.first_row; k < rows.size(); ++k) {
    reg_w = std::max(reg_w, CodePoints(Shown(c.Get(rows[k], kRegister), utf8)));
    number_w = std::max(number_w, CodePoints(Shown(c.Get(rows[k], kNumber), utf8)));
    amount_w = std::max(amount_w, CodePoints(Shown(c.Get(rows[k], kAmount), utf8)));
  }
  // Where the columns up to the amount do not fit, the register's names are cut first; an
  // amount is never cut: a line wider than the terminal then wraps there.
  const std::size_t beside_register = 2 + 10 + 2 + 2 + number_w + 2 + amount_w + 2;
  if (beside_register + reg_w > width) {
    reg_w = std::max<std::size_t>(4, width > beside_register ? width - beside_register : 0);
  }
  const std::size_t item_width = std::max(width, beside_register + reg_w);
  const auto line = [&](const std::string& text) {
    std::fprintf(out, "%s\n", Fit(text, width, utf8).c_str());
  };
  const auto item_line = [&](const std::string& text) {
    std::fprintf(out, "%s\n", Fit(text, item_width, utf8).c_str());
  };
  const auto item = [&](const std::string& date, const std::string& reg, const std::string& number,
                        const std::string& amount) {
    return "  " + Padded(date, 10, false) + "  " + Padded(Fit(reg, reg_w, utf8), reg_w, false) +
           "  " + Padded(number, number_w, true) + "  " + Padded(amount, amount_w, true) + "  ";
  };
  std::string heading = item("bank date", "register", "number", "amount") + "description";
  item_line(heading);
  line(std::string(std::min(width, CodePoints(heading) + 8), '-'));
  std::string last_group;
  for (std::size_t k = c.first_row; k < rows.size(); ++k) {
    const std::vector<std::string>& r = rows[k];
    if (r.size() == 1 && r[0].empty()) continue;  // a blank line
    const std::string date = Shown(c.Get(r, kDate), utf8);
    const std::string previous = Shown(c.Get(r, kPrevious), utf8);
    const std::string balance = Shown(c.Get(r, kStatement), utf8);
    const std::string file = Shown(c.Get(r, kFile), utf8);
    const std::string group = date + '\n' + previous + '\n' + balance + '\n' + file;
    if (group != last_group) {
      last_group = group;
      const std::string balances = "  previous " + previous + "  statement " + balance;
      const std::string from = file.empty() ? std::string() : "  " + file;
      // "reconciled" goes first where the file's name would be cut for it.
      std::string head = "reconciled " + date;
      if (CodePoints(head + from + balances) > width) head = date;
      const std::size_t fixed = CodePoints(head) + CodePoints(balances);
      // The balances are never cut either.
      const std::string named =
          head + Fit(from, width > fixed ? width - fixed : 0, utf8) + balances;
      std::fprintf(out, "%s\n", named.c_str());
    }
    const std::string front =
        item(Shown(c.Get(r, kBankDate), utf8), Shown(c.Get(r, kRegister), utf8),
             Shown(c.Get(r, kNumber), utf8), Shown(c.Get(r, kAmount), utf8));
    std::string text = front + Shown(c.Get(r, kDescription), utf8);
    text.erase(text.find_last_not_of(' ') + 1);
    item_line(text);
  }
}

}  // namespace

int PrintHistory(const std::string& folder, std::FILE* out, std::FILE* err, int width, bool utf8) {
  const std::string path = folder + "/" + kHistoryFileName;
  const std::string shown = TerminalText(path, utf8);
  // Only a regular file is read, opened without waiting: a FIFO in its place cannot hold
  // the command.
  std::string problem;
  const int fd = OpenRegularFile(path, O_RDONLY, Links::kFollow, &problem);
  if (fd < 0 && errno == ENOENT) {
    std::fprintf(out,
                 "No history yet: %s is written at the first confirmed quit that takes\n"
                 "ticked items out of the files.\n",
                 shown.c_str());
    return std::fflush(out) == 0 ? 0 : 1;
  }
  Table rows;
  if (fd < 0 || !ReadTable(fd, rows)) {
    if (fd >= 0) {
      problem = std::strerror(errno);
      ::close(fd);
    }
    std::fprintf(err, "radid: %s%s%s\n", shown.c_str(), problem.rfind("is ", 0) == 0 ? " " : ": ",
                 TerminalText(problem, utf8).c_str());
    return 1;
  }
  ::close(fd);
  PrintRows(rows, FindColumns(rows), out, static_cast<std::size_t>(std::max(40, width)), utf8);
  return std::fflush(out) == 0 ? 0 : 1;
}

ReconciledLines ReadReconciledLines(const std::string& path, std::string* problem) {
  ReconciledLines lines;
  std::string why;
  const int fd = OpenRegularFile(path, O_RDONLY, Links::kFollow, &why);
  if (fd < 0) {
    if (problem != nullptr && errno != ENOENT) *problem = why;
    return lines;
  }
  Table rows;
  const bool read = ReadTable(fd, rows);
  if (!read && problem != nullptr) *problem = std::strerror(errno);
  ::close(fd);
  if (!read) return lines;
  const Columns c = FindColumns(rows);
  if (c.at[kIdentity] < 0) return lines;
  for (std::size_t k = c.first_row; k < rows.size(); ++k) {
    const std::string identity = Unguarded(c.Get(rows[k], kIdentity));
    if (!identity.empty()) lines.emplace(identity, Unguarded(c.Get(rows[k], kDate)));
  }
  return lines;
}

void SetReconciliationDate(std::string iso_date) { state.ReconciliationDate = std::move(iso_date); }

std::string ReconciliationDate() {
  if (!state.ReconciliationDate.empty()) return state.ReconciliationDate;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string HistoryHeader() { return HeaderOf(kColumns); }

std::string HistoryLines(const std::string& date, const std::string& statement_file) {
  const Reconciliation r{date, PlainDecimal(BalanceCents(state.PreviousBalance)),
                         PlainDecimal(BalanceCents(state.StatementBalance)),
                         HistoryText(statement_file)};
  std::string out;
  AddItemRows(out, r);
  AddChargeRows(out, r, "service charge", state.ServiceCharge, LineOutcome::kFeeAdded);
  AddChargeRows(out, r, "miscellaneous charge", state.MiscellaneousCharge, std::nullopt);
  AddChargeRows(out, r, "automatic withdrawal", state.AutomaticWithdrawal,
                LineOutcome::kAutomaticWithdrawal);
  return out;
}

HistoryUpdate PrepareHistory() {
  HistoryUpdate update;
  const std::string file = StatementGiven() ? CurrentImport().statement.file_name : std::string();
  std::string lines = HistoryLines(ReconciliationDate(), file);
  if (lines.empty()) return update;
  update.changed = true;
  update.file.name = kHistoryFileName;
  // Only a regular file is read; opened without waiting, so a pipe in its place cannot
  // hold the quit.
  const int fd = OpenRegularFile(kHistoryFileName, O_RDONLY, Links::kFollow, &update.problem);
  if (fd < 0) {
    update.ok = errno == ENOENT;
    update.file.bytes = HistoryHeader() + lines;
    return update;
  }
  const auto held = std::make_shared<const HeldFile>(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    update.ok = false;
    update.problem = std::strerror(errno);
    return update;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  char last = '\n';
  if (size > 0 && ::pread(fd, &last, 1, static_cast<off_t>(size - 1)) != 1) {
    update.ok = false;
    update.problem = std::strerror(errno);
    return update;
  }
  // A file an earlier version began gets this version's header, its rows kept as they are.
  std::uint64_t from = 0;
  const std::string old_header = HeaderOf(kOldColumns);
  std::string first(old_header.size(), '\0');
  if (size >= first.size() &&
      ::pread(fd, first.data(), first.size(), 0) == static_cast<ssize_t>(first.size()) &&
      first == old_header) {
    update.file.head = HistoryHeader();
    from = first.size();
  }
  if (size == 0) lines = HistoryHeader() + lines;
  if (last != '\n') lines = kLineEnd + lines;  // a last line edited by hand, without its end
  update.file.bytes = std::move(lines);
  update.file.kept = KeptLines{held, from, size, 0};
  update.file.kept_first = true;
  return update;
}

std::string CsvField(const std::string& text) {
  // Blanks at either end are kept only inside quotes: a reader may take them off.
  const bool blank_end = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                           text.back() == ' ' || text.back() == '\t');
  if (!blank_end && text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string HistoryText(const std::string& text) { return Guarded(CleanText(text)); }

std::string PlainDecimal(std::int64_t cents) {
  const bool negative = cents < 0;
  const std::uint64_t size =
      negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "-" + text.
  std::string text = negative ? "-" : "";
  text += std::to_string(size / 100);
  text += '.';
  text += static_cast<char>('0' + size % 100 / 10);
  text += static_cast<char>('0' + size % 10);
  return text;
}

}  // namespace radid
