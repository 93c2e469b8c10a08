#include "statement/history.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <sstream>

#include "recon/amount_text.h"
#include "recon/balance.h"
#include "statement/statement_import.h"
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

}  // namespace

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
  const std::string lines = HistoryLines(ReconciliationDate(), file);
  if (lines.empty()) return update;
  update.changed = true;
  struct stat st {};
  if (::stat(kHistoryFileName, &st) != 0) {
    if (errno != ENOENT) {
      update.ok = false;
      return update;
    }
    update.content = HistoryHeader() + lines;
    return update;
  }
  // Only a regular file is read: a pipe in its place would hold the quit for ever.
  if (!S_ISREG(st.st_mode)) {
    update.ok = false;
    return update;
  }
  std::ifstream in(kHistoryFileName, std::ios::binary);
  if (!in) {
    update.ok = false;
    return update;
  }
  std::ostringstream old;
  old << in.rdbuf();
  if (in.bad()) {
    update.ok = false;
    return update;
  }
  update.content = old.str();
  if (update.content.empty()) update.content = HistoryHeader();
  if (update.content.back() != '\n') update.content += kLineEnd;  // a hand-edited last line
  update.content += lines;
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
  std::string fraction = std::to_string(size % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return (negative ? "-" : "") + std::to_string(size / 100) + "." + fraction;
}

}  // namespace radid
