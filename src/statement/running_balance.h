#pragma once
// The bank's ending balance of a CSV file with a balance column: the end of the chain of
// running balances, whatever the order of the file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace radid {

// A running balance the ending balance may be taken from: of a posted line, or of a line
// that gives a balance alone ("Beginning balance").
struct BalancePoint {
  std::string date;
  std::int64_t balance = 0;
  std::int64_t before = 0;  // the balance the line continues from
  int source_line = 0;
};

// The bank's ending balance of `points`, given in the order of the file: among the balances
// of the last date, the end of their chain (the one no other line of that date continues
// from), whatever the order of the file. When the chain does not settle it, the last of
// that date in the file (the first when the file lists the newest first), with a notice
// saying so.
std::optional<std::int64_t> EndingBalance(const std::vector<BalancePoint>& points,
                                          bool newest_first, std::vector<std::string>& notices);

}  // namespace radid
