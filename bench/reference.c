/* The reference: about the smallest ncursesw program that does what radid does on a key.
   It draws one full 80 x 25 frame, moves a highlighted nine-character cell one row down on
   Down, and waits for keys; q or Esc ends it. The benchmark measures it in the same run as
   radid, so that times and memory can be given as ratios. */

#define _XOPEN_SOURCE_EXTENDED 1
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <locale.h>
#include <wchar.h>

#include "reference_layout.h"

static wchar_t Glyph(unsigned char c) {
  switch (c) {
    case 0xB0: return L'\x2591';
    case 0xDB: return L'\x2588';
    case 0xDD: return L'\x258C';
    case 0xDE: return L'\x2590';
    case 0xDF: return L'\x2580';
    default: return (wchar_t)c;
  }
}

static void DrawRow(int row) {
  char text[kReferenceCols + 1];
  wchar_t wide[kReferenceCols + 1];
  ReferenceRow(row, text);
  for (int i = 0; i <= kReferenceCols; ++i) wide[i] = Glyph((unsigned char)text[i]);
  mvaddnwstr(row - 1, 0, wide, kReferenceCols);
}

static void DrawCell(int row, int highlighted) {
  char text[kReferenceCols + 1];
  ReferenceRow(row, text);
  text[kReferenceCellCol - 1 + kReferenceCellWidth] = '\0';
  attrset(highlighted ? (COLOR_PAIR(2) | A_BLINK) : COLOR_PAIR(1));
  mvaddstr(row - 1, kReferenceCellCol - 1, text + kReferenceCellCol - 1);
  attrset(COLOR_PAIR(1));
}

int main(void) {
  setlocale(LC_ALL, "");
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
  for (int row = 1; row <= kReferenceRows; ++row) DrawRow(row);
  int cell = kReferenceTopRow;
  DrawCell(cell, 1);
  for (;;) {
    const int key = getch();
    if (key == 'q' || key == 27 || key == ERR) break;
    if (key == KEY_DOWN) {
      DrawCell(cell, 0);
      cell = ReferenceNextRow(cell);
      DrawCell(cell, 1);
    }
  }
  endwin();
  return 0;
}
