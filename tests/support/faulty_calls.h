#pragma once
// The file-layer seam for tests: counts every call a save or a start-up recovery makes and,
// at the chosen call, makes it fail with a chosen errno or ends the process on the spot
// (as SIGKILL or a power loss would: nothing after that call happens).

#include <string>
#include <utility>
#include <vector>

#include "store/file_calls.h"

namespace radid::testing {

class FaultyCalls : public FileCalls {
 public:
  enum class Fault { kNone, kFail, kKill };
  static constexpr int kKilledStatus = 77;  // the exit status of a process ended at a call

  // Call number `at` (1 = the first) fails with `error`, or ends the process; `at` 0
  // disturbs nothing and only counts. `only` limits the counting to calls of that name.
  FaultyCalls(int at, Fault fault, int error = 0, std::string only = {});
  // Installed while it lives.
  ~FaultyCalls() override;

  int Calls() const { return calls_; }
  bool Fired() const { return fired_; }
  // The names of the calls made so far, in order ("open", "write", ...).
  const std::vector<std::string>& Log() const { return log_; }

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* data, std::size_t size) override;
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  int Fchmod(int fd, mode_t mode) override;
  int Fchown(int fd, uid_t owner, gid_t group) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Link(const char* from, const char* to) override;
  int Unlink(const char* path) override;

 private:
  // True when this call is to fail (errno is then set).
  bool Hit(const char* name);

  int at_;
  Fault fault_;
  int error_;
  std::string only_;
  int calls_ = 0;
  bool fired_ = false;
  std::vector<std::string> log_;
};

// The seam that makes chosen files look as if another user owned them (and, with
// `writable_by_others`, as if group and others could write them), to the save, the
// recovery and the lock, without a second user account. The files are named when it is
// made and followed by their identity, whatever name or descriptor they are reached by
// later. Installed while it lives.
class OwnedByAnother : public FileCalls {
 public:
  static constexpr uid_t kOther = 4242;
  explicit OwnedByAnother(const std::vector<std::string>& paths, bool writable_by_others = false);
  ~OwnedByAnother() override;

  int Fstat(int fd, struct stat* st) override;
  int Lstat(const char* path, struct stat* st) override;

 private:
  void Disguise(struct stat* st) const;
  std::vector<std::pair<dev_t, ino_t>> files_;
  bool writable_;
};

}  // namespace radid::testing
