#include "shell/startup.h"

#include <string>

#include "screen/main_frame.h"
#include "screen/primitives.h"
#include "screen/register_columns.h"
#include "screen/startup_screens.h"
#include "screen/statement_window.h"
#include "shell/function_keys.h"
#include "shell/key_loop.h"
#include "statement/statement_import.h"
#include "statement/statement_text.h"
#include "store/files.h"
#include "store/state.h"
#include "store/text_value.h"
#include "views/paging.h"

namespace radid {
namespace {

// The files the start created, named on the main screen's hint row until the next key,
// unless the version screen has named them already.
void ShowCreatedFilesLine() {
  if (state.CreatedFilesNamed) return;
  state.CreatedFilesNamed = true;
  const std::string line = CreatedFilesLine(62);
  if (line.empty()) return;
  DrawHintRow(" " + line);
  state.CreatedFilesLineShown = true;
}

}  // namespace

void StartUp(const StartOptions& options) {
  state.Colours = ColourSettings{};  // background 7, foreground 0, cursor 3, border 11
  // The failure policy is the code's own: no step throws, bad positions are clipped.
  state.CursorRow = layout::kFirstRow;
  state.CursorCol = layout::kCheckAmount.col;
  state.checks.entries[0].number = " 100";
  state.checks.count = 0;
  state.CurrentMode = Mode::kCheckEntry;
  // A file name is bytes: shown as UTF-8 in the screen's character set, a control
  // character or a malformed byte as '?', so no name can draw on the screen by itself.
  state.DataFolderPath = Utf8ToPc(options.folder_path);
  LoadFiles();
  // A statement given on the command line is matched against the registers just loaded,
  // before anything is shown; its window follows the start-up notice.
  ImportStatement();
  NormalColours();
  ClearScreen();
  if (!options.quick) {
    ShowVersionScreen();  // row 24 names the files the start created
    state.CreatedFilesNamed = true;
    FollowAnswer(ScreenAnswer::Open(Screen::kVersion));
  } else if (StartupNoticeWarns()) {
    ShowStartupNotice();
    FollowAnswer(ScreenAnswer::Open(Screen::kStartupNotice));
  } else {
    FollowAnswer(ShowFirstMainScreen());
  }
}

ScreenAnswer ShowFirstMainScreen() {
  DrawStartScreen();
  if (StatementGiven()) {
    ShowStatementWindow();
    return ScreenAnswer::Open(Screen::kStatementWindow);
  }
  // The version screen named them when it was shown; otherwise the main screen does.
  ShowCreatedFilesLine();
  return ScreenAnswer::Close();
}

ScreenAnswer StartupNoticeKey(const platform::Key&) { return ShowFirstMainScreen(); }

void EndCreatedFilesLine() {
  if (!state.CreatedFilesLineShown) return;
  state.CreatedFilesLineShown = false;
  DrawHintRow();
}

void ReturnFromStatementWindow() {
  NormalColours();
  ClearArea(1, 80, 1, 25);
  DrawStartScreen();
  EnterMode(Mode::kCheckTicking);
  ShowCreatedFilesLine();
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
  const std::int32_t n = state.checks.count;
  if (n < kCheckCapacity) {
    state.PageTop = 40 * (n / 40);
    state.CursorCol = n - state.PageTop < layout::kRowsPerHalf ? layout::kCheckAmount.col
                                                               : layout::kRightCheckAmount.col;
  } else {
    state.PageTop = layout::kLastPageTop;
    state.CursorCol = layout::kRightCheckAmount.col;
  }
}

void StartCursor() {
  const std::int32_t n = state.checks.count;
  if (TextValue(state.NextCheckNumber) == 0) {
    state.NextCheckNumber = state.checks.entries[0].number.Text();
  } else if (n < kCheckCapacity) {
    KeepShownEntry(Register::kChecks, n);
    state.checks.entries[static_cast<std::size_t>(n)].number = state.NextCheckNumber;
  }
  // The number is shown whole, not cut to the four characters of its field, but it stops
  // before the amount cell: a longer first line of the checks file would otherwise put
  // its tail into the slot's amount, which the next commit would store as an amount.
  const std::string shown = state.NextCheckNumber.substr(0, 5);
  // A first line of the checks file that could not be shown is saved again as it was
  // while the slot stays as it is now.
  state.KeptNextCheckSlot = n;
  state.KeptNextCheckSlotNumber =
      n < kCheckCapacity ? state.checks.entries[static_cast<std::size_t>(n)].number.Text() : "";
  if (n >= kCheckCapacity) {
    // A full register has no slot: the cursor goes to the last check's amount.
    ShowCursorCell(layout::kLastRow, layout::kRightCheckAmount.col);
    state.CursorRow = layout::kLastRow;
    return;
  }
  const CellPosition number = CheckNumberCell(n);
  PrintInCell(number.row, number.col, shown);
  ShowCursorCell(number.row, state.CursorCol);
  state.CursorRow = number.row;
}

}  // namespace radid
