#pragma once
// A bank statement as read from the bank's own file (OFX, QFX, QBO or CSV): its lines and,
// when the file gives it, the bank's ending balance. Amounts are signed cents: a debit
// (a check, a withdrawal, a fee) is negative, a credit positive.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radid {

enum class StatementLineKind {
  kOther,     // nothing more is known than the sign of the amount
  kCheck,     // a check: a check number is given, the bank's kind is CHECK, or the
              // description names a check ("CHECK 104", "Check Paid #558", "Cheque 000104")
  kFee,       // a bank fee or service charge (OFX FEE or SRVCHG, or a description naming a
              // service charge or an account, maintenance or monthly fee)
  kInterest,  // interest paid (OFX TRNTYPE INT)
  kCash,      // an ATM or cash withdrawal (OFX ATM or CASH, or a description naming one)
};

// What the reader found a line to be, before any matching.
enum class StatementLineStatus {
  kTransaction,  // a posted transaction: date, amount and kind are read
  kPending,      // the file marks it pending (a status column): listed, never used
  kUnreadable,   // listed but not a usable transaction: `problem` says why
};

struct StatementLine {
  std::string date;          // YYYY-MM-DD, empty when the file gives none
  std::int64_t cents = 0;    // signed: debits negative, credits positive
  std::string check_number;  // the check number as the file gives it, empty for none
  StatementLineKind kind = StatementLineKind::kOther;
  std::string description;                      // payee, name or memo, UTF-8 as in the file
  std::optional<std::int64_t> running_balance;  // CSV balance column of this line, if any
  int source_line = 0;  // the line of the file it came from (CSV), or its order (OFX)
  StatementLineStatus status = StatementLineStatus::kTransaction;
  std::string problem;  // for kUnreadable: "not a transaction", "fractions of a cent"
  // What makes this line the same line when the file is imported again: the OFX FITID with
  // the account, the CSV file's own id column, else a fingerprint of date, amount, check
  // number and description with the count of equal lines before it (so two equal lines of
  // one file stay two lines). Printable ASCII, no comma or quote.
  std::string identity;
};

struct Statement {
  std::string file_name;  // as the user gave it
  std::vector<StatementLine> lines;
  std::optional<std::int64_t> ending_balance;  // OFX LEDGERBAL, or the CSV running balance
  std::string first_date, last_date;           // the period the lines cover, YYYY-MM-DD
  std::string account;                         // the account the file names, if any
  // What the statement window says at its top about the file as a whole, one line each
  // (e.g. "every amount is a credit and nothing in the file gives a sign",
  // "ending balance from line 12: the running balances do not settle the last line").
  std::vector<std::string> notices;
};

// Reads a statement file; the format is told from its content (an OFX header or <OFX>
// element, else CSV with a header row). On failure returns false with `error` set to one
// line naming the reason, without the program name or file name in front
// (e.g. "only a header row: no transaction and no ending balance", "not an OFX file",
// "line 7: unterminated quoted field", "the OFX file took longer than 5 seconds to read").
// A line that cannot be used does not refuse the file: it is kept with its status. The
// file is only read, never written, and no copy of it is left on disk.
bool ReadStatement(const std::string& path, Statement& statement, std::string& error);

// An amount given on the command line (`1234.56`, `1,234.56`, `-12.50`, `(12.50)`, `$12.50`)
// in signed cents; false when the text is not such an amount.
bool ParseMoney(std::string_view text, std::int64_t& cents);

}  // namespace radid
