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
// again (ShowRegisterFields), a cleared area shows blanks (ShowBlanks), and an entry about
// to change while its cells are not drawn again keeps what they show (KeepShownEntry).

#include <array>
#include <bitset>
#include <initializer_list>
#include <string>
#include <string_view>

#include "store/layout.h"

namespace radid {

// The register rows 4..23 of the working area, columns 17..79.
inline constexpr int kShownRows = layout::kRowsPerHalf;
inline constexpr int kShownColumns = layout::kScreenColumns + 1;  // indexed by column 0..80

struct ShownCells {
  // By register row (row - 4): the characters of the cells that show a text put there
  // other than by the register drawing, each at its columns, and which cells do (a bit at
  // the cell's first column). A cell without its bit shows its entry's field. The columns between
  // the fields are cells of their own, blank when cleared: a text written over several fields
  // reaches them.
  std::array<std::array<char, kShownColumns>, kShownRows> chars{};
  std::array<std::bitset<kShownColumns>, kShownRows> own{};
  // The other-charges window's value cells while it is shown, by charge row (7, 9, 11, 13).
  std::array<std::array<char, 9>, 4> charges = [] {
    std::array<std::array<char, 9>, 4> blank{};
    for (auto& cell : blank) cell.fill(' ');
    return blank;
  }();
  // What the rows under an open window or box showed when it opened, from column
  // covered_left; an empty row is not covered.
  std::array<std::string, 26> covered{};
  int covered_left = 0;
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
// The cells starting at `starts` (columns of a register row), as a mask for
// ShowRegisterFields; a column where no cell starts is left out.
std::bitset<kShownColumns> CellMask(std::initializer_list<int> starts);
// The cells of the mask on `row` show their entries' fields again: the register drawing
// drew them (a row's cells in one call, not one a cell: a page draws 40 rows).
void ShowRegisterFields(int row, const std::bitset<kShownColumns>& starts);
// Entry k of register reg is about to change without being drawn again: its cells on the
// shown page keep showing what they show now.
void KeepShownEntry(Register reg, int k);
// A window opens over columns left .. right of rows top .. bottom: what the register cells
// there show is kept for its close. Rows already kept stay as they are.
void CoverCells(int left, int right, int top, int bottom);
// The window closes (or is taken down to be drawn again): its rows top .. bottom show
// again what they showed when it opened.
void UncoverCells(int top, int bottom);
// What row showed from the covered rows' first column when the window opened; empty when
// the row is not covered.
const std::string& CoveredRow(int row);
// Nothing is covered any more.
void ForgetCoveredCells();
// The field the cell at (row, col) stands for takes what the cell shows (a NUL as a
// blank); a mark, and a charge cell while the other-charges window is not shown, take
// nothing.
void StoreCell(int row, int col);
// The other-charges window's value cells are no longer on the screen.
void ForgetShownCharges();

}  // namespace radid
