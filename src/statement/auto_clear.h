#pragma once
// The difference found by itself: when the bank's ending balance differs from radid's
// statement balance, the one set of outstanding items not ticked yet whose ticking makes
// the two equal is ticked. Exact cents, every item, and only a set proved to be the only
// one; otherwise nothing is ticked.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/layout.h"

namespace radid {

enum class AutoClearOutcome {
  kNoBankBalance,  // the statement gives no ending balance: nothing to compare
  kEqual,          // the balances agree already
  kOneSet,         // exactly one set makes them agree: it was ticked
  kNoSet,          // no set does
  kSeveralSets,    // two or more do: nothing ticked
  kUndecided,      // the search ran out of time: nothing ticked
};

struct ClearedItem {
  Register reg = Register::kChecks;
  int entry = 0;
  std::int64_t cents = 0;  // its amount, positive
};

struct AutoClearReport {
  AutoClearOutcome outcome = AutoClearOutcome::kNoBankBalance;
  std::int64_t bank_balance = 0;
  std::int64_t balance_before = 0;  // radid's statement balance before the search
  std::vector<ClearedItem> ticked;  // kOneSet: the items ticked, in register order
};

// The search's time limit: it ends by then whatever the amounts.
inline constexpr std::chrono::milliseconds kAutoClearTimeLimit{90};

// Compares the bank's balance with the statement balance of `state` (as the summary
// computes it) and ticks the one set that makes them agree, if there is exactly one.
AutoClearReport AutoClear(std::optional<std::int64_t> bank_balance,
                          std::chrono::steady_clock::duration time_limit = kAutoClearTimeLimit);

}  // namespace radid
