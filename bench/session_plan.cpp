#include "session_plan.h"

namespace radid::bench {
namespace {

void Add(std::vector<Step>& plan, const std::string& keys, Measure m = Measure::kNone,
         int times = 1) {
  for (int i = 0; i < times; ++i) plan.push_back({keys, m});
}

bool IsAmountColumn(int col) { return col == 25 || col == 44; }

// One round, from F1 mode anywhere: it ends in F1 mode again.
void AddRound(std::vector<Step>& plan, int round) {
  // Down the left amount column of page 1, eight times.
  for (int i = 0; i < 8; ++i) {
    Add(plan, "<Home>");
    Add(plan, "<Down>", Measure::kDown, 19);
  }
  // Left to the number, Right back to the amount, Down to the next check.
  Add(plan, "<Home>");
  for (int i = 0; i < 15; ++i) {
    Add(plan, "<Left>");
    Add(plan, "<Right>", Measure::kRight);
    Add(plan, "<Down>", Measure::kDown);
  }
  // One digit into an amount, committed by Down; another digit each round, so that the
  // cell changes.
  Add(plan, "<Home>");
  for (int i = 0; i < 15; ++i) {
    Add(plan, std::string(1, static_cast<char>('5' + round)), Measure::kDigit);
    Add(plan, "<Down>", Measure::kDown);
  }
  Add(plan, "<PgDn>", Measure::kPageDown, 15);
  for (int i = 0; i < 15; ++i) {
    Add(plan, "<F9>", Measure::kSummaryOpen);
    Add(plan, "<F1>", Measure::kSummaryClose);
  }
  // PgDn is refused in the ATM column; the arrow right after it must not wait for the chirp.
  Add(plan, "<F2>");
  for (int i = 0; i < 15; ++i) {
    Add(plan, "<PgDn><Up>", Measure::kAfterRefusal);
    Add(plan, "<PgDn><Down>", Measure::kAfterRefusal);
  }
  // The quit box: Enter is refused there, N closes it.
  Add(plan, "<F1>");
  for (int i = 0; i < 15; ++i) {
    Add(plan, "<Esc>", Measure::kEsc);
    Add(plan, "<Enter>N", Measure::kAfterRefusal);
  }
}

}  // namespace

std::vector<Step> SessionPlan() {
  std::vector<Step> plan;
  for (int round = 0; round < 3; ++round) AddRound(plan, round);
  return plan;
}

bool AsPlanned(Measure m, const Where& b, const Where& a) {
  switch (m) {
    case Measure::kDown:
      return IsAmountColumn(b.col) && a.col == b.col && a.row == b.row + 1;
    case Measure::kRight:
      return (b.col == 20 && a.col == 25) || (b.col == 39 && a.col == 44);
    case Measure::kDigit:
      return IsAmountColumn(b.col) && a.col == b.col && a.row == b.row;
    case Measure::kPageDown:
      return a.page_top != b.page_top;
    case Measure::kSummaryOpen:
      return a.mode == Mode::kSummary && a.col == 0;
    case Measure::kSummaryClose:
      return b.mode == Mode::kSummary && a.mode == Mode::kCheckEntry && a.col != 0;
    default:
      return true;
  }
}

bool CountsBytes(Measure m) {
  return m == Measure::kDown || m == Measure::kRight || m == Measure::kDigit ||
         m == Measure::kPageDown || m == Measure::kSummaryOpen || m == Measure::kSummaryClose;
}

}  // namespace radid::bench
