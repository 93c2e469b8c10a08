#include "shell/key_loop.h"

#include <string>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/machine.h"
#include "screen/main_frame.h"
#include "screen/primitives.h"
#include "screen/startup_screens.h"
#include "screen/statement_window.h"
#include "settings/colours.h"
#include "settings/help.h"
#include "shell/function_keys.h"
#include "shell/quit.h"
#include "shell/startup.h"
#include "statement/statement_import.h"
#include "views/movement.h"
#include "views/paging.h"

namespace radid {
namespace {

using namespace platform::scan;

// A quit was confirmed (the files written) or Ctrl+C and Y asked to leave without saving.
bool Leaving() { return state.QuitConfirmed || state.QuitWithoutSaving; }

// A window of F7, F8 or F9 is open: Esc closes it instead of asking to quit.
bool WindowOpen() { return IsWindowMode(state.CurrentMode); }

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
  } else if (code == kF11) {
    // The statement window again; without an imported statement F11 is a key like any
    // other the program does not know.
    if (CurrentImport().imported) {
      ShowStatementWindowAgain();
      OpenScreen(Screen::kStatementWindow);
    }
  } else if (code == kInsert) {
    InsertEntry();
  } else if (code == kDelete) {
    DeleteEntry();
  }
}

// While a statement is imported, the notice line of the main screen follows the balances
// after every key.
void ShowStatementNotice() {
  if (state.ShownScreen == Screen::kMain && !Leaving() && CurrentImport().imported &&
      !state.CreatedFilesLineShown) {
    WriteNoticeLine(StatementBalanceNotice(63));
  }
}

void HandleOneKey(const platform::Key& key);

}  // namespace

Screen CurrentScreen() { return state.ShownScreen; }
bool ModalScreenOpen() { return state.ShownScreen != Screen::kMain; }
void OpenScreen(Screen screen) { state.ShownScreen = screen; }
void CloseScreen() { state.ShownScreen = Screen::kMain; }

void HandleKey(const platform::Key& key) {
  HandleOneKey(key);
  ShowStatementNotice();
}

namespace {

void HandleOneKey(const platform::Key& key) {
  EndCreatedFilesLine();
  if (key == std::string(1, kCtrlC) && state.ShownScreen != Screen::kQuitWithoutSaving) {
    state.ScreenUnderQuitWithoutSaving = state.ShownScreen;
    ShowQuitWithoutSaving();
    OpenScreen(Screen::kQuitWithoutSaving);
    return;
  }
  switch (state.ShownScreen) {
    case Screen::kMain:
      MainScreenKey(key);
      return;
    case Screen::kVersion:  // any key, the end of the input too
      ShowStartupNotice();
      OpenScreen(Screen::kStartupNotice);
      return;
    case Screen::kStartupNotice:  // any key, the end of the input too
      ShowFirstMainScreen();
      return;
    case Screen::kStatementWindow:
      if (StatementWindowKey(key) == ScreenAnswer::kClosed) {
        CloseScreen();
        if (!StatementWindowShownAgain()) ReturnFromStatementWindow();
      }
      return;
    case Screen::kQuitConfirmation:
      if (QuitConfirmationKey(key) == ScreenAnswer::kClosed) CloseScreen();
      return;
    case Screen::kSaveOverChangedFiles:
      if (SaveOverChangedFilesKey(key) == ScreenAnswer::kClosed) CloseScreen();
      return;
    case Screen::kHelp:
      if (HelpViewerKey(key) == ScreenAnswer::kClosed) {
        CloseScreen();
        ReturnFromHelp();
      }
      return;
    case Screen::kQuitWithoutSaving:
      if (QuitWithoutSavingKey(key) == ScreenAnswer::kClosed) {
        OpenScreen(state.ScreenUnderQuitWithoutSaving);
      }
      return;
  }
}

}  // namespace

void EndInput() {
  while (ModalScreenOpen() && !Leaving()) HandleKey(platform::Key{});
}

bool RunKeyLoop() {
  while (!Leaving()) {
    const platform::Key key = platform::Keys().WaitKey();
    if (key.empty()) {
      EndInput();
      return false;
    }
    HandleKey(key);
  }
  return state.QuitConfirmed;
}

void RunQueuedKeys(const std::function<bool()>& keys_queued,
                   const std::function<void()>& after_key) {
  while (!Leaving() && (ModalScreenOpen() || keys_queued())) {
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
