/*
 * Ticks the outstanding items that explain the gap between the bank's balance and the statement
 * balance computed from the registers. AutoClear turns the gap into a target in cents, gathers the
 * unticked items and searches them for a subset with that sum. The registers change only when the
 * search reports exactly one such set; every other outcome leaves the marks alone and is told
 * through the report.
 */
#include "statement/auto_clear.h"

#include <cstddef>

#include "recon/amount_text.h"
#include "recon/summary.h"
#include "statement/subset_sum.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid {

namespace {

bool IsTicked(const Field<1>& mark) { return mark[0] == kClearingMark; }

// The outstanding items not ticked yet, in register order: checks, ATM withdrawals,
// deposits.
std::vector<ClearedItem> Candidates() {
  std::vector<ClearedItem> items;
  // The loop ends before entries[count], where start-up puts the proposed next check number, so
  // that slot is not a candidate.
  for (int k = 0; k < state.checks.count; ++k) {
    const CheckEntry& e = state.checks.entries[static_cast<std::size_t>(k)];
    if (!IsTicked(e.mark)) items.push_back({Register::kChecks, k, AmountCents(e.amount.Text())});
  }
  for (int k = 0; k < state.atm.count; ++k) {
    const AmountEntry& e = state.atm.entries[static_cast<std::size_t>(k)];
    if (!IsTicked(e.mark)) items.push_back({Register::kAtm, k, AmountCents(e.amount.Text())});
  }
  for (int k = 0; k < state.deposits.count; ++k) {
    const AmountEntry& e = state.deposits.entries[static_cast<std::size_t>(k)];
    if (!IsTicked(e.mark)) items.push_back({Register::kDeposits, k, AmountCents(e.amount.Text())});
  }
  return items;
}

void TickItem(const ClearedItem& item) {
  KeepShownEntry(item.reg, item.entry);
  MarkOf(item.reg, item.entry) = std::string(1, kClearingMark);
}

}  // namespace

AutoClearReport AutoClear(std::optional<std::int64_t> bank_balance,
                          std::chrono::steady_clock::duration time_limit) {
  // Fixed before the balances are computed, so that work uses up part of the time limit too.
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  AutoClearReport report;
  report.balance_before = ComputeBalances().statement;
  if (!bank_balance) return report;
  report.bank_balance = *bank_balance;
  const std::int64_t difference = *bank_balance - report.balance_before;
  // Returns before the search, so items that cancel each other out are not ticked.
  if (difference == 0) {
    report.outcome = AutoClearOutcome::kEqual;
    return report;
  }
  // Ticking a check or a withdrawal lowers the statement balance, a deposit raises it.
  const std::vector<ClearedItem> items = Candidates();
  // Stays parallel to items, so an index in found.chosen names the same item in both. With a
  // statement balance of 50000 cents and a bank balance of 45000, the difference is -5000, which
  // one unticked check of 5000 meets alone.
  std::vector<std::int64_t> signed_cents;
  for (const ClearedItem& it : items)
    signed_cents.push_back(it.reg == Register::kDeposits ? it.cents : -it.cents);
  const SubsetSearch found = FindSubsetWithSum(signed_cents, difference, deadline);
  switch (found.count) {
    case SubsetCount::kNone:
      report.outcome = AutoClearOutcome::kNoSet;
      break;
    case SubsetCount::kSeveral:
      report.outcome = AutoClearOutcome::kSeveralSets;
      break;
    case SubsetCount::kUndecided:
      report.outcome = AutoClearOutcome::kUndecided;
      break;
    case SubsetCount::kOne:
      report.outcome = AutoClearOutcome::kOneSet;
      for (const std::size_t i : found.chosen) {
        TickItem(items[i]);
        report.ticked.push_back(items[i]);
      }
      break;
  }
  return report;
}

}  // namespace radid
