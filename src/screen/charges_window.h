#pragma once
// The other-charges window (F7): service charge, miscellaneous charge, automatic
// withdrawal and previous balance, in the window layout::kOtherChargesWindow frames.

namespace radid {

// The labels and the four values, the cursor row on the service charge.
void ShowOtherCharges();

// Typing into an other-charges cell replaces all of a wider balance shown there: blanks
// the columns beside the cell that such a balance takes.
void ClearBesideChargeCell(int row);
// Shows again the parts of the wide balance beside its cell, which ClearBesideChargeCell
// blanked: the cell itself is drawn by the caller.
void ShowBesideChargeCell(int row);

}  // namespace radid
