#include "shell/quit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/machine.h"
#include "platform/video_memory.h"
#include "recon/summary.h"
#include "screen/primitives.h"
#include "shell/key_loop.h"
#include "statement/history.h"
#include "store/files.h"
#include "store/state.h"

namespace radid {

namespace {

// The confirmation box.
constexpr int kLeft = 18, kRight = 68, kTop = 10, kBottom = 14;
constexpr int kInteriorLeft = kLeft + 2, kInteriorWidth = kRight - kLeft - 2;
constexpr const char* kQuestion = "Are you sure you want to QUIT    (Y/N)";

void CloseBox() {
  RestoreRows(kLeft, kTop, kBottom);
  ShowCursorCell(state.CursorRow, state.CursorCol);
}

// A message in two rows of the box's interior: broken before its " - " part or after the
// file's name where both halves fit, else at the last blank that fits.
std::pair<std::string, std::string> TwoRows(const std::string& message) {
  const auto width = static_cast<std::size_t>(kInteriorWidth);
  if (message.size() <= width) return {message, {}};
  auto fits = [&](std::size_t at) {
    return at != std::string::npos && at <= width && message.size() - at - 1 <= width;
  };
  std::size_t cut = message.rfind(" - ");
  if (!fits(cut)) {
    cut = message.find(": ");
    if (cut != std::string::npos) ++cut;  // the colon stays with the name
  }
  if (!fits(cut)) cut = message.rfind(' ', width);
  if (cut == std::string::npos || cut == 0) cut = width;
  std::string second = message.substr(message[cut] == ' ' ? cut + 1 : cut);
  if (second.size() > width) second.resize(width);
  return {message.substr(0, cut), second};
}

void PrintCentred(int row, const std::string& text) {
  PrintAt(row, kInteriorLeft, std::string(static_cast<std::size_t>(kInteriorWidth), ' '));
  PrintAt(row, kInteriorLeft + (kInteriorWidth - static_cast<int>(text.size())) / 2, text);
}

// Says in the box what could not be written and what that means for the files, on the
// rows above and below the question; the box stays open for another answer.
void ShowSaveFailure(const std::string& message) {
  const auto [first, second] = TwoRows(message);
  PrintAt(12, 25, kQuestion);
  PrintCentred(11, first);
  PrintCentred(13, second);
  Chirp();
}

// Something else changed data files since they were read: the box names the first and
// asks whether to save over the change. A file rewritten in place that has lines its
// register had no room for comes first, and the box says what Y does with them: they are
// saved as radid loaded them, not taken from what now stands in the file.
void AskAboutChangedFiles(std::vector<std::string> changed) {
  const auto in_place_with_lines = [](const std::string& name) {
    return ChangedInPlace(name) && UnshownLineCount(name) > 0;
  };
  std::stable_partition(changed.begin(), changed.end(), in_place_with_lines);
  const std::string& first = changed.front();
  const bool in_place = in_place_with_lines(first);
  const std::string more = std::to_string(changed.size() - 1) + " more files";
  if (changed.size() == 1) {
    PrintCentred(11, first + (in_place ? " changed in place" : " changed on disk") +
                         " after radid read it");
  } else {
    PrintCentred(11, in_place ? first + " changed in place, and " + more
                              : first + " and " + more + " changed on disk");
  }
  PrintAt(12, 25, "Save over the change and QUIT    (Y/N)");
  const std::uint64_t lines = in_place ? UnshownLineCount(first) : 0;
  PrintCentred(13, lines > 0 ? "Y saves its " + std::to_string(lines) +
                                   (lines == 1 ? " line" : " lines") + " not shown as loaded"
                             : std::string("N goes back, nothing written"));
  Chirp();
}

// Y, once nothing stands in the way: the files are written and the program ends, or the
// box says why they could not be and stays open.
ScreenAnswer SaveAndQuit() {
  // An entry opened by Insert that never got an amount is closed first, so the entry it
  // pushed past the count is summed and saved; after a failed save the registers are put
  // back to match the screen.
  const State before = state;
  CloseOpenedEntries();
  ComputeSummary();
  // The ticked items leave the registers now: they are recorded in the history, in the
  // same save as the registers, or the save fails as a whole.
  const HistoryUpdate history = PrepareHistory();
  std::vector<FileContent> more;
  if (history.changed) more.push_back(history.file);
  const SaveResult saved =
      history.ok ? SaveFiles(more)
                 : SaveResult{false, kHistoryFileName,
                              std::string("Could not read ") + kHistoryFileName + ": " +
                                  (history.problem.rfind("is ", 0) == 0 ? "it " : "") +
                                  history.problem + " - nothing was saved"};
  if (saved.ok) {
    NormalColours();
    ClearScreen();
    state.QuitConfirmed = true;
    return ScreenAnswer::kClosed;
  }
  state = before;
  ShowSaveFailure(saved.message);
  return ScreenAnswer::kStaysOpen;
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
  PrintAt(12, 25, kQuestion);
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
    if (const auto changed = ChangedOnDisk(); !changed.empty()) {
      AskAboutChangedFiles(changed);
      OpenScreen(Screen::kSaveOverChangedFiles);
      return ScreenAnswer::kStaysOpen;
    }
    return SaveAndQuit();
  }
  Chirp();
  return ScreenAnswer::kStaysOpen;
}

ScreenAnswer SaveOverChangedFilesKey(const platform::Key& pressed) {
  const std::string key = UpperCase(pressed);
  if (key.empty() || key == "N") {
    CloseBox();
    return ScreenAnswer::kClosed;
  }
  if (key == "Y") return SaveAndQuit();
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
