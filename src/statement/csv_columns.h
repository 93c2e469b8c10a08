#pragma once
// The column names of CSV statements, in English and the main European languages. One
// table serves the reader, its refusals and the lists in README.md and radid(1) (a test
// checks that each name there is in the table, and each of the table there).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace radid {

enum class CsvColumn {
  kPostingDate,
  kDate,
  kTransactionDate,  // the first of these a file has is the date
  kAmount,
  kDebit,
  kCredit,  // a signed amount, or a debit and a credit column
  kKind,    // debit/credit, DR/CR, S/H, or CHECK, FEE, ATM ...
  kCheck,   // the check number
  kDescription,
  kPayee,
  kName,
  kMemo,     // the first of these given is the description
  kBalance,  // the running balance after the line
  kStatus,   // posted or pending
  kId,       // the bank's own id of the line
  kCount
};

struct CsvColumnName {
  std::string_view name;  // as banks write it; compared as ColumnKey makes it
  CsvColumn column;
};

// Every accepted name, grouped by column in the order above.
std::span<const CsvColumnName> CsvColumnNames();

// A header cell made comparable: lower case, accents, blanks, underscores and punctuation
// taken off, and a currency after the name (`Amount (EUR)`, `Betrag in CHF`, `Saldo EUR`):
// `Check_No`, `CheckNumber` and `Running Balance` become `checkno`, `checknumber`,
// `runningbalance`.
std::string ColumnKey(std::string_view cell);

// The column a header cell names, or kCount for none.
CsvColumn ColumnOfHeader(std::string_view cell);

// Where the name a header cell matches stands in the table (CsvColumnNames()), -1 for
// none. Where a file has two columns of one kind (Chase's `Details`, which holds DEBIT or
// CHECK, beside its `Description`), the one whose name comes first in the table serves.
int NameRankOfHeader(std::string_view cell);

// The accepted names of one column, in the table's order, for a message.
std::vector<std::string_view> NamesOf(CsvColumn column);

}  // namespace radid
