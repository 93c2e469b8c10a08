#pragma once
// The invariants of the program state that every key must keep, for the randomised tests,
// the fuzz targets and the soak test. Each check returns the empty text when everything
// holds, else one line per broken invariant.

#include <string>

namespace radid::testing {

// The state alone: every register's count within its capacity (the ticked counts and the
// other charges counted are derived, from the marks and the charges), PageTop one of 0,
// 40, 80, 120, 160, CurrentMode one of F1..F9, the cursor on a cell of the current mode (column 0
// in the colour and summary windows), and the typed digits within the widest field.
std::string CheckInvariants();

// The screen: the cursor cell is shown in the cursor colours over its whole field, and no
// other cell of the working area (rows 4..23) starts a field in those colours. Only
// meaningful while the cursor colours differ from every other colour role in use.
std::string CheckCursorShown();

}  // namespace radid::testing
