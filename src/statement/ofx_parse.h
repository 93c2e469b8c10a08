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
#include <string>
#include <vector>

#include "statement/ofx_events.h"

namespace radid {

struct OfxParseLimits {
  std::chrono::milliseconds time{5000};  // for the whole file
  bool private_mount = true;             // false: the private folder even where a mount works
};

// Runs libofx over each slice; false with a one-line `error` when libofx cannot be loaded,
// a worker cannot be started, or the time runs out.
bool ParseOfxSlices(const std::vector<std::string>& slices, OfxEvents& events, std::string& error,
                    const OfxParseLimits& limits = {});

}  // namespace radid
