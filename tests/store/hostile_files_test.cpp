// Data files no run of the program writes: each must load without harm, leave a usable
// main screen, and be replaced by a save that loads back field for field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "store/files.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// Deterministic bytes, rich in the characters the reader cares about.
std::string Garbage(std::uint32_t seed, std::size_t n) {
  // Listed as separate characters, not as a string literal, so the NUL is an ordinary entry and
  // sizeof counts just the ten choices, with no terminator.
  const char special[] = {'"', ',', '\r', '\n', '\0', ' ', '\x1a', '-', '.', '7'};
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps at 32 bits by definition, so a seed yields the same bytes on every
    // platform. The top byte is used below because the low bits of such a generator repeat after
    // short cycles.
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t r = seed >> 24;
    // Values 0 to 95, three in eight, pick a special character; the rest, 96 to 255, go in as raw
    // bytes. Seed 1 becomes 1015568748, whose top byte is 60, and 60 % 10 is 0, so Garbage(1, n)
    // starts with a quote.
    s += r < 96 ? special[r % sizeof special] : static_cast<char>(r);
  }
  return s;
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// The four data files of a case (no file where there is none), or a folder where the checks
// file would be.
struct HostileData {
  // No value means the file is not created at all, which is a different start from an empty
  // string, a file of zero bytes.
  std::optional<std::string> checks, atm, dep, cfg;
  // A row that sets this leaves checks without a value, since one name cannot be both a file and a
  // folder.
  bool checks_is_folder = false;
};

// Each case makes its files when its test runs: the test program registers (and copies) the
// parameters of every case at each of its starts, one a test, and the 10 MB case would cost
// a fifth of a second each time.
struct HostileCase {
  const char* name;
  HostileData (*make)();
};

// googletest finds this by argument-dependent lookup and prints the name instead of dumping a
// parameter that may hold megabytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::vector<HostileCase> Cases() {
  return {
      {"binary garbage",
       [] {
         return HostileData{Garbage(1, 5000), Garbage(2, 3000), Garbage(3, 3000), Garbage(4, 300)};
       }},
      {"NUL bytes",
       [] {
         return HostileData{std::string(300, '\0'), std::string("\"\0\0\0\"\r\n\0\r\n", 9),
                            std::string(20, '\0') + "\r\n", std::string("7\0,0,3,11\r\n", 11)};
       }},
      {"a 10 MB line",
       [] {
         const std::string big(10'000'000, 'x');
         return HostileData{"\"" + big + "\"\r\n\"\"\r\n\" 101\"," + big + "\r\n",
                            {},
                            {},
                            std::string(10'000'000, '9')};
       }},
      {"unterminated quotes",
       [] {
         return HostileData{"\" 12\r\n\"<  1.00\r\n\"  1\",\"   3.0\r\n\"", "\"  5.00", "\"",
                            "\"7,0,3,11"};
       }},
      {"250 check lines",
       [] {
         return HostileData{testing::NumberedChecks(250), {}, {}, {}};
       }},
      {"30 ATM and 30 deposit lines",
       [] {
         return HostileData{{}, testing::AmountsFile(30), testing::AmountsFile(30), {}};
       }},
      {"non-numeric settings",
       [] {
         return HostileData{{}, {}, {}, "blue,black,,\"x\"\r\n"};
       }},
      {"out-of-range settings",
       [] {
         return HostileData{{}, {}, {}, "99,-300,65536,99999999999\r\n"};
       }},
      {"amounts of twelve digits",
       [] {
         return HostileData{"\"123456\"\r\n\"123456789012\"\r\n" +
                                Repeat("\"123456789012\",\"123456789012\"\r\n", 3),
                            Repeat("\"-12345678901\"\r\n", 3),
                            Repeat("123456789012,\r\n", 3),
                            {}};
       }},
      {"commas and quotes only",
       [] {
         return HostileData{std::string(500, ','), Repeat("\"\"\"\"", 50), Repeat(",\"", 50),
                            ",,,,"};
       }},
      {"blank lines only",
       [] {
         return HostileData{Repeat("\r\n", 300), Repeat("\n \n", 50), "\r\r\r", "\r\n"};
       }},
      {"checks file is a folder",
       [] {
         return HostileData{{}, testing::AmountsFile(2), {}, {}, true};
       }},
  };
}

// A text as a save writes it: the bytes that would break the format become blanks.
std::string Written(std::string text) {
  // Each byte is swapped for one blank, so the length stays the same: a quote between two letters
  // becomes a space between them. Commas are left alone.
  std::replace_if(
      text.begin(), text.end(),
      [](char c) { return c == '\0' || c == '"' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

class HostileFiles : public testing::Scenario, public ::testing::WithParamInterface<HostileCase> {
 protected:
  void CheckMainFrameAndInvariants(const char* name) {
    EXPECT_EQ(Text(25, 1, 80), std::string(80, '\xDB')) << name;
    EXPECT_EQ(Text(1, 16, 16), std::string(16, '\xDB')) << name;
    EXPECT_EQ(Text(4, 1, 15), " ESC> Quit     ") << name;
    EXPECT_EQ(Text(19, 1, 14), "  F10> Help   ") << name;
    EXPECT_GE(state.checks.count, 0);
    EXPECT_LE(state.checks.count, kCheckCapacity) << name;
    EXPECT_GE(state.atm.count, 0);
    EXPECT_LE(state.atm.count, kAtmCapacity) << name;
    EXPECT_GE(state.deposits.count, 0);
    EXPECT_LE(state.deposits.count, kDepositCapacity) << name;
    EXPECT_EQ(state.PageTop % 40, 0) << name;
    EXPECT_TRUE(state.PageTop >= 0 && state.PageTop <= 160) << name;
  }
};

TEST_P(HostileFiles, LoadWithoutHarmAndQuitWritesFilesThatLoadBackTheSame) {
  const HostileCase& param = GetParam();
  const HostileData c = param.make();
  const char* const name = param.name;
  {
    if (c.checks) WriteFile("Checks.dta", *c.checks);
    if (c.atm) WriteFile("Atm.dta", *c.atm);
    if (c.dep) WriteFile("Dep.dta", *c.dep);
    if (c.cfg) WriteFile("Radid.cfg", *c.cfg);
    if (c.checks_is_folder) std::filesystem::create_directory("Checks.dta");

    Start();
    CheckMainFrameAndInvariants(name);

    Press("<Esc>Y");  // a confirmed quit: the summary, then the save
    if (c.checks_is_folder) {
      EXPECT_FALSE(state.QuitConfirmed) << "a save that fails does not end the program";
      EXPECT_TRUE(std::filesystem::is_directory("Checks.dta"));
      EXPECT_EQ(ReadFile("Atm.dta"), testing::AmountsFile(2)) << "nothing was replaced";
      const SaveResult saved = SaveFiles();
      EXPECT_FALSE(saved.ok);
      EXPECT_EQ(saved.failed_file, "Checks.dta");
      return;
    }
    ASSERT_TRUE(state.QuitConfirmed) << name;
    const State loaded = state;
    const std::string first_save =
        ReadFile("Checks.dta") + ReadFile("Atm.dta") + ReadFile("Dep.dta") + ReadFile("Radid.cfg");

    ResetState();
    state.checks.entries[0].number = " 100";
    LoadFiles();
    const std::int32_t n = loaded.checks.count;
    ASSERT_EQ(state.checks.count, n) << name;
    // A first or second line whose value cannot be shown was written back as it was read,
    // and is held again.
    EXPECT_EQ(state.KeptNextCheckLine, loaded.KeptNextCheckLine) << name;
    EXPECT_EQ(state.KeptBalanceLine, loaded.KeptBalanceLine) << name;
    if (n < kCheckCapacity && state.KeptNextCheckLine.empty()) {
      EXPECT_EQ(state.NextCheckNumber,
                Written(loaded.checks.entries[static_cast<std::size_t>(n)].number.Text()))
          << name;
    }
    if (state.KeptBalanceLine.empty()) {
      EXPECT_EQ(state.PreviousBalance, Written(loaded.StatementBalance)) << name;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
      EXPECT_EQ(state.checks.entries[k].number.Text(),
                Written(loaded.checks.entries[k].number.Text()))
          << name << " check " << k;
      EXPECT_EQ(state.checks.entries[k].amount.Text(),
                Written(loaded.checks.entries[k].amount.Text()))
          << name << " check " << k;
    }
    ASSERT_EQ(state.atm.count, loaded.atm.count) << name;
    for (std::size_t k = 0; k < static_cast<std::size_t>(loaded.atm.count); ++k) {
      EXPECT_EQ(state.atm.entries[k].amount.Text(), Written(loaded.atm.entries[k].amount.Text()))
          << name << " ATM " << k;
    }
    ASSERT_EQ(state.deposits.count, loaded.deposits.count) << name;
    for (std::size_t k = 0; k < static_cast<std::size_t>(loaded.deposits.count); ++k) {
      EXPECT_EQ(state.deposits.entries[k].amount.Text(),
                Written(loaded.deposits.entries[k].amount.Text()))
          << name << " deposit " << k;
    }
    EXPECT_EQ(state.Colours, loaded.Colours) << name;

    // What was loaded back saves to the same bytes once the next-check slot and the
    // balance are settled as the start-up and the summary would.
    if (n < kCheckCapacity) {
      state.checks.entries[static_cast<std::size_t>(n)].number = state.NextCheckNumber;
    }
    state.KeptNextCheckSlot = loaded.KeptNextCheckSlot;
    state.KeptNextCheckSlotNumber = loaded.KeptNextCheckSlotNumber;
    if (n < kCheckCapacity && !state.KeptNextCheckLine.empty()) {
      state.checks.entries[static_cast<std::size_t>(n)].number = loaded.KeptNextCheckSlotNumber;
    }
    state.StatementBalance = state.PreviousBalance;
    ASSERT_TRUE(SaveFiles().ok) << name;
    const std::string second_save =
        ReadFile("Checks.dta") + ReadFile("Atm.dta") + ReadFile("Dep.dta") + ReadFile("Radid.cfg");
    EXPECT_EQ(second_save, first_save) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFiles, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                           // Test names may hold only letters, digits and underscores, so "a 10 MB
                           // line" becomes "a_10_MB_line". They must also be unique, so two case
                           // names may not differ in punctuation alone.
                           std::string name = param.param.name;
                           for (char& ch : name) {
                             // The cast matters: isalnum is undefined for a negative char.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST_F(HostileFiles, SettingsThatAreNotNumbersAreWrittenBackAsTheColoursInUse) {
  WriteFile("Radid.cfg", "blue,14,,-1\r\n");
  Start();
  // The word and the empty field leave 7 and 3 in their own positions, while 14 and -1 are taken
  // as numbers, so one bad field does not shift or discard its neighbours.
  EXPECT_EQ(state.Colours, (ColourSettings{7, 14, 3, -1}));
  ASSERT_TRUE(SaveFiles().ok);
  EXPECT_EQ(ReadFile("Radid.cfg"), "7,14,3,-1\r\n");
}

}  // namespace
}  // namespace radid
