#include "store/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>

#include "store/file_calls.h"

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

// The one temporary name a file can have: a fixed name, so that a start-up after a crash
// finds it again without any record.
std::string TempBeside(const std::string& path) {
  const std::string folder = FolderOf(path);
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "." + text.
  std::string base = ".";
  base += BaseOf(path);
  base += ".radid-new";
  return path.find('/') == std::string::npos ? base : folder + "/" + base;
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

// Creates path (which must not exist: nothing is followed) with the content, the mode,
// and flushes it to disk. 0 or errno.
int WriteNewFile(const std::string& path, const FileContent& content, mode_t mode) {
  const int fd =
      Fs().Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return errno;
  int error = 0;
  if (!WriteContent(fd, content) || Fs().Fchmod(fd, mode) != 0 ||
      Fs().Fsync(fd) != 0) {
    error = errno;
  }
  if (Fs().Close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A copy in bounded memory, for a previous generation that cannot be hard-linked (the file
// lives on another file system). 0 or errno.
int CopyFile(const std::string& from, const std::string& to, mode_t mode) {
  const int in = Fs().Open(from.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (in < 0) return errno;
  const int out =
      Fs().Open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (out < 0) {
    const int error = errno;
    Fs().Close(in);
    return error;
  }
  int error = 0;
  std::string chunk(kCopyChunk, '\0');
  for (;;) {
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
int LinkPreviousGeneration(const std::string& from, const std::string& to, mode_t mode) {
  if (Fs().Link(from.c_str(), to.c_str()) == 0) return 0;
  const int error = errno;
  if (error != EXDEV && error != EPERM && error != EMLINK && error != ENOTSUP) return error;
  return CopyFile(from, to, mode);
}

// Removes a name if it is there; leftovers of an earlier attempt. 0 or errno.
int RemoveIfThere(const std::string& path) {
  if (!Exists(path)) return 0;
  return Fs().Unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// One temporary and the name it becomes.
struct Move {
  std::string temp;
  std::string final_name;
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
  for (std::size_t i = 0; i < names.size(); i += 2) moves->push_back({names[i], names[i + 1]});
  return true;
}

// The commit record's content; false when there is none or it cannot be read.
bool ReadRecord(std::string* text) {
  const int fd = Fs().Open(kCommitRecordName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return false;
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
  return ok;
}

std::set<std::string> FoldersOf(const std::vector<Move>& moves) {
  std::set<std::string> folders;
  for (const Move& m : moves) folders.insert(FolderOf(m.final_name));
  return folders;
}

// Finishes a committed save: every temporary still there is renamed into place, the
// folders flushed, the record removed.
ReplaceResult RollForward(const std::vector<Move>& moves, int* renamed = nullptr) {
  ReplaceResult r;
  for (const Move& m : moves) {
    if (!Exists(m.temp)) continue;  // renamed before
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
};

ReplaceResult NothingSaved(const std::string& file, const std::string& action, int error) {
  return {Outcome::kNothingSaved, file, action, Reason(error)};
}

// Looks at the file a name stands for and where its .bak goes; a failure when the file
// cannot be replaced (a folder, a pipe, a link loop) or its .bak cannot (a folder).
ReplaceResult Inspect(const std::string& name, Replacement* r) {
  r->name = name;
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
  r->temp = TempBeside(r->target);
  if (r->existed) {
    r->bak = name + ".bak";
    r->bak_temp = TempBeside(r->bak);
    struct stat st {};
    if (::lstat(r->bak.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      return NothingSaved(r->bak, "write", EISDIR);
    }
  }
  return {};
}

void RemoveTemps(const std::vector<Replacement>& rs) {
  for (const auto& r : rs) {
    RemoveIfThere(r.temp);
    if (!r.bak_temp.empty()) RemoveIfThere(r.bak_temp);
  }
}

// Every temporary written and flushed, with the folders that hold them.
ReplaceResult WriteTemps(const std::vector<FileContent>& files, std::vector<Replacement>& rs) {
  std::set<std::string> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    Replacement& r = rs[i];
    if (int error = RemoveIfThere(r.temp); error != 0) return NothingSaved(r.name, "write", error);
    const mode_t mode = r.existed ? (r.old_stat.st_mode & 07777) : kNewFileMode;
    if (int error = WriteNewFile(r.temp, files[i], mode); error != 0) {
      return NothingSaved(r.name, "write", error);
    }
    if (r.existed && ::chown(r.temp.c_str(), r.old_stat.st_uid, r.old_stat.st_gid) != 0) {
      // Only the owner's own ids can be given without privilege; the mode still holds.
    }
    folders.insert(FolderOf(r.temp));
    if (r.bak.empty()) continue;
    if (int error = RemoveIfThere(r.bak_temp); error != 0) {
      return NothingSaved(r.bak, "write", error);
    }
    if (int error = LinkPreviousGeneration(r.target, r.bak_temp, r.old_stat.st_mode & 07777);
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
  const int fd = Fs().Open(kCommitRecordName,
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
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
std::vector<FileContent> unfinished;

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

// A committed save left unfinished by an earlier try: finished first.
bool FinishUnfinished(const std::vector<FileContent>& files, ReplaceResult* result) {
  std::string text;
  if (!Exists(kCommitRecordName)) {
    unfinished.clear();
    return false;
  }
  std::vector<Move> moves;
  if (!ReadRecord(&text)) {
    *result = NothingSaved(kCommitRecordName, "read", errno);
    return true;
  }
  if (!ParseRecord(text, &moves)) {
    Fs().Unlink(kCommitRecordName);  // never committed
    unfinished.clear();
    return false;
  }
  *result = RollForward(moves);
  if (result->outcome == Outcome::kSavedInPart) return true;
  const bool same = SameContent(files, unfinished);
  unfinished.clear();
  return same || !result->ok();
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

  std::vector<Replacement> rs(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (result = Inspect(files[i].name, &rs[i]); !result.ok()) return result;
  }
  if (result = WriteTemps(files, rs); !result.ok()) {
    RemoveTemps(rs);
    return result;
  }
  std::vector<Move> moves;
  for (const auto& r : rs) moves.push_back({r.temp, r.target});
  for (const auto& r : rs) {
    if (!r.bak.empty()) moves.push_back({r.bak_temp, r.bak});
  }
  if (result = Commit(moves); !result.ok()) {
    if (result.outcome == Outcome::kNothingSaved) {
      RemoveTemps(rs);
    } else {
      unfinished = files;
    }
    return result;
  }
  unfinished = files;
  int renamed = 0;
  result = RollForward(moves, &renamed);
  if (result.outcome == Outcome::kSavedInPart && renamed == 0) {
    // The very first rename failed: nothing has moved yet, so the save can still be taken
    // back whole.
    if (Fs().Unlink(kCommitRecordName) == 0) {
      RemoveTemps(rs);
      unfinished.clear();
      result.outcome = Outcome::kNothingSaved;
      result.file = rs.front().name;
    }
  }
  if (result.ok() || result.outcome == Outcome::kNothingSaved) unfinished.clear();
  return result;
}

std::string RecoverInterruptedSave(const std::vector<std::string>& names) {
  std::string text;
  std::vector<Move> moves;
  if (Exists(kCommitRecordName) && !ReadRecord(&text)) {
    // Whether that save was committed cannot be known: nothing is touched.
    return std::string("cannot read ") + kCommitRecordName + ": " + Reason(errno);
  }
  if (Exists(kCommitRecordName) && ParseRecord(text, &moves)) {
    const ReplaceResult r = RollForward(moves);
    if (r.outcome == Outcome::kSavedInPart || r.outcome == Outcome::kNotOnDisk) {
      const std::string what = "could not " + r.action + " " +
                               (r.file == "." ? "the data folder" : r.file);
      return "cannot finish the save that was interrupted: " + what + ": " + r.reason;
    }
    return {};
  }
  // A save that never got to its commit: its temporaries go, the files stay as they were.
  for (const std::string& name : names) {
    const std::string target = ResolveLinks(name);
    if (!target.empty()) RemoveIfThere(TempBeside(target));
    RemoveIfThere(TempBeside(name + ".bak"));
  }
  if (Exists(kCommitRecordName)) Fs().Unlink(kCommitRecordName);
  return {};
}

}  // namespace radid
