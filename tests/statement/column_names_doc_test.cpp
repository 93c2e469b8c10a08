// The lists of CSV column names in README.md and radid(1) are the reader's own table: each
// is written out here from it and must stand in the document as written.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "statement/csv_columns.h"

namespace radid {
namespace {

using C = CsvColumn;

// A row of the lists: its label, and the groups of columns it names ("; else" between).
struct Row {
  const char* label;
  std::vector<std::pair<const char*, C>> groups;  // a lead-in for the group, and its column
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"date", {{"", C::kPostingDate}, {"else ", C::kDate}, {"else ", C::kTransactionDate}}},
      {"amount", {{"", C::kAmount}}},
      {"debit and credit", {{"debit: ", C::kDebit}, {"credit: ", C::kCredit}}},
      {"kind", {{"", C::kKind}}},
      {"check number", {{"", C::kCheck}}},
      {"description",
       {{"", C::kDescription}, {"else ", C::kPayee}, {"else ", C::kName}, {"else ", C::kMemo}}},
      {"balance", {{"", C::kBalance}}},
      {"status", {{"", C::kStatus}}},
      {"line id", {{"", C::kId}}},
  };
  return rows;
}

std::string Names(C column, const char* before, const char* after, bool man) {
  std::string text;
  for (std::string_view name : NamesOf(column)) {
    if (!text.empty()) text += ", ";
    std::string written;
    for (char c : name) {
      if (man && c == '-')
        written += "\\-";
      else
        written += c;
    }
    text += before + written + after;
  }
  return text;
}

std::string ReadmeList() {
  std::string text = "| column | names accepted |\n|---|---|\n";
  for (const Row& row : Rows()) {
    text += std::string("| ") + row.label + " | ";
    for (std::size_t g = 0; g < row.groups.size(); ++g) {
      text += (g == 0 ? "" : "; ") + std::string(row.groups[g].first) +
              Names(row.groups[g].second, "`", "`", false);
    }
    text += " |\n";
  }
  return text;
}

std::string ManList() {
  std::string text;
  bool first = true;
  for (const Row& row : Rows()) {
    text += first ? ".TP 14\n" : ".TP\n";
    first = false;
    text += std::string(".B ") + row.label + "\n";
    for (std::size_t g = 0; g < row.groups.size(); ++g) {
      text += (g == 0 ? "" : ";\n") + std::string(row.groups[g].first) +
              Names(row.groups[g].second, "", "", true);
    }
    text += ".\n";
  }
  return text;
}

std::string Between(const std::string& path, const std::string& begin, const std::string& end) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::size_t from = text.find(begin);
  const std::size_t to = text.find(end, from == std::string::npos ? 0 : from);
  if (from == std::string::npos || to == std::string::npos)
    return "(no list marked in " + path + ")";
  return text.substr(from + begin.size(), to - from - begin.size());
}

TEST(ColumnNamesDocTest, TheReadmeListIsTheTable) {
  EXPECT_EQ(Between(std::string(RADID_SOURCE_DIR) + "/README.md", "<!-- csv-columns begin -->\n",
                    "<!-- csv-columns end -->"),
            ReadmeList());
}

TEST(ColumnNamesDocTest, TheManPageListIsTheTable) {
  EXPECT_EQ(Between(std::string(RADID_SOURCE_DIR) + "/docs/radid.1", ".\\\" csv-columns begin\n",
                    ".\\\" csv-columns end"),
            ManList());
}

// Every column of the table is in one row of the lists.
TEST(ColumnNamesDocTest, EveryColumnIsListed) {
  std::vector<int> listed(static_cast<std::size_t>(C::kCount), 0);
  for (const Row& row : Rows()) {
    for (const auto& group : row.groups) ++listed[static_cast<std::size_t>(group.second)];
  }
  for (int n : listed) EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace radid
