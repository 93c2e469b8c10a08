#pragma once
// Breaks a message into the rows of a box: at blanks, so that words stay whole, and a word
// wider than a row (a long file name) at the row's end.

#include <string>
#include <string_view>
#include <vector>

namespace radid {

// The rows of `text` at most `width` characters wide. Blanks at a break are dropped; blanks
// elsewhere are kept. The empty text gives no row. With max_rows > 0, a text that needs
// more rows ends on the last of them with "..." (nothing is cut without saying so).
std::vector<std::string> WrapWords(std::string_view text, int width, int max_rows = 0);

}  // namespace radid
