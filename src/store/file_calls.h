#pragma once
// The calls through which a save and the start-up recovery change files. Everything goes
// through one replaceable table, so a test can make any call fail with a chosen errno, or
// end the process at a chosen call, and see what a failure or a crash at that instant
// leaves on disk.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace radid {

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // Each behaves as the system call of that name: -1 with errno set on failure.
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* data, std::size_t size);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Fchown(int fd, uid_t owner, gid_t group);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Link(const char* from, const char* to);
  virtual int Unlink(const char* path);
  // What a file is, as the save and the recovery judge it (its type, owner, links). A test
  // can make a file look owned by someone else; the crash tests do not count these calls.
  virtual int Fstat(int fd, struct stat* st);
  virtual int Lstat(const char* path, struct stat* st);
};

// The table in use: the system's own calls unless a test installed another.
FileCalls& Fs();
// Installs a table (nullptr: the system's again). The caller keeps it alive while in use.
void UseFileCalls(FileCalls* calls);

}  // namespace radid
