#pragma once
// Insert and Delete, and the two forms of blank-entry removal built on DeleteEntry.

namespace radid {

void InsertEntry();
void DeleteEntry();

// Blank-entry removal of the cursor's entry at (row, col). An entry that Insert opened is
// closed: the entries it pushed come back and the count is what it was before the Insert.
// An item is removed and its count drops by one; the raise never turns the next-check slot
// or an entry past the count into an item, so both forms act alike. Each returns false,
// doing nothing, when the entry is neither an item nor an opened entry (the caller decides
// whether that chirps). The register's column is redrawn; neither repaints the cell.
bool RemoveWithRaise(int row, int col);
bool RemoveWithoutRaise(int row, int col);

// Closes every entry that Insert opened and that has not received an amount, bringing back
// the entries it pushed past the count; draws nothing. For the quit, before the registers
// are summed and written, so that no pushed entry is left out of the files.
void CloseOpenedEntries();

}  // namespace radid
