#pragma once
// The exact cells a box or window covers, characters and colours: the Ctrl+C box and the
// statement window shown again by F11 open over any screen, and the colours of the main
// screen are not a function of the state (a colour step does not repaint every cell), so
// those two give back what they covered as it was. The copy is the drawing's own: no logic
// reads it.

#include "store/state.h"

namespace radid {

// Every cell of rows top .. bottom and the current colours.
CoveredCells CopyRows(int top, int bottom);
// Writes the copied cells back and makes the copied colours current again.
void GiveBack(const CoveredCells& covered);

}  // namespace radid
