#pragma once
// The summary window (F9): the totals of all and of ticked items and the two balances,
// as ComputeSummary (recon/summary.h) last computed them, in layout::kSummaryWindow.

namespace radid {

void ShowSummary();

}  // namespace radid
