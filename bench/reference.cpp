// The reference: about the smallest ncursesw program that does what radid does on a key.
// It draws one full 80 x 25 frame, moves a highlighted nine-character cell one row down on
// Down, and waits for keys; q or Esc ends it. The benchmark measures it in the same run as
// radid, so that times and memory can be given as ratios.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <clocale>
#include <string>

#include "reference_layout.h"

namespace {

namespace ref = radid::bench::reference;

wchar_t Glyph(unsigned char c) {
  switch (c) {
    case 0xB0:
      return L'\u2591';
    case 0xDB:
      return L'\u2588';
    case 0xDD:
      return L'\u258C';
    case 0xDE:
      return L'\u2590';
    case 0xDF:
      return L'\u2580';
    default:
      return static_cast<wchar_t>(c);
  }
}

void DrawRow(int row) {
  const std::string text = ref::Row(row);
  std::wstring wide;
  for (unsigned char c : text) wide += Glyph(c);
  mvaddnwstr(row - 1, 0, wide.c_str(), static_cast<int>(wide.size()));
}

void DrawCell(int row, bool highlighted) {
  const std::string text = ref::Row(row).substr(ref::kCellCol - 1, ref::kCellWidth);
  attrset(highlighted ? (COLOR_PAIR(2) | A_BLINK) : COLOR_PAIR(1));
  mvaddstr(row - 1, ref::kCellCol - 1, text.c_str());
  attrset(COLOR_PAIR(1));
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  set_escdelay(25);
  start_color();
  init_pair(1, COLOR_BLACK, COLOR_WHITE);
  init_pair(2, COLOR_BLACK, COLOR_CYAN);
  attrset(COLOR_PAIR(1));
  for (int row = 1; row <= ref::kRows; ++row) DrawRow(row);
  int cell = ref::kTopRow;
  DrawCell(cell, true);
  for (;;) {
    const int key = getch();
    if (key == 'q' || key == 27 || key == ERR) break;
    if (key == KEY_DOWN) {
      DrawCell(cell, false);
      cell = ref::NextRow(cell);
      DrawCell(cell, true);
    }
  }
  endwin();
  return 0;
}
