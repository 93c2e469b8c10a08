#include "shell/key_loop.h"

#include <string>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/machine.h"
#include "screen/primitives.h"
#include "screen/startup_screens.h"
#include "settings/colours.h"
#include "settings/help.h"
#include "shell/function_keys.h"
#include "shell/quit.h"
#include "shell/startup.h"
#include "statement/statement_import.h"
#include "statement/statement_window.h"
#include "views/movement.h"
#include "views/paging.h"

namespace radid {
namespace {

using namespace platform::scan;

// A window of F7, F8 or F9 is open: Esc closes it instead of asking to quit.
bool WindowOpen() { return state.ModeKey >= kF7 && state.ModeKey <= kF9; }

// The main screen: one-character keys upper-cased go to typing (Esc asks to quit), the
// extended keys to their handlers; keys the program does not know do nothing.
void MainScreenKey(const platform::Key& key) {
  if (key.empty()) return;
  if (!platform::IsExtended(key)) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 27) {
      if (WindowOpen()) {
        LeaveWindow();
      } else {
        ShowQuitConfirmation();
        OpenScreen(Screen::kQuitConfirmation);
      }
    } else {
      TypeIntoCell(std::string(1, c));
    }
    return;
  }
  const int code = platform::ScanCode(key);
  if (code == kUp || code == kDown || code == kLeft || code == kRight) {
    MoveCursor(code);
  } else if (code == kPgUp || code == kPgDn || code == kHome || code == kEnd) {
    PageKey(code);
  } else if (code >= kF1 && code <= kF10) {
    FunctionKey(code);  // F10 opens the help viewer
  } else if (code >= kCtrlF1 && code <= kCtrlF4) {
    ColourKey(code);
  } else if (code == kInsert) {
    InsertEntry();
  } else if (code == kDelete) {
    DeleteEntry();
  }
}

}  // namespace

Screen CurrentScreen() { return state.ShownScreen; }
bool ModalScreenOpen() { return state.ShownScreen != Screen::kMain; }
void OpenScreen(Screen screen) { state.ShownScreen = screen; }
void CloseScreen() { state.ShownScreen = Screen::kMain; }

void HandleKey(const platform::Key& key) {
  switch (state.ShownScreen) {
    case Screen::kMain:
      MainScreenKey(key);
      return;
    case Screen::kVersion:  // any key, the end of the input too
      ShowStartupNotice();
      OpenScreen(Screen::kStartupNotice);
      return;
    case Screen::kStartupNotice:  // any key, the end of the input too
      DrawStartScreen();
      if (StatementGiven()) {
        ShowStatementWindow();
        OpenScreen(Screen::kStatementWindow);
      } else {
        CloseScreen();
      }
      return;
    case Screen::kStatementWindow:
      if (StatementWindowKey(key) == ScreenAnswer::kClosed) {
        CloseScreen();
        ReturnFromStatementWindow();
      }
      return;
    case Screen::kQuitConfirmation:
      if (QuitConfirmationKey(key) == ScreenAnswer::kClosed) CloseScreen();
      return;
    case Screen::kHelp:
      if (HelpViewerKey(key) == ScreenAnswer::kClosed) {
        CloseScreen();
        ReturnFromHelp();
      }
      return;
  }
}

void EndInput() {
  while (ModalScreenOpen() && !state.QuitConfirmed) HandleKey(platform::Key{});
}

bool RunKeyLoop() {
  while (!state.QuitConfirmed) {
    const platform::Key key = platform::Keys().WaitKey();
    if (key.empty()) {
      EndInput();
      return false;
    }
    HandleKey(key);
  }
  return true;
}

void RunQueuedKeys(const std::function<bool()>& keys_queued,
                   const std::function<void()>& after_key) {
  while (!state.QuitConfirmed && (ModalScreenOpen() || keys_queued())) {
    const platform::Key key = platform::Keys().WaitKey();
    if (key.empty()) {
      EndInput();
    } else {
      HandleKey(key);
    }
    if (after_key && !ModalScreenOpen()) after_key();
  }
}

}  // namespace radid
