// The help viewer and the colour settings on the real binary in a real terminal: a user
// reads the shipped manual page by page, leaves it, switches to the LCD colours, quits,
// and the next start comes up in the LCD colours.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

std::string ShippedManual() {
  std::ifstream in(std::string(RADID_SOURCE_DIR) + "/docs/RadidDoc.hlp", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The help page shown: its header and the first line of the page.
::testing::AssertionResult ShowsPage(TmuxDriver& t, int page, const std::string& first_line) {
  const std::string header = "page " + std::to_string(page);
  if (t.WaitFor([&](const PaneCapture& c) {
        return c.Text(1, 2, 6) == header &&
               c.Text(3, 2, static_cast<int>(first_line.size())) == first_line;
      })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "not on " << header << "\n" << t.LastCapture().Dump();
}

// The main screen in the given colours: frame and title in border on background, the
// register text in foreground on background, the cursor cell on the cursor colour.
::testing::AssertionResult InColours(const PaneCapture& c, int background, int foreground,
                                     int cursor, int border) {
  const struct {
    int row, col, fg, bg;
    const char* what;
  } cells[] = {
      {1, 20, border, background, "top bar"},
      {7, 3, border, background, "side menu"},
      {25, 40, border, background, "bottom bar"},
      {3, 23, foreground, background, "heading"},
      {4, 21, foreground, background, "next check number"},
      {4, 30, -2, cursor, "cursor cell"},
  };
  for (const auto& x : cells) {
    const PaneCell& cell = c.At(x.row, x.col);
    if ((x.fg != -2 && cell.PcForeground() != x.fg) || cell.PcBackground() != x.bg) {
      return ::testing::AssertionFailure()
             << x.what << " at " << x.row << "," << x.col << " shows " << cell.PcForeground()
             << " on " << cell.PcBackground() << ", wanted " << x.fg << " on " << x.bg;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Settings, ReadsTheManualSwitchesToLcdAndKeepsItForTheNextStart) {
  std::map<std::string, std::string> files;
  {
    TmuxDriver t;
    t.WriteFile("RadidDoc.hlp", ShippedManual());
    ASSERT_TRUE(ReachMainScreen(t));
    ASSERT_TRUE(InColours(t.LastCapture(), 7, 0, 3, 11)) << t.LastCapture().Dump();

    t.Press("<F10>");
    ASSERT_TRUE(ShowsPage(t, 1, "RADID - your checkbook"));
    const PaneCapture help = t.LastCapture();
    EXPECT_EQ(help.Text(1, 34, 11), "< H E L P >");
    EXPECT_TRUE(help.At(25, 79).blink);
    EXPECT_EQ(help.At(25, 79).glyph, "n");  // the prompt ends at column 79
    EXPECT_EQ(help.Text(25, 80, 1), " ");
    t.Press("<PgDn>");
    ASSERT_TRUE(ShowsPage(t, 2, "A RECONCILIATION, STEP BY STEP"));
    t.Press("<PgUp><PgUp>");
    ASSERT_TRUE(ShowsPage(t, 5, "THE BANK'S FILE: radid --statement"));
    t.Press("<Enter>");
    ASSERT_TRUE(ShowsPage(t, 1, "RADID - your checkbook"));

    t.Press("<Esc>");
    ASSERT_TRUE(t.WaitForTextAt(3, 70, "Deposits")) << t.LastCapture().Dump();
    EXPECT_EQ(t.LastCapture().Text(4, 20, 4), " 100");
    EXPECT_TRUE(InColours(t.LastCapture(), 7, 0, 3, 11)) << t.LastCapture().Dump();

    t.Press("<F8>");
    ASSERT_TRUE(t.WaitForTextAt(13, 28, "LCD  . . . . . . . . . . . <F2>"))
        << t.LastCapture().Dump();
    t.Press("<F2>");
    ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) {
      return !c.Contains("Monochrome") && c.At(1, 20).PcBackground() == 0;
    })) << t.LastCapture().Dump();

    t.Press("<Esc>");
    ASSERT_TRUE(t.WaitForTextAt(12, 25, "Are you sure you want to QUIT    (Y/N)"))
        << t.LastCapture().Dump();
    t.Press("y");
    ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
    EXPECT_EQ(t.ExitStatus(), 0);
    EXPECT_EQ(t.ReadFile("Radid.cfg"), "0,8,3,3\r\n");
    files = t.DataFiles();
  }

  TmuxDriver t;
  for (const auto& [name, bytes] : files) t.WriteFile(name, bytes);
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.WaitForTextAt(4, 20, " 100")) << t.LastCapture().Dump();
  EXPECT_TRUE(InColours(t.LastCapture(), 0, 8, 3, 3)) << t.LastCapture().Dump();
}

}  // namespace
}  // namespace radid::e2e
