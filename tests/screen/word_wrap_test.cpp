/*
 * Checks WrapWords from two sides: a table pins the exact rows for chosen texts, widths and row
 * limits, and a sweep over many widths checks that no non-blank character is lost or moved.
 */
#include "screen/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radid {
namespace {

using Rows = std::vector<std::string>;

TEST(WrapWords, BreaksAtBlanksAndKeepsWordsWhole) {
  const struct {
    const char* what;
    std::string text;
    // A max_rows of 0 sets no limit. With a limit, the dots count towards the width: at width 5,
    // "two" is cut to "tw" so that "tw..." fits.
    int width, max_rows;
    Rows rows;
  } cases[] = {
      {"fits one row", "Could not write", 20, 0, {"Could not write"}},
      {"exactly the width", "abcde fghij", 11, 0, {"abcde fghij"}},
      {"breaks before the word that does not fit", "abcde fghij", 10, 0, {"abcde", "fghij"}},
      {"a blank at the break is dropped", "abc  def", 4, 0, {"abc", "def"}},
      {"a word wider than a row is broken at its end",
       "x " + std::string(12, 'n') + " y",
       5,
       0,
       {"x", "nnnnn", "nnnnn", "nn y"}},
      {"blanks inside a row are kept", "a  b", 10, 0, {"a  b"}},
      {"nothing gives no row", "", 10, 0, {}},
      {"blanks only give no row", "   ", 10, 0, {}},
      {"too many rows end with dots", "one two three four", 5, 2, {"one", "tw..."}},
      {"dots after a short last row", "ab cd ef", 6, 1, {"ab..."}},
      {"dots take the room of the last characters", "ab cd ef", 4, 2, {"ab", "c..."}},
      {"rows that fit are not marked", "one two", 5, 2, {"one", "two"}},
  };
  for (const auto& c : cases) {
    const Rows rows = WrapWords(c.text, c.width, c.max_rows);
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch; c.what tells which
    // one failed.
    EXPECT_EQ(rows, c.rows) << c.what;
    for (const std::string& row : rows) EXPECT_LE(row.size(), std::size_t(c.width)) << c.what;
  }
}

// Every character but the blanks at the breaks is kept, in order.
TEST(WrapWords, LosesNoCharacter) {
  const std::string text =
      "Could not rename .History.csv.bak.radid-new: Invalid or incomplete multibyte or wide "
      "character - save unfinished; the next start completes it";
  // Width 1 forces every longer word to be broken; the text is longer than 80, so even the widest
  // row must wrap.
  for (int width = 1; width <= 80; ++width) {
    std::string joined;
    for (const std::string& row : WrapWords(text, width)) joined += row;
    std::string squeezed;
    for (char c : text) {
      if (c != ' ') squeezed += c;
    }
    // Rows keep their inner blanks but drop those at breaks, so both sides are compared without
    // blanks.
    std::string joined_squeezed;
    for (char c : joined) {
      if (c != ' ') joined_squeezed += c;
    }
    EXPECT_EQ(joined_squeezed, squeezed) << width;
  }
}

}  // namespace
}  // namespace radid
