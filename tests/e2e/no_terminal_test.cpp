// Started without a terminal, or on one it cannot work, the program says so in one line and
// touches no file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/steps.h"

namespace radid::e2e {
namespace {

namespace fs = std::filesystem;

TEST(NoTerminal, SaysSoInOneLineAndCreatesNoFile) {
  const struct {
    const char* name;
    End in, out;
  } cases[] = {
      {"no terminal at all", End::kNull, End::kPipe},
      {"keyboard is a terminal, screen a pipe", End::kTerminal, End::kPipe},
      {"screen is a terminal, keyboard /dev/null", End::kNull, End::kTerminal},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so a file left by one start cannot be blamed on the next.
    const Folder folder;
    const std::string& dir = folder.path;
    ASSERT_FALSE(dir.empty());
    const Outcome o = RunWith(c.in, c.out, dir);
    EXPECT_EQ(o.status, 1) << c.name;
    EXPECT_NE(o.err.find("needs a terminal"), std::string::npos) << c.name << ": " << o.err;
    // The first newline must also be the last character. With an empty err both sides would be
    // npos, as 0 - 1 wraps around, so it is the check for the message text above that rules out
    // silence.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.name << ": one line, " << o.err;
    EXPECT_TRUE(fs::is_empty(dir)) << c.name;
  }
}

TEST(NoTerminal, AnUnknownTerminalTypeIsRefusedTheSameWay) {
  const Folder folder;
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  // Both ends are terminals here, so only the terminal type can be the reason for the refusal.
  const Outcome o = RunWith(End::kTerminal, End::kTerminal, dir, "no-such-terminal");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("no-such-terminal"), std::string::npos) << o.err;
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace radid::e2e
