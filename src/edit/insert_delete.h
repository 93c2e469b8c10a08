#pragma once
// Insert and Delete, and the removal of an entry whose cell was erased to blanks.

namespace radid {

void InsertEntry();
void DeleteEntry();

// A cell erased to blanks takes its entry away as the cursor leaves it: the cursor's entry
// at (row, col) is removed. An entry that Insert opened is closed: the entries it pushed
// come back and the count is what it was before the Insert. An item is removed and its
// count drops by one; the entries after it move up, and the next-check slot or an entry
// past the count never becomes an item that way. Returns false, doing nothing, when the
// entry is neither an item nor an opened entry (the caller decides whether that chirps).
// The register's column is redrawn; the cell is not repainted.
bool RemoveBlankEntry(int row, int col);

// Closes every entry that Insert opened and that has not received an amount, bringing back
// the entries it pushed past the count; draws nothing. For the quit, before the registers
// are summed and written, so that no pushed entry is left out of the files.
void CloseOpenedEntries();

}  // namespace radid
