#pragma once
// The summary: totals of all and of ticked items, and the two balances.

#include <cstdint>

namespace radid {

void ComputeSummary();

// The two balances in cents, computed exactly as ComputeSummary computes them, without
// writing any of its texts or counts.
struct Balances {
  std::int64_t checkbook = 0;
  std::int64_t statement = 0;
};
Balances ComputeBalances();

}  // namespace radid
