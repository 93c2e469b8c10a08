#pragma once
// The words banks write in their files, read the same in every language a file may come
// in: what a description says a line is (a check and its number, a fee, a cash
// withdrawal, interest), and what a kind or status column's value means.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statement/statement.h"

namespace radid {

// The words of a text in lower case, accents taken off (`Débit` is `debit`, `ß` is `ss`):
// the runs of letters and digits, everything else a separator.
std::vector<std::string> FoldedWords(std::string_view text);

// A check number as a file gives it in a number column (`1043`, `0123`, `#1043`): the digits
// as written. Empty when the text is not digits, or when it has more than six digits after
// its leading zeros: that is the bank's own document number, not a check's.
std::string CheckNumberText(std::string_view text);

// What a debit's description says it is, and the check number it names, if any:
// `CHECK 104`, `Check Paid #558`, `CHK 1043`, `Cheque 000104` (a check and its number),
// `CHECK` alone (a check without a number), a service charge or an account, maintenance
// or monthly fee, an ATM or cash withdrawal. kOther when it says none of these.
struct DescribedKind {
  StatementLineKind kind = StatementLineKind::kOther;
  std::string check_number;
};
DescribedKind KindOfDebitDescription(std::string_view description);

// True when a credit's description says it is interest paid.
bool DescribesInterest(std::string_view description);

// What the value of a kind column says (`debit`, `CR`, `D`, `S`, `Haben`, `withdrawal`,
// `CHECK`, `FEE`, `ATM` ... in any case): a sign when it gives one (-1 a debit, +1 a
// credit), and a kind when it names one.
struct KindValue {
  int sign = 0;
  StatementLineKind kind = StatementLineKind::kOther;
};
KindValue KindOfValue(std::string_view value);

// What the value of a status column says of a line: pending (not yet posted), not posted
// at all (declined, reverted, cancelled: `problem` says which), or nothing (posted).
struct StatusValue {
  StatementLineStatus status = StatementLineStatus::kTransaction;
  std::string problem;
};
StatusValue StatusOfValue(std::string_view value);

}  // namespace radid
