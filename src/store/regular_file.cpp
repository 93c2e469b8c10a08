/*
 * Opens a path without waiting, then judges the type from the open descriptor, so the file checked
 * is the very one returned even if the name changes meanwhile. Failures leave both a text in
 * `problem` and a value in errno.
 */
#include "store/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/file_calls.h"

namespace radid {

// Each text starts with "is ": ReadRecord in safe_write.cpp tests that prefix to tell a wrong kind
// of file from a system error.
std::string WhatIsThere(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISLNK(mode)) return "is a link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

int OpenRegularFile(const std::string& path, int flags, Links links, std::string* problem,
                    mode_t mode) {
  // Without O_NONBLOCK, a read-only open of a FIFO would wait for a writer.
  int how = flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (links == Links::kRefuse) how |= O_NOFOLLOW;
  const int fd = Fs().Open(path.c_str(), how, mode);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    // O_NOFOLLOW answers ELOOP at a link, and with O_CREAT some kernels EACCES (another
    // user's link in a sticky folder): say what it is.
    if ((error == ELOOP || error == EACCES) && links == Links::kRefuse &&
        Fs().Lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      *problem = "is a link";
    } else {
      *problem = std::strerror(error);
    }
    // Put back because Lstat may have changed it; ReadRecord compares it with ENOENT.
    errno = error;
    return -1;
  }
  struct stat st {};
  if (Fs().Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *problem = WhatIsThere(st.st_mode);
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  problem->clear();
  return fd;
}

std::FILE* OpenRegularStream(const std::string& path, Links links, std::string* problem) {
  const int fd = OpenRegularFile(path, O_RDONLY, links, problem);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    const int error = errno;
    *problem = std::strerror(error);
    ::close(fd);
    errno = error;
  }
  // On success the stream owns the descriptor, and fclose closes both.
  return f;
}

}  // namespace radid
