#include "store/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>

#include "store/data_folder.h"
#include "store/file_calls.h"
#include "store/regular_file.h"
#include "store/state.h"

namespace radid {

const char* const kCommitRecordName = ".radid-save";

namespace {

using Outcome = ReplaceResult::Outcome;

constexpr mode_t kNewFileMode = 0600;
constexpr const char* kRecordHeader = "radid save 1\n";
constexpr const char* kRecordEnd = "end\n";
constexpr std::size_t kCopyChunk = 1 << 16;

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr const char* kTempEnd = ".radid-new";
constexpr std::size_t kTokenDigits = 16;

// A token no other save has: 64 random bits, as hex digits.
std::string NewSaveToken() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    bits = (static_cast<std::uint64_t>(::getpid()) << 40) ^
           static_cast<std::uint64_t>(now.tv_sec) * 1000000007u ^
           static_cast<std::uint64_t>(now.tv_nsec);
  }
  char text[kTokenDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

// The start of every temporary name of `path`: beside it, hidden, its own name after.
std::string TempPrefix(const std::string& path) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "." + text.
  std::string base = ".";
  base += BaseOf(path);
  base += ".";
  return path.find('/') == std::string::npos ? base : FolderOf(path) + "/" + base;
}

// The temporary of one save for `path`: its name holds the save's own token, so that no
// other save (another radid reaching the same file through a link, an older try) can take
// it for its own or remove it as a leftover of its own.
std::string TempBeside(const std::string& path, const std::string& token) {
  return TempPrefix(path) + token + kTempEnd;
}

// Whether `temp` is a name a save gives a temporary of `path`: the prefix, then a token of
// hex digits, or none (as an earlier radid named them), then the ending.
bool IsTempOf(const std::string& temp, const std::string& path) {
  const std::string prefix = TempPrefix(path);
  const std::string end = kTempEnd;
  if (temp.size() < prefix.size() + end.size() || temp.compare(0, prefix.size(), prefix) != 0 ||
      temp.compare(temp.size() - end.size(), end.size(), end) != 0) {
    // An earlier radid's name: ".NAME.radid-new", without the dot before a token.
    return temp == prefix.substr(0, prefix.size() - 1) + end;
  }
  const std::string token = temp.substr(prefix.size(), temp.size() - prefix.size() - end.size());
  return token.size() == kTokenDigits &&
         token.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// errno as the sentence's reason, read at once before anything else changes it.
std::string Reason(int error) { return std::strerror(error); }

bool WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = Fs().Write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes a folder's entries (the names created or renamed in it) to disk. 0 or errno.
int SyncFolder(const std::string& folder) {
  const int fd = Fs().Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return errno;
  int error = Fs().Fsync(fd) == 0 ? 0 : errno;
  if (Fs().Close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Which file a name stood for when the save made or linked it: only that file is renamed
// into place. The save holds the file open until its renames are done, so that no other
// file can be given its inode number in between (a file system reuses the number of a
// removed file at once).
struct Identity {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::shared_ptr<const HeldFile> held;
  static Identity Of(const struct stat& st, int fd = -1) {
    const int dup = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    return {true, st.st_dev, st.st_ino, dup >= 0 ? std::make_shared<const HeldFile>(dup) : nullptr};
  }
};

// The owner a replaced file had, given to its new content where this user may.
struct Owner {
  bool set = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

// Creates path (which must not exist: nothing is followed) with the content, its owner and
// mode set on the open file, and flushes it to disk: what is renamed later is this file,
// whatever its name meets in between. 0 or errno; `made` is the file created.
int WriteNewFile(const std::string& path, const FileContent& content, mode_t mode,
                 const Owner& owner, Identity* made) {
  const int fd =
      Fs().Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return errno;
  int error = 0;
  struct stat st {};
  if (Fs().Fstat(fd, &st) != 0) {
    error = errno;
  } else {
    *made = Identity::Of(st, fd);
  }
  if (error == 0 && !WriteContent(fd, content)) error = errno;
  if (error == 0 && owner.set && (owner.uid != st.st_uid || owner.gid != st.st_gid) &&
      Fs().Fchown(fd, owner.uid, owner.gid) != 0) {
    // Only the owner's own ids can be given without privilege; the mode still holds.
  }
  // The mode after the owner: a change of owner clears the set-id bits.
  if (error == 0 && (Fs().Fchmod(fd, mode) != 0 || Fs().Fsync(fd) != 0)) error = errno;
  if (Fs().Close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A copy in bounded memory, for a previous generation that cannot be hard-linked (the file
// lives on another file system). 0 or errno.
int CopyFile(const std::string& from, const std::string& to, mode_t mode, Identity* made) {
  std::string problem;
  const int in = OpenRegularFile(from, O_RDONLY, Links::kRefuse, &problem);
  if (in < 0) return errno;
  const int out =
      Fs().Open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (out < 0) {
    const int error = errno;
    Fs().Close(in);
    return error;
  }
  int error = 0;
  struct stat st {};
  if (Fs().Fstat(out, &st) != 0) error = errno;
  *made = Identity::Of(st, out);
  std::string chunk(kCopyChunk, '\0');
  while (error == 0) {
    const ssize_t n = Fs().Read(in, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (n > 0 && !WriteAll(out, chunk.data(), static_cast<std::size_t>(n)))) {
      error = errno;
      break;
    }
    if (n == 0) break;
  }
  if (error == 0 && (Fs().Fchmod(out, mode) != 0 || Fs().Fsync(out) != 0)) error = errno;
  if (Fs().Close(out) != 0 && error == 0) error = errno;
  Fs().Close(in);
  return error;
}

// Makes `to` the previous generation: a second name of the old file, no byte read.
int LinkPreviousGeneration(const std::string& from, const std::string& to, mode_t mode,
                           Identity* made) {
  // The old file held open first: the second name must be a name of that very file.
  const int old_fd =
      ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const HeldFile old_file(old_fd);
  if (Fs().Link(from.c_str(), to.c_str()) == 0) {
    struct stat st {};
    struct stat old_st {};
    if (Fs().Lstat(to.c_str(), &st) != 0) return errno;
    if (old_fd >= 0 && (Fs().Fstat(old_fd, &old_st) != 0 || old_st.st_dev != st.st_dev ||
                        old_st.st_ino != st.st_ino)) {
      return ESTALE;  // the old file was replaced in between: nothing linked is trusted
    }
    *made = Identity::Of(st, old_fd);
    return 0;
  }
  const int error = errno;
  if (error != EXDEV && error != EPERM && error != EMLINK && error != ENOTSUP) return error;
  return CopyFile(from, to, mode, made);
}

// Removes a name if it is there; leftovers of an earlier attempt. 0 or errno.
int RemoveIfThere(const std::string& path) {
  if (!Exists(path)) return 0;
  return Fs().Unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// One temporary and the name it becomes; in a live save, the file it must still be.
struct Move {
  std::string temp;
  std::string final_name;
  Identity written;
};

std::string RecordText(const std::vector<Move>& moves) {
  std::string text = kRecordHeader;
  for (const Move& m : moves) {
    text += m.temp;
    text += '\0';
    text += m.final_name;
    text += '\0';
  }
  return text + kRecordEnd;
}

// The moves of a complete record; false for a record that is incomplete or not one.
bool ParseRecord(const std::string& text, std::vector<Move>* moves) {
  const std::string header = kRecordHeader, end = kRecordEnd;
  if (text.size() < header.size() + end.size() || text.compare(0, header.size(), header) != 0 ||
      text.compare(text.size() - end.size(), end.size(), end) != 0) {
    return false;
  }
  std::vector<std::string> names;
  std::size_t pos = header.size();
  const std::size_t stop = text.size() - end.size();
  while (pos < stop) {
    const std::size_t nul = text.find('\0', pos);
    if (nul == std::string::npos || nul >= stop || nul == pos) return false;
    names.push_back(text.substr(pos, nul - pos));
    pos = nul + 1;
  }
  if (names.size() % 2 != 0) return false;
  moves->clear();
  for (std::size_t i = 0; i < names.size(); i += 2) moves->push_back({names[i], names[i + 1], {}});
  return true;
}

// Where each known name's files are renamed by a save of this data set: the file it leads
// to (links followed), and NAME.bak in this folder.
std::set<std::string> FinalNames(const std::vector<std::string>& names) {
  std::set<std::string> finals;
  for (const std::string& name : names) {
    const std::string target = ResolveLinks(name);
    if (!target.empty()) finals.insert(target);
    finals.insert(name + ".bak");
  }
  return finals;
}

// Whether a record names only the moves a save of these names makes: each to one of their
// files, from a temporary named as a save names it beside that file, each file once.
bool OnlyOwnMoves(const std::vector<Move>& moves, const std::vector<std::string>& names) {
  const std::set<std::string> finals = FinalNames(names);
  std::set<std::string> seen;
  for (const Move& m : moves) {
    if (finals.count(m.final_name) == 0 || !seen.insert(m.final_name).second ||
        !IsTempOf(m.temp, m.final_name)) {
      return false;
    }
  }
  return true;
}

// Who may own a temporary a save of these names leaves, by the name it becomes: this user,
// or the owner of the data file it replaces or keeps the previous generation of (a save
// run by root gives each new file its owner before the rename).
std::map<std::string, uid_t> TempOwners(const std::vector<std::string>& names) {
  std::map<std::string, uid_t> owners;
  for (const std::string& name : names) {
    const std::string target = ResolveLinks(name);
    struct stat st {};
    const uid_t owner =
        !target.empty() && Fs().Lstat(target.c_str(), &st) == 0 ? st.st_uid : ::geteuid();
    if (!target.empty()) owners[target] = owner;
    owners[name + ".bak"] = owner;
  }
  return owners;
}

// Whether what stands at a temporary's name can be one a save made: a regular file (never
// a link, a FIFO or a folder renamed into place) of a user who may own it. Anything else
// was put there by someone else, after radid's own temporary had been renamed.
bool TrustedTemp(const Move& m, const struct stat& st, const std::map<std::string, uid_t>& owners) {
  if (!S_ISREG(st.st_mode)) return false;
  const auto it = owners.find(m.final_name);
  return st.st_uid == ::geteuid() || (it != owners.end() && st.st_uid == it->second);
}

// What stands at the commit record's name.
enum class RecordKind {
  kNone,        // nothing there
  kOwn,         // a record this user wrote: its text read
  kUnreadable,  // it cannot be read: errno
  kForeign,     // not radid's own: not followed (the reason says why)
};

// Reads the commit record, if it is radid's own: a regular file of this user that no one
// else may write, with no other name. It is opened so that nothing in its place can hold
// the program (a FIFO) or lead the open elsewhere (a link).
RecordKind ReadRecord(std::string* text, std::string* reason) {
  struct stat st {};
  if (Fs().Lstat(kCommitRecordName, &st) != 0) {
    if (errno == ENOENT) return RecordKind::kNone;
    return RecordKind::kUnreadable;
  }
  std::string problem;
  const int fd = OpenRegularFile(kCommitRecordName, O_RDONLY, Links::kRefuse, &problem);
  if (fd < 0) {
    if (errno == ENOENT) return RecordKind::kNone;
    if (problem.rfind("is ", 0) == 0) {
      *reason = problem;
      return RecordKind::kForeign;
    }
    return RecordKind::kUnreadable;
  }
  if (Fs().Fstat(fd, &st) != 0) {
    const int error = errno;
    Fs().Close(fd);
    errno = error;
    return RecordKind::kUnreadable;
  }
  if (st.st_uid != ::geteuid()) {
    *reason = "belongs to another user";
  } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    *reason = "can be written by others";
  } else if (st.st_nlink != 1) {
    *reason = "has another name";
  }
  if (!reason->empty()) {
    Fs().Close(fd);
    return RecordKind::kForeign;
  }
  text->clear();
  char buf[4096];
  bool ok = true;
  while (text->size() < (1u << 20)) {
    const ssize_t n = Fs().Read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text->append(buf, static_cast<std::size_t>(n));
  }
  const int error = errno;
  Fs().Close(fd);
  errno = error;
  return ok ? RecordKind::kOwn : RecordKind::kUnreadable;
}

// What the last recovery set aside, for the start-up to say.
std::string& SetAsideNotice() { return state.DataFilesOnDisk.set_aside_notice; }

// Puts a commit record that is not radid's own out of the way, under a name of its own
// beside it, untouched and unread. The name it now has, or empty (errno set) when it could
// not be moved.
std::string SetRecordAside() {
  for (int n = 1; n < 1000; ++n) {
    std::string aside = std::string(kCommitRecordName) + ".set-aside" +
                        (n == 1 ? std::string() : "." + std::to_string(n));
    if (Exists(aside)) continue;
    // A hard link, then the record's name removed: never over a name that exists.
    if (Fs().Link(kCommitRecordName, aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      // A folder or a file system that takes no hard links: a rename, as no name is there.
      if (Fs().Rename(kCommitRecordName, aside.c_str()) != 0) return {};
      return aside;
    }
    if (Fs().Unlink(kCommitRecordName) != 0) {
      const int error = errno;
      Fs().Unlink(aside.c_str());
      errno = error;
      return {};
    }
    return aside;
  }
  errno = EEXIST;
  return {};
}

std::set<std::string> FoldersOf(const std::vector<Move>& moves) {
  std::set<std::string> folders;
  for (const Move& m : moves) folders.insert(FolderOf(m.final_name));
  return folders;
}

// Whether a temporary is still the very file this save wrote or linked under that name.
bool StillWritten(const Move& m) {
  struct stat st {};
  if (Fs().Lstat(m.temp.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && st.st_dev == m.written.device && st.st_ino == m.written.inode;
}

constexpr const char* kTempGone = "its temporary file was removed or replaced by something else";

// Finishes a committed save: every temporary is renamed into place, the folders flushed,
// the record removed. In a live save (the moves know the files they wrote) every temporary
// must still be its own file, or the save fails. For a record read from disk (`owners` set)
// a temporary that is gone was renamed before the interruption, and one that cannot be
// radid's (see TrustedTemp) was planted in its place since: it is left where it is, never
// renamed, the other moves made, and `*untrusted` is set; the record then stays, for the
// caller to set aside.
ReplaceResult RollForward(const std::vector<Move>& moves, int* renamed = nullptr,
                          const std::map<std::string, uid_t>* owners = nullptr,
                          bool* untrusted = nullptr) {
  ReplaceResult r;
  bool skipped = false;
  for (const Move& m : moves) {
    if (m.written.known) {
      if (!StillWritten(m)) {
        return {Outcome::kSavedInPart, BaseOf(m.final_name), "rename", kTempGone};
      }
    } else {
      struct stat st {};
      if (Fs().Lstat(m.temp.c_str(), &st) != 0) continue;  // renamed before
      if (owners != nullptr && !TrustedTemp(m, st, *owners)) {
        skipped = true;
        continue;
      }
    }
    if (Fs().Rename(m.temp.c_str(), m.final_name.c_str()) != 0) {
      return {Outcome::kSavedInPart, BaseOf(m.final_name), "rename", Reason(errno)};
    }
    if (renamed != nullptr) ++*renamed;
  }
  for (const std::string& folder : FoldersOf(moves)) {
    if (const int error = SyncFolder(folder); error != 0) {
      return {Outcome::kNotOnDisk, folder, "sync", Reason(error)};
    }
  }
  if (untrusted != nullptr) *untrusted = skipped;
  if (skipped) return r;
  // Every file is in place and on disk; a record that stays only makes the next start
  // look at it again.
  if (Fs().Unlink(kCommitRecordName) == 0) SyncFolder(".");
  return r;
}

// What each file of the set is: where it really lives, whether it exists, its mode.
struct Replacement {
  std::string name;
  std::string target;  // links followed
  bool existed = false;
  struct stat old_stat {};
  std::string temp;      // the new content
  std::string bak;       // NAME.bak, when there is an old file
  std::string bak_temp;  // the old file's second name until it becomes NAME.bak
  Identity temp_written, bak_written;
};

ReplaceResult NothingSaved(const std::string& file, const std::string& action, int error) {
  return {Outcome::kNothingSaved, file, action, Reason(error)};
}

// Looks at the file a name stands for and where its .bak goes; a failure when the file
// cannot be replaced (a folder, a pipe, a link loop) or its .bak cannot (a folder).
ReplaceResult Inspect(const std::string& name, const std::string& token, Replacement* r) {
  r->name = name;
  // The link checks of the start, again: a link someone else put in a name's place while
  // radid ran (in a folder others can write to) would have this save write the file it
  // leads to, wherever that is.
  if (std::string refused = PlantedDataLink({name}); !refused.empty()) {
    // "NAME is a link ...; not followed" said as the reason: "it is a link ...".
    const std::string tail = "; not followed";
    std::string reason =
        refused.rfind(name + " ", 0) == 0 ? refused.substr(name.size() + 1) : refused;
    if (reason.size() > tail.size() &&
        reason.compare(reason.size() - tail.size(), tail.size(), tail) == 0) {
      reason.resize(reason.size() - tail.size());
    }
    return {Outcome::kNothingSaved, name, "write", "it " + reason};
  }
  r->target = ResolveLinks(name);
  if (r->target.empty()) return NothingSaved(name, "write", ELOOP);
  if (::stat(r->target.c_str(), &r->old_stat) != 0) {
    if (errno != ENOENT) return NothingSaved(name, "write", errno);
    r->existed = false;
  } else {
    r->existed = true;
    if (S_ISDIR(r->old_stat.st_mode)) return NothingSaved(name, "write", EISDIR);
    if (!S_ISREG(r->old_stat.st_mode)) {
      return {Outcome::kNothingSaved, name, "write", "not a regular file"};
    }
  }
  r->temp = TempBeside(r->target, token);
  if (r->existed) {
    r->bak = name + ".bak";
    r->bak_temp = TempBeside(r->bak, token);
    struct stat st {};
    if (::lstat(r->bak.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      return NothingSaved(r->bak, "write", EISDIR);
    }
  }
  return {};
}

// Removes this save's temporaries: only the files it made, never what something else put
// under their names since.
void RemoveTemps(const std::vector<Replacement>& rs) {
  const auto remove = [](const std::string& temp, const Identity& written) {
    if (written.known && StillWritten({temp, {}, written})) Fs().Unlink(temp.c_str());
  };
  for (const auto& r : rs) {
    remove(r.temp, r.temp_written);
    if (!r.bak_temp.empty()) remove(r.bak_temp, r.bak_written);
  }
}

// Every temporary written and flushed, with the folders that hold them.
ReplaceResult WriteTemps(const std::vector<FileContent>& files, std::vector<Replacement>& rs) {
  std::set<std::string> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    Replacement& r = rs[i];
    const mode_t mode = r.existed ? (r.old_stat.st_mode & 07777) : kNewFileMode;
    const Owner owner = r.existed ? Owner{true, r.old_stat.st_uid, r.old_stat.st_gid} : Owner{};
    if (int error = WriteNewFile(r.temp, files[i], mode, owner, &r.temp_written); error != 0) {
      return NothingSaved(r.name, "write", error);
    }
    folders.insert(FolderOf(r.temp));
    if (r.bak.empty()) continue;
    if (int error = LinkPreviousGeneration(r.target, r.bak_temp, r.old_stat.st_mode & 07777,
                                           &r.bak_written);
        error != 0) {
      return NothingSaved(r.bak, "write", error);
    }
    folders.insert(FolderOf(r.bak_temp));
  }
  for (const std::string& folder : folders) {
    if (int error = SyncFolder(folder); error != 0) return NothingSaved(folder, "sync", error);
  }
  return {};
}

// Makes the record durable. Once it is (or may be) complete on disk the save is committed:
// a failure that cannot take the record back says so.
ReplaceResult Commit(const std::vector<Move>& moves) {
  const std::string text = RecordText(moves);
  const int fd = Fs().Open(kCommitRecordName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           kNewFileMode);
  if (fd < 0) return NothingSaved(kCommitRecordName, "write", errno);
  int error = 0;
  const bool written = WriteAll(fd, text.data(), text.size());
  if (!written || Fs().Fsync(fd) != 0) error = errno;
  if (Fs().Close(fd) != 0 && error == 0) error = errno;
  const char* file = kCommitRecordName;
  const char* action = "write";
  if (error == 0 && (error = SyncFolder(".")) != 0) {
    file = ".";
    action = "sync";
  }
  if (error == 0) return {};
  // A record that is not whole is discarded by the next start; a whole one that cannot be
  // removed is finished by it.
  if (Fs().Unlink(kCommitRecordName) == 0 || !written) return NothingSaved(file, action, error);
  return {Outcome::kSavedInPart, file, action, Reason(error)};
}

// The content of a committed save that is not finished yet, so that a second try of the
// same content only finishes it instead of making another generation.
std::vector<FileContent>& Unfinished() { return state.DataFilesOnDisk.unfinished_save; }

bool SameContent(const std::vector<FileContent>& a, const std::vector<FileContent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const KeptLines &x = a[i].kept, &y = b[i].kept;
    if (a[i].name != b[i].name || a[i].bytes != b[i].bytes || x.file != y.file ||
        x.from != y.from || x.to != y.to) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> NamesOf(const std::vector<FileContent>& files) {
  std::vector<std::string> names;
  for (const FileContent& f : files) names.push_back(f.name);
  return names;
}

// A committed save left unfinished by an earlier try: finished first. A record that is not
// radid's own, or names moves no save of these files makes, is set aside and not followed.
bool FinishUnfinished(const std::vector<FileContent>& files, ReplaceResult* result) {
  std::string text, reason;
  std::vector<Move> moves;
  const RecordKind kind = ReadRecord(&text, &reason);
  if (kind == RecordKind::kNone) {
    Unfinished().clear();
    return false;
  }
  if (kind == RecordKind::kUnreadable) {
    *result = NothingSaved(kCommitRecordName, "read", errno);
    return true;
  }
  if (kind == RecordKind::kForeign ||
      (ParseRecord(text, &moves) && !OnlyOwnMoves(moves, NamesOf(files)))) {
    Unfinished().clear();
    if (SetRecordAside().empty()) {
      *result = NothingSaved(kCommitRecordName, "set aside", errno);
      return true;
    }
    return false;
  }
  if (moves.empty()) {
    Fs().Unlink(kCommitRecordName);  // never committed
    Unfinished().clear();
    return false;
  }
  const std::map<std::string, uid_t> owners = TempOwners(NamesOf(files));
  bool untrusted = false;
  *result = RollForward(moves, nullptr, &owners, &untrusted);
  if (result->outcome == Outcome::kSavedInPart) return true;
  if (untrusted && SetRecordAside().empty()) {
    *result = NothingSaved(kCommitRecordName, "set aside", errno);
    return true;
  }
  const bool same = SameContent(files, Unfinished());
  Unfinished().clear();
  return same || !result->ok();
}

// Removes what saves of these names that never reached their commit left: every temporary
// named as a save names them, beside each file and its .bak, whatever its token. Called
// with the data folder held, and so every folder a save of it writes in.
void RemoveLeftoverTemps(const std::vector<std::string>& names) {
  std::map<std::string, std::set<std::string>> by_folder;  // folder: the files in it
  for (const std::string& name : names) {
    const std::string target = ResolveLinks(name);
    if (!target.empty()) by_folder[FolderOf(target)].insert(target);
    by_folder["."].insert(name + ".bak");
  }
  for (const auto& [folder, paths] : by_folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) continue;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string base = entry->d_name;
      if (base.empty() || base[0] != '.') continue;
      const std::string candidate = folder == "." ? base : folder + "/" + base;
      for (const std::string& file : paths) {
        if (IsTempOf(candidate, file)) leftovers.push_back(candidate);
      }
    }
    ::closedir(dir);
    for (const std::string& path : leftovers) RemoveIfThere(path);
  }
}

}  // namespace

std::string ReplaceResult::Message() const {
  const std::string what = "Could not " + action + " " + (file == "." ? "the data folder" : file);
  switch (outcome) {
    case Outcome::kSaved:
      return {};
    case Outcome::kNothingSaved:
      return what + ": " + reason + " - nothing was saved";
    case Outcome::kSavedInPart:
      return what + ": " + reason + " - save unfinished; the next start completes it";
    case Outcome::kNotOnDisk:
      return what + ": " + reason + " - saved, not yet safe on disk";
  }
  return {};
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteContent(int fd, const FileContent& content) {
  if (content.kept_first) {
    return WriteAll(fd, content.head.data(), content.head.size()) &&
           WriteKeptLines(fd, content.kept) &&
           WriteAll(fd, content.bytes.data(), content.bytes.size());
  }
  return WriteAll(fd, content.bytes.data(), content.bytes.size()) &&
         WriteKeptLines(fd, content.kept);
}

std::string ResolveLinks(const std::string& name) {
  std::string path = name;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return {};
    const std::string link(buf, static_cast<std::size_t>(n));
    path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
  }
  return {};
}

ReplaceResult ReplaceFiles(const std::vector<FileContent>& files) {
  ReplaceResult result;
  if (FinishUnfinished(files, &result)) return result;

  const std::string token = NewSaveToken();
  std::vector<Replacement> rs(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (result = Inspect(files[i].name, token, &rs[i]); !result.ok()) return result;
  }
  if (result = WriteTemps(files, rs); !result.ok()) {
    RemoveTemps(rs);
    return result;
  }
  std::vector<Move> moves;
  for (const auto& r : rs) moves.push_back({r.temp, r.target, r.temp_written});
  for (const auto& r : rs) {
    if (!r.bak.empty()) moves.push_back({r.bak_temp, r.bak, r.bak_written});
  }
  if (result = Commit(moves); !result.ok()) {
    if (result.outcome == Outcome::kNothingSaved) {
      RemoveTemps(rs);
    } else {
      Unfinished() = files;
    }
    return result;
  }
  Unfinished() = files;
  // Nothing is renamed unless every temporary is still the file this save made.
  for (const Move& m : moves) {
    if (!StillWritten(m)) {
      result = {Outcome::kSavedInPart, BaseOf(m.final_name), "rename", kTempGone};
      break;
    }
  }
  int renamed = 0;
  if (result.ok()) result = RollForward(moves, &renamed);
  if (result.outcome == Outcome::kSavedInPart && renamed == 0) {
    // Nothing has moved yet, so the save can still be taken back whole.
    if (Fs().Unlink(kCommitRecordName) == 0) {
      RemoveTemps(rs);
      Unfinished().clear();
      result.outcome = Outcome::kNothingSaved;
      if (result.reason != kTempGone) result.file = rs.front().name;
    }
  }
  if (result.ok() || result.outcome == Outcome::kNothingSaved) Unfinished().clear();
  return result;
}

std::string RecoverInterruptedSave(const std::vector<std::string>& names) {
  SetAsideNotice().clear();
  std::string text, reason;
  std::vector<Move> moves;
  const RecordKind kind = ReadRecord(&text, &reason);
  if (kind == RecordKind::kUnreadable) {
    // Whether that save was committed cannot be known: nothing is touched.
    return std::string("cannot read ") + kCommitRecordName + ": " + Reason(errno);
  }
  const bool complete = kind == RecordKind::kOwn && ParseRecord(text, &moves);
  // Not radid's own, or not a save of these files: data, never a command. It is kept,
  // unread and unfollowed, for whoever wants to see what it was.
  const auto set_aside = [&reason]() -> std::string {
    if (reason.empty()) reason = "names moves radid never makes";
    const std::string aside = SetRecordAside();
    if (aside.empty()) {
      return std::string(kCommitRecordName) + " " + reason +
             " and cannot be set aside: " + Reason(errno);
    }
    SetAsideNotice() = std::string(kCommitRecordName) + " " + reason + ": set aside, not followed";
    return {};
  };
  if (kind == RecordKind::kForeign || (complete && !OnlyOwnMoves(moves, names))) {
    if (std::string error = set_aside(); !error.empty()) return error;
  } else if (complete) {
    // radid's own committed save: finished, so that the set is the new one whole, even
    // where someone else has put a file of theirs at a name already renamed (that file
    // stays where it is, and so does the record, set aside).
    const std::map<std::string, uid_t> owners = TempOwners(names);
    bool untrusted = false;
    const ReplaceResult r = RollForward(moves, nullptr, &owners, &untrusted);
    if (r.outcome == Outcome::kSavedInPart || r.outcome == Outcome::kNotOnDisk) {
      const std::string what =
          "could not " + r.action + " " + (r.file == "." ? "the data folder" : r.file);
      return "cannot finish the save that was interrupted: " + what + ": " + r.reason;
    }
    return untrusted ? set_aside() : std::string();
  }
  // A save that never got to its commit: its temporaries go, the files stay as they were.
  RemoveLeftoverTemps(names);
  if (kind == RecordKind::kOwn) Fs().Unlink(kCommitRecordName);
  return {};
}

const std::string& RecoveryNotice() { return SetAsideNotice(); }

}  // namespace radid
