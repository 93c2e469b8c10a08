// Lines past a register's capacity are kept: not shown, but saved again after the items,
// byte for byte, so that they appear as room frees up. Memory stays bounded whatever the
// size of the file.

#include "store/kept_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/file_calls.h"
#include "store/file_text.h"
#include "store/files.h"
#include "store/registers.h"
#include "store/safe_write.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::Money;
using testing::ReadFile;
using testing::WriteFile;

class KeptLinesTest : public ::testing::Test {
 protected:
  KeptLinesTest() { ResetState(); }
  ~KeptLinesTest() override { ResetState(); }
  testing::TempDir dir_;
};

struct OverCapacityCase {
  const char* name;
  const char* file;
  Register number;   // the file's register
  std::string head;  // what the loader takes in
  std::string kept;  // the bytes from the first line not loaded to the end
  std::uint64_t items;
};

std::string Amounts(int from, int to) {
  std::string s;
  for (int k = from; k <= to; ++k) s += "\"" + Money(100 * k) + "\"\r\n";
  return s;
}

TEST_F(KeptLinesTest, LinesPastTheCapacityAreSavedAgainByteForByte) {
  const std::string checks200 = testing::NumberedChecks(200);
  const OverCapacityCase cases[] = {
      {"201 checks", "Checks.dta", Register::kChecks, checks200, "\" 301\",\"   201.00\"\r\n", 1},
      {"21 ATM withdrawals", "Atm.dta", Register::kAtm, Amounts(1, 20), Amounts(21, 21), 1},
      {"21 deposits", "Dep.dta", Register::kDeposits, Amounts(1, 20), Amounts(21, 21), 1},
      {"blank lines before and among the kept ones, odd line ends, no final line end", "Checks.dta",
       Register::kChecks, checks200 + "\r\n  \r\n",
       "\" 999\",\"     9.99\"\n\r\r\n\t\n\"1000\",\"    10.00\"\r\"x\"", 3},
      {"unquoted, hand-edited lines are kept as they are", "Dep.dta", Register::kDeposits,
       Amounts(1, 20), "  5.00 ,junk\r\n\x01\x02\xff\r\n\"    7.00\"\r\n\r\n\x1a", 3},
  };
  for (const auto& c : cases) {
    ResetState();
    state.checks.entries[0].number = " 100";
    for (const char* name : {"Checks.dta", "Atm.dta", "Dep.dta"}) WriteFile(name, "");
    WriteFile(c.file, c.head + c.kept);
    LoadFiles();
    const int capacity = Capacity(c.number);
    EXPECT_EQ(CountOf(c.number), capacity) << c.name;
    EXPECT_EQ(state.UnshownLines[IndexOf(c.number)].items, c.items) << c.name;
    const std::string written = c.number == Register::kChecks ? ChecksFileText()
                                : c.number == Register::kAtm  ? AtmFileText()
                                                              : DepositFileText();
    ASSERT_TRUE(SaveFiles().ok) << c.name;
    EXPECT_EQ(ReadFile(c.file), written + c.kept) << c.name;
    // A second round keeps them the same way.
    ResetState();
    LoadFiles();
    ASSERT_TRUE(SaveFiles().ok) << c.name;
    EXPECT_EQ(ReadFile(c.file), written + c.kept) << c.name;
  }
}

TEST_F(KeptLinesTest, NothingIsKeptWhenOnlyBlankLinesFollow) {
  WriteFile("Atm.dta", Amounts(1, 20) + "\r\n \r\n\n\x1a");
  LoadFiles();
  EXPECT_EQ(state.atm.count, 20);
  EXPECT_TRUE(state.UnshownLines[IndexOf(Register::kAtm)].Empty());
  EXPECT_EQ(state.UnshownLines[IndexOf(Register::kAtm)].items, 0u);
  ASSERT_TRUE(SaveFiles().ok);
  EXPECT_EQ(ReadFile("Atm.dta"), Amounts(1, 20));
}

TEST_F(KeptLinesTest, KeptLinesComeIntoTheRegisterAsRoomFreesUp) {
  WriteFile("Checks.dta", testing::NumberedChecks(203));
  LoadFiles();
  ASSERT_EQ(state.UnshownLines[IndexOf(Register::kChecks)].items, 3u);
  state.checks.entries[0].mark = std::string(1, kClearingMark);  // ticked: left out
  ASSERT_TRUE(SaveFiles().ok);
  ResetState();
  LoadFiles();
  EXPECT_EQ(state.checks.count, 200);
  EXPECT_EQ(state.checks.entries[0].number, " 102");
  EXPECT_EQ(state.checks.entries[199].number, " 301");
  EXPECT_EQ(state.UnshownLines[IndexOf(Register::kChecks)].items, 2u);
}

TEST_F(KeptLinesTest, TheLoadedFileIsHeldSoARenameBehindTheProgramsBackLosesNothing) {
  WriteFile("Atm.dta", Amounts(1, 22));
  LoadFiles();
  // Another program replaces the file the way editors do: a new file renamed over it.
  WriteFile("other", "\"  999.00\"\r\n");
  ASSERT_EQ(std::rename("other", "Atm.dta"), 0);
  ASSERT_TRUE(SaveFiles().ok);
  EXPECT_EQ(ReadFile("Atm.dta"), Amounts(1, 22));
}

// The lines not shown are read from what radid loaded, whatever happens to the file later:
// rewritten in place (same file, other bytes at the old offsets) or cut short, a save
// writes the loaded lines whole and the session is never kept from saving.
TEST_F(KeptLinesTest, AFileChangedInPlaceOrCutShortStillGetsTheLoadedLinesWhole) {
  struct Change {
    const char* name;
    void (*make)();
  };
  const Change changes[] = {
      {"rewritten in place",
       [] {
         std::FILE* f = std::fopen("Atm.dta", "r+b");  // as `cmd > Atm.dta`: the same inode
         ASSERT_NE(f, nullptr);
         std::fputs("\"  7.00\"\r\n\"half a li", f);
         std::fclose(f);
         ASSERT_EQ(::truncate("Atm.dta", 40), 0);
       }},
      {"cut short", [] { ASSERT_EQ(::truncate("Atm.dta", 30), 0); }},
      {"emptied", [] { ASSERT_EQ(::truncate("Atm.dta", 0), 0); }},
  };
  // Where neither the data folder's nor TMPDIR's file system has unnamed files, the copy is
  // held in memory, with the same result.
  class NoUnnamedFiles : public FileCalls {
   public:
    int Open(const char* path, int flags, mode_t mode) override {
      if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return FileCalls::Open(path, flags, mode);
    }
  } no_unnamed_files;
  for (const bool on_disk : {true, false}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(on_disk ? "copied to an unnamed file" : "copied to memory");
      ResetState();
      WriteFile("Atm.dta", Amounts(1, 22));
      UseFileCalls(on_disk ? nullptr : &no_unnamed_files);
      LoadFiles();
      UseFileCalls(nullptr);
      ASSERT_EQ(state.UnshownLines[IndexOf(Register::kAtm)].items, 2u);
      struct stat before {};
      ASSERT_EQ(::stat("Atm.dta", &before), 0);
      c.make();
      struct stat after {};
      ASSERT_EQ(::stat("Atm.dta", &after), 0);
      ASSERT_EQ(after.st_ino, before.st_ino) << c.name << ": changed in place";
      EXPECT_EQ(ChangedOnDisk(), std::vector<std::string>{"Atm.dta"}) << c.name;
      EXPECT_TRUE(ChangedInPlace("Atm.dta")) << c.name;
      const SaveResult saved = SaveFiles();
      EXPECT_TRUE(saved.ok) << c.name << ": " << saved.message;
      EXPECT_EQ(ReadFile("Atm.dta"), Amounts(1, 22)) << c.name << ": the loaded lines, whole";
      std::filesystem::remove("Atm.dta.bak");
    }
  }
}

// Kilobytes of memory the process has at its peak (resettable through clear_refs).
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// A Checks.dta of tens of megabytes, millions of lines: loading it and writing its content
// again stream it, in a process whose peak memory grows by far less than the file.
TEST_F(KeptLinesTest, AHugeFileIsLoadedAndWrittenBackInBoundedMemory) {
  constexpr int kLines = 2'000'000;
  {
    std::ofstream out("Checks.dta", std::ios::binary);
    out << "\"2001\"\r\n\"   100.00\"\r\n";
    // Line k holds number k mod 10000 and amount k mod 100000 cents: the lines repeat every
    // 100000, so that block is made once and written as often as needed.
    constexpr int kPeriod = 100'000;
    static_assert(kLines % kPeriod == 0);
    std::string block;
    for (int k = 0; k < kPeriod; ++k) {
      block += "\"" + testing::CheckNumber(k % 10000) + "\",\"" + Money(k % 100000) + "\"\r\n";
    }
    for (int n = 0; n < kLines / kPeriod; ++n) out << block;
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = StatusKb("VmRSS:");
    LoadFiles();
    const int fd = ::open("written", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && WriteContent(fd, {"written", ChecksFileText(),
                                                 state.UnshownLines[IndexOf(Register::kChecks)]});
    const long grown = StatusKb("VmHWM:") - before;
    std::_Exit(!ok                                                                    ? 2
               : state.UnshownLines[IndexOf(Register::kChecks)].items != kLines - 200 ? 3
               : grown > 16 * 1024                                                    ? 4
                                                                                      : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: not written, 3: wrong count, 4: memory grew";
  // The written file: the 200 loaded checks as the program writes them, then every other
  // line exactly as it was.
  LoadFiles();
  const std::string original = ReadFile("Checks.dta");
  const std::string written = ReadFile("written");
  const std::string head = ChecksFileText();
  const KeptLines& kept = state.UnshownLines[IndexOf(Register::kChecks)];
  const std::size_t kept_from = original.size() - static_cast<std::size_t>(kept.to - kept.from);
  ASSERT_EQ(written.size(), head.size() + original.size() - kept_from);
  EXPECT_TRUE(written.compare(0, head.size(), head) == 0);
  EXPECT_TRUE(written.compare(head.size(), std::string::npos, original, kept_from) == 0);
}

}  // namespace
}  // namespace radid
