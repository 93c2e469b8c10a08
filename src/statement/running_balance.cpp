/*
 * Picks the latest date, links that day's points by comparing each `balance` with the others'
 * `before`, and falls back on file order only when the unlinked ends disagree or there are none.
 */
#include "statement/running_balance.h"

namespace radid {

std::optional<std::int64_t> EndingBalance(const std::vector<BalancePoint>& points,
                                          bool newest_first, std::vector<std::string>& notices) {
  std::string last_date;
  bool any = false;
  for (const BalancePoint& p : points) {
    if (!any || p.date > last_date) last_date = p.date;
    any = true;
  }
  if (!any) return std::nullopt;
  std::vector<const BalancePoint*> day;
  for (const BalancePoint& p : points) {
    if (p.date == last_date) day.push_back(&p);
  }
  std::vector<const BalancePoint*> ends;
  for (const BalancePoint* p : day) {
    bool continued = false;
    // With 100 to 80 and 80 to 50 on one day, the second line continues 80, so 50 is the end.
    for (const BalancePoint* q : day) continued = continued || (q != p && q->before == p->balance);
    if (!continued) ends.push_back(p);
  }
  bool settled = !ends.empty();
  for (const BalancePoint* p : ends) settled = settled && p->balance == ends.front()->balance;
  bool all_equal = true;
  for (const BalancePoint* p : day) all_equal = all_equal && p->balance == day.front()->balance;
  if (settled) return ends.front()->balance;
  const BalancePoint* taken = newest_first ? day.front() : day.back();
  // A day of equal balances gives the same answer whichever line is taken, so no notice is needed.
  if (!all_equal) {
    notices.push_back("ending balance from line " + std::to_string(taken->source_line) +
                      ": the running balances do not settle the last line");
  }
  return taken->balance;
}

}  // namespace radid
