#pragma once
// A bank statement given on the command line, and what its import did: the matching of its
// lines and the search for the difference. It is imported once, at start-up, after the
// data files are loaded; the statement window shows the result, the notice line of the
// main screen the balances, and the history records the lines used at the confirmed quit.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "statement/auto_clear.h"
#include "statement/matching.h"
#include "statement/statement.h"

namespace radid {

struct StatementImport {
  Statement statement;
  std::optional<std::int64_t> balance_given;  // --balance: gives or overrides the bank's
  bool imported = false;                      // ImportStatement has run
  MatchReport match;
  AutoClearReport auto_clear;
  std::string history_problem;  // why History.csv could not be read, if it could not

  // The bank's ending balance: the one given, else the statement's own.
  std::optional<std::int64_t> BankBalance() const {
    return balance_given ? balance_given : statement.ending_balance;
  }
};

// Gives the statement of this run; ImportStatement then imports it.
void SetStatementToImport(Statement statement, std::optional<std::int64_t> balance_given);
// No statement for this run (ResetState clears it too).
void ClearStatementImport();
// True when a statement was given for this run.
bool StatementGiven();

// Matches the statement against the registers as loaded (leaving out the lines History.csv
// of the current folder records) and, when the bank's ending balance is known and differs,
// searches the set of items that makes up the difference. Runs once; does nothing without
// a statement.
void ImportStatement();

// The statement of this run and what its import did.
const StatementImport& CurrentImport();

// The statement line behind each ticked item of the registers as they stand now: for each
// register (IndexOf) and each entry, the index of the line that ticked or added it, or -1
// for an item ticked by hand or by the balance search. An item keeps its line while it stays
// ticked with its amount (and number), wherever entries opened or deleted since moved it.
std::array<std::vector<int>, 3> ImportedLinesOfItems();

// The notice line of the main screen while a statement is imported: the bank's ending
// balance, radid's statement balance and the difference, at most `width` characters. Empty
// without an imported statement.
std::string StatementBalanceNotice(int width);

}  // namespace radid
