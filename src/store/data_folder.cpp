#include "store/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <utility>

#include "store/file_calls.h"
#include "store/regular_file.h"
#include "store/safe_write.h"

namespace radid {

const char* const kLockFileName = ".radid.lock";

namespace {

std::vector<int> held_locks;  // open, and so locked, until the process ends

// The process id the lock holder wrote into the lock file; 0 when there is none.
long PidInFile(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  return n > 0 ? std::strtol(buf, nullptr, 10) : 0;
}

// Whether a link could have been planted: it lies in a folder other users can write to
// and belongs to neither this user nor the folder's owner.
bool PlantedLink(const std::string& link, const struct stat& link_stat) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
  if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) return false;
  return link_stat.st_uid != ::geteuid() && link_stat.st_uid != folder.st_uid;
}

// The answer of LockFolder when the lock file can be neither made nor opened for writing
// because nothing may be written in that folder by this user.
const char* const kNoWayToWrite = "no way to write";
const char* const kNotOwn = ", not radid's own lock; nothing touched";

// Takes the lock on `path` for this process. For the messages: `shown` names what the lock
// guards, `busy` what another radid has open, `file` the lock file.
std::string LockFolder(const std::string& path, const std::string& shown, const std::string& busy,
                       const std::string& file) {
  const bool own_folder = path == ".";
  const std::string lock_path = own_folder ? std::string(kLockFileName) : path;
  std::string problem;
  const int fd = OpenRegularFile(lock_path, O_RDWR | O_CREAT, Links::kRefuse, &problem);
  const std::string cannot = "cannot lock " + shown + ": ";
  if (fd < 0) {
    const int error = errno;
    // Only a folder this user cannot write in at all goes without its lock: no save can
    // write there either. Anywhere else something that is not a lock file (a link, a
    // FIFO) or another user's file refuses the start: it would only keep the lock from
    // being taken while a save writes there all the same.
    if (!own_folder && (error == EACCES || error == EROFS || error == EPERM) &&
        ::faccessat(AT_FDCWD, FolderOf(lock_path).c_str(), W_OK, AT_EACCESS) != 0) {
      return kNoWayToWrite;
    }
    if (problem.rfind("is ", 0) == 0) return cannot + file + " " + problem + kNotOwn;
    struct stat there {};
    if (Fs().Lstat(lock_path.c_str(), &there) == 0 && there.st_uid != ::geteuid()) {
      return cannot + file + " belongs to another user" + kNotOwn;
    }
    return cannot + file + ": " + problem;
  }
  // Only radid's own lock file is locked and written: a regular file of this user that has
  // no other name. Anything else is left exactly as it is.
  struct stat st {};
  std::string refused;
  if (Fs().Fstat(fd, &st) != 0) {
    refused = std::string(": ") + std::strerror(errno);
  } else if (st.st_uid != ::geteuid()) {
    refused = " belongs to another user";
  } else if (st.st_nlink != 1) {
    refused = " has another name (a hard link to another file)";
  }
  if (!refused.empty()) {
    ::close(fd);
    return cannot + file + refused + kNotOwn;
  }
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &whole) != 0) {
    const int error = errno;
    if (error != EACCES && error != EAGAIN) {
      ::close(fd);
      return cannot + std::strerror(error);
    }
    struct flock holder = whole;
    long pid = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK ? holder.l_pid : 0;
    if (pid <= 0) pid = PidInFile(fd);  // the holder lives in another pid namespace
    ::close(fd);
    return busy + " is already open in radid" +
           (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
  }
  // For the message of a second radid: the kernel knows the holder, but not across every
  // boundary (another pid namespace, a network file system).
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the number.
  }
  held_locks.push_back(fd);
  return {};
}

}  // namespace

std::string LockDataFolder(const std::string& shown_name) {
  return LockFolder(".", shown_name, shown_name, kLockFileName);
}

std::string LockDataFiles(const std::string& shown_name, const std::vector<std::string>& names) {
  if (std::string error = LockDataFolder(shown_name); !error.empty()) return error;
  if (std::string error = RefusedDataLink(names); !error.empty()) return error;
  std::set<std::pair<dev_t, ino_t>> locked;
  struct stat here {};
  if (::stat(".", &here) == 0) locked.insert({here.st_dev, here.st_ino});
  for (const std::string& name : names) {
    const std::string target = ResolveLinks(name);
    if (target.empty() || target == name) continue;
    const std::string folder = FolderOf(target);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !locked.insert({st.st_dev, st.st_ino}).second) {
      continue;  // no folder there (the link check refused that), or locked already
    }
    const std::string lock = folder + "/" + kLockFileName;
    const std::string shown = folder.rfind("./", 0) == 0 ? folder.substr(2) : folder;
    std::string error =
        LockFolder(lock, shown + " (where " + name + " lives)",
                   name + " lives in " + shown + ", which", shown + "/" + kLockFileName);
    if (error.empty()) continue;
    if (error == kNoWayToWrite) continue;  // nothing can be saved there either: nothing to guard
    return error;
  }
  return {};
}

namespace {

// The first name a link on whose way is refused: always one someone else could have
// planted; with `only_planted` false also one that points to nothing or goes round in a loop.
std::string RefusedLink(const std::vector<std::string>& names, bool only_planted) {
  for (const std::string& name : names) {
    std::string path = name;
    for (int hops = 0;; ++hops) {
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) {
        if (hops == 0 || errno != ENOENT || only_planted)
          break;  // a missing file is made at loading
        return name + " is a link to " + path + ", which does not exist; not followed";
      }
      if (!S_ISLNK(st.st_mode)) break;
      if (PlantedLink(path, st)) {
        return (path == name ? name + " is a link" : name + " leads through " + path + ", a link") +
               " owned by another user in a folder others can write to; not followed";
      }
      char buf[PATH_MAX];
      const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
      if (n <= 0 || hops >= 40) {
        if (only_planted) break;
        return name + " is a link that goes round in a loop; not followed";
      }
      const std::string link(buf, static_cast<std::size_t>(n));
      const std::string folder = FolderOf(path);
      path = link[0] == '/' || folder == "." ? link : folder + "/" + link;
    }
  }
  return {};
}

}  // namespace

std::string RefusedDataLink(const std::vector<std::string>& names) {
  return RefusedLink(names, false);
}

std::string PlantedDataLink(const std::vector<std::string>& names) {
  return RefusedLink(names, true);
}

}  // namespace radid
