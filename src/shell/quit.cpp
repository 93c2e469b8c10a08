#include "shell/quit.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/machine.h"
#include "platform/video_memory.h"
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

// What the Ctrl+C box covers: whole rows, characters and colours, and the current colours.
std::array<platform::Cell, (kBottom - kTop + 1) * platform::kCols> under_quit_without_saving;
std::uint8_t attribute_under_quit_without_saving = 0;

void SetAttribute(std::uint8_t attr) {
  SetColour(platform::AttrForeground(attr) + (platform::AttrBlink(attr) ? 16 : 0),
            platform::AttrBackground(attr));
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

void ShowQuitWithoutSaving() {
  platform::VideoMemory& video = platform::Video();
  attribute_under_quit_without_saving = video.CurrentAttribute();
  for (int r = kTop; r <= kBottom; ++r) {
    for (int c = 1; c <= platform::kCols; ++c) {
      under_quit_without_saving[static_cast<std::size_t>((r - kTop) * platform::kCols + c - 1)] =
          video.At(r, c);
    }
  }
  ClearArea(kLeft, kRight, kTop, kBottom);
  DrawBox(kLeft, kRight, kTop, kBottom);
  NormalColours();
  const std::string question = "Quit WITHOUT saving (Y/N)";
  PrintAt(12, kInteriorLeft + (kInteriorWidth - static_cast<int>(question.size())) / 2, question);
}

ScreenAnswer QuitWithoutSavingKey(const platform::Key& pressed) {
  const std::string key = UpperCase(pressed);
  if (key == "Y") {
    NormalColours();
    ClearScreen();
    state.QuitWithoutSaving = true;
    return ScreenAnswer::kClosed;
  }
  if (key.empty() || key == "N") {
    for (int r = kTop; r <= kBottom; ++r) {
      for (int c = 1; c <= platform::kCols; ++c) {
        const platform::Cell cell =
            under_quit_without_saving[static_cast<std::size_t>((r - kTop) * platform::kCols + c - 1)];
        SetAttribute(cell.attr);
        WriteAt(r, c, std::string(1, static_cast<char>(cell.ch)));
      }
    }
    SetAttribute(attribute_under_quit_without_saving);
    return ScreenAnswer::kClosed;
  }
  Chirp();
  return ScreenAnswer::kStaysOpen;
}

}  // namespace radid
