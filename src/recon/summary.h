#pragma once
// The summary: totals of all and of ticked items, and the two balances.

namespace radid {

void ComputeSummary();
void ShowSummary();

}  // namespace radid
