#include "shell/quit.h"

#include <string>
#include <vector>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "recon/summary.h"
#include "screen/primitives.h"
#include "statement/history.h"
#include "store/files.h"
#include "store/state.h"

namespace radid {

namespace {

// The confirmation box.
constexpr int kLeft = 18, kRight = 68, kTop = 10, kBottom = 14;
constexpr int kInteriorLeft = kLeft + 2, kInteriorWidth = kRight - kLeft - 2;

void CloseBox() {
  RestoreRows(kLeft, kTop, kBottom);
  ShowCursorCell(state.CursorRow, state.CursorCol);
}

// Says in the box which file could not be written; the box stays open for another answer.
void ShowSaveFailure(const std::string& file) {
  std::string name = file;
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  if (name.empty()) name = "the files";
  const auto width = static_cast<std::size_t>(kInteriorWidth);
  std::string message = "Could not write " + name + " - nothing was saved";
  if (message.size() > width) message = "Could not write " + name + " - nothing saved";
  if (message.size() > width) message.resize(width);
  const int col = kInteriorLeft + (kInteriorWidth - static_cast<int>(message.size())) / 2;
  PrintAt(11, kInteriorLeft, std::string(width, ' '));
  PrintAt(11, col, message);
  Chirp();
}

std::string UpperCase(std::string key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return key;
}

}  // namespace

void ShowQuitConfirmation() {
  CommitCell(state.CursorRow, state.CursorCol);
  SaveRows(kLeft, kRight, kTop, kBottom);
  ClearArea(kLeft, kRight, kTop, kBottom);
  DrawBox(kLeft, kRight, kTop, kBottom);
  PrintAt(12, 25, "Are you sure you want to QUIT    (Y/N)");
}

ScreenAnswer QuitConfirmationKey(const platform::Key& pressed) {
  const std::string key = UpperCase(pressed);
  if (key.empty()) {
    // Input has ended (terminal gone, or a signal): leave without writing anything.
    CloseBox();
    return ScreenAnswer::kClosed;
  }
  if (key == "N") {
    CloseBox();
    return ScreenAnswer::kClosed;
  }
  if (key == "Y") {
    // An entry opened by Insert that never got an amount is closed first, so the entry it
    // pushed past the count is summed and saved; after a failed save the registers are
    // put back to match the screen.
    const State before = state;
    CloseOpenedEntries();
    ComputeSummary();
    // The ticked items leave the registers now: they are recorded in the history, in the
    // same save as the registers, or the save fails as a whole.
    const HistoryUpdate history = PrepareHistory();
    std::vector<FileContent> more;
    if (history.changed) more.push_back(history.file);
    const SaveResult saved = history.ok ? SaveFiles(more) : SaveResult{false, kHistoryFileName};
    if (saved.ok) {
      NormalColours();
      ClearScreen();
      state.QuitConfirmed = true;
      return ScreenAnswer::kClosed;
    }
    state = before;
    ShowSaveFailure(saved.failed_file);
    return ScreenAnswer::kStaysOpen;
  }
  Chirp();
  return ScreenAnswer::kStaysOpen;
}

}  // namespace radid
