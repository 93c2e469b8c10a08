/*
 * Saves whole screen rows with their colours and later writes them back. CopyRows stores the cells
 * row by row from the left, and GiveBack walks them in the same order, so one running index is
 * enough.
 */
#include "screen/covered_cells.h"

#include <string>

#include "platform/machine.h"
#include "platform/video_memory.h"

namespace radid {
namespace {

void SetAttribute(std::uint8_t attr) {
  // SetColour takes blinking as 16 on the foreground: attribute 0x9F becomes foreground 31,
  // background 1.
  platform::Video().SetColour(platform::AttrForeground(attr) + (platform::AttrBlink(attr) ? 16 : 0),
                              platform::AttrBackground(attr));
}

}  // namespace

CoveredCells CopyRows(int top, int bottom) {
  const platform::VideoMemory& video = platform::Video();
  CoveredCells covered{top, bottom, {}, video.CurrentAttribute()};
  for (int r = top; r <= bottom; ++r) {
    for (int c = 1; c <= platform::kCols; ++c) covered.cells.push_back(video.At(r, c));
  }
  return covered;
}

void GiveBack(const CoveredCells& covered) {
  platform::VideoMemory& video = platform::Video();
  std::size_t i = 0;
  for (int r = covered.top; r <= covered.bottom; ++r) {
    for (int c = 1; c <= platform::kCols && i < covered.cells.size(); ++c, ++i) {
      // Write uses the current colours, so they are set anew for each cell.
      SetAttribute(covered.cells[i].attr);
      video.Write(r, c, std::string(1, static_cast<char>(covered.cells[i].ch)));
    }
  }
  // Undoes the colour changes of the loop for whatever is drawn next.
  SetAttribute(covered.attribute);
}

}  // namespace radid
