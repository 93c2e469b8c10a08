// A fault puts the terminal back before the program ends, even when the fault is the stack
// running out: the handler runs on a stack of its own.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/tty/signals.h"

namespace radid::platform::tty {
namespace {

volatile int never = -1;  // a depth the recursion never reaches

int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == never) return 0;
  return Recurse(depth + 1) + frame[0];
}

TEST(FatalSignal, AStackOverflowStillRestoresTheTerminal) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    const rlimit stack{1 << 20, 1 << 20};
    setrlimit(RLIMIT_STACK, &stack);
    // No alternate stack but the program's own (a sanitizer may have set one up).
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
    if (!InstallSignalHandlers()) _exit(2);
    ArmEmergencyRestore(termios{}, "terminal restored");
    _exit(Recurse(0) == 0 ? 3 : 4);
  }
  close(out[1]);
  std::string written;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
    written.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(written.substr(0, 17), "terminal restored");
  // The fault then takes its course: the signal's own end, or the sanitizer's report.
  EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) ||
              (WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) < 2))
      << status;
}

}  // namespace
}  // namespace radid::platform::tty
