/*
 * Paints the fixed surroundings of the main screen and rewrites row 24 when its text changes. A
 * full draw clears everything, lays bars, edges and side menu over one another, writes the key
 * hints and ends by blanking the working area, so register contents have to be drawn after it. The
 * steps share the video's current colour pair, which makes their order matter; WriteNoticeLine
 * puts back the pair it found.
 */
#include "screen/main_frame.h"

#include <array>
#include <string>

#include "platform/machine.h"
#include "screen/key_table.h"
#include "screen/primitives.h"
#include "store/state.h"

namespace radid {
namespace {

// Appended, not a blank put in front: that makes GCC warn of an overlap it imagines.
const std::string kSeparator = std::string(" ").append(14, '\xDF').append("\xDD");
// Fifteen characters, so the edge in column 16 stays; kSeparator has sixteen, and its last one
// repeats the \xDD of that edge.
const std::string kFiller = std::string(" ").append(14, '\xB1');

// Rows 3..24 of the side menu, each written from column 1: the keys' rows are the key
// table's, the headings, separators and fillers the menu's own.
const std::array<std::string, 22> kSideMenu = {std::string(15, ' '),
                                               std::string(MenuLabel("Esc")),
                                               kSeparator,
                                               " Checkbook     ",
                                               std::string(MenuLabel("F1")),
                                               std::string(MenuLabel("F2")),
                                               std::string(MenuLabel("F3")),
                                               kSeparator,
                                               " Statement     ",
                                               std::string(MenuLabel("F4")),
                                               std::string(MenuLabel("F5")),
                                               std::string(MenuLabel("F6")),
                                               std::string(MenuLabel("F7")),
                                               kSeparator,
                                               std::string(MenuLabel("F8")),
                                               std::string(MenuLabel("F9")),
                                               std::string(MenuLabel("F10")),
                                               kFiller,
                                               kFiller,
                                               kFiller,
                                               kFiller,
                                               kFiller};

// The title field of row 1: "R A D I D" centred in 34 characters.
const std::string kTitle = std::string(12, ' ') + "R A D I D" + std::string(13, ' ');

// Row 24, columns 17..79: at most 63 characters.
const std::string kNotice = " F1-F3 type items  F4-F6 tick  F7 charges  F9 summary  F10 help";
// 79 - 17 + 1 = 63. DrawHintRow has the same width as a literal, so the two change together.
constexpr std::size_t kNoticeWidth = 63;

}  // namespace

void DrawMainFrame() { DrawMainFrameClearedIn(state.Colours.foreground, state.Colours.background); }

void DrawMainFrameClearedIn(int foreground, int background) {
  const auto& c = state.Colours;
  SetColour(foreground, background);
  // Every register cell shows blanks until the registers are drawn.
  ShowBlanks(1, platform::kCols + 1, 1, platform::kRows);
  ClearScreen();
  SetColour(c.foreground, 0);
  WriteAt(1, 1, std::string(15, ' '));
  SetColour(c.border, c.background);
  WriteAt(1, 16, std::string(16, '\xDB'));
  WriteAt(1, 32, kTitle);
  WriteAt(1, 66, std::string(15, '\xDB'));
  WriteAt(2, 1, std::string(15, '\xDB') + "\xDD");
  SetColour(c.foreground, c.background);
  WriteAt(2, 17, std::string(63, ' '));
  SetColour(c.border, c.background);
  WriteAt(2, 80, "\xDE");
  for (int r = 3; r <= 24; ++r) {
    WriteAt(r, 16, "\xDD");
    WriteAt(r, 80, "\xDE");
  }
  WriteAt(25, 1, std::string(80, '\xDB'));
  // Row 3 takes entry 0 and row 24 entry 21, the last of the 22.
  for (int r = 3; r <= 24; ++r) WriteAt(r, 1, kSideMenu[static_cast<std::size_t>(r - 3)]);
  // Has to come before ClearArea: it leaves the normal colours current, and without that the
  // working area would be blanked in the border colour's pair.
  DrawHintRow();
  // The right bound is exclusive, so the edge in column 80 stays, and row 23 as the last row
  // spares the hints.
  ClearArea(17, 80, 3, 23);
}

void DrawHintRow() { DrawHintRow(kNotice); }

void DrawHintRow(const std::string& text) {
  std::string row = text;
  // Cuts a long text and pads a short one; the padding wipes what a longer line left behind.
  row.resize(63, ' ');
  SetColour(state.Colours.border, state.Colours.background);
  WriteAt(24, 17, row);
  NormalColours();
}

void WriteNoticeLine(const std::string& text) {
  std::string notice = text.empty() ? kNotice : text;
  notice.resize(kNoticeWidth, ' ');
  // Offset 16 is column 17. The notice is padded first because a shorter string would never
  // compare equal to the 63 characters on screen.
  if (platform::Video().RowText(24).compare(16, kNoticeWidth, notice) == 0) return;
  // Read before DrawHintRow, which ends in the normal colours. Blink goes back as +16: a blinking
  // 7 is set as 23.
  const std::uint8_t before = platform::Video().CurrentAttribute();
  DrawHintRow(notice);
  platform::Video().SetColour(
      platform::AttrForeground(before) + (platform::AttrBlink(before) ? 16 : 0),
      platform::AttrBackground(before));
}

}  // namespace radid
