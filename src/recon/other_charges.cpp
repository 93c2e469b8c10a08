/*
 * Draws the labels and values of the other charges and puts the cursor row on the first of them.
 * Each value goes through PrintValue, which picks its column from its length and cuts it at the
 * window's edge.
 */
#include "recon/other_charges.h"

#include <string>

#include "recon/balance.h"
#include "screen/primitives.h"
#include "store/state.h"

namespace radid {

namespace {

constexpr int kValueColumn = layout::kChargeValue.col;
constexpr int kLabelColumn = 25;
constexpr int kLastColumn = 70;  // the window's interior ends here

void PrintValue(int row, const std::string& text) {
  // An empty value draws nothing, so whatever the cell already shows remains.
  if (text.empty()) return;
  const int col = ChargeValueColumn(static_cast<int>(text.size()));
  // Both end columns count: a text starting at column 60 keeps 70 - 60 + 1 = 11 characters.
  PrintInCell(row, col, text.substr(0, static_cast<std::size_t>(kLastColumn - col + 1)));
}

}  // namespace

void ShowOtherCharges() {
  // Must come before the values are drawn: the stored balance may be just the part its cell showed
  // of a wider one.
  RestoreWidePreviousBalance();
  using namespace layout;
  PrintAt(kServiceChargeRow, kLabelColumn, "Service Charge . . . . . . . . .");
  PrintValue(kServiceChargeRow, state.ServiceCharge);
  PrintAt(kMiscellaneousChargeRow, kLabelColumn, "Miscellaneous Charge . . . . . .");
  PrintValue(kMiscellaneousChargeRow, state.MiscellaneousCharge);
  PrintAt(kAutomaticWithdrawalRow, kLabelColumn, "Automatic Withdrawal . . . . . .");
  PrintValue(kAutomaticWithdrawalRow, state.AutomaticWithdrawal);
  PrintAt(kPreviousBalanceRow, kLabelColumn, "Previous Balance . . . . . . . .");
  PrintValue(kPreviousBalanceRow, state.PreviousBalance);
  RememberWidePreviousBalance(ShownText(kPreviousBalanceRow, kValueColumn));
  state.CursorRow = kServiceChargeRow;
}

}  // namespace radid
