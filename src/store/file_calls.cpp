/*
 * Forwards each file operation to the system call or C library function beneath it, handing back
 * its result and leaving errno as that call set it. Callers reach the operations through Fs(),
 * which reads the shared pointer afresh each time, so a table installed by UseFileCalls takes
 * effect from the next Fs() call.
 */
#include "store/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace radid {
namespace {

FileCalls system_calls;
// Never null: it starts at the system table and UseFileCalls turns nullptr back into it, so Fs()
// can dereference it unchecked.
FileCalls* current = &system_calls;

}  // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::Read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}
int FileCalls::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileCalls::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int FileCalls::Fsync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileCalls::Link(const char* from, const char* to) { return ::link(from, to); }
int FileCalls::Unlink(const char* path) { return ::unlink(path); }
int FileCalls::Fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int FileCalls::Lstat(const char* path, struct stat* st) { return ::lstat(path, st); }

FileCalls& Fs() { return *current; }
void UseFileCalls(FileCalls* calls) { current = calls != nullptr ? calls : &system_calls; }

}  // namespace radid
