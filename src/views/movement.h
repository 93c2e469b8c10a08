#pragma once
// The arrow keys: moving the cursor cell, committing, numbering and removing on the way.

namespace radid {

void MoveCursor(int key);          // 72 Up, 80 Down, 75 Left, 77 Right
int MoveRow(int row, int key);     // Up/Down logic for (row, CursorCol); may set CursorCol
int MoveColumn(int col, int key);  // Left/Right logic for (CursorRow, col)

}  // namespace radid
