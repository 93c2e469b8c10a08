#pragma once
// The fewest bytes a terminal (xterm-256color) needs to go from one screen to the next:
// cursor positioning, colour attributes and the changed characters in UTF-8. It is the
// yardstick for the bytes the real terminal backend writes for a key. The PC colours are
// shown in the PC's own values there, as the nearest of the 256 colours; the reference
// program shows the terminal's sixteen.

#include <cstddef>

#include "platform/video_memory.h"

namespace radid::bench {

// What the terminal holds between two changes: where its cursor is and which attribute
// is current. Zero row (or a negative attribute) means not known.
struct TerminalModel {
  int row = 0;
  int col = 0;
  int attr = -1;
  bool pc_colours = true;  // colours as 38;5;N and 48;5;N, else as 30..37, 90..97, 40..47
};

// Bytes needed to turn `before` into `after`, row by row, left to right. Between changed
// cells it takes the cheapest of an absolute move, a relative move or rewriting the cells
// in between; an attribute change sends only the colours that differ. The model is
// updated to where the terminal stands afterwards.
std::size_t MinimumBytes(const platform::VideoMemory& before, const platform::VideoMemory& after,
                         TerminalModel& terminal);

}  // namespace radid::bench
