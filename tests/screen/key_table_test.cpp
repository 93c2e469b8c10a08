// The key table is the program's one list of its keys: the side menu is drawn from it, and
// the key lists of README.md, radid(1) and the F10 manual name exactly its keys.

#include "screen/key_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"
#include "screen/main_frame.h"

namespace radid {
namespace {

std::string ReadDoc(const std::string& name) {
  std::ifstream in(std::string(RADID_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

int IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kKeyTable.size(); ++i) {
    if (kKeyTable[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::set<std::string> AllNames() {
  std::set<std::string> names;
  for (const KeyInfo& k : kKeyTable) names.insert(std::string(k.name));
  return names;
}

// The keys a list of key words names: each word a key's name, the word of a group
// ("arrows", "digits", in any case), or "to", "..." or ".." between two names for the keys
// of the table from the one to the other. A word that is none of these goes to `unknown`.
std::set<std::string> KeysNamed(const std::vector<std::string>& words,
                                std::vector<std::string>* unknown) {
  std::set<std::string> keys;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "to" || w == "..." || w == "..") {
      const int from = i > 0 ? IndexOf(words[i - 1]) : -1;
      const int to = i + 1 < words.size() ? IndexOf(words[i + 1]) : -1;
      if (from < 0 || to < from) {
        unknown->push_back(w);
        continue;
      }
      for (int k = from; k <= to; ++k) keys.insert(std::string(kKeyTable[k].name));
      continue;
    }
    if (IndexOf(w) >= 0) {
      keys.insert(w);
      continue;
    }
    bool group = false;
    for (const KeyInfo& k : kKeyTable) {
      if (!k.group.empty() && Lower(w) == k.group) {
        keys.insert(std::string(k.name));
        group = true;
      }
    }
    if (!group) unknown->push_back(w);
  }
  return keys;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    std::string part(text.substr(from, at == std::string_view::npos ? at : at - from));
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) return parts;
    from = at + separator.size();
  }
}

// The first cells of the Markdown table between the two markers, each split into its key
// words: "F1, F2, F3", "digits, `.`, `,`, Backspace".
std::vector<std::string> ReadmeKeyWords(const std::string& begin, const std::string& end) {
  const std::string readme = ReadDoc("README.md");
  const std::size_t from = readme.find(begin);
  const std::size_t to = readme.find(end, from == std::string::npos ? 0 : from);
  if (from == std::string::npos || to == std::string::npos) return {"(no " + begin + ")"};
  std::vector<std::string> words;
  const std::vector<std::string> rows = Lines(readme.substr(from, to - from));
  for (std::size_t r = 3; r < rows.size(); ++r) {  // after the marker, the head and |---|
    const std::string& row = rows[r];
    if (row.rfind("| ", 0) != 0) continue;
    const std::string cell = row.substr(2, row.find(" | ") - 2);
    for (std::string word : Split(cell, ", ")) {
      if (word.size() > 2 && word.front() == '`' && word.back() == '`')
        word = word.substr(1, word.size() - 2);
      words.push_back(word);
    }
  }
  return words;
}

void ExpectEveryKeyExactly(const std::set<std::string>& named,
                           const std::vector<std::string>& unknown, const char* doc) {
  for (const KeyInfo& k : kKeyTable) {
    EXPECT_TRUE(named.count(std::string(k.name)))
        << doc << " does not list " << k.name << " (" << k.description << ")";
  }
  for (const std::string& word : unknown) {
    ADD_FAILURE() << doc << " lists \"" << word << "\", which the key table does not hold";
  }
}

TEST(KeyTable, NamesAndCodesAreEachTheOnesOfOneKey) {
  std::set<std::string> names;
  std::set<std::pair<bool, int>> codes;
  for (const KeyInfo& k : kKeyTable) {
    EXPECT_TRUE(names.insert(std::string(k.name)).second) << k.name;
    EXPECT_TRUE(codes.insert({k.code.extended, k.code.value}).second) << k.name;
    EXPECT_FALSE(k.description.empty()) << k.name;
    if (!k.code.extended && std::isalpha(k.code.value)) {
      EXPECT_TRUE(std::isupper(k.code.value)) << k.name << ": the loop takes letters upper-cased";
    }
  }
}

// Every key row of the side menu is a table key's label, and every label is on the menu.
TEST(KeyTable, TheSideMenuShowsEveryLabelOnce) {
  platform::Headless hw;
  DrawMainFrame();
  std::vector<std::string> rows;
  for (int r = 3; r <= 24; ++r) rows.push_back(hw.video.RowText(r).substr(0, 15));
  for (const KeyInfo& k : kKeyTable) {
    if (k.menu_label.empty()) continue;
    const std::string label(k.menu_label);
    const auto shown = std::count_if(rows.begin(), rows.end(), [&](const std::string& row) {
      return row.compare(0, label.size(), label) == 0;
    });
    EXPECT_EQ(shown, 1) << k.name;
  }
  for (const std::string& row : rows) {
    if (row.find("> ") == std::string::npos) continue;
    EXPECT_TRUE(std::any_of(kKeyTable.begin(), kKeyTable.end(), [&](const KeyInfo& k) {
      return !k.menu_label.empty() && row.compare(0, k.menu_label.size(), k.menu_label) == 0;
    })) << row;
  }
}

TEST(KeyTable, TheReadmeKeyListNamesExactlyItsKeys) {
  std::vector<std::string> unknown;
  const auto named =
      KeysNamed(ReadmeKeyWords("<!-- keys begin -->", "<!-- keys end -->"), &unknown);
  ExpectEveryKeyExactly(named, unknown, "README.md's key list");
}

// The table of what a key does in each kind of column names only keys of the table.
TEST(KeyTable, TheReadmeColumnTableNamesOnlyItsKeys) {
  std::vector<std::string> unknown;
  const auto named =
      KeysNamed(ReadmeKeyWords("<!-- key-columns begin -->", "<!-- key-columns end -->"), &unknown);
  EXPECT_GE(named.size(), 20u);
  for (const std::string& word : unknown) ADD_FAILURE() << word;
}

// radid(1)'s KEYS section: the tags of its .TP paragraphs (".B F1 F2 F3", ".B 0 ... 9").
TEST(KeyTable, TheManPageKeysSectionNamesExactlyItsKeys) {
  const std::vector<std::string> lines = Lines(ReadDoc("docs/radid.1"));
  std::vector<std::string> words;
  bool in_keys = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(".SH", 0) == 0) in_keys = lines[i] == ".SH KEYS";
    if (!in_keys || lines[i].rfind(".TP", 0) != 0 || i + 1 == lines.size()) continue;
    const std::string& tag = lines[i + 1];
    if (tag.rfind(".B ", 0) != 0) {
      ADD_FAILURE() << "a .TP of the KEYS section without a .B tag: " << tag;
      continue;
    }
    for (std::string word : Split(tag.substr(3), " ")) {
      if (word == "\\&.") word = ".";
      words.push_back(word);
    }
  }
  ASSERT_FALSE(words.empty()) << "no KEYS section in radid(1)";
  std::vector<std::string> unknown;
  ExpectEveryKeyExactly(KeysNamed(words, &unknown), unknown, "radid(1)'s KEYS section");
}

// The words of a line of the manual: runs of letters, digits and '+', and a punctuation mark
// or "..." that stands between blanks (the point and the comma of the key columns).
std::vector<std::string> ManualWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+'; };
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const char c = i < line.size() ? line[i] : ' ';
    if (part(c)) {
      word += c;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
    if (c == ' ' || (i > 0 && line[i - 1] != ' ')) continue;
    const std::size_t length = line.compare(i, 3, "...") == 0 ? 3 : 1;
    if (i + length >= line.size() || line[i + length] == ' ') {
      words.push_back(line.substr(i, length));
      i += length - 1;
    }
  }
  return words;
}

// The F10 manual names every key, as the table writes it or in capitals ("CTRL+C"), by its
// group or in a range ("0 to 9", "F1 to F10"); every function key or Ctrl key it names is
// in the table; and the key columns of its "KEYS WHILE" pages name table keys only.
TEST(KeyTable, TheManualNamesEveryKeyAndNoOther) {
  const std::vector<std::string> lines = Lines(ReadDoc("docs/RadidDoc.hlp"));
  ASSERT_FALSE(lines.empty());
  std::set<std::string> names = AllNames();
  std::set<std::string> named;
  std::vector<std::string> column_words;
  bool in_key_section = false;
  for (const std::string& line : lines) {
    std::vector<std::string> words = ManualWords(line);
    for (std::string& w : words) {
      for (const std::string& name : names) {
        if (w == Upper(name)) w = name;
      }
    }
    std::vector<std::string> ignored;
    for (const std::string& key : KeysNamed(words, &ignored)) named.insert(key);
    for (const std::string& w : words) {
      const bool function_key = w.size() >= 2 && w[0] == 'F' && std::isdigit(w[1]);
      const bool ctrl_key = w.rfind("Ctrl+", 0) == 0;
      if ((function_key || ctrl_key) && !names.count(w)) {
        ADD_FAILURE() << "the manual names " << w << ", which the key table does not hold";
      }
    }
    // The key column: the keys in columns 1..10, the text from column 12.
    if (line.rfind("KEYS WHILE", 0) == 0) {
      in_key_section = true;
    } else if (line.size() > 1 && std::isupper(line[0]) && std::isupper(line[1])) {
      in_key_section = false;
    } else if (in_key_section && line.size() > 11 && line[0] != ' ' && line[10] == ' ' &&
               line[11] != ' ') {
      for (const std::string& w : ManualWords(line.substr(0, 11))) column_words.push_back(w);
    }
  }
  for (const KeyInfo& k : kKeyTable) {
    EXPECT_TRUE(named.count(std::string(k.name)))
        << "the manual does not name " << k.name << " (" << k.description << ")";
  }
  std::vector<std::string> unknown;
  const auto in_columns = KeysNamed(column_words, &unknown);
  EXPECT_GE(in_columns.size(), 25u);
  for (const std::string& word : unknown) {
    ADD_FAILURE() << "the manual's key column names \"" << word << "\"";
  }
}

}  // namespace
}  // namespace radid
