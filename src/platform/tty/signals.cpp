#include "platform/tty/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace radid::platform::tty {
namespace {

int pipe_fds[2] = {-1, -1};

// Every signal whose default action ends the program goes through the pipe and ends it in
// order (the terminal restored, nothing written), except the faults, which cannot wait.
constexpr int kPiped[] = {SIGTERM, SIGHUP,    SIGINT,   SIGQUIT,   SIGPIPE, SIGALRM,
                          SIGUSR1, SIGUSR2,   SIGXCPU,  SIGVTALRM, SIGPROF, SIGIO,
                          SIGPWR,  SIGSTKFLT, SIGWINCH, SIGCONT,   SIGTSTP};
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
constexpr int kMaxSignal = 65;

// The fatal handler runs here, so that a stack overflow still restores the terminal.
alignas(16) char alternate_stack[1 << 16];

struct sigaction old_actions[kMaxSignal];
bool saved[kMaxSignal];

// The emergency restore, written once before it is armed and read only by the handler.
termios restore_modes;
char restore_bytes[256];
std::size_t restore_length = 0;
std::atomic<bool> restore_armed{false};

void OnPiped(int sig) {
  const int saved_errno = errno;
  const unsigned char b = static_cast<unsigned char>(sig);
  if (pipe_fds[1] >= 0 && write(pipe_fds[1], &b, 1) < 0) {
    // the pipe is full: the key wait has plenty to read already
  }
  errno = saved_errno;
}

void OnFatal(int sig, siginfo_t* info, void*) {
  if (restore_armed.exchange(false)) {
    if (write(STDOUT_FILENO, restore_bytes, restore_length) < 0) {
      // nothing more can be done for the screen
    }
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &restore_modes);
  }
  sigaction(sig, &old_actions[sig], nullptr);
  // A signal that was sent is sent again, and arrives once this handler returns; a fault
  // happens again when the faulting instruction runs again.
  if (info == nullptr || info->si_code <= 0 || sig == SIGABRT || sig == SIGTRAP) raise(sig);
}

bool Install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  saved[sig] = sigaction(sig, &sa, &old_actions[sig]) == 0;
  return saved[sig];
}

bool InstallFatal(int sig) {
  struct sigaction sa {};
  sa.sa_sigaction = OnFatal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  saved[sig] = sigaction(sig, &sa, &old_actions[sig]) == 0;
  return saved[sig];
}

bool Ignore(int sig) {
  struct sigaction sa {};
  sa.sa_handler = SIG_IGN;
  sigemptyset(&sa.sa_mask);
  saved[sig] = sigaction(sig, &sa, &old_actions[sig]) == 0;
  return saved[sig];
}

}  // namespace

bool InstallSignalHandlers() {
  if (pipe_fds[0] >= 0) return true;
  if (pipe(pipe_fds) != 0) return false;
  for (int fd : pipe_fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  for (int sig : kPiped) Install(sig, OnPiped);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kMaxSignal; ++sig) Install(sig, OnPiped);
  stack_t ss{};
  ss.ss_sp = alternate_stack;
  ss.ss_size = sizeof alternate_stack;
  sigaltstack(&ss, nullptr);
  for (int sig : kFatal) InstallFatal(sig);
  // A file-size limit makes a write fail (an ordinary failed save) instead of ending the
  // program mid-save.
  Ignore(SIGXFSZ);
  return true;
}

void RemoveSignalHandlers() {
  for (int sig = 1; sig < kMaxSignal; ++sig) {
    if (saved[sig]) sigaction(sig, &old_actions[sig], nullptr);
    saved[sig] = false;
  }
  for (int& fd : pipe_fds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int SignalFd() { return pipe_fds[0]; }

int NextSignal() {
  unsigned char b;
  if (pipe_fds[0] < 0) return -1;
  const ssize_t n = read(pipe_fds[0], &b, 1);
  return n == 1 ? b : -1;
}

void WakeKeyWait() { OnPiped(0); }

void StopSelf() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours {};
  if (sigaction(SIGTSTP, &dfl, &ours) != 0) return;
  raise(SIGTSTP);  // the process stops here until it is continued
  sigaction(SIGTSTP, &ours, nullptr);
}

void ArmEmergencyRestore(const termios& modes, std::string_view reset_bytes) {
  restore_armed = false;
  restore_modes = modes;
  restore_length = std::min(reset_bytes.size(), sizeof restore_bytes);
  std::memcpy(restore_bytes, reset_bytes.data(), restore_length);
  restore_armed = true;
}

void DisarmEmergencyRestore() { restore_armed = false; }

}  // namespace radid::platform::tty
