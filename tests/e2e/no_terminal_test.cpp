// Started without a terminal, or on one it cannot work, the program says so in one line and
// touches no file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/steps.h"

namespace radid::e2e {
namespace {

namespace fs = std::filesystem;

enum class End { kNull, kPipe, kTerminal };

struct Outcome {
  int status = -1;
  std::string err;
};

// Runs the program in `dir` with stdin and stdout as asked; stderr is captured.
Outcome RunWith(End in, End out, const std::string& dir, const char* term = "xterm") {
  int err_pipe[2], out_pipe[2];
  if (pipe(err_pipe) != 0 || pipe(out_pipe) != 0) return {};
  const int pty = posix_openpt(O_RDWR | O_NOCTTY);
  if (pty < 0 || grantpt(pty) != 0 || unlockpt(pty) != 0) return {};
  const std::string pts = ptsname(pty);
  const pid_t pid = fork();
  if (pid == 0) {
    const int tty = open(pts.c_str(), O_RDWR | O_NOCTTY);
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(in == End::kTerminal ? tty : null_in, STDIN_FILENO);
    dup2(out == End::kTerminal ? tty
                               : (out == End::kPipe ? out_pipe[1] : open("/dev/null", O_WRONLY)),
         STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(99);
    setenv("TERM", term, 1);
    execl(RADID_BINARY, "radid", static_cast<char*>(nullptr));
    _exit(98);
  }
  close(err_pipe[1]);
  close(out_pipe[1]);
  Outcome o;
  char buf[512];
  for (ssize_t n; (n = read(err_pipe[0], buf, sizeof buf)) > 0;)
    o.err.append(buf, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  close(err_pipe[0]);
  close(out_pipe[0]);
  close(pty);
  return o;
}

TEST(NoTerminal, SaysSoInOneLineAndCreatesNoFile) {
  const struct {
    const char* name;
    End in, out;
  } cases[] = {
      {"no terminal at all", End::kNull, End::kPipe},
      {"keyboard is a terminal, screen a pipe", End::kTerminal, End::kPipe},
      {"screen is a terminal, keyboard /dev/null", End::kNull, End::kTerminal},
  };
  for (const auto& c : cases) {
    const Folder folder;
    const std::string& dir = folder.path;
    ASSERT_FALSE(dir.empty());
    const Outcome o = RunWith(c.in, c.out, dir);
    EXPECT_EQ(o.status, 1) << c.name;
    EXPECT_NE(o.err.find("needs a terminal"), std::string::npos) << c.name << ": " << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.name << ": one line, " << o.err;
    EXPECT_TRUE(fs::is_empty(dir)) << c.name;
  }
}

// A terminal that cannot place the cursor, and a TERM that names no terminal at all, are
// refused the same way. (A TERM this machine does not know is driven as xterm: see
// terminal_care_test.)
TEST(NoTerminal, ATerminalThatCannotPlaceTheCursorIsRefusedTheSameWay) {
  for (const char* term : {"dumb", ""}) {
    const Folder folder;
    const std::string& dir = folder.path;
    ASSERT_FALSE(dir.empty());
    const Outcome o = RunWith(End::kTerminal, End::kTerminal, dir, term);
    EXPECT_EQ(o.status, 1) << term;
    EXPECT_NE(o.err.find(*term ? "\"dumb\" cannot place the cursor" : "TERM is not set"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
    EXPECT_TRUE(fs::is_empty(dir)) << term;
  }
}

}  // namespace
}  // namespace radid::e2e
