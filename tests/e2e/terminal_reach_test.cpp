// The terminals people use, each with a UTF-8 locale and (where the terminal has a
// line-drawing set of its own) without one: the screens' glyphs, the 16 foreground and 8
// background colours as the PC colours they are, bright ones included where the terminal
// has only eight, and blinking. The linux console's line drawing is a font switch only a
// real console understands, so it is tried with UTF-8 alone.

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

struct Reach {
  const char* name;
  const char* term;
  const char* lang;
  const char* block = "█";  // xterm's line-drawing set has no block: curses shows '#'
};

void PrintTo(const Reach& r, std::ostream* os) { *os << r.name; }

class TerminalReach : public ::testing::TestWithParam<Reach> {};

TEST_P(TerminalReach, GlyphsAndEveryColour) {
  const Reach& r = GetParam();
  const bool utf8 = std::string(r.lang).find("UTF-8") != std::string::npos;
  TmuxOptions options;
  options.term = r.term;
  options.lang = r.lang;
  TmuxDriver t(options);
  ASSERT_TRUE(t.Start());

  ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << t.LastCapture().Dump();
  EXPECT_EQ(t.LastCapture().Text(1, 2, 1), utf8 ? "▄" : r.block);
  EXPECT_EQ(t.LastCapture().Text(2, 3, 1), utf8 ? "░" : "▒");
  t.Press("x");
  ASSERT_TRUE(t.WaitForText("Press any key to continue")) << t.LastCapture().Dump();
  EXPECT_EQ(t.LastCapture().Text(19, 43, 1), utf8 ? "√" : "*");
  t.Press("x");
  ASSERT_TRUE(t.WaitForTextAt(4, 20, " 100")) << t.LastCapture().Dump();
  const PaneCapture c = t.LastCapture();
  EXPECT_EQ(c.Text(1, 16, 1), r.block);
  EXPECT_EQ(c.Text(3, 16, 1), utf8 ? "▌" : r.block);
  EXPECT_EQ(c.Text(20, 2, 1), "▒");
  EXPECT_EQ(c.At(1, 16).PcForeground(), 11);
  EXPECT_EQ(c.At(1, 16).PcBackground(), 7);
  EXPECT_TRUE(c.At(4, 25).blink);
  EXPECT_EQ(c.At(4, 25).PcBackground(), 3);
  EXPECT_FALSE(c.At(4, 34).blink);

  // Ctrl+F2 steps the text colour through all sixteen: 14 down to 0 after the default 0.
  for (int want = 14; want >= 0; --want) {
    t.Press("<C-F2>");
    ASSERT_TRUE(t.WaitFor([&](const PaneCapture& p) {
      return p.At(4, 22).PcForeground() == want && p.At(4, 22).PcBackground() == 7;
    })) << "foreground "
        << want << ": shows " << t.LastCapture().At(4, 22).PcForeground() << " on "
        << t.LastCapture().At(4, 22).PcBackground();
  }
  // Ctrl+F1 steps the background through the other seven: 6 down to 0; the bright frame
  // colour stays bright on each.
  for (int want = 6; want >= 0; --want) {
    t.Press("<C-F1>");
    ASSERT_TRUE(t.WaitFor([&](const PaneCapture& p) {
      return p.At(1, 20).PcBackground() == want && p.At(1, 20).PcForeground() == 11;
    })) << "background "
        << want << ": shows " << t.LastCapture().At(1, 20).PcForeground() << " on "
        << t.LastCapture().At(1, 20).PcBackground();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalReach,
    ::testing::Values(Reach{"tmux256_utf8", "tmux-256color", "C.UTF-8"},
                      Reach{"tmux256_c", "tmux-256color", "C"},
                      Reach{"screen_utf8", "screen", "C.UTF-8"}, Reach{"screen_c", "screen", "C"},
                      Reach{"screen256_utf8", "screen-256color", "C.UTF-8"},
                      Reach{"xterm_utf8", "xterm", "C.UTF-8"}, Reach{"xterm_c", "xterm", "C", "#"},
                      Reach{"xterm256_utf8", "xterm-256color", "C.UTF-8"},
                      Reach{"xterm256_c", "xterm-256color", "C", "#"},
                      Reach{"linux_utf8", "linux", "C.UTF-8"}),
    [](const ::testing::TestParamInfo<Reach>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace radid::e2e
