#pragma once
// A bank statement given on the command line, and what its import did: the matching of its
// lines and the search for the difference. It is imported once, at start-up, after the
// data files are loaded; the statement window shows the result and the history records the
// file's name at the confirmed quit.

#include <cstdint>
#include <optional>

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

  // The bank's ending balance: the one given, else the statement's own.
  std::optional<std::int64_t> BankBalance() const {
    return balance_given ? balance_given : statement.ending_balance;
  }
};

// Gives the statement of this run; ImportStatement then imports it.
void SetStatementToImport(Statement statement, std::optional<std::int64_t> balance_given);
// No statement for this run (the tests start each program run from here).
void ClearStatementImport();
// True when a statement was given for this run.
bool StatementGiven();

// Matches the statement against the registers as loaded and, when the bank's ending balance
// is known and differs, searches the set of items that makes up the difference. Runs once;
// does nothing without a statement.
void ImportStatement();

// The statement of this run and what its import did.
const StatementImport& CurrentImport();

}  // namespace radid
