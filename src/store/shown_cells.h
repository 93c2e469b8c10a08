#pragma once
// What the register cells of the main screen show, as the session keeps it. A cell shows
// the field of the entry it stands for (store/layout.h), except where something else was
// put there: digits being typed, a number typed and not committed, the number proposed for
// the next check, the blanks of a cleared page, a number the start could not store. Those
// texts are kept here, cell by cell, so that what a cell shows is known without reading
// the screen. The other-charges window's value cells (column 60) are kept the same way
// while the window is shown.
//
// The screen is drawn a piece at a time: whatever puts a text into a register cell also
// tells it here (ShowText), the register drawings say that their cells show the registers
// again (ShowRegisterField), a cleared area shows blanks (ShowBlanks), and an entry about
// to change while its cells are not drawn again keeps what they show (KeepShownEntry).

#include <map>
#include <string>
#include <string_view>

#include "store/layout.h"

namespace radid {

struct ShownCells {
  // By cell (row * 128 + first column of the field): the text it shows, where that is not
  // its entry's field.
  std::map<int, std::string> texts;
  // What the cells under an open window or box showed when it opened, by cell as above.
  std::map<int, std::string> covered;
  bool operator==(const ShownCells&) const = default;
};

// The characters shown at (row, col) .. (row, col + the field's width - 1) of the main
// screen: a field's cell, or for a column inside fields (column 60 while the other-charges
// window is not shown) the characters of the cells it covers.
std::string ShownText(int row, int col);
// Columns left .. right of a row of the main screen's working area (the headings' row and
// the register rows) as they show.
std::string ShownRow(int row, int left, int right);
// A write of `text` at (row, col): the cells it reaches show its characters from there on,
// as the screen does; characters outside every cell are not kept.
void ShowText(int row, int col, std::string_view text);
// Columns left .. right - 1 of rows top .. bottom show blanks.
void ShowBlanks(int left, int right, int top, int bottom);
// The cell at (row, col) shows its entry's field again: the register drawing drew it.
void ShowRegisterField(int row, int col);
// Entry k of register reg is about to change without being drawn again: its cells on the
// shown page keep showing what they show now.
void KeepShownEntry(Register reg, int k);
// A window opens over columns left .. right of rows top .. bottom: what the register cells
// there show is kept for its close. Rows already kept stay as they are.
void CoverCells(int left, int right, int top, int bottom);
// The window closes (or is taken down to be drawn again): its rows top .. bottom show
// again what they showed when it opened.
void UncoverCells(int top, int bottom);
// Nothing is covered any more.
void ForgetCoveredCells();
// The other-charges window's value cells are no longer on the screen.
void ForgetShownCharges();

}  // namespace radid
