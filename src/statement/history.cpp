#include "statement/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "recon/amount_text.h"
#include "recon/balance.h"
#include "statement/statement_import.h"
#include "store/regular_file.h"
#include "store/state.h"

namespace radid {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string date_set;

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

struct Reconciliation {
  std::string date, previous, statement, file;
};

std::string ItemLine(const Reconciliation& r, const char* reg, const std::string& number,
                     std::int64_t cents) {
  return CsvField(r.date) + "," + reg + "," + CsvField(number) + "," + PlainDecimal(cents) +
         "," + r.previous + "," + r.statement + "," + CsvField(r.file) + kLineEnd;
}

template <typename Entry, std::size_t N>
void AddAmountLines(std::string& out, const Reconciliation& r, const char* reg,
                    const std::array<Entry, N>& entries, int count, int sign) {
  for (int k = 0; k < count && k < static_cast<int>(N); ++k) {
    const Entry& e = entries[static_cast<std::size_t>(k)];
    if (e.mark[0] != kClearingMark) continue;
    out += ItemLine(r, reg, {}, sign * static_cast<std::int64_t>(AmountCents(e.amount.Text())));
  }
}

using Row = std::vector<std::string>;

struct Table {
  std::vector<Row> rows;
  Row row;
};

// A field as one line of the table: line ends and other control characters become '?'.
void OnField(void* text, std::size_t len, void* data) {
  std::string field(static_cast<const char*>(text), len);
  for (char& c : field) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  static_cast<Table*>(data)->row.push_back(std::move(field));
}

void OnRowEnd(int, void* data) {
  Table& t = *static_cast<Table*>(data);
  t.rows.push_back(std::move(t.row));
  t.row.clear();
}

// Columns 3, 4 and 5 (amount, previous balance, statement balance) are right-aligned.
void PrintRows(const std::vector<Row>& rows, std::FILE* out) {
  std::vector<std::size_t> width;
  for (const Row& r : rows) {
    if (width.size() < r.size()) width.resize(r.size(), 0);
    for (std::size_t i = 0; i < r.size(); ++i) width[i] = std::max(width[i], r[i].size());
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    std::string line;
    for (std::size_t i = 0; i < rows[k].size(); ++i) {
      const std::string& f = rows[k][i];
      const std::string pad(width[i] - f.size(), ' ');
      const bool right = i >= 3 && i <= 5;
      line += (i > 0 ? "  " : "") + (right ? pad + f : f + pad);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::fprintf(out, "%s\n", line.c_str());
    if (k == 0) {
      std::size_t total = 0;
      for (std::size_t i = 0; i < width.size(); ++i) total += width[i] + (i > 0 ? 2 : 0);
      std::fprintf(out, "%s\n", std::string(std::min<std::size_t>(total, 78), '-').c_str());
    }
  }
}

}  // namespace

int PrintHistory(const std::string& folder, std::FILE* out, std::FILE* err) {
  const std::string path = folder + "/" + kHistoryFileName;
  // Only a regular file is read, opened without waiting: a FIFO in its place cannot hold
  // the command.
  std::string problem;
  const int fd = OpenRegularFile(path, O_RDONLY, Links::kFollow, &problem);
  if (fd < 0 && errno == ENOENT) {
    std::fprintf(out, "No history yet: %s is written at the first confirmed quit that takes\n"
                      "ticked items out of the files.\n", path.c_str());
    return 0;
  }
  if (fd < 0) {
    std::fprintf(err, "radid: %s%s%s\n", path.c_str(),
                 problem.rfind("is ", 0) == 0 ? " " : ": ", problem.c_str());
    return 1;
  }
  Table table;
  csv_parser parser{};
  csv_init(&parser, 0);
  char buffer[1 << 14];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::fprintf(err, "radid: %s: %s\n", path.c_str(), std::strerror(errno));
      ::close(fd);
      csv_free(&parser);
      return 1;
    }
    csv_parse(&parser, buffer, static_cast<std::size_t>(n), OnField, OnRowEnd, &table);
  }
  ::close(fd);
  csv_fini(&parser, OnField, OnRowEnd, &table);
  csv_free(&parser);
  PrintRows(table.rows, out);
  return std::fflush(out) == 0 ? 0 : 1;
}

void SetReconciliationDate(std::string iso_date) { date_set = std::move(iso_date); }

std::string ReconciliationDate() {
  if (!date_set.empty()) return date_set;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string HistoryHeader() {
  return std::string("date,register,number,amount,previous balance,statement balance,statement file") +
         kLineEnd;
}

std::string HistoryLines(const std::string& date, const std::string& statement_file) {
  const Reconciliation r{date, PlainDecimal(BalanceCents(state.PreviousBalance)),
                         PlainDecimal(BalanceCents(state.StatementBalance)), statement_file};
  std::string out;
  for (int k = 0; k < state.Count[1] && k < kCheckCapacity; ++k) {
    const CheckEntry& e = state.CheckRegister[static_cast<std::size_t>(k)];
    if (e.mark[0] != kClearingMark) continue;
    out += ItemLine(r, "check", Trimmed(e.number.Text()), -static_cast<std::int64_t>(AmountCents(e.amount.Text())));
  }
  AddAmountLines(out, r, "atm", state.AtmRegister, state.Count[2], -1);
  AddAmountLines(out, r, "deposit", state.DepositRegister, state.Count[3], 1);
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
  if (size == 0) lines = HistoryHeader() + lines;
  if (last != '\n') lines = kLineEnd + lines;  // a last line edited by hand, without its end
  update.file.bytes = std::move(lines);
  update.file.kept = KeptLines{held, 0, size, 0};
  update.file.kept_first = true;
  return update;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string PlainDecimal(std::int64_t cents) {
  const bool negative = cents < 0;
  const std::uint64_t size = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "-" + text.
  std::string text = negative ? "-" : "";
  text += std::to_string(size / 100);
  text += '.';
  text += static_cast<char>('0' + size % 100 / 10);
  text += static_cast<char>('0' + size % 10);
  return text;
}

}  // namespace radid
