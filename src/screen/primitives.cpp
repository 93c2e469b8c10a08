/*
 * Thin drawing calls over the one video device, whose current colour pair they share. WriteAt and
 * ClearArea use whatever pair is current, while PrintAt and the cell functions built on it switch
 * to the normal one. Cell text is also kept in the session, so a cell can be repainted, or rows
 * under a closed window redrawn, without reading the screen.
 */
#include "screen/primitives.h"

#include <vector>

#include "platform/machine.h"
#include "store/state.h"

namespace radid {

void Chirp() {
  std::vector<platform::ToneStep> sweep;
  sweep.reserve(36);
  for (int f = 600; f <= 2000; f += 40) sweep.push_back({double(f), f / 7000.0});
  platform::Speaker().Play(sweep);
}

void SetColour(int foreground, int background) {
  platform::Video().SetColour(foreground, background);
}

void NormalColours() { SetColour(state.Colours.foreground, state.Colours.background); }

// Added as unsigned because signed overflow is undefined: 7 gives 23, and a value near the int
// maximum wraps.
int Blinking(int colour) { return static_cast<int>(static_cast<unsigned>(colour) + 16u); }

void ClearArea(int left, int right, int top, int bottom) {
  // Also keeps a negative width from turning into a huge size_t length.
  if (right <= left) return;
  const std::string blanks(static_cast<std::size_t>(right - left), ' ');
  for (int r = top; r <= bottom; ++r) WriteAt(r, left, blanks);
}

void PrintAt(int row, int col, std::string_view text) {
  NormalColours();
  WriteAt(row, col, text);
}

void WriteAt(int row, int col, std::string_view text) { platform::Video().Write(row, col, text); }

void ClearScreen() { platform::Video().Clear(); }

int FieldWidth(int col) { return layout::FieldWidthAt(col); }

std::string CellText(int row, int col) {
  const int w = FieldWidth(col);
  std::string t;
  t.reserve(static_cast<std::size_t>(w));
  for (int i = 0; i < w; ++i) t += static_cast<char>(platform::Video().CharAt(row, col + i));
  return t;
}

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\0') return false;
  }
  return true;
}

void PrintInCell(int row, int col, std::string_view text) {
  ShowText(row, col, text);
  PrintAt(row, col, text);
}

void ShowCursorCell(int row, int col) {
  // Set once for both branches, which use WriteAt because PrintAt would replace this pair with the
  // normal colours.
  SetColour(Blinking(state.Colours.foreground), state.Colours.cursor);
  const std::string t = ShownText(row, col);
  if (IsBlank(t)) {
    // A cell of NULs (a field never assigned) shows blanks under the cursor from now on.
    const std::string blanks(static_cast<std::size_t>(FieldWidth(col)), ' ');
    // Recorded as well as drawn, so a later RepaintCell writes blanks of the full field width.
    ShowText(row, col, blanks);
    WriteAt(row, col, blanks);
  } else {
    WriteAt(row, col, t);
  }
  NormalColours();
}

void RepaintCell(int row, int col) { PrintAt(row, col, ShownText(row, col)); }

void DrawOutline(int left, int right, int top, int bottom) {
  // For left 10 and right 20 the edge string is 12 long, columns 10..21 with glyphs on 11..20; the
  // side blocks stand in columns 11 and 20.
  const int n = right - left;
  if (n < 0) return;
  // Built in place: a blank put in front of a string makes GCC warn of an overlap it imagines.
  auto edge = [n](char glyph) {
    std::string line(static_cast<std::size_t>(n) + 2, glyph);
    line.front() = ' ';
    line.back() = ' ';
    return line;
  };
  WriteAt(top, left, edge('\xDC'));
  for (int r = top + 1; r < bottom; ++r) {
    WriteAt(r, left, " \xDB");
    WriteAt(r, right, "\xDB ");
  }
  WriteAt(bottom, left, edge('\xDF'));
}

void DrawBox(int left, int right, int top, int bottom) {
  if (right < left) return;
  SetColour(state.Colours.border, 0);
  DrawOutline(left, right, top, bottom);
  NormalColours();
}

void SaveRows(int left, int right, int top, int bottom) {
  // Drops the rows kept earlier, so a window that grows while open has to call SaveMoreRows
  // instead.
  ForgetCoveredCells();
  SaveMoreRows(left, right, top, bottom);
}

void SaveMoreRows(int left, int right, int top, int bottom) {
  CoverCells(left, right + 2, top, bottom);
}

// Takes the same left as the saving call, since the kept text is written from its first character.
// The length right + 3 - left covers columns left .. right + 2: 13 for 10 and 20.
void RestoreRows(int left, int right, int top, int bottom) {
  UncoverCells(top, bottom);
  // The rows show again what they showed, as kept.
  for (int r = top; r <= bottom; ++r)
    WriteAt(r, left, CoveredRow(r).substr(0, static_cast<std::size_t>(right + 3 - left)));
}

}  // namespace radid
