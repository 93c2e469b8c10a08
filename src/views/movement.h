#pragma once
// The arrow keys: moving the cursor cell, committing, numbering and removing on the way.

namespace radid {

void MoveCursor(int key);  // 72 Up, 80 Down, 75 Left, 77 Right

// The work of Down and Up from (row, CursorCol), as the arrow keys and a tick do it: the
// cell is committed or its blank entry removed, and the row the cursor goes to is
// returned. Down from the last row of the left half goes on in the right half (CursorCol
// changes); a step that cannot be made chirps and returns `row`. Neither draws the cursor.
int StepDown(int row);
int StepUp(int row);

}  // namespace radid
