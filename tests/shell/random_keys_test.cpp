// Random key sequences over random registers, with the invariants checked after every key.
// The seeds are fixed, so a failure reproduces; its message gives the registers and the
// key script that led to it.

#include "support/random_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/state.h"
#include "support/invariants.h"
#include "support/key_names.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::AmountsFile;
using testing::NumberedChecks;
using testing::WriteFile;

// Arrows, paging, Enter, digits, Backspace, Insert, Delete, marking and the mode keys.
// Esc and F10 are left out: they wait for keys of their own (the quit box, the help
// viewer), and the colour keys would make the cursor colours ambiguous on screen.
std::vector<testing::KeyGroup> KeyMix() {
  using testing::Group;
  return {
      Group(6, "<Up>"),    Group(8, "<Down>"), Group(4, "<Left>"), Group(4, "<Right>"),
      Group(3, "<PgUp>"),  Group(3, "<PgDn>"), Group(2, "<Home>"), Group(3, "<End>"),
      Group(8, "<Enter>"), Group(2, "0"),      Group(3, "1"),      Group(2, "2"),
      Group(2, "5"),       Group(2, "9"),      Group(5, "<BS>"),   Group(3, "<Ins>"),
      Group(2, "<Del>"),   Group(2, "Y"),      Group(1, "N"),      Group(2, "<F1>"),
      Group(2, "<F2>"),    Group(2, "<F3>"),   Group(2, "<F4>"),   Group(1, "<F5>"),
      Group(1, "<F6>"),    Group(1, "<F7>"),   Group(1, "<F8>"),   Group(1, "<F9>"),
  };
}

// Sizes near the edges of the pages and of the registers come up more often than others.
int CheckCount(testing::Random& random) {
  static const int kEdges[] = {0, 1, 19, 20, 21, 39, 40, 41, 79, 80, 159, 160, 198, 199, 200};
  if (random.Below(2) == 0) return kEdges[random.Below(static_cast<int>(std::size(kEdges)))];
  return random.Below(201);
}
int AmountCount(testing::Random& random) {
  static const int kEdges[] = {0, 1, 19, 20};
  if (random.Below(2) == 0) return kEdges[random.Below(static_cast<int>(std::size(kEdges)))];
  return random.Below(21);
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
  for (int k = 0; k < state.checks.count && k < kCheckCapacity; ++k) {
    const CheckEntry& e = state.checks.entries[k];
    if (HasNul(e.number) || HasNul(e.amount)) {
      out += "check item " + std::to_string(k) + " holds NUL bytes\n";
    }
  }
  for (int k = 0; k < state.atm.count && k < kAtmCapacity; ++k) {
    if (HasNul(state.atm.entries[k].amount)) out += "ATM item holds NUL bytes\n";
  }
  for (int k = 0; k < state.deposits.count && k < kDepositCapacity; ++k) {
    if (HasNul(state.deposits.entries[k].amount)) out += "deposit item holds NUL bytes\n";
  }
  return out;
}

class RandomKeysTest : public testing::Scenario {
 protected:
  // Runs one sequence; returns the empty text or what broke, with how to reproduce it.
  std::string RunSequence(unsigned seed, int length) {
    testing::RandomKeys keys(KeyMix(), seed);
    const int checks = CheckCount(keys.random());
    const int atm = AmountCount(keys.random());
    const int deposits = AmountCount(keys.random());
    ResetState();
    WriteFile("Checks.dta", NumberedChecks(checks));
    WriteFile("Atm.dta", AmountsFile(atm));
    WriteFile("Dep.dta", AmountsFile(deposits));
    Start();
    std::string script;
    for (int i = 0; i <= length; ++i) {
      if (i > 0) {
        const platform::Key key = keys.Next();
        script += testing::KeyScript(key);
        Press(key);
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
