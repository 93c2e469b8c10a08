// The terminal goes away under the program: reads fail from then on. Even with SIGHUP
// kept from it, the program ends as a hang-up (129) instead of reading in a loop.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/steps.h"

namespace radid::e2e {
namespace {

namespace fs = std::filesystem;

TEST(TerminalGone, EndOfInputEndsTheProgramWithoutSpinning) {
  const Folder folder;
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slave = ptsname(master);

  const pid_t pid = fork();
  if (pid == 0) {
    close(master);
    setsid();
    const int tty = open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(tty, TIOCSWINSZ, &ws);
    dup2(tty, STDIN_FILENO);
    dup2(tty, STDOUT_FILENO);
    dup2(tty, STDERR_FILENO);
    // Blocked signals stay blocked across exec: the program never sees the SIGHUP.
    sigset_t hup;
    sigemptyset(&hup);
    sigaddset(&hup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hup, nullptr);
    if (chdir(dir.c_str()) != 0) _exit(99);
    setenv("TERM", "xterm", 1);
    setenv("SSH_CONNECTION", "192.0.2.1 50000 192.0.2.2 22", 1);
    execl(RADID_BINARY, "radid", static_cast<char*>(nullptr));
    _exit(98);
  }
  ASSERT_GT(pid, 0);

  // Wait for the version screen's text, then take the terminal away.
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (out.find("Version 1.01") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  EXPECT_NE(out.find("Version 1.01"), std::string::npos);
  close(master);

  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 500 && done == 0; ++i) {
    done = waitpid(pid, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "still running after its terminal went away";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 129);
}

}  // namespace
}  // namespace radid::e2e
