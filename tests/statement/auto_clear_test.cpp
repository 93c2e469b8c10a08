/*
 * Runs the automatic balance search on small registers whose sums can be checked by hand, then on
 * registers filled to capacity under a time limit. Each round loads the shared global state
 * through Load, calls AutoClear with the bank's ending balance in cents, and compares the report
 * with what the state then holds. Load has to come first each time, because a search that succeeds
 * leaves its ticks in that state.
 */
#include "statement/auto_clear.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "recon/summary.h"
#include "store/state.h"
#include "support/register_counts.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::CheckNumber;
using testing::Money;

const std::string kMark(1, kClearingMark);

struct Books {
  std::string previous;
  std::vector<int> checks, atm, deposits;
  std::vector<int> ticked_checks;  // entries ticked before the search
};

void Load(const Books& s) {
  // Only the listed entries are written below, so ticks and amounts of an earlier round must be
  // cleared first.
  ResetState();
  state.PreviousBalance = s.previous;
  for (std::size_t k = 0; k < s.checks.size(); ++k) {
    state.checks.entries[k].number = CheckNumber(101 + static_cast<int>(k));
    state.checks.entries[k].amount = Money(s.checks[k]);
  }
  for (std::size_t k = 0; k < s.atm.size(); ++k) state.atm.entries[k].amount = Money(s.atm[k]);
  for (std::size_t k = 0; k < s.deposits.size(); ++k)
    state.deposits.entries[k].amount = Money(s.deposits[k]);
  state.checks.count = static_cast<std::int32_t>(s.checks.size());
  state.atm.count = static_cast<std::int32_t>(s.atm.size());
  state.deposits.count = static_cast<std::int32_t>(s.deposits.size());
  for (int k : s.ticked_checks) state.checks.entries[static_cast<std::size_t>(k)].mark = kMark;
}

struct AutoClearCase {
  const char* name;
  Books setup;
  std::optional<std::int64_t> bank;
  AutoClearOutcome outcome;
  // Compared as a vector, so the order counts: checks, then withdrawals, then deposits.
  std::vector<std::pair<Register, int>> ticked;  // (register, entry)
};

TEST(AutoClear, Cases) {
  // From a balance of 10000, the bank's 6500 is 3500 lower, which only the checks of 1000 and 2500
  // make up; 11250 needs 1250 more, the deposit of 4000 less 750 and 2000. These amounts are all
  // multiples of 250, so 6499 can't be reached, and the highest balance they allow is 14000.
  const Books s{"   100.00", {1000, 2500, 750}, {2000}, {4000}, {}};
  const std::vector<AutoClearCase> cases = {
      {"no ending balance", s, std::nullopt, AutoClearOutcome::kNoBankBalance, {}},
      {"the balances agree", s, 10000, AutoClearOutcome::kEqual, {}},
      {"one set: two checks",
       s,
       6500,
       AutoClearOutcome::kOneSet,
       {{Register::kChecks, 0}, {Register::kChecks, 1}}},
      {"one set: a check, the withdrawal and the deposit",
       s,
       11250,
       AutoClearOutcome::kOneSet,
       {{Register::kChecks, 2}, {Register::kAtm, 0}, {Register::kDeposits, 0}}},
      {"no set", s, 6499, AutoClearOutcome::kNoSet, {}},
      {"no set beyond every sum", s, 20000, AutoClearOutcome::kNoSet, {}},
      {"two sets",
       {"   100.00", {1000, 1000, 2500}, {}, {}, {}},
       9000,
       AutoClearOutcome::kSeveralSets,
       {}},
      {"a zero item makes the set one of two",
       {"   100.00", {1000, 0, 2500}, {}, {}, {}},
       9000,
       AutoClearOutcome::kSeveralSets,
       {}},
      {"ticked items are not searched",
       {"   100.00", {1000, 1000, 2500}, {}, {}, {0}},
       8000,
       AutoClearOutcome::kOneSet,
       {{Register::kChecks, 1}}},
      {"a negative previous balance",
       {"<   100.00>", {1000}, {}, {}, {}},
       -11000,
       AutoClearOutcome::kOneSet,
       {{Register::kChecks, 0}}},
  };
  for (const AutoClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.setup);
    // Taken before the search, since a set that is found changes the statement balance at once.
    const std::int64_t before = ComputeBalances().statement;
    const std::array<std::int32_t, 6> counts = testing::RegisterCounts();
    const AutoClearReport r = AutoClear(c.bank);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.balance_before, before);
    std::vector<std::pair<Register, int>> got;
    for (const ClearedItem& it : r.ticked) got.push_back({it.reg, it.entry});
    EXPECT_EQ(got, c.ticked);
    if (c.outcome == AutoClearOutcome::kOneSet) {
      // Ticked as Y ticks, and the balances now agree.
      EXPECT_EQ(ComputeBalances().statement, *c.bank);
      // Entries ticked beforehand stay in the count: where check 0 was already ticked, the one
      // check found takes the total from 1 to 2.
      int added[3] = {0, 0, 0};
      for (const auto& [reg, entry] : c.ticked) ++added[IndexOf(reg)];
      for (const Register reg : kRegisters)
        EXPECT_EQ(TickedEntries(reg), counts[3 + IndexOf(reg)] + added[IndexOf(reg)]);
    } else {
      EXPECT_EQ(testing::RegisterCounts(), counts);
      EXPECT_EQ(ComputeBalances().statement, before);
    }
  }
}

// Full registers at the time limit: "could not decide" and nothing ticked, or the correct
// set; never a wrong one.
TEST(AutoClear, FullRegistersAtTheTimeLimit) {
  std::mt19937 rng(240);
  Books s{"50,000.00", {}, {}, {}, {}};
  // Adding 1 keeps amounts from 1 to 9999999: a zero item could join or leave a set without
  // changing its sum, so no set would be the only one.
  for (int i = 0; i < kCheckCapacity; ++i)
    s.checks.push_back(1 + static_cast<int>(rng() % 9999999));
  for (int i = 0; i < kAtmCapacity; ++i) s.atm.push_back(1 + static_cast<int>(rng() % 9999999));
  for (int i = 0; i < kDepositCapacity; ++i)
    s.deposits.push_back(1 + static_cast<int>(rng() % 9999999));
  for (const auto limit : {std::chrono::milliseconds(0), std::chrono::milliseconds(5)}) {
    Load(s);
    // Built from one check, one withdrawal and one deposit, so at least one set exists and kNoSet
    // would be a wrong answer.
    const std::int64_t bank = 5000000 - s.checks[7] - s.atm[3] + s.deposits[19];
    const AutoClearReport r = AutoClear(bank, limit);
    // Another set with the same sum passes too: the balance is compared, not which items were
    // ticked.
    if (r.outcome == AutoClearOutcome::kOneSet) {
      EXPECT_EQ(ComputeBalances().statement, bank);
    } else {
      EXPECT_TRUE(r.outcome == AutoClearOutcome::kUndecided ||
                  r.outcome == AutoClearOutcome::kSeveralSets);
      EXPECT_EQ(TickedEntries(Register::kChecks) + TickedEntries(Register::kAtm) +
                    TickedEntries(Register::kDeposits),
                0);
    }
  }
}

}  // namespace
}  // namespace radid
