#include "store/kept_lines.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "store/file_calls.h"

namespace radid {

HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

using WriteCall = ssize_t (*)(int, const void*, std::size_t);

// Copies the kept bytes to out_fd through `write`, a chunk at a time.
bool CopyKept(int out_fd, const KeptLines& kept, WriteCall write) {
  if (kept.Empty()) return true;
  std::vector<char> buf(1 << 16);
  for (std::uint64_t at = kept.from; at < kept.to;) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buf.size(), kept.to - at));
    const ssize_t got = ::pread(kept.file->fd(), buf.data(), want, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      errno = EIO;  // the file was cut short after it was loaded
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t n = write(out_fd, buf.data() + done, static_cast<std::size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) errno = EIO;
      if (n <= 0) return false;
      done += n;
    }
    at += static_cast<std::uint64_t>(got);
  }
  return true;
}

// A file with no name, readable and writable by this process alone: on disk in the data
// folder or in TMPDIR where their file system has such files, else in memory; -1 when
// none can be made.
int UnnamedFile() {
  const char* tmpdir = std::getenv("TMPDIR");
  for (const char* folder : {".", tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp"}) {
    const int fd = Fs().Open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
  }
  return ::memfd_create("radid-kept-lines", MFD_CLOEXEC);
}

}  // namespace

KeptLines PrivateCopy(const KeptLines& kept) {
  if (kept.Empty()) return kept;
  const int fd = UnnamedFile();
  if (fd < 0) return kept;
  auto copy = std::make_shared<const HeldFile>(fd);
  if (!CopyKept(fd, kept, ::write)) return kept;
  return KeptLines{copy, 0, kept.to - kept.from, kept.items};
}

bool WriteKeptLines(int out_fd, const KeptLines& kept) {
  return CopyKept(out_fd, kept, [](int fd, const void* data, std::size_t size) {
    return Fs().Write(fd, data, size);
  });
}

}  // namespace radid
