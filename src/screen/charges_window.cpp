/*
 * Draws the other-charges window and looks after the columns beside a charge cell, where a wide
 * previous balance sticks out. ShowOtherCharges leaves that balance in state.WidePreviousBalance,
 * and the two beside-cell functions work out from its length which columns to blank or redraw.
 */
#include "screen/charges_window.h"

#include <algorithm>
#include <string>

#include "recon/balance.h"
#include "screen/primitives.h"
#include "store/state.h"

namespace radid {

namespace {

constexpr int kLabelColumn = 25;
constexpr int kLastColumn = layout::kChargesLastColumn;  // the window's interior

void PrintValue(int row, const std::string& text) {
  if (text.empty()) return;
  // The column depends on the length, so a wide text can start left of the cell.
  const int col = layout::ChargeValueColumn(static_cast<int>(text.size()));
  PrintInCell(row, col, text.substr(0, static_cast<std::size_t>(kLastColumn - col + 1)));
}

}  // namespace

void ShowOtherCharges() {
  // Has to precede RememberWidePreviousBalance below: with only the nine cell characters in
  // PreviousBalance, that call would clear the wide text and lose it.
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
  RememberWidePreviousBalance();
  state.CursorRow = kServiceChargeRow;
}

void ClearBesideChargeCell(int row) {
  const int len = static_cast<int>(state.WidePreviousBalance.size());
  // The three columns before the charge cell, or all from where a wide balance starts;
  // and the two columns after the cell.
  const int charge = layout::kChargeValue.col;
  // Taking the smaller column blanks at least three columns, and more when the wide balance starts
  // further left.
  const int first = std::min(charge - 3, layout::ChargeValueColumn(len));
  PrintInCell(row, first, std::string(static_cast<std::size_t>(charge - first), ' '));
  PrintInCell(row, charge + layout::kChargeValue.width, "  ");
}

void ShowBesideChargeCell(int row) {
  const std::string& wide = state.WidePreviousBalance;
  const int charge = layout::kChargeValue.col;
  const int first = layout::ChargeValueColumn(static_cast<int>(wide.size()));
  // The balance must not start right of the cell, since the difference becomes an unsigned size.
  // With 12 characters starting two columns before a 9-wide cell, two go before it, nine belong to
  // the cell, and the last goes after it.
  const auto before = static_cast<std::size_t>(charge - first);
  const std::size_t after = before + static_cast<std::size_t>(layout::kChargeValue.width);
  PrintInCell(row, first, wide.substr(0, before));
  // A balance that ends within the cell has nothing to show behind it.
  if (after < wide.size())
    PrintInCell(row, charge + layout::kChargeValue.width, wide.substr(after));
}

}  // namespace radid
