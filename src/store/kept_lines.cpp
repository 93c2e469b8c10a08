/*
 * Copies a byte range of a still-open source file to an output descriptor in chunks of at most 64
 * KiB, resuming after short writes.
 */
#include "store/kept_lines.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "store/file_calls.h"

namespace radid {

HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool WriteKeptLines(int out_fd, const KeptLines& kept) {
  if (kept.Empty()) return true;
  std::vector<char> buf(1 << 16);
  for (std::uint64_t at = kept.from; at < kept.to;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buf.size(), kept.to - at));
    // pread takes an explicit offset and leaves the shared descriptor's position alone, so other
    // holders are not disturbed.
    const ssize_t got = ::pread(kept.file->fd(), buf.data(), want, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      errno = EIO;  // the file was cut short after it was loaded
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t n =
          Fs().Write(out_fd, buf.data() + done, static_cast<std::size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      // A write that returns zero sets no errno, so one is supplied for callers that report it.
      if (n == 0) errno = EIO;
      if (n <= 0) return false;
      done += n;
    }
    at += static_cast<std::uint64_t>(got);
  }
  return true;
}

}  // namespace radid
