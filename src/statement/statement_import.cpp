/*
 * Keeps a run's statement in file-level state and imports it at most once: MatchStatement runs
 * before AutoClear, and `imported` then turns further calls away until SetStatementToImport or
 * ClearStatementImport starts again from an empty StatementImport.
 */
#include "statement/statement_import.h"

#include <utility>

namespace radid {

namespace {

bool given = false;
StatementImport current;

}  // namespace

void SetStatementToImport(Statement statement, std::optional<std::int64_t> balance_given) {
  current = StatementImport{};
  current.statement = std::move(statement);
  current.balance_given = balance_given;
  given = true;
}

void ClearStatementImport() {
  current = StatementImport{};
  given = false;
}

bool StatementGiven() { return given; }

void ImportStatement() {
  if (!given || current.imported) return;
  current.match = MatchStatement(current.statement);
  current.auto_clear = AutoClear(current.BankBalance());
  current.imported = true;
}

const StatementImport& CurrentImport() { return current; }

}  // namespace radid
