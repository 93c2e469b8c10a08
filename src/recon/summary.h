#pragma once
// The summary: totals of all and of ticked items, and the two balances.

#include <cstdint>

namespace radid {

// The summary's texts (state.SummaryText and the two balances) from the registers and the
// charges; the saved data stays as it is.
void ComputeSummary();
// The other charges greater than zero, which the summary counts.
int OtherChargesCounted();
// Writes each charge greater than zero as an amount (1.5 -> 1.50), as the summary shows it
// and the files keep it.
void FormatPositiveCharges();

// The two balances in cents, computed exactly as ComputeSummary computes them, without
// writing any of its texts.
struct Balances {
  std::int64_t checkbook = 0;
  std::int64_t statement = 0;
};
Balances ComputeBalances();

}  // namespace radid
