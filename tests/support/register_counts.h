#pragma once
// The counts the summary shows of the registers, as one value a test can compare before
// and after: the items of checks, ATM withdrawals and deposits, then their ticked items
// (counted from the marks).

#include <array>
#include <cstdint>

#include "store/layout.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid::testing {

inline std::array<std::int32_t, 6> RegisterCounts() {
  std::array<std::int32_t, 6> counts{};
  for (const Register reg : kRegisters) {
    counts[IndexOf(reg)] = CountOf(reg);
    counts[3 + IndexOf(reg)] = TickedEntries(reg);
  }
  return counts;
}

// The same of a copy of the state, taken before something happened.
inline std::array<std::int32_t, 6> RegisterCounts(const State& s) {
  const State now = state;
  state = s;
  const std::array<std::int32_t, 6> counts = RegisterCounts();
  state = now;
  return counts;
}

}  // namespace radid::testing
