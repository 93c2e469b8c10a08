#pragma once
// Insert and Delete, and the two forms of blank-entry removal built on DeleteEntry.

namespace radid {

void InsertEntry();
void DeleteEntry();

// Blank-entry removal of the cursor's entry at (row, col), with or without the raise of
// the count first. Each returns false, doing nothing, when the entry is not an item (the
// caller decides whether that chirps). Neither repaints the cell.
bool RemoveWithRaise(int row, int col);
bool RemoveWithoutRaise(int row, int col);

}  // namespace radid
