/*
 * Stands in for the file layer: one class counts calls and fails or ends the process at a chosen
 * one, the other alters what the stat calls report for chosen files. Each installs itself with
 * UseFileCalls when built, and what it does not disturb goes on to the FileCalls base. The
 * destructors pass nullptr, not whatever was installed before, so lifetimes must not overlap.
 */
#include "support/faulty_calls.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace radid::testing {

FaultyCalls::FaultyCalls(int at, Fault fault, int error, std::string only)
    : at_(at), fault_(fault), error_(error), only_(std::move(only)) {
  UseFileCalls(this);
}

FaultyCalls::~FaultyCalls() { UseFileCalls(nullptr); }

// Calls left out by only_ are neither counted nor logged. The count must equal at_ exactly, so one
// call fails and later ones go through: with at 2 and only "write", the sequence open, write,
// write fails at the second write and leaves Calls() at 2.
bool FaultyCalls::Hit(const char* name) {
  if (!only_.empty() && only_ != name) return false;
  ++calls_;
  log_.emplace_back(name);
  if (calls_ != at_ || fault_ == Fault::kNone) return false;
  fired_ = true;
  // _exit runs no destructors or exit handlers and flushes no stdio buffers.
  if (fault_ == Fault::kKill) ::_exit(kKilledStatus);
  errno = error_;
  return true;
}

int FaultyCalls::Open(const char* path, int flags, mode_t mode) {
  return Hit("open") ? -1 : FileCalls::Open(path, flags, mode);
}
ssize_t FaultyCalls::Read(int fd, void* data, std::size_t size) {
  return Hit("read") ? -1 : FileCalls::Read(fd, data, size);
}
ssize_t FaultyCalls::Write(int fd, const void* data, std::size_t size) {
  return Hit("write") ? -1 : FileCalls::Write(fd, data, size);
}
int FaultyCalls::Fchmod(int fd, mode_t mode) {
  return Hit("fchmod") ? -1 : FileCalls::Fchmod(fd, mode);
}
int FaultyCalls::Fchown(int fd, uid_t owner, gid_t group) {
  return Hit("fchown") ? -1 : FileCalls::Fchown(fd, owner, group);
}
int FaultyCalls::Fsync(int fd) { return Hit("fsync") ? -1 : FileCalls::Fsync(fd); }
int FaultyCalls::Close(int fd) {
  // A close that fails has still closed the descriptor, as the system's does.
  if (Hit("close")) {
    FileCalls::Close(fd);
    // The real close may have changed errno since Hit set it.
    errno = error_;
    return -1;
  }
  return FileCalls::Close(fd);
}
int FaultyCalls::Rename(const char* from, const char* to) {
  return Hit("rename") ? -1 : FileCalls::Rename(from, to);
}
int FaultyCalls::Link(const char* from, const char* to) {
  return Hit("link") ? -1 : FileCalls::Link(from, to);
}
int FaultyCalls::Unlink(const char* path) { return Hit("unlink") ? -1 : FileCalls::Unlink(path); }

OwnedByAnother::OwnedByAnother(const std::vector<std::string>& paths, bool writable_by_others)
    : writable_(writable_by_others) {
  for (const std::string& path : paths) {
    struct stat st {};
    // A path that lstat cannot find is skipped, so the files must exist before this object is
    // built.
    if (::lstat(path.c_str(), &st) == 0) files_.emplace_back(st.st_dev, st.st_ino);
  }
  UseFileCalls(this);
}

OwnedByAnother::~OwnedByAnother() { UseFileCalls(nullptr); }

void OwnedByAnother::Disguise(struct stat* st) const {
  for (const auto& [device, inode] : files_) {
    if (st->st_dev != device || st->st_ino != inode) continue;
    st->st_uid = kOther;
    // Only the reported mode changes; the file on disk keeps its own.
    if (writable_) st->st_mode |= S_IWGRP | S_IWOTH;
  }
}

int OwnedByAnother::Fstat(int fd, struct stat* st) {
  const int r = FileCalls::Fstat(fd, st);
  if (r == 0) Disguise(st);
  return r;
}

int OwnedByAnother::Lstat(const char* path, struct stat* st) {
  const int r = FileCalls::Lstat(path, st);
  if (r == 0) Disguise(st);
  return r;
}

}  // namespace radid::testing
