#ifndef RADID_BENCH_REFERENCE_LAYOUT_H
#define RADID_BENCH_REFERENCE_LAYOUT_H
/* The screen of the reference program (reference.c), in C so that both it and the
   benchmark use it: a full 80 x 25 frame of block and shade characters around a column of
   nine-character amount cells, one of them highlighted. The benchmark rebuilds the same
   screen to work out the fewest bytes a terminal needs for the reference's Down. */

#include <stdio.h>
#include <string.h>

enum {
  kReferenceRows = 25,
  kReferenceCols = 80,
  kReferenceCellCol = 25,
  kReferenceCellWidth = 9,
  kReferenceTopRow = 4,
  kReferenceBottomRow = 23,
  /* PC colours: black on light grey; the highlighted cell blinking black on cyan. */
  kReferenceForeground = 0,
  kReferenceBackground = 7,
  kReferenceCellBackground = 3
};

/* The 80 characters of a row in code page 437 (219 full block, 221 and 222 half blocks,
   176 light shade, 223 upper half block), and a terminating NUL. */
static inline void ReferenceRow(int row, char out[kReferenceCols + 1]) {
  if (row == 1 || row == kReferenceRows) {
    memset(out, row == 1 ? '\xDB' : '\xDF', kReferenceCols);
  } else {
    out[0] = '\xDD';
    memset(out + 1, '\xB0', 15);
    memset(out + 16, ' ', kReferenceCols - 17);
    out[kReferenceCols - 1] = '\xDE';
    if (row >= kReferenceTopRow && row <= kReferenceBottomRow) {
      char amount[16];
      snprintf(amount, sizeof amount, "%6d.%02d", 10 * row, row);
      memcpy(out + kReferenceCellCol - 1, amount, kReferenceCellWidth);
    }
  }
  out[kReferenceCols] = '\0';
}

static inline int ReferenceNextRow(int row) {
  return row == kReferenceBottomRow ? kReferenceTopRow : row + 1;
}

#endif
