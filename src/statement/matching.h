#pragma once
// Matching a bank statement against the registers: each statement line ticks the
// outstanding item it stands for, or, when it stands for none, is added to its register as
// a new ticked item, exactly as a typed one would be stored. Bank fees go to the service
// charge; other debits that match no ATM withdrawal (card payments, direct debits,
// transfers out) go into the automatic withdrawal of the other charges, so that no register
// fills up with them. A line already recorded in History.csv is not used again. Works on
// the program state after the data files are loaded and before any key: nothing is written
// to a file here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "statement/statement.h"
#include "store/layout.h"

namespace radid {

enum class LineOutcome {
  kTicked,               // an outstanding item was ticked
  kAdded,                // a new ticked item was added to its register
  kFeeAdded,             // added to the service charge
  kAutomaticWithdrawal,  // added to the automatic withdrawal
  kAlreadyReconciled,    // History.csv records it: `reconciled_on` says when
  kPending,              // the bank has not posted it yet
  kNotMatched,           // neither ticked nor added: `reason` says why
};

struct LineResult {
  LineOutcome outcome = LineOutcome::kNotMatched;
  std::optional<Register> reg;  // the register of the item ticked or added
  int entry = -1;               // its entry index
  std::string number;           // a check's number as the register holds it, without blanks
  std::string reason;           // e.g. "amount differs: 12.50 in radid", "register full"
  std::string reconciled_on;    // kAlreadyReconciled: the date History.csv gives
};

struct ItemTotal {
  int count = 0;
  std::int64_t cents = 0;  // amounts as positive cents
  void Add(std::int64_t c) {
    ++count;
    cents += c;
  }
};

struct MatchReport {
  std::vector<LineResult> lines;      // one for each statement line, in the file's order
  std::array<ItemTotal, 3> ticked{};  // by register (IndexOf)
  std::array<ItemTotal, 3> added{};
  ItemTotal fees;       // added to the service charge
  ItemTotal automatic;  // added to the automatic withdrawal
  int already = 0;      // lines History.csv records already
};

// The lines earlier reconciliations recorded: a line's identity and the date it was
// reconciled on.
using ReconciledLines = std::map<std::string, std::string>;

// Ticks and adds on `state`. Expects the state as loaded (no entry opened by Insert).
MatchReport MatchStatement(const Statement& statement, const ReconciledLines& reconciled = {});

// An amount as the program's texts show it, without the blanks in front: "12.50",
// "1,234.56", "-316.67" (negative with a sign, as the bank's lines are).
std::string AmountWords(std::int64_t cents);

}  // namespace radid
