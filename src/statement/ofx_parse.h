#pragma once
// libofx run over the slices of an OFX file in worker processes: bounded in time, with no
// copy of the statement on disk. Each slice reaches libofx as a memory file (memfd) by its
// /proc/self/fd name, since libofx opens what it reads by name; the copy libofx makes
// itself (in TMPDIR, removed only when it returns) goes to a tmpfs mounted in the worker's
// own user and mount namespace, which vanishes with the worker however it ends. Where the
// system allows no such namespace, it goes to a private folder that the worker empties
// when radid ends by any signal (the worker is told of it by the kernel) and that radid
// empties when the worker ends.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <libofx/libofx.h>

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
  std::vector<OfxTransaction> transactions;  // every slice's, in order
  std::vector<OfxStatementEvent> statements;  // those of the first slice
  std::size_t most_statements = 0;            // the most any slice reported
  std::size_t fewest_statements = 0;          // the fewest any slice reported
  std::string bank_error;  // the first error status the bank sent, as "CODE Name"
  bool too_many = false;
};

struct OfxParseLimits {
  std::chrono::milliseconds time{5000};  // for the whole file
  bool private_mount = true;             // false: the private folder even where a mount works
};

// Runs libofx over each slice; false with a one-line `error` when libofx cannot be loaded,
// a worker cannot be started, or the time runs out.
bool ParseOfxSlices(const std::vector<std::string>& slices, OfxEvents& events, std::string& error,
                    const OfxParseLimits& limits = {});

}  // namespace radid
