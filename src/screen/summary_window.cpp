#include "screen/summary_window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "recon/summary.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid {

namespace {

// The window's interior ends at column 66. A text too wide for its column there (a value
// of 100,000.00 or more) moves left so that it ends at column 66 and is shown whole.
constexpr int kLastColumn = layout::kSummaryWindow.right - 1;
constexpr int kFirstColumn = layout::kSummaryWindow.left + 2;

void PrintAmount(int row, int col, const std::string& text) {
  const int len = static_cast<int>(text.size());
  if (col + len - 1 > kLastColumn) col = std::max(kFirstColumn, kLastColumn - len + 1);
  PrintAt(row, col, text.substr(0, static_cast<std::size_t>(kLastColumn - col + 1)));
}

// A balance starts one column further left when bracketed, so its digits stay under
// those of the other amounts.
void PrintBalance(int row, const std::string& text) {
  PrintAmount(row, !text.empty() && text[0] == '<' ? 54 : 55, text);
}

struct SummaryLine {
  int row;
  const char* label;
};
constexpr std::array<SummaryLine, 7> kLines = {{{7, "checks"},
                                                {8, "atm/withdrawals"},
                                                {9, "deposits"},
                                                {12, "checks"},
                                                {13, "atm/withdrawals"},
                                                {14, "deposits"},
                                                {16, "others"}}};

// The count summary line k shows: a register's items, its ticked items, or the other
// charges greater than zero.
std::int32_t LineCount(std::size_t k) {
  if (k < 3) return CountOf(kRegisters[k]);
  if (k < 6) return TickedEntries(kRegisters[k - 3]);
  return OtherChargesCounted();
}

void PrintLine(std::size_t k) {
  const SummaryLine& line = kLines[k];
  char count[16];
  std::snprintf(count, sizeof count, "%3d", LineCount(k));
  PrintAt(line.row, 33, count);
  const std::string label = line.label;
  PrintAt(line.row, 37, label);
  const int len = static_cast<int>(label.size());
  if (len < 14) {
    PrintAt(line.row, 39 + len, std::string(". . . . . . . ").substr(0, std::size_t(14 - len)));
  }
  PrintAmount(line.row, 55, state.SummaryText[k]);
}

}  // namespace

void ShowSummary() {
  PrintAt(5, 39, "S U M M A R Y");
  PrintAt(6, 24, "Checkbook");
  PrintAt(11, 24, "Statement");
  PrintAt(15, 24, "Miscellaneous");
  for (std::size_t k = 0; k < kLines.size(); ++k) PrintLine(k);
  PrintAt(18, 24, "Previous balance . . . . . .");
  if (!state.PreviousBalance.empty()) PrintAmount(18, 55, state.PreviousBalance);
  PrintAt(20, 24, "Checkbook balance  . . . . .");
  PrintBalance(20, state.CheckbookBalance);
  PrintAt(21, 24, "Statement balance  . . . . .");
  PrintBalance(21, state.StatementBalance);
}

}  // namespace radid
