#pragma once
// The lines of a data file that a register has no room for. At loading they are copied to
// a private file that has no name (no other process can reach it), held open until the
// program ends; a save copies them from there, unchanged, after the items it writes. What
// happens to the data file meanwhile (rewritten in place, cut short) does not change them.
// However large the file, only a count and two offsets are kept in memory.

#include <cstdint>
#include <memory>

namespace radid {

// An open file descriptor, closed with the last holder.
class HeldFile {
 public:
  explicit HeldFile(int fd) : fd_(fd) {}
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

struct KeptLines {
  std::shared_ptr<const HeldFile> file;
  std::uint64_t from = 0;   // where the first line not loaded starts
  std::uint64_t to = 0;     // the end of the file as it was loaded
  std::uint64_t items = 0;  // how many of those lines hold an item (blank lines do not)
  bool Empty() const { return file == nullptr || from >= to; }
};

// The kept lines copied to a private unnamed file: in the data folder, else in TMPDIR (or
// /tmp), else in memory. Where no such file can be made at all the lines stay read from the
// data file itself.
KeptLines PrivateCopy(const KeptLines& kept);

// Appends the kept bytes to an open file, a chunk at a time. False (errno set) when they
// cannot all be read or written; a file that has shrunk since it was loaded fails with EIO.
bool WriteKeptLines(int out_fd, const KeptLines& kept);

}  // namespace radid
