// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "views/movement.h"

namespace radid {

void MoveCursor(int) {}
int MoveRow(int row, int) { return row; }
int MoveColumn(int col, int) { return col; }

}  // namespace radid
