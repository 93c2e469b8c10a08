#pragma once
// The console primitives every screen is drawn with. Rows 1..25, columns 1..80;
// rectangles are (left, right, top, bottom).

#include <cstdint>
#include <string>
#include <string_view>

namespace radid {

// The rising sweep that answers every refused key: 36 tones, 600 to 2000 Hz.
void Chirp();

// Sets the console's current colour pair (foreground 0..15, +16 to blink; background 0..7).
void SetColour(int foreground, int background);
// foreground on background, the normal colours.
void NormalColours();
// A colour with the blink bit (+16), without overflow for any loaded colour value.
int Blinking(int colour);

// Blanks columns left .. right-1 of rows top .. bottom in the current colours.
void ClearArea(int left, int right, int top, int bottom);
// Makes foreground on background current, then writes text at (row, col).
void PrintAt(int row, int col, std::string_view text);
// Writes text at (row, col) in the current colours.
void WriteAt(int row, int col, std::string_view text);
// Clears the whole screen in the current colours.
void ClearScreen();

// Width of the field that starts at a cursor column (store/layout.h): 4 for a check
// number, 9 for an amount or a charge, 1 for a mark and any other column.
int FieldWidth(int col);
// The characters of the video memory at (row, col) .. (row, col + FieldWidth(col) - 1), for
// the tests: the program reads what a cell shows from the state (store/shown_cells.h).
std::string CellText(int row, int col);
// True when the text holds nothing but blanks. NUL counts as blank, as the screen shows it.
bool IsBlank(std::string_view text);

// Writes text at (row, col) of the main screen in the normal colours, over the register
// cells it reaches: the session keeps what they show (store/shown_cells.h).
void PrintInCell(int row, int col, std::string_view text);

// Shows the cursor cell: what it shows (store/shown_cells.h), or blanks of its width,
// blinking on `cursor`.
void ShowCursorCell(int row, int col);
// Repaints a cell in the normal colours with what it shows.
void RepaintCell(int row, int col);

// The outline of a frame in the current colours: half blocks along the top and bottom rows
// (columns left .. right + 1), full blocks at the sides, each with a blank outside it.
void DrawOutline(int left, int right, int top, int bottom);
// A pop-up frame: border on black, halves-blocks top and bottom, full blocks at the sides.
void DrawBox(int left, int right, int top, int bottom);
// A window or box opens over columns left .. right + 2 (its frame and the blank margin
// right of it) of rows top .. bottom of the main screen: what the cells there show is kept
// in the session (store/shown_cells.h), nothing else.
void SaveRows(int left, int right, int top, int bottom);
// Keeps rows top .. bottom as SaveRows does, beside the rows kept before.
void SaveMoreRows(int left, int right, int top, int bottom);
// The window closes: the kept rows are drawn again as they showed, in the current colours.
void RestoreRows(int left, int right, int top, int bottom);

}  // namespace radid
