#include "recon/summary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "recon/amount_text.h"
#include "recon/balance.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid {

namespace {

// Totals and balances are added up in 64 bits: a full register of the largest amounts
// lowers a balance below the 32-bit range.
using Cents = std::int64_t;

template <typename Entry, std::size_t N>
void AddUp(const std::array<Entry, N>& reg, std::int32_t count, Cents& all, Cents& ticked) {
  const std::int32_t n = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(N));
  for (std::int32_t k = 0; k < n; ++k) {
    const Entry& e = reg[static_cast<std::size_t>(k)];
    const Cents c = AmountCents(e.amount.Text());
    all += c;
    if (e.mark[0] == kClearingMark) ticked += c;
  }
}

std::string Format(Cents c) { return FormatAmount(std::to_string(c)); }

// The three other charges the summary adds up (the previous balance is no charge).
std::array<std::string*, 3> Charges() {
  return {&state.ServiceCharge, &state.MiscellaneousCharge, &state.AutomaticWithdrawal};
}

// The window's interior ends at column 66. A text too wide for its column there (a value
// of 100,000.00 or more) moves left so that it ends at column 66 and is shown whole.
constexpr int kLastColumn = 66;
constexpr int kFirstColumn = 21;

void PrintAmount(int row, int col, const std::string& text) {
  const int len = static_cast<int>(text.size());
  if (col + len - 1 > kLastColumn) col = std::max(kFirstColumn, kLastColumn - len + 1);
  PrintAt(row, col, text.substr(0, static_cast<std::size_t>(kLastColumn - col + 1)));
}

// A balance starts one column further left when bracketed, so its digits stay under
// those of the other amounts.
void PrintBalance(int row, const std::string& text) {
  PrintAmount(row, !text.empty() && text[0] == '<' ? 54 : 55, text);
}

struct SummaryLine {
  int row;
  const char* label;
};
constexpr std::array<SummaryLine, 7> kLines = {{{7, "checks"},
                                                {8, "atm/withdrawals"},
                                                {9, "deposits"},
                                                {12, "checks"},
                                                {13, "atm/withdrawals"},
                                                {14, "deposits"},
                                                {16, "others"}}};

// The count summary line k shows: a register's items, its ticked items, or the other
// charges greater than zero.
std::int32_t LineCount(std::size_t k) {
  if (k < 3) return CountOf(kRegisters[k]);
  if (k < 6) return TickedEntries(kRegisters[k - 3]);
  return OtherChargesCounted();
}

void PrintLine(std::size_t k) {
  const SummaryLine& line = kLines[k];
  char count[16];
  std::snprintf(count, sizeof count, "%3d", LineCount(k));
  PrintAt(line.row, 33, count);
  const std::string label = line.label;
  PrintAt(line.row, 37, label);
  const int len = static_cast<int>(label.size());
  if (len < 14) {
    PrintAt(line.row, 39 + len, std::string(". . . . . . . ").substr(0, std::size_t(14 - len)));
  }
  PrintAmount(line.row, 55, state.SummaryText[k]);
}

// The seven totals of the summary lines, in their order, and the previous balance.
struct Totals {
  std::array<Cents, 7> t{};
  Cents previous = 0;
  Balances Balance() const {
    return {previous - t[0] - t[1] - t[6] + t[2], previous - t[3] - t[4] - t[6] + t[5]};
  }
};

Totals AddUpTotals() {
  RestoreWidePreviousBalance();
  Totals totals;
  auto& t = totals.t;
  // Up to each register's real end: while an entry opened by Insert waits for its amount,
  // the entry it pushed past the count is still an item of the checkbook (the opened entry
  // itself is blank and adds nothing).
  AddUp(state.checks.entries, RegisterEnd(Register::kChecks), t[0], t[3]);
  AddUp(state.atm.entries, RegisterEnd(Register::kAtm), t[1], t[4]);
  AddUp(state.deposits.entries, RegisterEnd(Register::kDeposits), t[2], t[5]);
  for (const std::string* charge : Charges()) {
    const Cents c = AmountCents(*charge);
    if (c > 0) t[6] += c;
  }
  totals.previous = BalanceCents(state.PreviousBalance);
  return totals;
}

}  // namespace

Balances ComputeBalances() { return AddUpTotals().Balance(); }

int OtherChargesCounted() {
  int n = 0;
  for (const std::string* charge : Charges()) n += AmountCents(*charge) > 0 ? 1 : 0;
  return n;
}

void ComputeSummary() {
  const Totals totals = AddUpTotals();
  for (std::size_t k = 0; k < totals.t.size(); ++k) state.SummaryText[k] = Format(totals.t[k]);
  const Balances b = totals.Balance();
  state.CheckbookBalance = Format(b.checkbook);
  state.StatementBalance = Format(b.statement);
}

void FormatPositiveCharges() {
  for (std::string* charge : Charges()) {
    if (AmountCents(*charge) > 0) *charge = FormatAmount(AmountDigits(*charge));
  }
}

void ShowSummary() {
  PrintAt(5, 39, "S U M M A R Y");
  PrintAt(6, 24, "Checkbook");
  PrintAt(11, 24, "Statement");
  PrintAt(15, 24, "Miscellaneous");
  for (std::size_t k = 0; k < kLines.size(); ++k) PrintLine(k);
  PrintAt(18, 24, "Previous balance . . . . . .");
  if (!state.PreviousBalance.empty()) PrintAmount(18, 55, state.PreviousBalance);
  PrintAt(20, 24, "Checkbook balance  . . . . .");
  PrintBalance(20, state.CheckbookBalance);
  PrintAt(21, 24, "Statement balance  . . . . .");
  PrintBalance(21, state.StatementBalance);
}

}  // namespace radid
