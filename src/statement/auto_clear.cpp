#include "statement/auto_clear.h"

#include <cstddef>

#include "recon/amount_text.h"
#include "recon/summary.h"
#include "statement/subset_sum.h"
#include "store/state.h"

namespace radid {

namespace {

bool IsTicked(const Field<1>& mark) { return mark[0] == kClearingMark; }

// The outstanding items not ticked yet, in register order: checks, ATM withdrawals,
// deposits.
std::vector<ClearedItem> Candidates() {
  std::vector<ClearedItem> items;
  for (int k = 0; k < state.Count[1]; ++k) {
    const CheckEntry& e = state.CheckRegister[static_cast<std::size_t>(k)];
    if (!IsTicked(e.mark)) items.push_back({1, k, AmountCents(e.amount.Text())});
  }
  for (int k = 0; k < state.Count[2]; ++k) {
    const AmountEntry& e = state.AtmRegister[static_cast<std::size_t>(k)];
    if (!IsTicked(e.mark)) items.push_back({2, k, AmountCents(e.amount.Text())});
  }
  for (int k = 0; k < state.Count[3]; ++k) {
    const AmountEntry& e = state.DepositRegister[static_cast<std::size_t>(k)];
    if (!IsTicked(e.mark)) items.push_back({3, k, AmountCents(e.amount.Text())});
  }
  return items;
}

void TickItem(const ClearedItem& item) {
  const auto e = static_cast<std::size_t>(item.entry);
  KeepShownEntry(item.reg, item.entry);
  Field<1>& mark = item.reg == 1   ? state.CheckRegister[e].mark
                   : item.reg == 2 ? state.AtmRegister[e].mark
                                   : state.DepositRegister[e].mark;
  mark = std::string(1, kClearingMark);
  ++state.Count[static_cast<std::size_t>(item.reg + 3)];
}

}  // namespace

AutoClearReport AutoClear(std::optional<std::int64_t> bank_balance,
                          std::chrono::steady_clock::duration time_limit) {
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  AutoClearReport report;
  report.balance_before = ComputeBalances().statement;
  if (!bank_balance) return report;
  report.bank_balance = *bank_balance;
  const std::int64_t difference = *bank_balance - report.balance_before;
  if (difference == 0) {
    report.outcome = AutoClearOutcome::kEqual;
    return report;
  }
  // Ticking a check or a withdrawal lowers the statement balance, a deposit raises it.
  const std::vector<ClearedItem> items = Candidates();
  std::vector<std::int64_t> signed_cents;
  for (const ClearedItem& it : items) signed_cents.push_back(it.reg == 3 ? it.cents : -it.cents);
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
