#include "store/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <set>

namespace radid {
namespace {

constexpr mode_t kNewFileMode = 0600;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(const std::string& path, std::string* out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out->clear();
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out->append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// One file to be replaced: where it really lives, what it held, and its temporary.
struct Replacement {
  std::string name;
  std::string target;  // links followed
  bool existed = false;
  struct stat old_stat {};
  std::string temp;  // written and flushed, not yet renamed
};

// Looks at the file a name stands for. False when it cannot be replaced: a folder or
// another kind of non-regular file, a link loop, or an existing file that cannot be read
// (its old content would be lost otherwise).
bool Inspect(const std::string& name, Replacement* r, std::string* old_bytes) {
  r->name = name;
  r->target = ResolveLinks(name);
  if (r->target.empty()) return false;
  if (::stat(r->target.c_str(), &r->old_stat) != 0) {
    r->existed = false;
    return errno == ENOENT;
  }
  r->existed = true;
  if (!S_ISREG(r->old_stat.st_mode)) return false;
  return old_bytes == nullptr || ReadAll(r->target, old_bytes);
}

// Writes a content to a new temporary file beside the target and flushes it to disk.
bool WriteTemp(Replacement* r, const FileContent& content) {
  std::string tmpl = FolderOf(r->target) + "/." + BaseOf(r->target) + ".tmp-XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  r->temp = tmpl;
  bool ok = WriteContent(fd, content);
  if (r->existed) {
    ok = ok && ::fchmod(fd, r->old_stat.st_mode & 07777) == 0;
    if (::fchown(fd, r->old_stat.st_uid, r->old_stat.st_gid) != 0) {
      // Only the owner's own id can be given without privilege; the mode still holds.
    }
  } else {
    ok = ok && ::fchmod(fd, kNewFileMode) == 0;
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

void RemoveTemps(std::vector<Replacement>& rs) {
  for (auto& r : rs) {
    if (!r.temp.empty()) ::unlink(r.temp.c_str());
    r.temp.clear();
  }
}

bool RenameIntoPlace(Replacement* r) {
  if (::rename(r->temp.c_str(), r->target.c_str()) != 0) return false;
  r->temp.clear();
  return true;
}

}  // namespace

bool WriteContent(int fd, const FileContent& content) {
  if (content.kept_first) return WriteKeptLines(fd, content.kept) && WriteAll(fd, content.bytes);
  return WriteAll(fd, content.bytes) && WriteKeptLines(fd, content.kept);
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

std::string ReplaceFiles(const std::vector<FileContent>& files) {
  const std::size_t n = files.size();
  std::vector<Replacement> data(n), backup(n);
  std::vector<std::string> old_bytes(n);
  std::vector<bool> has_backup(n, false);

  auto fail = [&](const std::string& name) {
    RemoveTemps(data);
    RemoveTemps(backup);
    return name;
  };

  for (std::size_t i = 0; i < n; ++i) {
    if (!Inspect(files[i].name, &data[i], &old_bytes[i])) return fail(files[i].name);
    if (!WriteTemp(&data[i], files[i])) return fail(files[i].name);
    if (!data[i].existed) continue;
    const std::string bak = files[i].name + ".bak";
    if (!Inspect(bak, &backup[i], nullptr) || !WriteTemp(&backup[i], {bak, old_bytes[i], {}})) {
      return fail(bak);
    }
    has_backup[i] = true;
  }

  // Every file is complete on disk. The backups go first: until the data files move, a
  // failure leaves them exactly as they were.
  for (std::size_t i = 0; i < n; ++i) {
    if (has_backup[i] && !RenameIntoPlace(&backup[i])) return fail(backup[i].name);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (RenameIntoPlace(&data[i])) continue;
    // Put back the files already replaced, so the set stays of one generation.
    for (std::size_t j = 0; j < i; ++j) {
      if (!data[j].existed) {
        ::unlink(data[j].target.c_str());
      } else if (WriteTemp(&data[j], {files[j].name, old_bytes[j], {}})) {
        RenameIntoPlace(&data[j]);
      }
    }
    return fail(files[i].name);
  }

  std::set<std::string> folders;
  for (std::size_t i = 0; i < n; ++i) {
    folders.insert(FolderOf(data[i].target));
    if (has_backup[i]) folders.insert(FolderOf(backup[i].target));
  }
  for (const auto& f : folders) SyncFolder(f);
  return {};
}

}  // namespace radid
