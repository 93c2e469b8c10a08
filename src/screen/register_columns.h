#pragma once
// The register columns of the working area drawn from the registers, and where a check
// number is shown.

#include <string>

namespace radid {

void DrawChecks();        // headings, the shown check page and the page indicator
void ShowPageNumber();    // "Page n" above the checks, its digit blinking
void ClearCheckArea();    // both halves of the check page blanked
void DrawAtm();           // ATM entries 0 .. Count(2)-1 on rows 4 ..
void DrawDeposits();      // deposit entries 0 .. Count(3)-1 on rows 4 ..
int LastRowLeft();        // last row used by the left half of the shown page (3 or less: empty)
int LastRowRight();       // last row used by the right half (0: empty)
std::string PageDigit();  // "1".."5" for PageTop 0..160, else empty

struct CellPosition {
  int row;
  int col;
};
// Where the number of check entry k is shown on the shown page: the next-check number,
// or the number proposed for the check after the cursor's.
CellPosition CheckNumberCell(int k);

// The same drawings for a given number of entries instead of Count(1..3): Insert and Delete
// draw the rows of entries that lie just past the count.
void DrawChecksFor(int count);
void DrawAtmFor(int count);
void DrawDepositsFor(int count);

}  // namespace radid
