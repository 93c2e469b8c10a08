// libofx runs in worker processes: a read is bounded in time, and no copy of the statement
// is left on disk whatever ends the read, with a private mount or a private folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "statement/ofx_parse.h"
#include "statement/statement.h"
#include "statement/statement_formats.h"

namespace radid {
namespace {

namespace fs = std::filesystem;

std::string BigOfx(int transactions) {
  std::string text =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
      "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
      "<BANKTRANLIST><DTSTART>20261101<DTEND>20261130\n";
  for (int i = 0; i < transactions; ++i) {
    text += "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261102<TRNAMT>-1.00<FITID>" + std::to_string(i) +
            "<NAME>Shop</STMTTRN>\n";
  }
  return text +
         "</BANKTRANLIST><LEDGERBAL><BALAMT>1.00<DTASOF>20261130</LEDGERBAL>"
         "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

class OfxIsolation : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("radid-ofx-isolation-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "tmp");
    statement_ = (folder_ / "bank.ofx").string();
    std::ofstream(statement_, std::ios::binary) << BigOfx(6000);
    setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
  }
  void TearDown() override {
    SetOfxParseLimits(OfxParseLimits{});
    unsetenv("TMPDIR");
    // The workers of a reader killed midway may still be removing their own copies: a file
    // that goes while the folder is being removed is no failure, the removal goes round again.
    std::error_code failed;
    for (int i = 0; i < 200; ++i) {
      fs::remove_all(folder_, failed);
      if (!failed) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  bool TemporaryFolderEmpty() const {
    std::error_code failed;
    return fs::is_empty(folder_ / "tmp", failed) && !failed;
  }
  // No file under the temporary folder: no copy of the statement. A reader killed between
  // making its private folder and starting its first worker (or after its last worker has
  // ended) leaves that folder empty; a read a minute later removes it.
  bool NoFileInTemporaryFolder() const {
    std::error_code failed;
    for (fs::recursive_directory_iterator it(folder_ / "tmp", failed), end; it != end;
         it.increment(failed)) {
      if (failed) return false;
      if (!it->is_directory(failed) || failed) return false;
    }
    return !failed;
  }

  fs::path folder_;
  std::string statement_;
};

TEST_F(OfxIsolation, AReadIsBoundedInTime) {
  for (bool mount : {true, false}) {
    SetOfxParseLimits(OfxParseLimits{std::chrono::milliseconds(1), mount});
    Statement statement;
    std::string error;
    EXPECT_FALSE(ReadStatement(statement_, statement, error));
    EXPECT_EQ(error, "the OFX file took longer than 1 ms to read");
    EXPECT_TRUE(statement.lines.empty());
    EXPECT_TRUE(TemporaryFolderEmpty()) << mount;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << errno;  // every worker reaped
  }
  SetOfxParseLimits(OfxParseLimits{});
  Statement statement;
  std::string error;
  ASSERT_TRUE(ReadStatement(statement_, statement, error)) << error;
  EXPECT_EQ(statement.lines.size(), 6000u);
}

// radid ended by a signal in the middle of a read, at several moments: once its workers
// are gone, the temporary folder holds no file.
TEST_F(OfxIsolation, NoCopyOutlivesASignal) {
  for (bool mount : {true, false}) {
    for (int signal_number : {SIGKILL, SIGTERM, SIGINT}) {
      for (int delay_ms : {1, 5, 20, 60}) {
        const pid_t reader = fork();
        if (reader == 0) {
          SetOfxParseLimits(OfxParseLimits{std::chrono::milliseconds(60000), mount});
          for (;;) {
            Statement statement;
            std::string error;
            if (!ReadStatement(statement_, statement, error)) _exit(1);
          }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        kill(reader, signal_number);
        int status = 0;
        ASSERT_EQ(waitpid(reader, &status, 0), reader);
        EXPECT_TRUE(WIFSIGNALED(status)) << signal_number;
        bool empty = false;
        for (int wait = 0; wait < 300 && !empty; ++wait) {
          empty = NoFileInTemporaryFolder();
          if (!empty) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(empty) << "mount " << mount << ", signal " << signal_number << " after "
                           << delay_ms << " ms";
        fs::remove_all(folder_ / "tmp");
        fs::create_directories(folder_ / "tmp");
      }
    }
  }
}

// Without the private mount, libofx's copy is really made in the temporary folder while it
// reads: the test above would see one left behind.
TEST_F(OfxIsolation, ThePrivateFolderIsWhereTheCopyGoes) {
  const pid_t reader = fork();
  if (reader == 0) {
    SetOfxParseLimits(OfxParseLimits{std::chrono::milliseconds(60000), false});
    for (;;) {
      Statement statement;
      std::string error;
      ReadStatement(statement_, statement, error);
    }
  }
  bool seen = false;
  for (int wait = 0; wait < 2000 && !seen; ++wait) {
    std::error_code failed;
    for (fs::recursive_directory_iterator it(folder_ / "tmp", failed), end; !failed && it != end;
         it.increment(failed)) {
      seen = seen || it->path().filename().string().starts_with("libofxtmp");
    }
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(reader, SIGKILL);
  waitpid(reader, nullptr, 0);
  EXPECT_TRUE(seen);
}

// No worker can be started (the user may run no more processes): one line says so, and
// nothing is left behind. The limit binds only a user other than root, so the test reads
// as `nobody` where it runs as root, and is skipped elsewhere.
TEST_F(OfxIsolation, NoWorkerCanBeStarted) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to read as another user";
  fs::permissions(folder_, fs::perms::all);
  fs::permissions(folder_ / "tmp", fs::perms::all);
  fs::permissions(statement_,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t reader = fork();
  if (reader == 0) {
    close(out[0]);
    const rlimit none{0, 0};
    if (setgid(65534) != 0 || setuid(65534) != 0 || setrlimit(RLIMIT_NPROC, &none) != 0) _exit(2);
    Statement statement;
    std::string error;
    const bool read = ReadStatement(statement_, statement, error);
    const std::string said = (read ? "read: " : "refused: ") + error;
    _exit(write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 3);
  }
  close(out[1]);
  char said[512];
  const ssize_t n = read(out[0], said, sizeof said);
  close(out[0]);
  int status = 0;
  waitpid(reader, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(std::string(said, n > 0 ? static_cast<std::size_t>(n) : 0),
            "refused: cannot start reading the OFX file: Resource temporarily unavailable");
  EXPECT_TRUE(TemporaryFolderEmpty());
}

// A private folder left by a read that was killed whole (radid and its workers at once) is
// removed by the next read, once a minute old and held by no read; a younger one, or one
// still locked, stays.
TEST_F(OfxIsolation, LeftFoldersAreRemovedByTheNextRead) {
  const fs::path tmp = folder_ / "tmp";
  for (const char* name : {"radid-ofx-old", "radid-ofx-new", "radid-ofx-held"}) {
    fs::create_directories(tmp / name);
    std::ofstream(tmp / name / "libofxtmpAAAAAA") << "a copy of a statement";
  }
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  fs::last_write_time(tmp / "radid-ofx-old", old);
  fs::last_write_time(tmp / "radid-ofx-held", old);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open((tmp / "radid-ofx-held").c_str(), O_RDONLY | O_DIRECTORY);
    flock(fd, LOCK_SH);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  Statement statement;
  std::string error;
  EXPECT_TRUE(ReadStatement(statement_, statement, error)) << error;
  EXPECT_FALSE(fs::exists(tmp / "radid-ofx-old"));
  EXPECT_TRUE(fs::exists(tmp / "radid-ofx-new" / "libofxtmpAAAAAA"));
  EXPECT_TRUE(fs::exists(tmp / "radid-ofx-held" / "libofxtmpAAAAAA"));
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
}

}  // namespace
}  // namespace radid
