#include "store/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "store/safe_write.h"

namespace radid {

const char* const kLockFileName = ".radid.lock";

namespace {

int held_lock = -1;  // open, and so locked, until the process ends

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

}  // namespace

std::string LockDataFolder(const std::string& shown_name) {
  const int fd = ::open(kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0600);
  const std::string cannot = "cannot lock " + shown_name + ": ";
  if (fd < 0) return cannot + kLockFileName + ": " + std::strerror(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return cannot + kLockFileName + " is not a regular file";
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
    return shown_name + " is already open in radid" +
           (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
  }
  // For the message of a second radid: the kernel knows the holder, but not across every
  // boundary (another pid namespace, a network file system).
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the number.
  }
  held_lock = fd;
  return {};
}

std::string RefusedDataLink(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string path = name;
    for (int hops = 0;; ++hops) {
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) {
        if (hops == 0 || errno != ENOENT) break;  // a missing file is made at loading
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
        return name + " is a link that goes round in a loop; not followed";
      }
      const std::string link(buf, static_cast<std::size_t>(n));
      const std::string folder = FolderOf(path);
      path = link[0] == '/' || folder == "." ? link : folder + "/" + link;
    }
  }
  return {};
}

}  // namespace radid
