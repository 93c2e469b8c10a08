#pragma once
// The other-charges window (F7): service charge, miscellaneous charge, automatic
// withdrawal and previous balance, in the window layout::kOtherChargesWindow frames.

namespace radid {

// The labels and the four values, the cursor row on the service charge.
void ShowOtherCharges();

// Where the window shows a value of len characters: column 60, the cell, or further left
// for a text too wide to end inside the window (at column 70).
int ChargeValueColumn(int len);
// Typing into an other-charges cell replaces all of a wider balance shown there: blanks
// the columns beside the cell that such a balance takes.
void ClearBesideChargeCell(int row);
// Shows again the parts of the wide balance beside its cell, which ClearBesideChargeCell
// blanked: the cell itself is drawn by the caller.
void ShowBesideChargeCell(int row);

}  // namespace radid
