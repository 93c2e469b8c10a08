// Terminals and environments that need more care: the PC's own colours where the terminal
// can show them, NO_COLOR, a console without an alternate screen, ESCDELAY, a terminal
// type this machine does not know, and a terminal too small for the screen.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

struct ColourCase {
  const char* name;
  const char* term;
  std::vector<std::string> env;
  // The colours tmux holds for the title bar (bright cyan on light grey) and the cursor
  // cell's background (cyan).
  int frame_fg, frame_bg, cursor_bg;
  bool frame_bold = false;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class Palettes : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Palettes, TheFrameAndTheCursorCellInTheirColours) {
  const ColourCase& c = GetParam();
  TmuxOptions options;
  options.term = c.term;
  options.env = c.env;
  TmuxDriver t(options);
  ASSERT_TRUE(ReachMainScreen(t));
  const PaneCapture p = t.LastCapture();
  EXPECT_EQ(p.At(1, 16).fg, c.frame_fg) << p.Raw();
  EXPECT_EQ(p.At(1, 16).bg, c.frame_bg);
  EXPECT_EQ(p.At(1, 16).bold, c.frame_bold);
  EXPECT_EQ(p.At(4, 25).bg, c.cursor_bg);
  EXPECT_TRUE(p.At(4, 25).blink);
  // Whatever the palette, the cells show the PC colours they stand for.
  EXPECT_EQ(p.At(1, 16).PcForeground(), 11);
  EXPECT_EQ(p.At(1, 16).PcBackground(), 7);
  EXPECT_EQ(p.At(4, 25).PcBackground(), 3);
  EXPECT_EQ(p.At(4, 22).PcForeground(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Palettes,
    ::testing::Values(
        // 256 colours: the nearest entries to #55FFFF, #AAAAAA and #00AAAA.
        ColourCase{"tmux256", "tmux-256color", {}, 87, 248, 37},
        ColourCase{"truecolor",
                   "tmux-256color",
                   {"COLORTERM=truecolor"},
                   testing::kDirectColour | 0x55FFFF,
                   testing::kDirectColour | 0xAAAAAA,
                   testing::kDirectColour | 0x00AAAA},
        ColourCase{"direct_24bit",
                   "screen-256color",
                   {"COLORTERM=24bit"},
                   testing::kDirectColour | 0x55FFFF,
                   testing::kDirectColour | 0xAAAAAA,
                   testing::kDirectColour | 0x00AAAA},
        ColourCase{"terminal_palette", "tmux-256color", {"RADID_PALETTE=terminal"}, 14, 7, 6},
        ColourCase{"terminal_palette_truecolor",
                   "tmux-256color",
                   {"RADID_PALETTE=terminal", "COLORTERM=truecolor"},
                   14,
                   7,
                   6},
        // Eight colours: bright cyan is bold cyan, as before.
        ColourCase{"screen", "screen", {}, 6, 7, 6, true},
        // Set but empty, NO_COLOR asks for nothing.
        ColourCase{"empty_no_color", "tmux-256color", {"NO_COLOR="}, 87, 248, 37}),
    [](const ::testing::TestParamInfo<ColourCase>& p) { return std::string(p.param.name); });

// NO_COLOR: the terminal's own colours everywhere; what blinks (the cursor cell, the page
// digit) is in reverse video. The colour settings are still read, stepped and saved.
TEST(NoColour, DefaultColoursWithTheHighlightsInReverseVideo) {
  TmuxOptions options;
  options.env = {"NO_COLOR=1", "COLORTERM=truecolor"};
  TmuxDriver t(options);
  t.WriteFile("Radid.cfg", "1,14,5,9\r\n");
  ASSERT_TRUE(ReachMainScreen(t));
  const PaneCapture p = t.LastCapture();
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(p.At(row, col).fg, -1) << row << "," << col << "\n" << p.Raw();
      ASSERT_EQ(p.At(row, col).bg, -1) << row << "," << col;
      ASSERT_FALSE(p.At(row, col).bold) << row << "," << col;
      const bool highlighted = (row == 4 && col >= 25 && col <= 33) || (row == 2 && col == 28);
      ASSERT_EQ(p.At(row, col).reverse, highlighted) << row << "," << col << "\n" << p.Dump();
    }
  }
  EXPECT_EQ(p.Text(4, 20, 4), " 100");
  EXPECT_EQ(p.Text(1, 16, 1), "█");

  // The cursor cell moves and the highlight with it; windows show their cursor cell so.
  t.SendKeys({"F7"});
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) {
    return c.Contains("Service Charge") && c.At(7, 60).reverse && !c.At(4, 25).reverse;
  })) << t.LastCapture().Dump();

  // The colours step and are saved as usual.
  t.SendKeys({"F1", "C-F1", "C-F4"});
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) { return c.At(4, 25).reverse; }));
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.ReadFile("Radid.cfg"), "0,14,6,9\r\n");
}

// What is left after `from` in `bytes` only sets modes (ESC [ ... h, l or m, ESC = or ESC >):
// nothing is drawn and the cursor does not move.
bool OnlyModesAfter(const std::string& bytes, std::size_t from) {
  for (std::size_t i = from; i < bytes.size();) {
    if (bytes.compare(i, 2, "\x1b=") == 0 || bytes.compare(i, 2, "\x1b>") == 0) {
      i += 2;
      continue;
    }
    if (bytes.compare(i, 2, "\x1b[") != 0) return false;
    std::size_t end = i + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) ||
                                  bytes[end] == ';' || bytes[end] == '?')) {
      ++end;
    }
    if (end == bytes.size() || std::string_view("hlm").find(bytes[end]) == std::string::npos) {
      return false;
    }
    i = end + 1;
  }
  return true;
}

// The console has no alternate screen: at exit the program's last screen is cleared and
// the cursor put home, so the shell's prompt starts on a clean screen. (tmux writes its own
// line at the bottom once the pane's shell has ended.)
TEST(ConsoleExit, ClearsTheScreenAndHomesTheCursor) {
  for (const char* lang : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(lang);
    TmuxOptions options;
    options.term = "linux";
    options.lang = lang;
    TmuxDriver t(options);
    ASSERT_TRUE(ReachMainScreen(t));
    ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
    ASSERT_TRUE(t.StartOutputLog());
    t.SendKeys({"y"});
    ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
    EXPECT_EQ(t.ExitStatus(), 0);
    const PaneCapture p = t.Capture();
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(p.Row(row), std::string(80, ' ')) << row << "\n" << p.Dump();
    }
    EXPECT_EQ(p.At(1, 1).bg, -1);  // cleared in the terminal's own colours
    std::string log;
    for (int i = 0; i < 50 && log.rfind("\x1b[H\x1b[J") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      log = t.OutputLog();
    }
    const std::size_t clear = log.rfind("\x1b[H\x1b[J");  // linux's clear, which homes
    ASSERT_NE(clear, std::string::npos) << log;
    EXPECT_TRUE(OnlyModesAfter(log, clear + 6)) << log.substr(clear);
  }
}

// Every mode set at start is set back at exit: eight-bit input off again, the normal
// character set, the cursor shown.
TEST(TerminalExit, UndoesTheModesItSet) {
  TmuxOptions options;
  options.term = "xterm";
  TmuxDriver t(options);
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.StartOutputLog());
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
  std::string log;
  for (int i = 0; i < 50 && log.find("\x1b[?1049l") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    log = t.OutputLog();
  }
  const std::size_t leave = log.find("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos) << log;
  const std::string tail = log.substr(log.rfind("Are you sure"));
  EXPECT_NE(tail.find("\x1b[?1034l"), std::string::npos) << "rmm";
  EXPECT_NE(tail.find("\x1b(B"), std::string::npos) << "the normal character set";
  EXPECT_NE(tail.find("\x1b[?25h"), std::string::npos) << "the cursor shown";
  EXPECT_NE(t.SttyAfter(), "");
  EXPECT_EQ(t.SttyAfter(), t.SttyBefore());
}

// Raw mode takes all eight bits of every byte, whatever the shell had set: started from a
// terminal that strips the eighth bit, the program runs with eight bits and gives the
// stripping back at exit. (A pseudo-terminal keeps eight-bit characters whatever it is
// told, so only the stripping can be seen here.)
TEST(TerminalModes, EightBitsWhileRunningAndTheShellsModesAfter) {
  const Folder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string script = folder.path + "/seven-bits";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nstty istrip\nexec '" << RADID_BINARY << "'\n";
  }
  ASSERT_EQ(chmod(script.c_str(), 0700), 0);
  TmuxOptions options;
  options.program = script;
  TmuxDriver t(options);
  ASSERT_TRUE(ReachMainScreen(t));
  const std::string tty = t.Tmux({"display", "-p", "-t", "radid", "#{pane_tty}"});
  ASSERT_FALSE(tty.empty());
  const auto Stty = [&] {
    std::string out;
    FILE* p = popen(("stty -a -F " + tty.substr(0, tty.size() - 1) + " 2>&1").c_str(), "r");
    if (p == nullptr) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    pclose(p);
    return " " + out + " ";
  };
  const std::string running = Stty();
  EXPECT_NE(running.find(" cs8 "), std::string::npos) << running;
  EXPECT_NE(running.find(" -istrip "), std::string::npos) << running;
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
  const std::string after = " " + t.SttyAfter() + " ";
  EXPECT_NE(after.find(" istrip "), std::string::npos) << after;
}

// ESCDELAY sets how long the rest of an escape sequence is waited for: F4 sent as Esc, then
// "OS" 60 ms later, is one key with ESCDELAY=500; with the usual 25 ms it is Esc (the quit
// box) and two more keys.
TEST(EscDelay, DecidesWhetherASplitSequenceIsOneKey) {
  const struct {
    const char* name;
    std::vector<std::string> env;
    bool one_key;
  } cases[] = {
      {"ESCDELAY=500", {"ESCDELAY=500"}, true},
      {"the usual wait", {}, false},
      {"ESCDELAY not a number", {"ESCDELAY=soon"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxOptions options;
    options.env = c.env;
    TmuxDriver t(options);
    ASSERT_TRUE(ReachMainScreen(t));
    t.SendBytes("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    t.SendBytes("OS");
    if (c.one_key) {
      ASSERT_TRUE(t.WaitFor([](const PaneCapture& p) {
        return p.At(4, 18).blink && p.At(4, 18).PcBackground() == 3;
      })) << t.LastCapture().Dump();
      EXPECT_FALSE(t.LastCapture().Contains("Are you sure"));
    } else {
      ASSERT_TRUE(t.WaitForTextAt(12, 25, "Are you sure you want to QUIT    (Y/N)"))
          << t.LastCapture().Dump();
      t.SendKeys({"n"});
      ASSERT_TRUE(t.WaitFor([](const PaneCapture& p) { return !p.Contains("Are you sure"); }));
      EXPECT_TRUE(t.LastCapture().At(4, 25).blink);  // still in the F1 mode
    }
  }
}

// A terminal type this machine has no terminfo entry for (a new terminal's own name, or
// one reached over ssh) is driven as xterm with 256 colours.
TEST(UnknownTerminal, StartsWithTheBuiltInDescription) {
  TmuxOptions options;
  options.term = "xterm-radid-test-unknown";
  TmuxDriver t(options);
  ASSERT_TRUE(ReachMainScreen(t));
  const PaneCapture p = t.LastCapture();
  EXPECT_EQ(p.Text(4, 20, 4), " 100");
  EXPECT_EQ(p.Text(1, 16, 1), "█");
  EXPECT_EQ(p.At(1, 16).fg, 87);
  EXPECT_TRUE(p.At(4, 25).blink);
  t.SendKeys({"F4", "C-F4"});
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) {
    return c.At(4, 18).blink && c.At(4, 18).PcBackground() == 4;
  })) << t.LastCapture().Dump();
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.SttyAfter(), t.SttyBefore());
}

// Made smaller than 80 x 25, the terminal is asked once to become 80 x 25 (tmux does not
// allow it); the request to enlarge follows, and later shrinks get the request alone.
TEST(TerminalSize, AsksOnceToBecomeEightyByTwentyFive) {
  TmuxDriver t;
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.StartOutputLog());
  t.Resize(70, 20);
  ASSERT_TRUE(t.WaitForText("Please make this window at least 80 x 25")) << t.LastCapture().Dump();
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitForText("F10> Help")) << t.LastCapture().Dump();
  t.Resize(60, 20);
  ASSERT_TRUE(t.WaitForText("(it is 60 x 20 now)")) << t.LastCapture().Dump();
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitForText("F10> Help")) << t.LastCapture().Dump();
  const std::string log = t.OutputLog();
  const std::size_t ask = log.find("\x1b[8;25;80t");
  ASSERT_NE(ask, std::string::npos);
  EXPECT_EQ(log.find("\x1b[8;25;80t", ask + 1), std::string::npos) << "asked more than once";
  EXPECT_LT(ask, log.find("Please make this window")) << "asked before the request";
}

}  // namespace
}  // namespace radid::e2e
