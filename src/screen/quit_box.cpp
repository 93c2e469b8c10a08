#include "screen/quit_box.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "screen/primitives.h"
#include "screen/word_wrap.h"
#include "store/state.h"

namespace radid {

namespace {

constexpr int kLeft = layout::kQuitBox.left, kRight = layout::kQuitBox.right,
              kTop = layout::kQuitBox.top, kBottom = layout::kQuitBox.bottom;
constexpr int kInteriorLeft = kLeft + 2, kInteriorWidth = kRight - kLeft - 2;
// The question always stands in this column, whatever its text.
constexpr int kQuestionColumn = 25;

// The rows the box covers now (state.QuitBoxTop, QuitBoxBottom): it opens over rows
// kTop..kBottom and grows to show a whole message, downward first and then upward, never
// beyond the register rows.
constexpr int kHighestRow = layout::kFirstRow, kLowestRow = layout::kLastRow;

void PrintCentred(int row, const std::string& text) {
  PrintAt(row, kInteriorLeft, std::string(static_cast<std::size_t>(kInteriorWidth), ' '));
  PrintAt(row, kInteriorLeft + (kInteriorWidth - static_cast<int>(text.size())) / 2, text);
}

}  // namespace

void OpenQuitBox(const std::string& question) {
  state.QuitBoxTop = kTop;
  state.QuitBoxBottom = kBottom;
  SaveRows(kLeft, kRight, kTop, kBottom);
  ClearArea(kLeft, kRight, kTop, kBottom);
  DrawBox(kLeft, kRight, kTop, kBottom);
  PrintAt(layout::kQuitQuestionRow, kQuestionColumn, question);
}

// The box drawn again with room for the message's rows and then the lines after it (the
// question, then what N does); the rows it newly covers are saved first, for the close.
// Each part of the message starts a row of its own.
void ShowInQuitBox(const std::vector<std::string>& parts, const std::vector<std::string>& after) {
  const int most = kLowestRow - kHighestRow - 1 - static_cast<int>(after.size());
  std::vector<std::string> rows;
  for (const std::string& part : parts) {
    for (std::string& row : WrapWords(part, kInteriorWidth)) rows.push_back(std::move(row));
  }
  if (static_cast<int>(rows.size()) > most) {
    std::string all;
    for (const std::string& part : parts) all += (all.empty() ? "" : " ") + part;
    rows = WrapWords(all, kInteriorWidth, most);
  }
  const int interior = std::max(kBottom - kTop - 1, static_cast<int>(rows.size() + after.size()));
  int top = std::min(state.QuitBoxTop, kTop);
  int bottom = top + interior + 1;
  if (bottom > kLowestRow) {
    bottom = kLowestRow;
    top = std::max(kHighestRow, bottom - interior - 1);
  }
  // The rows saved at the opening are kept beside the new.
  for (int r = top; r <= bottom; ++r) {
    if (r < state.QuitBoxTop || r > state.QuitBoxBottom) SaveMoreRows(kLeft, kRight, r, r);
  }
  state.QuitBoxTop = std::min(top, state.QuitBoxTop);
  state.QuitBoxBottom = std::max(bottom, state.QuitBoxBottom);
  ClearArea(kLeft, kRight, state.QuitBoxTop, state.QuitBoxBottom);
  DrawBox(kLeft, kRight, state.QuitBoxTop, state.QuitBoxBottom);
  int row = state.QuitBoxTop + 1;
  for (const std::string& text : rows) PrintCentred(row++, text);
  // The question where it always stands in the box; what follows it centred.
  for (std::size_t i = 0; i < after.size(); ++i, ++row) {
    if (i == 0) {
      PrintAt(row, kQuestionColumn, after[i]);
    } else {
      PrintCentred(row, after[i]);
    }
  }
}

void CloseQuitBox() {
  RestoreRows(kLeft, kRight, state.QuitBoxTop, state.QuitBoxBottom);
  state.QuitBoxTop = kTop;
  state.QuitBoxBottom = kBottom;
  ShowCursorCell(state.CursorRow, state.CursorCol);
}

}  // namespace radid
