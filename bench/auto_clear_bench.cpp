// The search for the difference at its worst: full registers (200 checks, 20 ATM
// withdrawals, 20 deposits, 240 items not ticked) and a bank balance that no single set of
// them makes up, for amounts of several kinds. Each run is timed whole (the balances, the
// items, the search); the slowest run of each kind is the figure. Prints table rows.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "recon/amount_text.h"
#include "recon/summary.h"
#include "statement/auto_clear.h"
#include "store/state.h"
#include "table_row.h"

namespace radid::bench {
namespace {

struct Shape {
  const char* title;
  std::int64_t smallest, largest;  // amounts in cents
  std::int64_t step;               // amounts are multiples of this
  std::int64_t difference;         // the bank's balance minus radid's
};

void FillRegisters(const Shape& s, std::mt19937_64& rng) {
  ResetState();
  state.PreviousBalance = "50,000.00";
  const std::int64_t span = (s.largest - s.smallest) / s.step + 1;
  const auto amount = [&] {
    const std::int64_t c =
        s.smallest + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(span)) * s.step;
    return FormatAmount(std::to_string(c));
  };
  for (int k = 0; k < kCheckCapacity; ++k) {
    state.checks.entries[static_cast<std::size_t>(k)].number = std::to_string(1000 + k);
    state.checks.entries[static_cast<std::size_t>(k)].amount = amount();
  }
  for (int k = 0; k < kAtmCapacity; ++k)
    state.atm.entries[static_cast<std::size_t>(k)].amount = amount();
  for (int k = 0; k < kDepositCapacity; ++k)
    state.deposits.entries[static_cast<std::size_t>(k)].amount = amount();
  state.checks.count = kCheckCapacity;
  state.atm.count = kAtmCapacity;
  state.deposits.count = kDepositCapacity;
}

const char* OutcomeWords(AutoClearOutcome o) {
  switch (o) {
    case AutoClearOutcome::kOneSet:
      return "one set";
    case AutoClearOutcome::kNoSet:
      return "no set";
    case AutoClearOutcome::kSeveralSets:
      return "several sets";
    case AutoClearOutcome::kUndecided:
      return "could not decide";
    default:
      return "not searched";
  }
}

}  // namespace
}  // namespace radid::bench

int main() {
  using namespace radid;
  using namespace radid::bench;
  using Clock = std::chrono::steady_clock;
  // The bank's figure is a few cents off every sum for the first two shapes (odd cents
  // against whole dollars: no set), a sum of many items for the others (several sets).
  const Shape shapes[] = {
      {"whole dollars 1.00 to 2,000.00, odd cents off: no set", 100, 200000, 100, -12345},
      {"checks of 1.00 to 2,000.00, many sets", 100, 200000, 1, -250000},
      {"any amount up to 99,999.99, many sets", 1, 9999999, 1, -25000000},
      {"240 equal amounts of 10.00, many sets", 1000, 1000, 1, -50000},
  };
  constexpr int kRuns = 5;
  for (const Shape& s : shapes) {
    std::mt19937_64 rng(240);
    double slowest = 0;
    AutoClearOutcome outcome = AutoClearOutcome::kNoBankBalance;
    for (int run = 0; run < kRuns; ++run) {
      FillRegisters(s, rng);
      const std::int64_t bank = ComputeBalances().statement + s.difference;
      const auto start = Clock::now();
      const AutoClearReport r = AutoClear(bank);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      slowest = std::max(slowest, ms);
      outcome = r.outcome;
    }
    PrintRow({std::string("auto-clear, 240 items: ") + s.title, Fixed(slowest, 1) + " ms",
              std::string("slowest of ") + std::to_string(kRuns) + ", " + OutcomeWords(outcome), "",
              "< 100 ms", Verdict(slowest < 100)});
  }
  return 0;
}
