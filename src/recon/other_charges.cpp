#include "recon/other_charges.h"

#include <string>

#include "recon/balance.h"
#include "screen/primitives.h"
#include "store/state.h"

namespace radid {

namespace {

constexpr int kValueColumn = 60;
constexpr int kLastColumn = 70;  // the window's interior ends here

void PrintValue(int row, const std::string& text) {
  if (text.empty()) return;
  const int col = ChargeValueColumn(static_cast<int>(text.size()));
  PrintAt(row, col, text.substr(0, static_cast<std::size_t>(kLastColumn - col + 1)));
}

}  // namespace

void ShowOtherCharges() {
  RestoreWidePreviousBalance();
  PrintAt(7, 25, "Service Charge . . . . . . . . .");
  PrintValue(7, state.ServiceCharge);
  PrintAt(9, 25, "Miscellaneous Charge . . . . . .");
  PrintValue(9, state.MiscellaneousCharge);
  PrintAt(11, 25, "Automatic Withdrawal . . . . . .");
  PrintValue(11, state.AutomaticWithdrawal);
  PrintAt(13, 25, "Previous Balance . . . . . . . .");
  PrintValue(13, state.PreviousBalance);
  RememberWidePreviousBalance(CellText(13, kValueColumn));
  state.CursorRow = 7;
}

}  // namespace radid
