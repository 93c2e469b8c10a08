#include "shell/key_loop.h"

#include <string>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/machine.h"
#include "screen/main_frame.h"
#include "screen/primitives.h"
#include "screen/startup_screens.h"
#include "screen/statement_window.h"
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

// The main screen: one-character keys upper-cased go to typing (Esc asks to quit), the
// extended keys to their handlers; keys the program does not know do nothing. Esc opens
// the quit confirmation, F10 the help viewer and F11 the statement window; every other key
// leaves the main screen taking keys.
ScreenAnswer MainScreenKey(const platform::Key& key) {
  if (key.empty()) return ScreenAnswer::Stay();
  if (!platform::IsExtended(key)) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 27) {
      if (!WindowOpen()) {
        ShowQuitConfirmation();
        return ScreenAnswer::Open(Screen::kQuitConfirmation);
      }
      LeaveWindow();
    } else {
      TypeIntoCell(std::string(1, c));
    }
    return ScreenAnswer::Stay();
  }
  const int code = platform::ScanCode(key);
  if (code == kUp || code == kDown || code == kLeft || code == kRight) {
    MoveCursor(code);
  } else if (code == kPgUp || code == kPgDn || code == kHome || code == kEnd) {
    PageKey(code);
  } else if (code >= kF1 && code <= kF10) {
    return FunctionKey(code);  // F10 opens the help viewer
  } else if (code >= kCtrlF1 && code <= kCtrlF4) {
    ColourKey(code);
  } else if (code == kF11) {
    // The statement window again; without an imported statement F11 is a key like any
    // other the program does not know.
    if (CurrentImport().imported) {
      ShowStatementWindowAgain();
      return ScreenAnswer::Open(Screen::kStatementWindow);
    }
  } else if (code == kInsert) {
    InsertEntry();
  } else if (code == kDelete) {
    DeleteEntry();
  }
  return ScreenAnswer::Stay();
}

Screen CurrentScreen() { return state.ShownScreen; }
bool ModalScreenOpen() { return state.ShownScreen != Screen::kMain; }

void FollowAnswer(const ScreenAnswer& answer) {
  using Next = ScreenAnswer::Next;
  // The screen under the one that closes: the Ctrl+C box's, else the main screen.
  const Screen under = state.ShownScreen == Screen::kQuitWithoutSaving
                           ? state.ScreenUnderQuitWithoutSaving
                           : Screen::kMain;
  switch (answer.next) {
    case Next::kStay:
      return;
    case Next::kOpen:
      state.ShownScreen = answer.screen;
      return;
    case Next::kClose:
      state.ShownScreen = under;
      return;
    case Next::kCloseAndRedraw: {
      const Screen closed = state.ShownScreen;
      state.ShownScreen = Screen::kMain;
      if (closed == Screen::kHelp) {
        ReturnFromHelp();
      } else if (closed == Screen::kStatementWindow) {
        ReturnFromStatementWindow();
      }
      return;
    }
    case Next::kQuitAfterSaving:
      state.QuitConfirmed = true;
      state.ShownScreen = under;
      return;
    case Next::kQuitWithoutSaving:
      state.QuitWithoutSaving = true;
      state.ShownScreen = under;
      return;
  }
}

void HandleKey(const platform::Key& key) {
  HandleOneKey(key);
  ShowStatementNotice();
}

namespace {

// The key function of the screen that is open.
ScreenAnswer ScreenKey(const platform::Key& key) {
  switch (state.ShownScreen) {
    case Screen::kMain:
      return MainScreenKey(key);
    case Screen::kVersion:
      return VersionScreenKey(key);
    case Screen::kStartupNotice:
      return StartupNoticeKey(key);
    case Screen::kStatementWindow:
      return StatementWindowKey(key);
    case Screen::kQuitConfirmation:
      return QuitConfirmationKey(key);
    case Screen::kSaveOverChangedFiles:
      return SaveOverChangedFilesKey(key);
    case Screen::kHelp:
      return HelpViewerKey(key);
    case Screen::kQuitWithoutSaving:
      return QuitWithoutSavingKey(key);
  }
  return ScreenAnswer::Stay();
}

void HandleOneKey(const platform::Key& key) {
  EndCreatedFilesLine();
  if (key == std::string(1, kCtrlC) && state.ShownScreen != Screen::kQuitWithoutSaving) {
    state.ScreenUnderQuitWithoutSaving = state.ShownScreen;
    ShowQuitWithoutSaving();
    FollowAnswer(ScreenAnswer::Open(Screen::kQuitWithoutSaving));
    return;
  }
  FollowAnswer(ScreenKey(key));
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
