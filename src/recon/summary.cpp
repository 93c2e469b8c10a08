#include "recon/summary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "recon/amount_text.h"
#include "recon/balance.h"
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

}  // namespace radid
