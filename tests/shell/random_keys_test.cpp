// Random key sequences over random registers, with the invariants checked after every key.
// The seeds are fixed, so a failure reproduces; its message gives the registers and the
// key script that led to it.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "store/state.h"
#include "support/invariants.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::AmountsFile;
using testing::NumberedChecks;
using testing::WriteFile;

struct WeightedKey {
  const char* script;
  int weight;
};

// Arrows, paging, Enter, digits, Backspace, Insert, Delete, marking and the mode keys.
// Esc and F10 are left out: they wait for keys of their own (the quit box, the help
// viewer), and the colour keys would make the cursor colours ambiguous on screen.
const std::vector<WeightedKey> kKeys = {
    {"<Up>", 6},   {"<Down>", 8}, {"<Left>", 4},  {"<Right>", 4}, {"<PgUp>", 3}, {"<PgDn>", 3},
    {"<Home>", 2}, {"<End>", 3},  {"<Enter>", 8}, {"0", 2},       {"1", 3},      {"2", 2},
    {"5", 2},      {"9", 2},      {"<BS>", 5},    {"<Ins>", 3},   {"<Del>", 2},  {"Y", 2},
    {"N", 1},      {"<F1>", 2},   {"<F2>", 2},    {"<F3>", 2},    {"<F4>", 2},   {"<F5>", 1},
    {"<F6>", 1},   {"<F7>", 1},   {"<F8>", 1},    {"<F9>", 1},
};

// Sizes near the edges of the pages and of the registers come up more often than others.
int CheckCount(std::mt19937& rng) {
  static const int kEdges[] = {0, 1, 19, 20, 21, 39, 40, 41, 79, 80, 159, 160, 198, 199, 200};
  if (rng() % 2 == 0) return kEdges[rng() % std::size(kEdges)];
  return static_cast<int>(rng() % 201);
}
int AmountCount(std::mt19937& rng) {
  static const int kEdges[] = {0, 1, 19, 20};
  if (rng() % 2 == 0) return kEdges[rng() % std::size(kEdges)];
  return static_cast<int>(rng() % 21);
}

// A field is its characters and nothing else, so they can be searched at once (this runs
// over every item after every key).
template <int W>
bool HasNul(const Field<W>& f) {
  static_assert(sizeof(Field<W>) == W);
  return std::memchr(&f, '\0', W) != nullptr;
}

// The items hold no never-assigned field: they are saved, and the files take no NUL.
std::string CheckItemFields() {
  std::string out;
  for (int k = 0; k < state.Count[1] && k < kCheckCapacity; ++k) {
    const CheckEntry& e = state.CheckRegister[k];
    if (HasNul(e.number) || HasNul(e.amount)) {
      out += "check item " + std::to_string(k) + " holds NUL bytes\n";
    }
  }
  for (int k = 0; k < state.Count[2] && k < kAtmCapacity; ++k) {
    if (HasNul(state.AtmRegister[k].amount)) out += "ATM item holds NUL bytes\n";
  }
  for (int k = 0; k < state.Count[3] && k < kDepositCapacity; ++k) {
    if (HasNul(state.DepositRegister[k].amount)) out += "deposit item holds NUL bytes\n";
  }
  return out;
}

class RandomKeysTest : public testing::Scenario {
 protected:
  // Runs one sequence; returns the empty text or what broke, with how to reproduce it.
  std::string RunSequence(unsigned seed, int length) {
    std::mt19937 rng(seed);
    const int checks = CheckCount(rng);
    const int atm = AmountCount(rng);
    const int deposits = AmountCount(rng);
    ResetState();
    WriteFile("Checks.dta", NumberedChecks(checks));
    WriteFile("Atm.dta", AmountsFile(atm));
    WriteFile("Dep.dta", AmountsFile(deposits));
    Start();
    int total = 0;
    for (const auto& k : kKeys) total += k.weight;
    std::string script;
    for (int i = 0; i <= length; ++i) {
      if (i > 0) {
        int pick = static_cast<int>(rng() % static_cast<unsigned>(total));
        const WeightedKey* key = &kKeys.front();
        for (const auto& k : kKeys) {
          if ((pick -= k.weight) < 0) {
            key = &k;
            break;
          }
        }
        script += key->script;
        Press(key->script);
      }
      const std::string broken =
          testing::CheckInvariants() + testing::CheckCursorShown() + CheckItemFields();
      if (!broken.empty()) {
        return "seed " + std::to_string(seed) + ": " + std::to_string(checks) + " checks, " +
               std::to_string(atm) + " ATM, " + std::to_string(deposits) + " deposits, keys \"" +
               script + "\":\n" + broken;
      }
    }
    return {};
  }
};

TEST_F(RandomKeysTest, InvariantsHoldAfterEveryKey) {
  constexpr unsigned kSequences = 1000;
  constexpr int kLength = 40;
  int failures = 0;
  for (unsigned seed = 1; seed <= kSequences && failures < 5; ++seed) {
    const std::string broken = RunSequence(seed, kLength);
    if (!broken.empty()) {
      ADD_FAILURE() << broken;
      ++failures;
    }
  }
}

}  // namespace
}  // namespace radid
