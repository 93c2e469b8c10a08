// A start that is refused (the folder in use, a data file's link that leads nowhere, a
// terminal radid cannot work with) leaves the terminal exactly as it found it: not one byte
// written to it, its modes unchanged, and no data file made.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/steps.h"

namespace radid::e2e {
namespace {

namespace fs = std::filesystem;

struct Refusal {
  int status = -1;
  std::string err;
  std::string terminal_bytes;  // what radid wrote to its terminal
  bool modes_kept = false;
};

// In a child: makes tty its stdin and stdout and err_fd its stderr, then runs radid in dir
// with TERM set to term and LANG to lang when given, no size or data folder from the
// environment. Never returns: an exit status of 99 or 98 says the folder or the program
// could not be reached.
[[noreturn]] void ExecRadid(int tty, int err_fd, const std::string& dir, const char* term,
                            const char* lang) {
  dup2(tty, STDIN_FILENO);
  dup2(tty, STDOUT_FILENO);
  dup2(err_fd, STDERR_FILENO);
  if (tty > STDERR_FILENO) close(tty);
  if (err_fd > STDERR_FILENO) close(err_fd);
  if (chdir(dir.c_str()) != 0) _exit(99);
  setenv("TERM", term, 1);
  if (lang != nullptr) setenv("LANG", lang, 1);
  unsetenv("LINES");
  unsetenv("COLUMNS");
  unsetenv("RADID_DIR");
  execl(RADID_BINARY, "radid", static_cast<char*>(nullptr));
  _exit(98);
}

// Runs radid in dir on a terminal of its own (a pseudo-terminal of 80 x 25 for stdin and
// stdout), its stderr into a pipe.
Refusal RunOnPty(const std::string& dir, const char* term) {
  Refusal r;
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return r;
  const int pty = posix_openpt(O_RDWR | O_NOCTTY);
  if (pty < 0 || grantpt(pty) != 0 || unlockpt(pty) != 0) return r;
  const int tty = open(ptsname(pty), O_RDWR | O_NOCTTY);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  termios before{}, after{};
  if (tty < 0 || ioctl(tty, TIOCSWINSZ, &size) != 0 || tcgetattr(tty, &before) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(tty, TIOCSCTTY, 0);
    close(err_pipe[0]);
    close(pty);
    ExecRadid(tty, err_pipe[1], dir, term, "C.UTF-8");
  }
  close(err_pipe[1]);
  char buf[4096];
  for (ssize_t n; (n = read(err_pipe[0], buf, sizeof buf)) > 0;) r.err.append(buf, std::size_t(n));
  close(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fcntl(pty, F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = read(pty, buf, sizeof buf)) > 0;)
    r.terminal_bytes.append(buf, std::size_t(n));
  r.modes_kept = tcgetattr(tty, &after) == 0 && after.c_lflag == before.c_lflag &&
                 after.c_iflag == before.c_iflag && after.c_oflag == before.c_oflag &&
                 after.c_cflag == before.c_cflag;
  close(tty);
  close(pty);
  return r;
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Another process holds the folder's lock, as a radid running there does, until this
// goes out of scope.
class HeldLock {
 public:
  explicit HeldLock(const std::string& dir) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open((dir + "/.radid.lock").c_str(), O_RDWR | O_CREAT, 0600);
      struct flock whole {};
      whole.l_type = F_WRLCK;
      whole.l_whence = SEEK_SET;
      const char ok = fd >= 0 && fcntl(fd, F_SETLK, &whole) == 0 ? 'y' : 'n';
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      pause();
      _exit(0);
    }
    close(ready[1]);
    char ok = 'n';
    locked_ = pid_ > 0 && read(ready[0], &ok, 1) == 1 && ok == 'y';
    close(ready[0]);
  }
  ~HeldLock() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

TEST(RefusedStart, WritesNothingToTheTerminal) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* term;
    const char* says;  // the start of what stderr says
  } cases[] = {
      {"the folder in use by another radid", [](const std::string&) {}, "xterm", "radid: "},
      {"a data file's link that leads nowhere",
       [](const std::string& dir) { fs::create_symlink("nowhere.dta", dir + "/Checks.dta"); },
       "xterm", "radid: Checks.dta is a link to nowhere.dta, which does not exist"},
      {"a terminal that cannot place the cursor", [](const std::string&) {}, "dumb",
       "radid: the terminal type \"dumb\" cannot place the cursor"},
  };
  for (const auto& c : cases) {
    const Folder folder;
    ASSERT_FALSE(folder.path.empty());
    c.make(folder.path);
    const bool hold = std::string(c.what).find("in use") != std::string::npos;
    std::optional<HeldLock> lock;
    if (hold) {
      lock.emplace(folder.path);
      ASSERT_TRUE(lock->locked());
    }
    std::set<std::string> before = Names(folder.path);
    const Refusal r = RunOnPty(folder.path, c.term);
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.substr(0, std::string(c.says).size()), c.says) << c.what << ": " << r.err;
    EXPECT_FALSE(r.err.empty()) << c.what;
    EXPECT_EQ(r.terminal_bytes, "") << c.what;
    EXPECT_TRUE(r.modes_kept) << c.what;
    // No data file is made or changed; the lock file, radid's own, may stay as after any run.
    std::set<std::string> after = Names(folder.path);
    after.erase(".radid.lock");
    before.erase(".radid.lock");
    EXPECT_EQ(after, before) << c.what << ": nothing made or removed";
  }
}

// The same terminal, the folder free: radid does take it over, so the test above sees the
// bytes it would write.
TEST(RefusedStart, AnAcceptedStartDoesWriteToTheTerminal) {
  const Folder folder;
  ASSERT_FALSE(folder.path.empty());
  // No key comes: once its first screen is seen, radid is ended by SIGTERM.
  int err_pipe[2];
  ASSERT_EQ(pipe(err_pipe), 0);
  const int pty = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(pty, 0);
  ASSERT_EQ(grantpt(pty), 0);
  ASSERT_EQ(unlockpt(pty), 0);
  const std::string slave = ptsname(pty);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int tty = open(slave.c_str(), O_RDWR);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(tty, TIOCSWINSZ, &size);
    ExecRadid(tty, err_pipe[1], folder.path, "xterm", nullptr);
  }
  close(err_pipe[1]);
  std::string bytes;
  char buf[4096];
  for (int tries = 0; tries < 200 && bytes.find("R A D I D") == std::string::npos; ++tries) {
    pollfd p{pty, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      const ssize_t n = read(pty, buf, sizeof buf);
      if (n > 0) bytes.append(buf, std::size_t(n));
    }
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(err_pipe[0]);
  close(pty);
  EXPECT_NE(bytes.find("R A D I D"), std::string::npos);
}

}  // namespace
}  // namespace radid::e2e
