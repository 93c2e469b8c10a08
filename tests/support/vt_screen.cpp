/*
 * Turns a stream of terminal bytes into a grid of cells that a test can read back. Feed splits its
 * input into escape sequences, control bytes and UTF-8 characters and keeps an unfinished tail for
 * the next call. Csi moves the cursor or changes the pen, and Print stamps the pen's look on each
 * character. The cursor is 0-based inside, while At and Row count from 1. A wrap still due after
 * the last column is shared state: Print carries it out, cursor movements cancel it.
 */
#include "support/vt_screen.h"

#include <algorithm>

namespace radid::testing {
namespace {

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// A missing, empty (-1) or zero parameter gives the fallback, so CSI H, CSI ;H and CSI 0;0H all
// lead to row 1, column 1.
int Param(const std::vector<int>& p, std::size_t i, int fallback) {
  return i < p.size() && p[i] > 0 ? p[i] : fallback;
}

}  // namespace

VtScreen::VtScreen(int rows, int cols, bool auto_margins, bool eat_newline)
    : rows_(rows),
      cols_(cols),
      am_(auto_margins),
      xenl_(eat_newline),
      cells_(static_cast<std::size_t>(rows * cols)) {}

const VtCell& VtScreen::At(int row, int col) const {
  // Static because At returns a reference; a position off the screen reads as a blank cell in the
  // default look.
  static const VtCell off;
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return off;
  return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

std::string VtScreen::Row(int row) const {
  std::string s;
  for (int c = 1; c <= cols_; ++c) s += At(row, c).glyph;
  return s;
}

void VtScreen::Feed(std::string_view input) {
  const std::string text = pending_ + std::string(input);
  pending_.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0x1B) {
      if (i + 1 >= text.size()) break;
      const char kind = text[i + 1];
      if (kind == '[') {
        std::size_t j = i + 2;
        char mark = 0;
        if (j < text.size() && (text[j] == '?' || text[j] == '>' || text[j] == '='))
          mark = text[j++];
        std::vector<int> p;
        int cur = -1;
        while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';')) {
          if (text[j] == ';') {
            p.push_back(cur);
            cur = -1;
          } else {
            // The first digit replaces the -1 of an empty parameter: 38 goes from -1 to 3 to 38.
            cur = (cur < 0 ? 0 : cur * 10) + (text[j] - '0');
          }
          ++j;
        }
        while (j < text.size() && text[j] >= 0x20 && text[j] <= 0x2F) ++j;
        // i still points at the ESC, so the whole sequence goes into pending_ and is read again
        // from its start.
        if (j >= text.size()) break;
        // Pushed even when empty, so p has at least one entry and CSI m arrives as {-1}.
        p.push_back(cur);
        Csi(mark, p, text[j]);
        i = j + 1;
      } else if (kind == '(' || kind == ')') {
        if (i + 2 >= text.size()) break;
        const bool lines = text[i + 2] == '0';
        (kind == '(' ? g0_lines_ : g1_lines_) = lines;
        i += 3;
      } else if (kind == '=' || kind == '>') {
        i += 2;
      } else {
        ++unknown_;
        unknown_text_ += "ESC " + std::string(1, kind) + " ";
        i += 2;
      }
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      switch (c) {
        case 0x0E:
          shifted_ = true;
          break;
        case 0x0F:
          shifted_ = false;
          break;
        case 0x07:
          ++bells_;
          break;
        case '\r':
          col_ = 0, pending_wrap_ = false;
          break;
        case '\n':
          LineFeed();
          break;
        case '\b':
          if (col_ > 0) --col_;
          pending_wrap_ = false;
          break;
        default:
          ++unknown_;
          unknown_text_ += "^" + std::to_string(c) + " ";
      }
      ++i;
      continue;
    }
    const std::size_t len = Utf8Length(c);
    if (i + len > text.size()) break;
    Print(text.substr(i, len));
    i += len;
  }
  pending_ = text.substr(i);
}

void VtScreen::Print(std::string glyph) {
  if (pending_wrap_) {
    pending_wrap_ = false;
    col_ = 0;
    LineFeed();
  }
  VtCell cell = pen_;
  cell.glyph = std::move(glyph);
  // Characters of several bytes are never line drawing, whichever set is shifted in.
  cell.line_drawing = (shifted_ ? g1_lines_ : g0_lines_) && cell.glyph.size() == 1 &&
                      cell.glyph[0] >= 0x2B && cell.glyph[0] <= 0x7E;
  cells_[static_cast<std::size_t>(row_ * cols_ + col_)] = cell;
  if (col_ < cols_ - 1) {
    ++col_;
  } else if (am_ && xenl_) {
    // The cursor stays on the last column until the next character. Without auto-margins no branch
    // runs, and the next character overwrites this one.
    pending_wrap_ = true;
  } else if (am_) {
    col_ = 0;
    LineFeed();
  }
}

void VtScreen::LineFeed() {
  if (row_ < rows_ - 1) {
    ++row_;
    return;
  }
  ++scrolls_;
  // Dropping the top row's cells moves the others up by one; resize then adds a bottom row in the
  // default look, not the pen's.
  cells_.erase(cells_.begin(), cells_.begin() + cols_);
  cells_.resize(static_cast<std::size_t>(rows_ * cols_));
}

void VtScreen::ClearFrom(int row, int col) {
  for (std::size_t k = static_cast<std::size_t>(row * cols_ + col); k < cells_.size(); ++k) {
    cells_[k] = VtCell{};
  }
}

void VtScreen::Csi(char mark, const std::vector<int>& p, char final) {
  const auto clamp_row = [this](int r) { return std::clamp(r, 0, rows_ - 1); };
  const auto clamp_col = [this](int c) { return std::clamp(c, 0, cols_ - 1); };
  if (mark != 0) {
    if (final != 'h' && final != 'l') {
      ++unknown_;
      unknown_text_ += "CSI ? " + std::string(1, final) + " ";
    } else if (mark == '?' && Param(p, 0, 0) == 7) {  // auto-margins on or off
      am_ = final == 'h';
    }
    return;
  }
  // A colour change between the last column and the next character must not lose the wrap; other
  // sequences without a private mark cancel it.
  pending_wrap_ = pending_wrap_ && final == 'm';
  switch (final) {
    case 'H':
    case 'f':
      row_ = clamp_row(Param(p, 0, 1) - 1);
      col_ = clamp_col(Param(p, 1, 1) - 1);
      break;
    case 'G':
      col_ = clamp_col(Param(p, 0, 1) - 1);
      break;
    case 'd':
      row_ = clamp_row(Param(p, 0, 1) - 1);
      break;
    case 'C':
      col_ = clamp_col(col_ + Param(p, 0, 1));
      break;
    case 'D':
      col_ = clamp_col(col_ - Param(p, 0, 1));
      break;
    case 'B':
      row_ = clamp_row(row_ + Param(p, 0, 1));
      break;
    case 'A':
      row_ = clamp_row(row_ - Param(p, 0, 1));
      break;
    case 'J':
      if (Param(p, 0, 0) == 2) {
        ClearFrom(0, 0);
      } else {
        ClearFrom(row_, col_);
      }
      break;
    case 'r':
      // Setting the scroll region homes the cursor; the margins are not kept, so LineFeed scrolls
      // the whole screen.
      row_ = col_ = 0;
      break;
    case 'm':
      // Only the SgrStyle part of pen_ changes, and each parameter handed back counts as one
      // unknown.
      for (int v : ApplySgr(p, pen_)) {
        ++unknown_;
        unknown_text_ += "SGR " + std::to_string(v) + " ";
      }
      break;
    case 'h':
    case 'l':
    case 't':
      break;
    default:
      ++unknown_;
      unknown_text_ += "CSI " + std::string(1, final) + " ";
  }
}

}  // namespace radid::testing
