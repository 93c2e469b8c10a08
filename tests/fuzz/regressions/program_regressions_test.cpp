// Key sequences that fuzzing or the soak found breaking an invariant of the program state
// or of the screen. Each starts the program on its files and checks the invariants after
// every key.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fuzz_support.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "support/key_names.h"
#include "support/scenario.h"

namespace radid {
namespace {

struct FoundCase {
  const char* name;
  const char* checks;  // Checks.dta; the other files are missing
  const char* keys;    // a key script (testing::ParseKeys)
};

const FoundCase kFound[] = {
    // Insert on a ticked check mark put the cursor on the number column, which is not a
    // cell of the F4 mode.
    {"InsertOnTickedMark", "\" 102\"\r\n\"\"\r\n\" 101\",\"    12.50\"\r\n", "<F4>y<Ins>"},
};

void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.name; }

class FuzzFound : public testing::Scenario, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(FuzzFound, KeepsTheInvariantsAfterEveryKey) {
  const FoundCase& c = GetParam();
  if (*c.checks != '\0') testing::WriteFile("Checks.dta", c.checks);
  Start();
  const std::vector<platform::Key> keys = testing::ParseKeys(c.keys);
  hw_.keys.Clear();
  hw_.keys.Push(keys);
  // After each key (and the keys a modal screen took), the invariants hold.
  std::string pressed;
  std::size_t taken = 0;
  RunQueuedKeys([&] { return hw_.keys.Pending() > 0; },
                [&] {
                  for (; taken < keys.size() - hw_.keys.Pending(); ++taken) {
                    pressed += testing::KeyScript(keys[taken]);
                  }
                  ASSERT_EQ(fuzz::Invariants(), "") << "after " << pressed;
                });
}

INSTANTIATE_TEST_SUITE_P(Regressions, FuzzFound, ::testing::ValuesIn(kFound),
                         [](const auto& found) { return std::string(found.param.name); });

}  // namespace
}  // namespace radid
