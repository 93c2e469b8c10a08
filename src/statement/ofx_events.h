#pragma once
// What libofx reports of a file (its transactions, its statement, the bank's status), as
// its callbacks gather it in a worker, and as bytes on the worker's way back to radid.

#include <libofx/libofx.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statement/ofx_library.h"

namespace radid {

// What libofx reports of a transaction, a statement and the bank's status.
struct OfxTransaction {
  bool amount_valid = false;
  double amount = 0;
  std::optional<TransactionType> type;
  std::string check_number, reference_number, name, memo, fitid;
};
struct OfxStatementEvent {
  bool balance_valid = false;
  double balance = 0;
};
struct OfxEvents {
  std::vector<OfxTransaction> transactions;   // every slice's, in order
  std::vector<OfxStatementEvent> statements;  // those of the first slice
  std::size_t most_statements = 0;            // the most any slice reported
  std::size_t fewest_statements = 0;          // the fewest any slice reported
  std::string bank_error;  // the first error status the bank sent, as "CODE Name"
  bool too_many = false;
};

// Makes libofx's callbacks of `context` gather into `events`.
void ListenTo(const OfxLibrary& library, LibofxContextPtr context, OfxEvents& events);

// The events as bytes, appended to `bytes`; and back, from the front of `bytes` (false when
// they are not whole).
void AppendEvents(const OfxEvents& events, std::string& bytes);
bool TakeEvents(std::string_view& bytes, OfxEvents& events);

}  // namespace radid
