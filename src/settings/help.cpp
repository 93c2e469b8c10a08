#include "settings/help.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "screen/primitives.h"
#include "settings/manual_location.h"
#include "store/data_folder.h"
#include "store/files.h"
#include "store/regular_file.h"
#include "store/state.h"

namespace radid {
namespace {

// Lines are stored from index 1; index 0 stays empty. Lines 121..136 are kept but never
// shown; anything after line 136 is not read.
constexpr int kStoreSize = kHelpLinesKept;
// Far more than 136 lines of what a row shows; the rest of a larger file is not read.
constexpr std::size_t kReadLimit = 1 << 20;
constexpr int kPageLines = 24;
constexpr int kLastOffset = 96;  // page 5
// A line starts at column 2, so 79 characters reach column 80; the rest is cut.
constexpr std::size_t kShownWidth = 79;
constexpr int kFirstRow = 3;
constexpr int kLastRow = 24;  // rows 3..24 show lines 1..22 of a page

using LineStore = std::array<std::string, kStoreSize>;

const std::string kTitle = "< H E L P >";
const std::string kPrompt = "PgDn/Enter: next page  PgUp: back  Esc: return";

// Reads whole lines (ended by LF, a CR before it dropped) into the store, a block at a
// time. Only what can be shown is kept of a long line, and no more than kReadLimit bytes
// are read in all: a huge file, or one with no line breaks, costs no more than a small one.
void ReadLines(std::FILE* file, LineStore& lines) {
  int count = 0;
  std::string line;
  bool pending = false;  // characters read since the last line end
  auto finish = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kShownWidth) line.resize(kShownWidth);
    lines[static_cast<std::size_t>(++count)] = line;
    line.clear();
    pending = false;
  };
  char block[4096];
  for (std::size_t total = 0; total < kReadLimit && count < kStoreSize - 1;) {
    const std::size_t got = std::fread(block, 1, std::min(sizeof block, kReadLimit - total), file);
    if (got == 0) break;
    total += got;
    for (std::size_t i = 0; i < got && count < kStoreSize - 1; ++i) {
      if (block[i] == '\n') {
        finish();
        continue;
      }
      pending = true;
      if (line.size() <= kShownWidth) line += block[i];  // one more for a CR
    }
  }
  if (pending && count < kStoreSize - 1) finish();
}

// The data folder's own RadidDoc.hlp when it has one (anything by that name: a folder there
// shows empty pages, as before); otherwise the installed manual, read where it is; only when
// there is none anywhere is the file created empty in the data folder. Whatever is opened
// must be a regular file, opened without waiting: a FIFO or a device under that name is not
// read, and `refused` says what stands there instead.
std::FILE* OpenManual(std::string* refused) {
  constexpr const char* kHelpFile = "RadidDoc.hlp";
  std::string problem;
  struct stat st {};
  if (::lstat(kHelpFile, &st) == 0 || errno != ENOENT) {
    // A link someone else planted in a folder others can write to is not followed: it would
    // show whatever file it leads to (one only this user may read, say) as the manual.
    if (std::string link = RefusedDataLink({kHelpFile}); !link.empty()) {
      *refused = link;
      return nullptr;
    }
    std::FILE* file = OpenRegularStream(kHelpFile, Links::kFollow, &problem);
    if (file == nullptr && problem.rfind("is ", 0) == 0) {
      *refused = std::string(kHelpFile) + " in the data folder " + problem + "; not read";
    }
    return file;
  }
  const std::string installed = FindInstalledManual();
  if (!installed.empty()) {
    if (std::FILE* file = OpenRegularStream(installed, Links::kFollow, &problem)) return file;
  }
  return OpenForReading(kHelpFile);
}

LineStore LoadHelpText() {
  LineStore lines{};
  std::string refused;
  std::FILE* file = OpenManual(&refused);
  if (file != nullptr) {
    ReadLines(file, lines);
    std::fclose(file);
  }
  if (!refused.empty()) {
    // Said whole: what does not fit on the first row goes on the next, cut at a space.
    std::size_t cut =
        refused.size() <= kShownWidth ? refused.size() : refused.rfind(' ', kShownWidth);
    if (cut == std::string::npos || cut == 0) cut = std::min(refused.size(), kShownWidth);
    lines[1] = refused.substr(0, cut);
    if (cut < refused.size())
      lines[2] = refused.substr(refused[cut] == ' ' ? cut + 1 : cut, kShownWidth);
  }
  return lines;
}

void DrawPage(const LineStore& lines, int offset, int page) {
  NormalColours();
  ClearScreen();
  PrintAt(1, 2, "page " + std::to_string(page));
  PrintAt(1, 34, kTitle);  // centred: 40 - 11/2 rounded to even
  // Lines 23 and 24 of a page have no row between the header and the prompt; the shipped
  // manual keeps them empty.
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    PrintAt(row, 2, lines[static_cast<std::size_t>(offset + row - 2)]);
  }
  SetColour(Blinking(state.Colours.foreground), state.Colours.background);
  WriteAt(25, 80 - static_cast<int>(kPrompt.size()), kPrompt);
  NormalColours();
}

// The open viewer: the lines read when it opened and the page it shows.
HelpViewerState& Viewer() { return state.HelpViewer; }

}  // namespace

void OpenHelpViewer() {
  NormalColours();
  ClearScreen();
  HelpViewerState& v = Viewer();
  v.lines = LoadHelpText();
  v.offset = 0;
  v.page = 1;
  DrawPage(v.lines, v.offset, v.page);
}

ScreenAnswer HelpViewerKey(const platform::Key& key) {
  // Esc, or the input has ended: the main screen is drawn again over the last page.
  if (key.empty() || key == "\x1b") return ScreenAnswer::CloseAndRedraw();
  HelpViewerState& v = Viewer();
  const int scan = platform::ScanCode(key);
  if (key == "\r" || scan == platform::scan::kPgDn) {
    if (v.offset >= kLastOffset) {
      v.offset -= kLastOffset;
      v.page -= 4;
    } else {
      v.offset += kPageLines;
      v.page += 1;
    }
  } else if (scan == platform::scan::kPgUp) {
    if (v.offset <= kPageLines - 1) {
      v.offset += kLastOffset;
      v.page += 4;
    } else {
      v.offset -= kPageLines;
      v.page -= 1;
    }
  }
  DrawPage(v.lines, v.offset, v.page);
  return ScreenAnswer::Stay();
}

}  // namespace radid
