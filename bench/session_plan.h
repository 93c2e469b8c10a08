#pragma once
// The keys the terminal benchmark types into radid with full registers (200 checks, 20
// ATM withdrawals, 20 deposits), each step tagged with what it measures.

#include <string>
#include <vector>

#include "store/mode.h"

namespace radid::bench {

enum class Measure {
  kNone,          // timed with the rest, nothing of its own
  kDown,          // Down in a check amount column
  kRight,         // Right from a check number to its amount
  kDigit,         // one digit typed into an amount cell
  kPageDown,      // PgDn
  kSummaryOpen,   // F9
  kSummaryClose,  // F1 in the summary window
  kEsc,           // a lone Esc, to the quit box
  kAfterRefusal,  // a refused key and the next one, written together
};

struct Step {
  std::string keys;  // key script; more than one key only for kAfterRefusal
  Measure measure = Measure::kNone;
};

// Where the program stands, to check that a step measures what its tag says.
struct Where {
  int row = 0;
  int col = 0;
  int page_top = 0;
  Mode mode = Mode::kCheckEntry;
};

std::vector<Step> SessionPlan();
// True when going from `before` to `after` is what the step's tag means.
bool AsPlanned(Measure m, const Where& before, const Where& after);
// True for the steps whose bytes are compared with the minimum.
bool CountsBytes(Measure m);

}  // namespace radid::bench
