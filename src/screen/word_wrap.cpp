#include "screen/word_wrap.h"

#include <cstddef>

namespace radid {

std::vector<std::string> WrapWords(std::string_view text, int width, int max_rows) {
  std::vector<std::string> rows;
  if (width <= 0) return rows;
  const auto w = static_cast<std::size_t>(width);
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;  // a row never starts with a blank
    if (at >= text.size()) break;
    std::size_t end = at + w;
    if (end >= text.size()) {
      end = text.size();
    } else if (text[end] != ' ') {
      // Back to the last blank in the row; a word as wide as the row is broken there.
      const std::size_t blank = text.rfind(' ', end);
      if (blank != std::string_view::npos && blank > at) end = blank;
    }
    std::string_view row = text.substr(at, end - at);
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
    rows.emplace_back(row);
    at = end;
  }
  if (max_rows > 0 && rows.size() > static_cast<std::size_t>(max_rows)) {
    rows.resize(static_cast<std::size_t>(max_rows));
    std::string& last = rows.back();
    if (last.size() + 3 > w) last.resize(w >= 3 ? w - 3 : 0);
    while (!last.empty() && last.back() == ' ') last.pop_back();
    last += std::string("...").substr(0, w);
  }
  return rows;
}

}  // namespace radid
