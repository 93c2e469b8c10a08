#pragma once
// A program running on a pseudo-terminal of 80 x 25, as a user's terminal would run it:
// keys are written to it, and what it writes back is read and timed. A reaction ends when
// the program waits for the next key again (its main thread asleep in a read or poll, no
// key left unread) and nothing more is waiting to be read.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace radid::bench {

using Clock = std::chrono::steady_clock;

struct ProcessStats {
  long cpu_ticks = 0;     // user + system time, in clock ticks
  long wakeups = 0;       // context switches of all threads
  long peak_rss_kib = 0;  // VmHWM
  bool ok = false;
};

struct Reaction {
  std::size_t bytes = 0;
  double ms = 0;         // from the write to the last byte of the reaction
  bool settled = false;  // the program came back to waiting for a key in time
  long writes = 0;       // write system calls the program made meanwhile (all threads)
  double cpu_us = 0;     // CPU time the program used meanwhile (all threads)
  std::string output;
};

class PtySession {
 public:
  PtySession() = default;
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Starts argv[0] in dir with exactly the given environment. started() is taken just
  // before the fork, so a start-up time counts the exec.
  bool Start(const std::vector<std::string>& argv, const std::string& dir,
             const std::vector<std::string>& env);
  Clock::time_point started() const { return started_; }
  pid_t pid() const { return pid_; }

  Clock::time_point Send(std::string_view bytes);
  // Reads until the reaction has ended, or until `limit` has passed. With need_output, the
  // reaction has not ended before some output came (a lone Esc waits for its sequence).
  Reaction Await(Clock::time_point since, bool need_output, std::chrono::milliseconds limit);
  // Reads and drops whatever is written, for `time`.
  std::size_t Drain(std::chrono::milliseconds time);

  ProcessStats Stats() const;
  // Resident memory of the mappings whose file name contains `part`, in KiB.
  long MappedRssKib(const std::string& part) const;
  bool Running();
  // Waits for the program to end by itself; -1 if it did not within the time.
  int WaitExit(std::chrono::milliseconds limit);
  // Ends the program: SIGTERM, then SIGKILL. Returns its wait status.
  int Stop();
  // True when the kernel tells which system call the program waits in; otherwise the end
  // of a reaction is taken after a quiet spell.
  bool exact() const { return exact_; }

 private:
  bool WaitingForKey() const;
  long MainThreadSleeps() const;
  long WriteCalls() const;
  long CpuNanoseconds() const;
  std::size_t ReadAvailable(std::string* into);

  int master_ = -1;
  int slave_ = -1;  // kept open to see whether the program has read its keys
  pid_t pid_ = -1;
  int status_ = 0;
  bool exact_ = true;
  long sleeps_at_send_ = -1;
  long writes_at_send_ = 0;
  long cpu_at_send_ = 0;
  Clock::time_point started_{};
};

double Milliseconds(Clock::duration d);

}  // namespace radid::bench
