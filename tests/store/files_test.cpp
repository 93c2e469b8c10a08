/*
 * Exercises loading and saving of the check, withdrawal and deposit registers and the colour
 * settings through real files and the global state. Two fixtures reset that state around each of
 * their tests: Files covers file layout, capacities, modes, backups, links and failed saves, while
 * FileValues covers how written values are read, normalised or kept as raw lines. A typical test
 * fills state or writes a file by hand, calls LoadFiles or SaveFiles, then compares exact bytes or
 * fields. LoadFiles puts the first two lines of Checks.dta into NextCheckNumber and
 * PreviousBalance, whereas SaveFiles takes them from the entry just after the last check and from
 * StatementBalance, so tests bridge the two by hand.
 */
#include "store/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "store/file_text.h"
#include "store/item_reader.h"
#include "store/state.h"
#include "store/text_value.h"
#include "support/faulty_calls.h"
#include "support/register_counts.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::FileExists;
using testing::Money;
using testing::ReadFile;
using testing::WriteFile;

// The backup test stores old contents by position in this array and looks them up by the same
// index, so both of its loops depend on this order.
const char* const kDataFiles[] = {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"};

// State as the start-up leaves it before loading, in a fresh data folder.
class Files : public ::testing::Test {
 protected:
  Files() { Fresh(); }
  ~Files() override { ResetState(); }

  // Touches memory only, never the disk, so a test can call it between a save and a load to prove
  // that the values came back from the files. Entry 0 gets a number because, with no checks, it is
  // the slot whose number a save writes as the first line.
  static void Fresh() {
    ResetState();
    state.checks.entries[0].number = " 100";
  }
  static void Reload() {
    Fresh();
    LoadFiles();
  }
  // The failure value 0xFFFF has bits outside the 07777 mask, so a missing file can't be mistaken
  // for one with a real mode. stat follows symbolic links, so for a linked name this is the mode
  // of the target.
  static unsigned Mode(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
  }
  // Every name in the data folder.
  static std::set<std::string> Names() {
    // The names are collected before the set is returned, so callers may delete files while
    // looping over the result without disturbing a directory iteration in progress.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
      names.insert(e.path().filename().string());
    return names;
  }
  // Fills the entry at the current count and then raises the count, so the entry after the new one
  // becomes the slot. The caller must keep the count below kCheckCapacity beforehand. An unticked
  // check leaves the mark as it was instead of clearing it.
  static void AddCheck(const std::string& number, const std::string& amount, bool ticked = false) {
    CheckEntry& e = state.checks.entries[static_cast<std::size_t>(state.checks.count++)];
    e.number = number;
    e.amount = amount;
    if (ticked) e.mark = std::string(1, kClearingMark);
  }

  // As a member it is built before the fixture's constructor body runs and destroyed after the
  // destructor body, so the folder outlasts the file work of the test. The tests use relative
  // names and depend on that.
  testing::TempDir dir_;
};

TEST_F(Files, FirstRunCreatesFourEmptyOwnerOnlyFilesAndKeepsDefaults) {
  LoadFiles();
  for (const char* name : kDataFiles) {
    ASSERT_TRUE(FileExists(name)) << name;
    EXPECT_EQ(ReadFile(name), "") << name;
    EXPECT_EQ(Mode(name), 0600u) << name;
  }
  EXPECT_EQ(state.checks.count, 0);
  EXPECT_EQ(state.atm.count, 0);
  EXPECT_EQ(state.deposits.count, 0);
  EXPECT_EQ(state.NextCheckNumber, "");
  EXPECT_EQ(state.PreviousBalance, "");
  EXPECT_EQ(state.Colours, (ColourSettings{7, 0, 3, 11}));
}

TEST_F(Files, QuittingAfterAFirstRunWritesTheSlotNumberAndTheBalance) {
  LoadFiles();
  const SaveResult r = SaveFiles();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.failed_file, "");
  // The count is 0, so the first line is the number of entry 0, which Fresh set to " 100". The
  // balance was never set and still gets its own line as an empty quoted item, which keeps checks
  // starting at line three.
  EXPECT_EQ(ReadFile("Checks.dta"), "\" 100\"\r\n\"\"\r\n");
  EXPECT_EQ(ReadFile("Atm.dta"), "");
  EXPECT_EQ(ReadFile("Dep.dta"), "");
  EXPECT_EQ(ReadFile("Radid.cfg"), "7,0,3,11\r\n");
}

TEST_F(Files, SaveWritesTheExactFormatAndLeavesTickedItemsOut) {
  AddCheck(" 101", Money(1250));
  AddCheck(" 102", Money(99), /*ticked=*/true);
  AddCheck("  7 ", Money(123456));
  // Three checks were added, so entry 3 is the slot and its number becomes the first line. The
  // ticked check still counts towards the slot's position although it is left out of the file.
  state.checks.entries[3].number = " 103";
  state.StatementBalance = "<    15.00>";
  state.atm.entries[0].amount = Money(2000);
  state.atm.entries[1].amount = Money(4000);
  state.atm.entries[1].mark = std::string(1, kClearingMark);
  state.atm.entries[2].mark = " ";  // unticked again
  state.atm.entries[2].amount = Money(6000);
  state.atm.count = 3;
  state.deposits.entries[0].amount = Money(50000);
  state.deposits.entries[0].mark = std::string(1, kClearingMark);
  state.deposits.count = 1;
  state.Colours = {1, 14, 4, 9};
  // The copy shows that ticked items are filtered only while writing. If SaveFiles removed them
  // from the registers, the comparisons at the end would differ.
  const State before = state;

  ASSERT_TRUE(SaveFiles().ok);

  EXPECT_EQ(ReadFile("Checks.dta"),
            "\" 103\"\r\n"
            "\"<    15.00>\"\r\n"
            "\" 101\",\"    12.50\"\r\n"
            "\"  7 \",\" 1,234.56\"\r\n");
  EXPECT_EQ(ReadFile("Atm.dta"), "\"    20.00\"\r\n\"    60.00\"\r\n");
  EXPECT_EQ(ReadFile("Dep.dta"), "");
  EXPECT_EQ(ReadFile("Radid.cfg"), "1,14,4,9\r\n");
  // Saving does not change the registers in memory.
  EXPECT_EQ(state.checks.entries, before.checks.entries);
  EXPECT_EQ(state.atm.entries, before.atm.entries);
  EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
}

TEST_F(Files, WhatASaveWritesLoadsBackFieldForField) {
  const std::vector<std::pair<std::string, std::string>> checks = {
      {" 101", Money(1250)}, {"    ", "         "}, {"9999", Money(9999999)}, {"  01", Money(5)}};
  for (const auto& [number, amount] : checks) AddCheck(number, amount);
  // Four checks make entry 4 the slot. Its number comes back as NextCheckNumber and the statement
  // balance comes back as PreviousBalance, so these two values change fields on the round trip
  // while the entries stay in place. The second check is all blanks and must still count as a
  // check.
  state.checks.entries[4].number = "  42";
  state.StatementBalance = " 1,234.56";
  for (int k = 0; k < 20; ++k) state.atm.entries[static_cast<std::size_t>(k)].amount = Money(k);
  state.atm.count = 20;
  state.deposits.entries[0].amount = Money(123456);
  state.deposits.count = 1;
  // Values such as -1 and 100 show that colours pass through the file as plain integers, with no
  // range applied on saving or loading.
  state.Colours = {-1, 31, 100, 0};
  const State saved = state;
  ASSERT_TRUE(SaveFiles().ok);

  Reload();
  EXPECT_EQ(state.NextCheckNumber, "  42");
  EXPECT_EQ(state.PreviousBalance, " 1,234.56");
  ASSERT_EQ(state.checks.count, 4);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(state.checks.entries[k].number, saved.checks.entries[k].number) << k;
    EXPECT_EQ(state.checks.entries[k].amount, saved.checks.entries[k].amount) << k;
  }
  EXPECT_EQ(state.atm.count, 20);
  EXPECT_EQ(state.atm.entries, saved.atm.entries);
  EXPECT_EQ(state.deposits.count, 1);
  EXPECT_EQ(state.deposits.entries[0].amount, saved.deposits.entries[0].amount);
  EXPECT_EQ(state.Colours, saved.Colours);
}

TEST_F(Files, BytesThatWouldBreakTheFormatAreWrittenAsBlanks) {
  // The explicit length is needed because the string holds a NUL, at which the constructor without
  // a length would stop. NUL and quote each turn into one blank, giving "1  2", which later reads
  // as the number 12, right-aligned to "  12".
  state.checks.entries[0].number = std::string("1\0\"2", 4);
  // Length 9 takes CR, LF, three blanks and "1.00", and leaves the written NUL out. The two
  // line-end characters become blanks, so the amount keeps its width of nine as five blanks and
  // "1.00"; written raw, they would split the check over several lines.
  state.checks.entries[0].amount = std::string("\r\n   1.00\0", 9);
  state.checks.count = 1;  // entry 1 is the slot and was never assigned: NUL bytes
  state.StatementBalance = "\"x\"";
  ASSERT_TRUE(SaveFiles().ok);
  EXPECT_EQ(ReadFile("Checks.dta"),
            "\"    \"\r\n"
            "\" x \"\r\n"
            "\"1  2\",\"     1.00\"\r\n");
  Reload();
  ASSERT_EQ(state.checks.count, 1);
  EXPECT_EQ(state.checks.entries[0].number, "  12");  // its digits: blanks inside ignored
  EXPECT_EQ(state.checks.entries[0].amount, "     1.00");
}

struct FullCase {
  std::string last_number;
  std::string line1;
};

TEST_F(Files, AFullRegisterWritesTheNumberThatWouldFollowTheLastCheck) {
  const FullCase cases[] = {
      {" 300", "\" 301\""},  // the next number after the last check
      {"  99", "\" 100\""}, {"9998", "\"9999\""},
      {"9999", "\"    \""},  // 10000 does not fit in four characters
      {"    ", "\"    \""},  // no number: blanks, so the start-up falls back
  };
  // With all kCheckCapacity entries in use there is no slot left to take the first line from, so
  // the save derives it from the last check: 300 gives 301, and 99 gives 100. After 9999 the
  // result would need five characters, so blanks are written, as they are when the last number is
  // blank.
  for (const auto& c : cases) {
    Fresh();
    for (int k = 0; k < kCheckCapacity; ++k) AddCheck(" 100", Money(100));
    state.checks.entries[kCheckCapacity - 1].number = c.last_number;
    ASSERT_TRUE(SaveFiles().ok);
    const std::string file = ReadFile("Checks.dta");
    EXPECT_EQ(file.substr(0, file.find('\r')), c.line1) << c.last_number;
    Reload();
    EXPECT_EQ(state.checks.count, kCheckCapacity);
    EXPECT_EQ(state.checks.entries[199].number, c.last_number);
  }
}

TEST_F(Files, LoadingStopsAtEachRegistersCapacity) {
  WriteFile("Checks.dta", testing::NumberedChecks(250));
  WriteFile("Atm.dta", testing::AmountsFile(30));
  WriteFile("Dep.dta", testing::AmountsFile(21));
  LoadFiles();
  // The generated file's first line names the number after its 250th check, 100 + 250 + 1 = 351.
  // It is loaded as it stands even though only 200 checks fit, the last of them numbered 100 + 200
  // = 300.
  EXPECT_EQ(state.NextCheckNumber, " 351");
  EXPECT_EQ(state.checks.count, 200);
  EXPECT_EQ(state.checks.entries[199].number, " 300");
  EXPECT_EQ(state.checks.entries[199].amount, Money(20000));
  EXPECT_EQ(state.atm.count, 20);
  EXPECT_EQ(state.atm.entries[19].amount, Money(2000));
  // 21 amounts are one more than the register holds, which catches a limit that is off by one; the
  // withdrawals file overshoots by ten.
  EXPECT_EQ(state.deposits.count, 20);
  EXPECT_EQ(state.deposits.entries[19].amount, Money(2000));
}

// What a checks file loads as: the two texts, the count and the first entries.
struct ChecksCase {
  const char* name;
  std::string file;
  std::string next;
  std::string balance;
  int count;
  std::vector<std::pair<std::string, std::string>> entries;  // number, amount
};

// An amount that was never assigned reads as nine NUL bytes, which differs from the nine blanks
// that an empty item gives. The cases below use this to tell a line holding only a number from a
// line such as a lone comma, which gives two blank fields. The explicit count is needed to get the
// NULs into the string.
const std::string kNul9(9, '\0');

TEST_F(Files, ShortAndMalformedChecksFiles) {
  // Lines one and two hold their positions even when empty, while blank lines after them are
  // skipped. In an unquoted check line the first comma ends the number and the rest is the amount,
  // so "101,1,234.56" is check 101 for 1,234.56. "102, 12,50" gives no entry because 12,50 is not
  // a grouped amount. A value that can't be held leaves its field empty or its check uncounted.
  const ChecksCase cases[] = {
      {"one line", "\" 121\"\r\n", " 121", "", 0, {}},
      {"no line end", "\" 121\"", " 121", "", 0, {}},
      {"LF alone",
       "\" 121\"\n\"    15.00\"\n\" 101\",\"     1.00\"\n",
       " 121",
       "    15.00",
       1,
       {{" 101", "     1.00"}}},
      {"CR alone",
       "\" 121\"\r\"\"\r\" 101\",\"     1.00\"\r",
       " 121",
       "",
       1,
       {{" 101", "     1.00"}}},
      {"entry ends early at the end",
       "\" 102\"\r\n\"\"\r\n\" 101\"\r\n",
       " 102",
       "",
       1,
       {{" 101", kNul9}}},
      {"a check's items end with its line: a number alone is a check without an amount, "
       "the next line's item is not taken for it",
       "\" 103\"\r\n\"\"\r\n\" 101\"\r\n\" 102\",\"  2.00\"\r\n",
       " 103",
       "",
       2,
       {{" 101", kNul9}, {" 102", "     2.00"}}},
      {"an unquoted item that ends its line runs to the line end, thousands separators included",
       "1,046\r\n1,234.56\r\n101,1,234.56\r\n102, 12,50\r\n",
       "",
       " 1,234.56",
       1,
       {{" 101", " 1,234.56"}}},
      {"unquoted items",
       " 121\r\n  12.50 \r\n101,  5.00\r\n",
       " 121",
       "    12.50",
       1,
       {{" 101", "     5.00"}}},
      {"comma kept inside quotes",
       "\"\"\r\n\"1,234.56\"\r\n\"  1\",\" 1,234.56\"\r\n",
       "",
       " 1,234.56",
       1,
       {{"   1", " 1,234.56"}}},
      {"text after a closing quote skipped; a balance that is no number kept as its line",
       "\" 121\"junk,\"x\"\r\n\" 101\"  ,\"  1.00\"zz\r\n",
       " 121",
       "",
       1,
       {{" 101", "     1.00"}}},
      {"quote left open ends at the line end",
       "\" 12\r\n\"7\r\n\"  1\",\"  3.00\r\n",
       "  12",
       "     7.00",
       1,
       {{"   1", "     3.00"}}},
      {"trailing blank lines and an end-of-file mark add nothing",
       "\" 121\"\r\n\"\"\r\n\" 101\",\"  1.00\"\r\n\r\n  \r\n\x1a",
       " 121",
       "",
       1,
       {{" 101", "     1.00"}}},
      {"blank lines between entries hold no entry",
       "\" 121\"\r\n\"\"\r\n\r\n\" 101\",\"  1.00\"\r\n \t\r\n\n\r\n\" 102\",\"  2.00\"\r\n",
       " 121",
       "",
       2,
       {{" 101", "     1.00"}, {" 102", "     2.00"}}},
      {"LF CR line ends",
       "\" 121\"\n\r\"    15.00\"\n\r\" 101\",\"  1.00\"\n\r\n\r\" 102\",\"  2.00\"\n\r",
       " 121",
       "    15.00",
       2,
       {{" 101", "     1.00"}, {" 102", "     2.00"}}},
      {"an empty first line is still the first line",
       "\r\n\"    15.00\"\r\n\" 101\",\"  1.00\"\r\n",
       "",
       "    15.00",
       1,
       {{" 101", "     1.00"}}},
      {"an empty second line is still the second line",
       "\" 121\"\n\n\" 101\",\"  1.00\"\n",
       " 121",
       "",
       1,
       {{" 101", "     1.00"}}},
      {"values too wide are kept as their lines, not cut",
       "\"12345\"\r\n\"\"\r\n\"12345\",\"123456789012\"\r\n",
       "",
       "",
       0,
       {}},
      {"empty fields", "\"\"\r\n\"\"\r\n,\r\n", "", "", 1, {{"    ", "         "}}},
  };
  for (const auto& c : cases) {
    // Loading doesn't clear entries beyond the new count or amounts it finds no item for, so
    // without this reset an earlier case's amount could stay where a later case expects NULs.
    Fresh();
    WriteFile("Checks.dta", c.file);
    LoadFiles();
    EXPECT_EQ(state.NextCheckNumber, c.next) << c.name;
    EXPECT_EQ(state.PreviousBalance, c.balance) << c.name;
    ASSERT_EQ(state.checks.count, c.count) << c.name;
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      EXPECT_EQ(state.checks.entries[k].number.Text(), c.entries[k].first) << c.name << " " << k;
      EXPECT_EQ(state.checks.entries[k].amount.Text(), c.entries[k].second) << c.name << " " << k;
    }
  }
}

// Loading two checks sets the numbers and amounts of entries 0 and 1 and nothing else. Entry 2,
// the slot after them, stays unassigned because the number from the first line goes to
// NextCheckNumber only; copying it into the slot is a separate later step, which SaveAsAQuitWould
// imitates.
TEST_F(Files, LoadingLeavesMarksAndTheEntriesBeyondTheCountAlone) {
  state.checks.entries[0].mark = std::string(1, kClearingMark);
  state.checks.entries[5].number = "  55";
  WriteFile("Checks.dta", testing::NumberedChecks(2));
  LoadFiles();
  EXPECT_EQ(state.checks.entries[0].mark[0], kClearingMark);
  EXPECT_TRUE(state.checks.entries[1].mark.Unassigned());
  EXPECT_TRUE(state.checks.entries[2].number.Unassigned());
  EXPECT_EQ(state.checks.entries[5].number, "  55");
}

struct SettingsCase {
  std::string file;
  ColourSettings loaded;
  std::string saved;
};

TEST_F(Files, SettingsItemsThatAreNotNumbersKeepTheirColour) {
  // Items are matched to colours by position, across commas and line ends alike, so a bad item
  // keeps its own default without shifting the next: "blue,14,x,9" gives 7,14,3,9. Numbers outside
  // the 32-bit range count as bad. Fractions round to the nearest integer, with halves going to
  // the even one: 7.5 gives 8, but 0.5 gives 0 and 2.5 gives 2. The save then writes the resulting
  // four values on one line.
  const SettingsCase cases[] = {
      {"", {7, 0, 3, 11}, "7,0,3,11\r\n"},
      {"1,14,4,9\r\n", {1, 14, 4, 9}, "1,14,4,9\r\n"},
      {"1,14,4,9\n", {1, 14, 4, 9}, "1,14,4,9\r\n"},
      {"blue,14,x,9\r\n", {7, 14, 3, 9}, "7,14,3,9\r\n"},
      {"99,-3,300,70000\r\n", {99, -3, 300, 70000}, "99,-3,300,70000\r\n"},
      {"12345678901,1,-99999999999,2\r\n", {7, 1, 3, 2}, "7,1,3,2\r\n"},
      {"2147483647,-2147483648,0,0\r\n",
       {2147483647, -2147483648, 0, 0},
       "2147483647,-2147483648,0,0\r\n"},
      {"1,2\r\n", {1, 2, 3, 11}, "1,2,3,11\r\n"},
      {"1\r\n2\r\n3\r\n4\r\n", {1, 2, 3, 4}, "1,2,3,4\r\n"},
      {" 4 , 5 ,\"6\",7x\r\n", {4, 5, 6, 7}, "4,5,6,7\r\n"},
      {"7.5,0.5,2.5,3.51\r\n", {8, 0, 2, 4}, "8,0,2,4\r\n"},
      {",,,\r\n", {7, 0, 3, 11}, "7,0,3,11\r\n"},
      {std::string("\0,\0,\0,\0", 7), {7, 0, 3, 11}, "7,0,3,11\r\n"},
  };
  for (const auto& c : cases) {
    Fresh();
    WriteFile("Radid.cfg", c.file);
    LoadFiles();
    EXPECT_EQ(state.Colours, c.loaded) << c.file;
    ASSERT_TRUE(SaveFiles().ok);
    EXPECT_EQ(ReadFile("Radid.cfg"), c.saved) << c.file;
  }
}

// Blanks inside a number are dropped, so "1 2" is 12, and text after the digits is ignored, so
// "9x" is 9. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. At least
// one digit is required, and a result outside 32 bits is a failure, not a clamped value.
TEST(NumberItem, ReadsADecimalNumberRoundedToTheNearest) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  } cases[] = {
      {"0", true, 0},
      {"-0", true, 0},
      {"  42", true, 42},
      {"1 2", true, 12},
      {"+3", true, 3},
      {"2.5", true, 2},
      {"3.5", true, 4},
      {"2.51", true, 3},
      {"-2.5", true, -2},
      {"-2.6", true, -3},
      {".4", true, 0},
      {"9x", true, 9},
      {"", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"x9", false, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    // 12345 is not among the expected values, so the second check can tell that a failed parse
    // left the output untouched. The settings loader's defaults survive bad items in the same way.
    std::int32_t v = 12345;
    EXPECT_EQ(ParseNumberItem(c.text, &v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 12345) << c.text;
  }
}

TEST(ItemReader, CutsAHugeItemAndGoesOnWithTheNext) {
  // The item far exceeds kMaxItem. Its surplus has to be consumed up to the comma and thrown away;
  // otherwise the second read would return more sevens instead of "next".
  ItemReader in(std::string(10'000'000, '7') + ",\"next\"\r\n");
  std::string text;
  ASSERT_TRUE(in.ReadText(&text));
  EXPECT_EQ(text, std::string(ItemReader::kMaxItem, '7'));
  ASSERT_TRUE(in.ReadText(&text));
  EXPECT_EQ(text, "next");
  EXPECT_TRUE(in.AtEnd());
  text = "kept";
  // A read at the end returns false and leaves the caller's string alone, so callers must look at
  // the result and not at the text.
  EXPECT_FALSE(in.ReadText(&text));
  EXPECT_EQ(text, "kept");
}

TEST_F(Files, SaveKeepsTheModeOfAnExistingFileAndGivesNewFiles0600) {
  WriteFile("Checks.dta", "");
  ASSERT_EQ(::chmod("Checks.dta", 0640), 0);
  WriteFile("Atm.dta", "");
  ASSERT_EQ(::chmod("Atm.dta", 0604), 0);
  const mode_t umask_before = ::umask(0);  // the new files' mode must not depend on it
  // The result is stored rather than asserted here, because a failing ASSERT would return before
  // the umask is restored and the process would carry the changed mask into later tests.
  const bool ok = SaveFiles().ok;
  ::umask(umask_before);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Mode("Checks.dta"), 0640u);
  EXPECT_EQ(Mode("Atm.dta"), 0604u);
  EXPECT_EQ(Mode("Dep.dta"), 0600u);
  EXPECT_EQ(Mode("Radid.cfg"), 0600u);
  EXPECT_EQ(Mode("Checks.dta.bak"), 0640u) << "the previous generation is the old file itself";
  EXPECT_FALSE(FileExists("Dep.dta.bak")) << "there was no previous generation";
}

TEST_F(Files, SaveKeepsThePreviousGenerationOfEveryFileAsBak) {
  WriteFile("Checks.dta", testing::NumberedChecks(3));
  WriteFile("Atm.dta", testing::AmountsFile(2));
  WriteFile("Dep.dta", "");
  WriteFile("Radid.cfg", "1,2,3,4\r\n");
  WriteFile("Checks.dta.bak", "an older generation");
  std::vector<std::string> before;
  for (const char* name : kDataFiles) before.push_back(ReadFile(name));
  LoadFiles();
  // Ticking the second check drops it from the new file, so the new contents must differ from the
  // backup. Without a difference, a backup made from the new file instead of the old one would go
  // unnoticed.
  state.checks.entries[1].mark = std::string(1, kClearingMark);
  ASSERT_TRUE(SaveFiles().ok);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ReadFile(std::string(kDataFiles[i]) + ".bak"), before[i]) << kDataFiles[i];
  }
  EXPECT_NE(ReadFile("Checks.dta"), before[0]);
  // Nothing else is left behind: no temporary files.
  EXPECT_EQ(Names(), (std::set<std::string>{"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg",
                                            "Checks.dta.bak", "Atm.dta.bak", "Dep.dta.bak",
                                            "Radid.cfg.bak"}));
}

// The previous generation is the old file itself under a second name: no byte of it is
// read, whatever its size. Where no hard link can be made (another file system) it is
// copied in pieces of bounded size.
TEST_F(Files, ThePreviousGenerationIsTheOldFileNotACopyInMemory) {
  for (const bool linkable : {true, false}) {
    for (const auto& name : Names()) std::filesystem::remove_all(name);
    Fresh();
    // A sparse 1 GB Checks.dta: reading it into memory would be seen at once.
    WriteFile("Checks.dta", testing::NumberedChecks(2));
    // Extending the file fills it with zeros without writing them. The linked pass can use 1 GB
    // because no content has to be read, while the fallback pass really copies the bytes and so
    // uses 4 MB.
    std::filesystem::resize_file("Checks.dta", linkable ? (1ull << 30) : (1ull << 22));
    struct stat old_stat {};
    ASSERT_EQ(::stat("Checks.dta", &old_stat), 0);
    // State is set by hand and LoadFiles is not called, so the save is the only step that could
    // read the large file.
    state.checks.count = 1;
    SaveResult r;
    {
      // The seam's link calls fail with EXDEV, as across file systems.
      testing::FaultyCalls calls(linkable ? 0 : 1, testing::FaultyCalls::Fault::kFail, EXDEV,
                                 "link");
      r = SaveFiles();
    }
    ASSERT_TRUE(r.ok) << r.message;
    struct stat bak_stat {};
    ASSERT_EQ(::stat("Checks.dta.bak", &bak_stat), 0);
    EXPECT_EQ(bak_stat.st_size, old_stat.st_size);
    // Equal inode numbers mean that both names belong to one file, which is the proof of a hard
    // link; a copy has an inode of its own. The size must match in both passes.
    EXPECT_EQ(bak_stat.st_ino == old_stat.st_ino, linkable);
    if (!linkable) {
      const std::string bak = ReadFile("Checks.dta.bak");
      EXPECT_EQ(bak.substr(0, testing::NumberedChecks(2).size()), testing::NumberedChecks(2));
    }
    // The other three files didn't exist before the save, so they have no backup. The exact set
    // also shows that the failed link call left no temporary behind.
    EXPECT_EQ(Names(), (std::set<std::string>{"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg",
                                              "Checks.dta.bak"}));
  }
}

TEST_F(Files, ALinkedDataFileStaysALinkAndItsTargetIsRewritten) {
  std::filesystem::create_directory("elsewhere");
  WriteFile("elsewhere/real.dta", testing::NumberedChecks(1));
  ASSERT_EQ(::chmod("elsewhere/real.dta", 0640), 0);
  std::filesystem::create_symlink("elsewhere/real.dta", "Checks.dta");
  std::filesystem::create_symlink("missing.cfg", "Radid.cfg");  // points to nothing yet
  // Loading treats the two links differently: the one with a target is read through, and the
  // dangling one yields defaults without creating its target. Only the save below creates
  // missing.cfg, and it does so through the link, which stays a link.
  LoadFiles();
  EXPECT_EQ(state.checks.count, 1);
  EXPECT_FALSE(FileExists("missing.cfg")) << "a link to nothing is not created through";
  state.checks.entries[1].number = " 102";
  state.StatementBalance = "    99.00";
  ASSERT_TRUE(SaveFiles().ok);
  EXPECT_TRUE(std::filesystem::is_symlink("Checks.dta"));
  EXPECT_TRUE(std::filesystem::is_symlink("Radid.cfg"));
  EXPECT_EQ(ReadFile("elsewhere/real.dta"),
            "\" 102\"\r\n\"    99.00\"\r\n\" 101\",\"     1.00\"\r\n");
  EXPECT_EQ(Mode("elsewhere/real.dta"), 0640u);
  EXPECT_EQ(ReadFile("missing.cfg"), "7,0,3,11\r\n");
  // The backup sits beside the link under the link's name, not in the target's folder, and holds
  // what the target contained before the save.
  EXPECT_EQ(ReadFile("Checks.dta.bak"), testing::NumberedChecks(1));
  EXPECT_EQ(std::filesystem::directory_iterator("elsewhere")->path().filename(), "real.dta");
}

// A save that cannot write one file writes none, removes its temporaries and names it.
struct FailingCase {
  const char* folder;  // made a folder, so it cannot be replaced
  const char* failed;
};

TEST_F(Files, AFailedSaveLeavesEveryFileAsItWas) {
  const FailingCase cases[] = {
      {"Checks.dta", "Checks.dta"},
      {"Radid.cfg", "Radid.cfg"},
      {"Dep.dta.bak", "Dep.dta.bak"},
  };
  for (const auto& c : cases) {
    for (const auto& name : Names()) std::filesystem::remove_all(name);
    Fresh();
    for (const char* name : kDataFiles) {
      // The blocked name is skipped because the folder takes its place. In the Dep.dta.bak case
      // all four data files exist, and the obstacle is met only where the old deposits file should
      // become the backup; the result then names the backup rather than Dep.dta.
      if (std::string(name) != c.folder) WriteFile(name, std::string("old ") + name);
    }
    std::filesystem::create_directory(c.folder);
    // Taken after the obstacle is in place, so the later comparison covers exactly what the save
    // did: a leftover temporary, a new backup or a missing file would each change the set.
    const std::set<std::string> names = Names();
    state.checks.count = 1;
    const SaveResult r = SaveFiles();
    EXPECT_FALSE(r.ok) << c.folder;
    EXPECT_EQ(r.failed_file, c.failed);
    EXPECT_EQ(Names(), names) << c.folder << ": no file added, none removed";
    for (const char* name : kDataFiles) {
      if (std::string(name) != c.folder) {
        EXPECT_EQ(ReadFile(name), std::string("old ") + name) << c.folder;
      }
    }
  }
}

TEST_F(Files, AChecksFileThatIsAFolderLoadsAsEmpty) {
  std::filesystem::create_directory("Checks.dta");
  WriteFile("Atm.dta", testing::AmountsFile(2));
  LoadFiles();
  EXPECT_EQ(state.checks.count, 0);
  EXPECT_EQ(state.NextCheckNumber, "");
  EXPECT_EQ(state.atm.count, 2) << "the other files are still read";
}

TEST_F(Files, APipeInADataFilesPlaceReadsAsEmptyWithoutWaiting) {
  ASSERT_EQ(::mkfifo("Atm.dta", 0600), 0);
  // A writer holds the pipe open, so a wrong open returns at once instead of waiting.
  const int writer = ::open("Atm.dta", O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  std::FILE* f = OpenForReading("Atm.dta");
  EXPECT_EQ(f, nullptr);
  if (f != nullptr) std::fclose(f);
  ::close(writer);
  if (f != nullptr) return;  // loading would wait on the pipe
  // The writer is closed by now, so LoadFiles meets a pipe with nobody at the other end, where an
  // ordinary blocking open for reading would wait forever. The deposits file shows that loading
  // gets past it.
  WriteFile("Dep.dta", testing::AmountsFile(1));
  LoadFiles();
  EXPECT_EQ(state.atm.count, 0);
  EXPECT_EQ(state.deposits.count, 1) << "the other files are still read";
  EXPECT_FALSE(SaveFiles().ok) << "a pipe is not replaced by a file";
}

TEST_F(Files, AFileThatCannotBeCreatedReadsAsEmpty) {
  // The link's target lies in a folder that doesn't exist, so the file can be neither opened nor
  // created. Loading has to carry on: the deposits are read and the missing Atm.dta is still
  // created.
  std::filesystem::create_symlink("no-such-folder/Checks.dta", "Checks.dta");
  EXPECT_EQ(OpenForReading("Checks.dta"), nullptr);
  WriteFile("Dep.dta", testing::AmountsFile(1));
  LoadFiles();
  EXPECT_EQ(state.checks.count, 0);
  EXPECT_EQ(state.deposits.count, 1);
  EXPECT_TRUE(FileExists("Atm.dta"));
}

// An existing file must open with its content intact, so creating may not truncate. A missing one
// is created empty with mode 0600 and returned open, so its first read gives end of file. The
// caller closes the stream in both cases.
TEST_F(Files, OpenForReadingCreatesOnlyWhatIsMissing) {
  WriteFile("RadidDoc.hlp", "line\r\n");
  std::FILE* f = OpenForReading("RadidDoc.hlp");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 'l');
  std::fclose(f);
  f = OpenForReading("New.hlp");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), EOF);
  std::fclose(f);
  EXPECT_EQ(Mode("New.hlp"), 0600u);
}

}  // namespace
}  // namespace radid

namespace radid {
namespace {

class FileValues : public ::testing::Test {
 protected:
  FileValues() {
    ResetState();
    state.checks.entries[0].number = " 100";
  }
  ~FileValues() override { ResetState(); }
  // What a save writes once the start-up and the summary have settled the slot and the
  // balance, as a confirmed quit right after the start would.
  static void SaveAsAQuitWould() {
    // The number read from the file goes into the slot only if the register has room and a number
    // was loaded; otherwise the slot keeps what it had. The slot's index and text are recorded
    // afterwards, so they describe the slot as the start-up left it. A save with the slot
    // unchanged writes a kept first line back, and a different number typed later replaces that
    // line.
    const std::int32_t n = state.checks.count;
    if (n < kCheckCapacity && !state.NextCheckNumber.empty()) {
      state.checks.entries[static_cast<std::size_t>(n)].number = state.NextCheckNumber;
    }
    state.KeptNextCheckSlot = n;
    state.KeptNextCheckSlotNumber =
        n < kCheckCapacity ? state.checks.entries[static_cast<std::size_t>(n)].number.Text() : "";
    state.StatementBalance = state.PreviousBalance;
    // A failing ASSERT leaves only this helper, not the test that called it, so the caller's own
    // comparisons still run and report as well.
    ASSERT_TRUE(SaveFiles().ok);
  }
  // The bars keep the three files apart, so a line that ended up in the wrong file changes the
  // result. The settings file is not part of it.
  static std::string All() {
    return ReadFile("Checks.dta") + "|" + ReadFile("Atm.dta") + "|" + ReadFile("Dep.dta");
  }
  testing::TempDir dir_;
};

// The files of the report: hand-written numbers and amounts read as their values and are
// written in the held forms.
TEST_F(FileValues, HandWrittenFieldsReadByValueAndSaveInTheHeldForm) {
  WriteFile("Checks.dta",
            "\" 1046\"\r\n\"1,234.56\"\r\n\" 1041\",\"    25.00\"\r\n\"1042\",\"12.50\"\r\n");
  WriteFile("Atm.dta", "\"1.00\"\r\n\"20\"\r\n");
  WriteFile("Dep.dta", "\"1,234.56\"\r\n");
  LoadFiles();
  // " 1046" has five characters, but its value needs only four, so it is held as "1046" instead of
  // being refused for its width. Amounts are likewise brought to two decimals and right-aligned to
  // nine characters: "20" becomes "    20.00".
  EXPECT_EQ(state.NextCheckNumber, "1046");
  EXPECT_EQ(state.PreviousBalance, " 1,234.56");
  ASSERT_EQ(state.checks.count, 2);
  EXPECT_EQ(state.checks.entries[0].number.Text(), "1041");
  EXPECT_EQ(state.checks.entries[0].amount.Text(), "    25.00");
  EXPECT_EQ(state.checks.entries[1].number.Text(), "1042");
  EXPECT_EQ(state.checks.entries[1].amount.Text(), "    12.50");
  ASSERT_EQ(state.atm.count, 2);
  EXPECT_EQ(state.atm.entries[0].amount.Text(), "     1.00");
  EXPECT_EQ(state.atm.entries[1].amount.Text(), "    20.00");
  ASSERT_EQ(state.deposits.count, 1);
  EXPECT_EQ(state.deposits.entries[0].amount.Text(), " 1,234.56");
  // The sum over the three registers is zero, so none of the hand-written lines was set aside;
  // each was understood as a value.
  EXPECT_EQ(state.HeldBackLines[IndexOf(Register::kChecks)].Total() +
                state.HeldBackLines[IndexOf(Register::kAtm)].Total() +
                state.HeldBackLines[IndexOf(Register::kDeposits)].Total(),
            0u);
  SaveAsAQuitWould();
  EXPECT_EQ(All(),
            "\"1046\"\r\n\" 1,234.56\"\r\n\"1041\",\"    25.00\"\r\n\"1042\",\"    12.50\"\r\n|"
            "\"     1.00\"\r\n\"    20.00\"\r\n|\" 1,234.56\"\r\n");
}

// Fields written without quotes: an amount's thousands separator is part of the amount, not
// the end of an item, so no line becomes two amounts; a line holding more than its fields
// is kept as it was.
TEST_F(FileValues, UnquotedAmountsKeepTheirThousandsSeparators) {
  const std::string checks_kept = "102,12,50\r\n";
  const std::string atm_kept = "1,23\r\n";
  WriteFile("Checks.dta", " 1046\r\n1,234.56\r\n101,1,234.56\r\n" + checks_kept + "1041\r\n");
  WriteFile("Atm.dta", "1,234.56\r\n  20 \r\n" + atm_kept + "12,345.67\r\n");
  WriteFile("Dep.dta", "1,000\r\n");
  LoadFiles();
  EXPECT_EQ(state.NextCheckNumber, "1046");
  EXPECT_EQ(state.PreviousBalance, " 1,234.56");
  ASSERT_EQ(state.checks.count, 2);
  EXPECT_EQ(state.checks.entries[0].number.Text(), " 101");
  EXPECT_EQ(state.checks.entries[0].amount.Text(), " 1,234.56");
  EXPECT_EQ(state.checks.entries[1].number.Text(), "1041");
  // The line "1041" has no amount, so the field stays unassigned. That counts as the value 0 and
  // is saved as nine blanks.
  EXPECT_EQ(TextValue(state.checks.entries[1].amount.Text()), 0);
  ASSERT_EQ(state.atm.count, 3);
  EXPECT_EQ(state.atm.entries[0].amount.Text(), " 1,234.56");
  EXPECT_EQ(state.atm.entries[1].amount.Text(), "    20.00");
  EXPECT_EQ(state.atm.entries[2].amount.Text(), "12,345.67");
  ASSERT_EQ(state.deposits.count, 1);
  EXPECT_EQ(state.deposits.entries[0].amount.Text(), " 1,000.00");
  EXPECT_EQ(state.HeldBackLines[IndexOf(Register::kChecks)].Total(), 1u);
  EXPECT_EQ(state.HeldBackLines[IndexOf(Register::kAtm)].Total(), 1u);
  SaveAsAQuitWould();
  // Kept lines follow the register's items, so "102,12,50" moves behind check 1041 although it
  // came first in the file. Its bytes stay as they were, without added quotes.
  EXPECT_EQ(All(),
            "\"1046\"\r\n\" 1,234.56\"\r\n\" 101\",\" 1,234.56\"\r\n\"1041\",\"         \"\r\n" +
                checks_kept + "|\" 1,234.56\"\r\n\"    20.00\"\r\n\"12,345.67\"\r\n" + atm_kept +
                "|\" 1,000.00\"\r\n");
}

// Files in the forms radid writes load and save again byte for byte.
TEST_F(FileValues, FilesRadidWroteSaveByteForByte) {
  // Covers forms that a conversion to plain numbers would lose: "   0" beside "  00", amounts
  // below one with no zero before the point, and a wholly blank check. Each must come back in the
  // same spelling.
  const std::string checks =
      "\"  01\"\r\n\"<1,234,567.00>\"\r\n\"   0\",\"      .00\"\r\n\"  00\",\"      .05\"\r\n"
      "\"9999\",\"99,999.99\"\r\n\"    \",\"         \"\r\n\" 100\",\" 1,234.56\"\r\n";
  const std::string atm = "\"      .50\"\r\n\"12,345.67\"\r\n";
  const std::string deposits = "\"   100.00\"\r\n";
  for (const char* balance :
       {"\"      .00\"", "\"<      .05>\"", "\"123,456.78\"", "\"    15.00\""}) {
    ResetState();
    state.checks.entries[0].number = " 100";
    // The balance line in the base text marks the place that each pass fills with its own balance;
    // 16 is the length of that item with its two quotes.
    const std::string file =
        std::string(checks).replace(checks.find("\"<1,234,567.00>\""), 16, balance);
    WriteFile("Checks.dta", file);
    WriteFile("Atm.dta", atm);
    WriteFile("Dep.dta", deposits);
    LoadFiles();
    EXPECT_EQ(state.HeldBackLines[IndexOf(Register::kChecks)].Total(), 0u) << balance;
    SaveAsAQuitWould();
    EXPECT_EQ(All(), file + "|" + atm + "|" + deposits) << balance;
  }
}

// A value that cannot be shown is not cut: its line is kept as read and written back
// unchanged after the register's items, and the notice counts it with its reason.
TEST_F(FileValues, LinesThatCannotBeShownAreKeptAndSavedUnchanged) {
  // Each line fails for one reason. 12345 and 10000 exceed four digits, and 100000.00 is too large
  // for an amount. 1.2.3, 12.345 with its three decimals and the wrongly grouped 1,23 don't count
  // as numbers. That gives the expected counts of 2, 1 and 3. The blank after a closing quote and
  // the extra third item show that whole lines are kept, not just their fields.
  const std::string line1 = "\"12345\"\r\n";
  const std::string line2 = "\"1.2.3\"\r\n";
  const std::string over = "\"10000\",\"    5.00\"\r\n";
  const std::string big = "\"1043\",\"100000.00\"\r\n";
  const std::string decimals = "\"1044\",\"12.345\" \r\n";
  const std::string comma = "\"1045\",\"1,23\",\"left over\"\r\n";
  const std::string no_end = "\"x\"";
  WriteFile("Checks.dta", line1 + line2 + over + "\"1041\",\"25\"\r\n" + big + decimals +
                              "\"1042\",\"3.50\"\r\n" + comma);
  WriteFile("Atm.dta", "\"1,000,000\"\r\n\"2\"\r\n" + no_end);
  WriteFile("Dep.dta", "");
  LoadFiles();
  EXPECT_EQ(state.NextCheckNumber, "");
  EXPECT_EQ(state.PreviousBalance, "");
  EXPECT_EQ(state.KeptNextCheckLine, line1);
  EXPECT_EQ(state.KeptBalanceLine, line2);
  ASSERT_EQ(state.checks.count, 2);
  EXPECT_EQ(state.checks.entries[0].number.Text(), "1041");
  EXPECT_EQ(state.checks.entries[1].amount.Text(), "     3.50");
  const auto& counts = state.HeldBackLines[IndexOf(Register::kChecks)].counts;
  EXPECT_EQ(counts[static_cast<std::size_t>(Unshowable::kNumberOverLimit)], 2u);  // line 1 too
  EXPECT_EQ(counts[static_cast<std::size_t>(Unshowable::kAmountOverLimit)], 1u);
  EXPECT_EQ(counts[static_cast<std::size_t>(Unshowable::kNotANumber)], 3u);  // line 2 too
  ASSERT_EQ(state.atm.count, 1);
  EXPECT_EQ(state.atm.entries[0].amount.Text(), "     2.00");
  SaveAsAQuitWould();
  EXPECT_EQ(ReadFile("Checks.dta"), line1 + line2 +
                                        "\"1041\",\"    25.00\"\r\n\"1042\",\"     3.50\"\r\n" +
                                        over + big + decimals + comma);
  // The last kept line had no line end in the file, and the save adds one. Otherwise its bytes are
  // unchanged.
  EXPECT_EQ(ReadFile("Atm.dta"), "\"     2.00\"\r\n\"1,000,000\"\r\n" + no_end + "\r\n");
  // Loaded again, the same lines are kept and the next save writes the same bytes.
  const std::string saved = All();
  ResetState();
  LoadFiles();
  SaveAsAQuitWould();
  EXPECT_EQ(All(), saved);
}

// A value typed in its place replaces a first or second line that could not be shown.
TEST_F(FileValues, ATypedValueReplacesAKeptLine) {
  WriteFile("Checks.dta", "\"12345\"\r\n\"abc\"\r\n");
  LoadFiles();
  // The slot is recorded before the new number is typed, and this order matters: with " 200"
  // already in place when the text is recorded, the slot would look untouched and the kept line
  // "12345" would be written again.
  state.KeptNextCheckSlot = 0;
  state.KeptNextCheckSlotNumber = state.checks.entries[0].number.Text();
  state.checks.entries[0].number = " 200";  // typed into the slot's number cell
  state.PreviousBalance = "    10.00";      // typed into the F7 window
  state.StatementBalance = "    10.00";
  ASSERT_TRUE(SaveFiles().ok);
  EXPECT_EQ(ReadFile("Checks.dta"), "\" 200\"\r\n\"    10.00\"\r\n");
}

// Past what is held in memory, the rest of the file is kept unread as the tail of a full
// register is, and saved unchanged all the same.
TEST_F(FileValues, ManyLinesThatCannotBeShownAreKeptPastTheBound) {
  std::string atm = "\"1.00\"\r\n";
  std::string unshowable;
  // Runs until the text exceeds kMaxBytes, so it can't all be held. Each line carries its own
  // offset, which makes the lines distinct, so one that was lost, doubled or moved shows in the
  // final comparison.
  while (unshowable.size() <= HeldLines::kMaxBytes)
    unshowable += "\"no amount " + std::to_string(unshowable.size()) + "\"\r\n";
  atm += unshowable + "\"2.00\"\r\n";
  WriteFile("Atm.dta", atm);
  LoadFiles();
  EXPECT_TRUE(state.HeldBackLines[IndexOf(Register::kAtm)].rest_not_read);
  EXPECT_LE(state.HeldBackLines[IndexOf(Register::kAtm)].bytes.size(), HeldLines::kMaxBytes);
  EXPECT_GT(state.UnshownLines[IndexOf(Register::kAtm)].items, 0u);
  // The valid "2.00" at the end lies beyond the point where reading stopped, so it is not loaded.
  // It returns in its original spelling, not as "     2.00", because the unread rest is written
  // back as bytes.
  ASSERT_EQ(state.atm.count, 1);
  SaveAsAQuitWould();
  EXPECT_EQ(ReadFile("Atm.dta"), "\"     1.00\"\r\n" + unshowable + "\"2.00\"\r\n");
}

}  // namespace
}  // namespace radid
