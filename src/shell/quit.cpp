#include "shell/quit.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "recon/summary.h"
#include "screen/covered_cells.h"
#include "screen/primitives.h"
#include "screen/quit_box.h"
#include "shell/key_loop.h"
#include "statement/history.h"
#include "store/files.h"
#include "store/state.h"

namespace radid {

namespace {

// The confirmation box, and the Ctrl+C box in its place.
constexpr int kLeft = layout::kQuitBox.left, kRight = layout::kQuitBox.right,
              kTop = layout::kQuitBox.top, kBottom = layout::kQuitBox.bottom;
constexpr int kInteriorLeft = kLeft + 2, kInteriorWidth = kRight - kLeft - 2;
constexpr const char* kQuestion = "Are you sure you want to QUIT    (Y/N)";

// Says in the box what could not be written and what that means for the files, above the
// question; the box stays open for another answer.
void ShowSaveFailure(const std::string& message) {
  // What failed and why, then from its " - " on what that means for the files.
  const std::size_t dash = message.rfind(" - ");
  if (dash == std::string::npos) {
    ShowInQuitBox({message}, {kQuestion});
  } else {
    ShowInQuitBox({message.substr(0, dash), message.substr(dash + 1)}, {kQuestion});
  }
  Chirp();
}

// Something else changed data files since they were read: the box names them and asks
// whether to save over the change. A file rewritten in place that has lines its register
// had no room for comes first, and the box says what Y does with them: they are saved as
// radid loaded them, not taken from what now stands in the file.
void AskAboutChangedFiles(std::vector<std::string> changed) {
  const auto in_place_with_lines = [](const std::string& name) {
    return ChangedInPlace(name) && UnshownLineCount(name) > 0;
  };
  const auto in_place_end =
      std::stable_partition(changed.begin(), changed.end(), in_place_with_lines);
  const auto names = [](auto from, auto to) {
    std::string list;
    for (auto it = from; it != to; ++it) {
      if (it != from) list += it + 1 == to ? " and " : ", ";
      list += *it;
    }
    return list;
  };
  std::string message;
  std::uint64_t lines = 0;
  for (auto it = changed.begin(); it != in_place_end; ++it) lines += UnshownLineCount(*it);
  if (changed.begin() != in_place_end)
    message = names(changed.begin(), in_place_end) + " changed in place";
  if (in_place_end != changed.end()) {
    message +=
        (message.empty() ? "" : ", and ") + names(in_place_end, changed.end()) + " changed on disk";
  }
  message += changed.size() == 1 ? " after radid read it" : " after radid read them";
  const bool one_in_place = in_place_end - changed.begin() == 1;
  ShowInQuitBox({message},
                {"Save over the change and QUIT    (Y/N)",
                 lines > 0 ? std::string("Y saves ") + (one_in_place ? "its " : "their ") +
                                 std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                                 " not shown as loaded"
                           : std::string("N goes back, nothing written")});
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
  FormatPositiveCharges();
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
    return ScreenAnswer::QuitAfterSaving();
  }
  // The registers as they were; what the save did on disk stays known.
  FilesOnDisk on_disk = std::move(state.DataFilesOnDisk);
  state = before;
  state.DataFilesOnDisk = std::move(on_disk);
  ShowSaveFailure(saved.message);
  return ScreenAnswer::Stay();
}

std::string UpperCase(std::string key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return key;
}

}  // namespace

void ShowQuitConfirmation() {
  CommitCell(state.CursorRow, state.CursorCol);
  OpenQuitBox(kQuestion);
}

ScreenAnswer QuitConfirmationKey(const platform::Key& pressed) {
  const std::string key = UpperCase(pressed);
  if (key.empty()) {
    // Input has ended (terminal gone, or a signal): leave without writing anything.
    CloseQuitBox();
    return ScreenAnswer::Close();
  }
  if (key == "N") {
    CloseQuitBox();
    return ScreenAnswer::Close();
  }
  if (key == "Y") {
    if (const auto changed = ChangedOnDisk(); !changed.empty()) {
      AskAboutChangedFiles(changed);
      return ScreenAnswer::Open(Screen::kSaveOverChangedFiles);
    }
    return SaveAndQuit();
  }
  Chirp();
  return ScreenAnswer::Stay();
}

ScreenAnswer SaveOverChangedFilesKey(const platform::Key& pressed) {
  const std::string key = UpperCase(pressed);
  if (key.empty() || key == "N") {
    CloseQuitBox();
    return ScreenAnswer::Close();
  }
  if (key == "Y") return SaveAndQuit();
  Chirp();
  return ScreenAnswer::Stay();
}

void ShowQuitWithoutSaving() {
  state.UnderQuitWithoutSaving = CopyRows(kTop, kBottom);
  ClearArea(kLeft, kRight, kTop, kBottom);
  DrawBox(kLeft, kRight, kTop, kBottom);
  NormalColours();
  const std::string question = "Quit WITHOUT saving (Y/N)";
  PrintAt(layout::kQuitQuestionRow,
          kInteriorLeft + (kInteriorWidth - static_cast<int>(question.size())) / 2, question);
}

ScreenAnswer QuitWithoutSavingKey(const platform::Key& pressed) {
  const std::string key = UpperCase(pressed);
  if (key == "Y") {
    NormalColours();
    ClearScreen();
    return ScreenAnswer::QuitWithoutSaving();
  }
  if (key.empty() || key == "N") {
    GiveBack(state.UnderQuitWithoutSaving);
    return ScreenAnswer::Close();
  }
  Chirp();
  return ScreenAnswer::Stay();
}

}  // namespace radid
