/*
 * Hands a typed character to ticking, confirming or typing; a successful tick also moves the
 * shared cursor.
 */
#include "views/cell_keys.h"

#include "edit/marking.h"
#include "edit/typing.h"
#include "screen/primitives.h"
#include "store/state.h"
#include "views/enter.h"
#include "views/movement.h"

namespace radid {

void CharacterKey(std::string_view key) {
  constexpr char kEnter = 13;
  // Empty or longer text becomes NUL, which matches no special key and so reaches typing.
  const char c = key.size() == 1 ? key[0] : '\0';
  if (c == 'Y' || c == 'N') return TickAndStepDown(key);
  if (c == kEnter) return ConfirmCursorCell();
  TypeIntoCell(key);
}

void TickAndStepDown(std::string_view key) {
  if (!MarkEntry(key)) return;
  // StepDown may also change CursorCol, so the column is read only afterwards.
  state.CursorRow = StepDown(state.CursorRow);
  ShowCursorCell(state.CursorRow, state.CursorCol);
}

}  // namespace radid
