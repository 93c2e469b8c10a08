// A refused key answers with the chirp; in a terminal session without a sound card of the
// user's own (remote, or none at all) that is one ring of the terminal bell per refusal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

// The bells in what the program wrote, once the output has settled (tmux hands it to the
// log as it arrives; the wait ends when nothing more came for a while).
int BellsWritten(const TmuxDriver& t) {
  std::string log = t.OutputLog();
  for (int quiet = 0, i = 0; quiet < 5 && i < 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string now = t.OutputLog();
    quiet = now == log ? quiet + 1 : 0;
    log = now;
  }
  return static_cast<int>(std::count(log.begin(), log.end(), '\a'));
}

TEST(Chirp, EachRefusedKeyRingsTheBellOnce) {
  TmuxDriver t;
  ASSERT_TRUE(ReachMainScreen(t));
  EXPECT_FALSE(t.BellRang());  // the start-up refuses nothing
  ASSERT_TRUE(t.StartOutputLog());

  // Backspace in a blank cell: nothing to erase.
  t.Press("<BS>");
  ASSERT_TRUE(t.WaitFor([&](const PaneCapture&) { return t.BellRang(); }));
  EXPECT_EQ(BellsWritten(t), 1);

  // A key the quit confirmation does not take: one more, and the box stays.
  t.Press("<Esc>");
  ASSERT_TRUE(Shows(t, 12, 25, "Are you sure you want to QUIT"));
  t.Press("x");
  EXPECT_EQ(BellsWritten(t), 2);
  t.Press("n");
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) { return !c.Contains("Are you sure"); }));
  EXPECT_EQ(BellsWritten(t), 2);  // N is an answer, not a refusal
}

// Without a remote session the program first looks for a sound card; where there is none
// the bell still rings.
TEST(Chirp, WithoutASoundCardTheBellStillRings) {
  const std::string pulse = "/run/user/" + std::to_string(getuid()) + "/pulse";
  if (std::filesystem::exists("/dev/snd") || std::filesystem::exists(pulse)) {
    GTEST_SKIP() << "this machine can play sound: the chirp is not a bell here";
  }
  TmuxOptions options;
  options.remote = false;
  TmuxDriver t(options);
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.StartOutputLog());
  t.Press("<BS>");
  ASSERT_TRUE(t.WaitFor([&](const PaneCapture&) { return t.BellRang(); }));
  EXPECT_EQ(BellsWritten(t), 1);
}

}  // namespace
}  // namespace radid::e2e
