#include "shell/startup.h"

#include <string>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/machine.h"
#include "screen/main_frame.h"
#include "screen/primitives.h"
#include "screen/startup_screens.h"
#include "settings/colours.h"
#include "shell/function_keys.h"
#include "shell/quit.h"
#include "statement/statement_import.h"
#include "statement/statement_window.h"
#include "store/files.h"
#include "store/state.h"
#include "store/text_value.h"
#include "views/columns.h"
#include "views/movement.h"
#include "views/paging.h"

namespace radid {

void StartUp() {
  state.Colours = ColourSettings{};  // background 7, foreground 0, cursor 3, border 11
  // The failure policy is the code's own: no step throws, bad positions are clipped.
  state.CursorRow = 4;
  state.CursorCol = 25;
  state.CheckRegister[0].number = " 100";
  state.Count[1] = 0;
  state.ModeKey = platform::scan::kF1;
  LoadFiles();
  ImportStatement();
  NormalColours();
  ClearScreen();
  ShowVersionScreen();
  platform::Keys().WaitKey();
  ShowStartupNotice();
  DrawStartScreen();
  if (StatementGiven()) ReviewStatement();
}

void ReviewStatement() {
  ShowStatementWindow();
  while (StatementWindowKey(platform::Keys().WaitKey())) {
  }
  // The window covered the frame and the side menu: the main screen is drawn again as the
  // start-up left it, then the ticks are there to review in the F4 mode.
  NormalColours();
  ClearArea(1, 80, 1, 25);
  DrawStartScreen();
  FunctionKey(platform::scan::kF4);
}

void DrawStartScreen() {
  DrawMainFrame();
  StartPage();
  DrawChecks();
  StartCursor();
  DrawAtm();
  DrawDeposits();
}

void StartPage() {
  const std::int32_t n = state.Count[1];
  if (n < kCheckCapacity) {
    state.PageTop = 40 * (n / 40);
    state.CursorCol = n - state.PageTop < 20 ? 25 : 44;
  } else {
    state.PageTop = 160;
    state.CursorCol = 44;
  }
}

void StartCursor() {
  const std::int32_t n = state.Count[1];
  if (TextValue(state.NextCheckNumber) == 0) {
    state.NextCheckNumber = state.CheckRegister[0].number.Text();
  } else if (n < kCheckCapacity) {
    state.CheckRegister[static_cast<std::size_t>(n)].number = state.NextCheckNumber;
  }
  // The number is shown whole, not cut to the four characters of its field, but it stops
  // before the amount cell: a longer first line of the checks file would otherwise put
  // its tail into the slot's amount, which the next commit would store as an amount.
  const std::string shown = state.NextCheckNumber.substr(0, 5);
  const std::int32_t m = n - state.PageTop;
  if (n >= kCheckCapacity) {
    ShowCursorCell(23, 44);
    state.CursorRow = 23;
  } else if (state.CursorCol == 25) {
    PrintAt(4 + m, 20, shown);
    ShowCursorCell(4 + m, 25);
    state.CursorRow = 4 + m;
  } else {
    PrintAt(m - 16, 39, shown);
    ShowCursorCell(m - 16, 44);
    state.CursorRow = m - 16;
  }
}

void DispatchKey(const platform::Key& key) {
  using namespace platform::scan;
  if (key.empty()) return;
  state.LastKey = key;
  if (!platform::IsExtended(key)) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    state.LastKey = std::string(1, c);
    if (c == 27) {
      QuitKey();
    } else {
      TypeIntoCell(state.LastKey);
    }
    return;
  }
  const int code = platform::ScanCode(key);
  state.LastKey = std::string(1, static_cast<char>(code));
  if (code == kUp || code == kDown || code == kLeft || code == kRight) {
    MoveCursor(code);
  } else if (code == kPgUp || code == kPgDn || code == kHome || code == kEnd) {
    PageKey(code);
  } else if (code >= kF1 && code <= kF10) {
    FunctionKey(code);
  } else if (code >= kCtrlF1 && code <= kCtrlF4) {
    ColourKey(code);
  } else if (code == kInsert) {
    InsertEntry();
  } else if (code == kDelete) {
    DeleteEntry();
  }
}

bool KeyLoop() {
  while (!state.QuitConfirmed) {
    const platform::Key key = platform::Keys().WaitKey();
    if (key.empty()) return false;  // input ended
    DispatchKey(key);
  }
  return true;
}

}  // namespace radid
