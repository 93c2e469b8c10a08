/*
 * Starts a program on a pseudo-terminal, types into it and measures how it reacts, by reading the
 * master side and the kernel's counters under /proc. Send saves the counters and then writes;
 * Await collects output until the program is waiting for input again, and reports the differences
 * from those saved values. Running reaps the child and clears pid_, after which Stats returns an
 * empty result, so figures must be taken while the child lives.
 */
#include "pty_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace radid::bench {
namespace {

// A file that cannot be opened gives an empty string, which callers take as "not available".
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// System calls in which a program waits for input (x86-64 and the generic numbering).
bool IsInputWait(long nr) {
#if defined(__x86_64__)
  return nr == 0 || nr == 7 || nr == 23 || nr == 232 || nr == 270 || nr == 271 || nr == 281 ||
         nr == 441;
#else
  return nr == 63 || nr == 72 || nr == 73 || nr == 22 || nr == 441;
#endif
}

// Takes the first match and returns 0 if there is none. strtol skips the blanks and stops at the
// unit, so "VmHWM:   1234 kB" gives 1234.
long StatusField(const std::string& status, const char* name) {
  const std::size_t at = status.find(name);
  if (at == std::string::npos) return 0;
  return std::strtol(status.c_str() + at + std::strlen(name), nullptr, 10);
}

}  // namespace

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

PtySession::~PtySession() {
  // Stopping comes before closing because Stop still drains the master while it waits.
  if (pid_ > 0) Stop();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool PtySession::Start(const std::vector<std::string>& argv, const std::string& dir,
                       const std::vector<std::string>& env) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return false;
  // ReadAvailable reads until nothing is left, so a blocking master would hang it.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // The child must lead a new session before the terminal can become its controlling terminal.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    // If the slave already has number 0, 1 or 2, it is one of the standard streams and must stay
    // open.
    if (slave_ > 2) close(slave_);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(args[0], args.data(), envp.data());
    // Reached only if execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  exact_ = !ReadText("/proc/" + std::to_string(pid_) + "/syscall").empty();
  return true;
}

// The leading newline matters: without it the search would also match inside
// "nonvoluntary_ctxt_switches:".
long PtySession::MainThreadSleeps() const {
  return StatusField(ReadText("/proc/" + std::to_string(pid_) + "/status"),
                     "\nvoluntary_ctxt_switches:");
}

long PtySession::WriteCalls() const {
  return StatusField(ReadText("/proc/" + std::to_string(pid_) + "/io"), "syscw:");
}

// The first number in a thread's schedstat is its time on the CPU in nanoseconds; this sums it
// over the threads listed at the moment of reading.
long PtySession::CpuNanoseconds() const {
  const std::string proc = "/proc/" + std::to_string(pid_);
  long ns = 0;
  if (DIR* d = opendir((proc + "/task").c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      ns += std::strtol(ReadText(proc + "/task/" + e->d_name + "/schedstat").c_str(), nullptr, 10);
    }
    closedir(d);
  }
  return ns;
}

Clock::time_point PtySession::Send(std::string_view bytes) {
  // The pty hands the bytes to the program's side a little later: until the program has
  // slept again after this point, its reaction has not ended.
  sleeps_at_send_ = MainThreadSleeps();
  writes_at_send_ = WriteCalls();
  cpu_at_send_ = CpuNanoseconds();
  // Taken after the /proc reads, so that their cost is not counted in the reaction.
  const Clock::time_point at = Clock::now();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      // A full buffer or an interrupted call is tried again; other errors end the writing.
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      break;
    }
  }
  return at;
}

std::size_t PtySession::ReadAvailable(std::string* into) {
  std::size_t total = 0;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
    if (into != nullptr) into->append(buf, static_cast<std::size_t>(n));
  }
  return total;
}

bool PtySession::WaitingForKey() const {
  if (MainThreadSleeps() <= sleeps_at_send_) return false;
  int unread = 0;
  // Bytes still unread on the slave side mean the program has yet to take the key.
  if (ioctl(slave_, FIONREAD, &unread) == 0 && unread > 0) return false;
  const std::string proc = "/proc/" + std::to_string(pid_);
  const std::string stat = ReadText(proc + "/stat");
  // The command name stands in parentheses and may itself contain ")", so the last one counts: in
  // "42 (a) b) S 1" the state is the S two characters after it.
  const std::size_t paren = stat.rfind(')');
  if (paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] != 'S') {
    return false;
  }
  const std::string call = ReadText(proc + "/syscall");
  // The file says "running" for a program that is not blocked; otherwise it begins with the number
  // of the system call.
  if (call.empty() || call.compare(0, 7, "running") == 0) return false;
  return IsInputWait(std::strtol(call.c_str(), nullptr, 10));
}

Reaction PtySession::Await(Clock::time_point since, bool need_output,
                           std::chrono::milliseconds limit) {
  Reaction r;
  const Clock::time_point deadline = since + limit;
  Clock::time_point last = since;
  // Without the system call to go by, 50 ms of silence stands for the end: last output at 12 ms
  // settles at about 62 ms, but ms still reports 12.
  const auto quiet = std::chrono::milliseconds(exact_ ? 0 : 50);
  while (Clock::now() < deadline) {
    pollfd p{master_, POLLIN, 0};
    // The 1 ms timeout sets the pace at which the program's state is checked again while it is
    // silent.
    if (poll(&p, 1, 1) > 0 && (p.revents & POLLIN)) {
      const std::size_t n = ReadAvailable(&r.output);
      if (n > 0) {
        r.bytes += n;
        last = Clock::now();
        continue;
      }
    }
    if (need_output && r.bytes == 0) {
      if (!Running()) break;
      continue;
    }
    if (Clock::now() - last < quiet) continue;
    if (!exact_ || WaitingForKey()) {
      // Output may have arrived between the first poll and the state check, so look once more
      // before calling the reaction settled.
      p = {master_, POLLIN, 0};
      if (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) continue;
      r.settled = true;
      break;
    }
    if (!Running()) break;
  }
  r.ms = r.bytes > 0 ? Milliseconds(last - since) : 0;
  r.writes = WriteCalls() - writes_at_send_;
  r.cpu_us = static_cast<double>(CpuNanoseconds() - cpu_at_send_) / 1000;
  return r;
}

std::size_t PtySession::Drain(std::chrono::milliseconds time) {
  const Clock::time_point end = Clock::now() + time;
  std::size_t total = 0;
  while (Clock::now() < end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd p{master_, POLLIN, 0};
    // The cast drops fractions, so with 0.4 ms left the timeout would be 0 and the loop would
    // spin; the added 1 makes it wait.
    if (poll(&p, 1, static_cast<int>(left.count()) + 1) > 0) total += ReadAvailable(nullptr);
  }
  return total;
}

ProcessStats PtySession::Stats() const {
  ProcessStats s;
  if (pid_ <= 0) return s;
  const std::string proc = "/proc/" + std::to_string(pid_);
  const std::string stat = ReadText(proc + "/stat");
  const std::size_t paren = stat.rfind(')');
  if (paren == std::string::npos) return s;
  // Fields after the command: state is field 3; utime and stime are fields 14 and 15.
  std::istringstream fields(stat.substr(paren + 2));
  std::string field;
  // The text now starts at the state, so counting from 3 keeps the kernel's field numbers.
  for (int i = 3; i <= 15 && (fields >> field); ++i) {
    if (i == 14 || i == 15) s.cpu_ticks += std::strtol(field.c_str(), nullptr, 10);
  }
  s.peak_rss_kib = StatusField(ReadText(proc + "/status"), "VmHWM:");
  if (DIR* d = opendir((proc + "/task").c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const std::string st = ReadText(proc + "/task/" + e->d_name + "/status");
      s.wakeups += StatusField(st, "\nvoluntary_ctxt_switches:") +
                   StatusField(st, "nonvoluntary_ctxt_switches:");
    }
    closedir(d);
  }
  s.ok = true;
  return s;
}

long PtySession::MappedRssKib(const std::string& part) const {
  if (pid_ <= 0) return 0;
  std::istringstream smaps(ReadText("/proc/" + std::to_string(pid_) + "/smaps"));
  std::string line;
  bool counted = false;
  long kib = 0;
  while (std::getline(smaps, line)) {
    // A mapping's first line starts with its address range "start-end perms ...".
    const std::size_t space = line.find(' ');
    // In "7f00-7f10 r-xp 0 08:01 9 /lib/x" the dash comes before the first space and the first
    // colon after it; in a detail line such as "Size:   4 kB" the colon comes first. The choice
    // made here holds until the next mapping begins.
    if (space != std::string::npos && line.find('-') < space && line.compare(0, 4, "Rss:") != 0 &&
        line.find(':') > space) {
      counted = line.find(part) != std::string::npos;
    } else if (counted && line.compare(0, 4, "Rss:") == 0) {
      kib += std::strtol(line.c_str() + 4, nullptr, 10);
    }
  }
  return kib;
}

// Collects the exit status without blocking. Clearing pid_ keeps later calls from signalling or
// waiting for a number the system may have given to another process.
bool PtySession::Running() {
  if (pid_ <= 0) return false;
  const pid_t r = waitpid(pid_, &status_, WNOHANG);
  if (r == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

int PtySession::WaitExit(std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (Clock::now() < end) {
    // A program blocked on writing to a full terminal could not exit, so its output is read and
    // dropped.
    ReadAvailable(nullptr);
    // This is the raw wait status, not the exit code: exit(1) gives 256.
    if (!Running()) return status_;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return -1;
}

int PtySession::Stop() {
  if (!Running()) return status_;
  kill(pid_, SIGTERM);
  if (WaitExit(std::chrono::milliseconds(2000)) != -1) return status_;
  kill(pid_, SIGKILL);
  // SIGKILL cannot be caught or ignored, so this wait needs no time limit.
  waitpid(pid_, &status_, 0);
  pid_ = -1;
  return status_;
}

}  // namespace radid::bench
