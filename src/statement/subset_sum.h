#pragma once
// Which items, ticked together, make up a given difference: the subsets of a list of signed
// amounts (whole cents) whose sum is exactly a target, counted up to two, and the one
// subset when there is exactly one. The count is exact (a proof that the subset found is
// the only one), or the search says that it could not decide before its deadline.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace radid {

enum class SubsetCount {
  kNone,       // no subset has the target sum
  kOne,        // exactly one subset has it: `chosen` holds it
  kSeveral,    // two or more subsets have it
  kUndecided,  // the deadline passed (or the amounts are too large to search) first
};

struct SubsetSearch {
  SubsetCount count = SubsetCount::kUndecided;
  std::vector<std::size_t> chosen;  // indexes into the values, ascending (kOne only)
};

// Counts the subsets of `values` whose sum is `target`. Amounts of zero make any subset
// that fits non-unique (each can be added or left out). Returns kUndecided when the
// deadline passes during the search; it checks the clock after each item it adds, a step of
// a few milliseconds at most.
SubsetSearch FindSubsetWithSum(const std::vector<std::int64_t>& values, std::int64_t target,
                               std::chrono::steady_clock::time_point deadline);

}  // namespace radid
