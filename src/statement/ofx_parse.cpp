#include "statement/ofx_parse.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "statement/ofx_events.h"
#include "statement/ofx_library.h"
#include "statement/statement_formats.h"
#include "statement/statement_text.h"

namespace radid {
namespace {

constexpr std::size_t kMaxWorkers = 8;

// ---- The worker.

// The private folder of the read, for the signal handler that empties it, and whether the
// worker has a tmpfs of its own over it.
char worker_folder[512];
bool worker_mounted = false;

void EmptyFolder(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    char entries[4096];
    for (;;) {
      const long n = syscall(SYS_getdents64, fd, entries, sizeof entries);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        struct Entry {
          std::uint64_t inode;
          std::int64_t offset;
          unsigned short length;
          unsigned char type;
          char name[1];
        };
        const auto* entry = reinterpret_cast<const Entry*>(entries + at);
        const char* name = entry->name;
        if (!(name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))) {
          unlinkat(fd, name, 0);
        }
        at += entry->length;
      }
    }
    close(fd);
  }
  rmdir(folder);
}

// Radid has ended (the kernel sends this when the parent dies): no copy stays behind, nor
// the folder.
extern "C" void OnParentGone(int) {
  if (worker_mounted) umount2(worker_folder, MNT_DETACH);
  EmptyFolder(worker_folder);
  _exit(1);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool WriteFileText(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text);
  return close(fd) == 0 && written;
}

// The exit status of a worker whose new user namespace could not be given this user's ids
// (a system that lets a namespace be made but not used): files it made would belong to
// nobody, so the read is made again without the private mount.
constexpr int kNamespaceUnusable = 4;

enum class PrivateMount { kMounted, kNone };

// A tmpfs over `folder` seen by this process alone: its own user and mount namespace.
PrivateMount MountPrivateTmpfs(const std::string& folder) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return PrivateMount::kNone;
  WriteFileText("/proc/self/setgroups", "deny");
  if (!WriteFileText("/proc/self/uid_map",
                     std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
      !WriteFileText("/proc/self/gid_map",
                     std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
    _exit(kNamespaceUnusable);
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("radid-ofx", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
            "size=256m,mode=700") != 0) {
    return PrivateMount::kNone;  // in a namespace of its own with this user's ids: the folder
                                 // serves
  }
  return PrivateMount::kMounted;
}

std::string TemporaryRoot() {
  for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
    if (const char* value = std::getenv(name)) return value;
  }
  return "/tmp";
}

// Runs libofx over one slice, given to it as a memory file.
bool ParseSlice(const OfxLibrary& library, const std::string& slice, OfxEvents& events) {
  const int fd = memfd_create("radid-statement", 0);
  if (fd < 0) return false;
  if (!WriteAll(fd, slice)) {
    close(fd);
    return false;
  }
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  LibofxContextPtr context = library.get_new_context();
  ListenTo(library, context, events);
  library.proc_file(context, name.c_str(), OFX);
  library.free_context(context);
  close(fd);
  return true;
}

[[noreturn]] void Work(const OfxLibrary& library, const std::vector<std::string>& slices,
                       std::size_t from, std::size_t to, int out, pid_t parent,
                       const OfxParseLimits& limits) {
  // None of radid's handlers (they would write to its terminal, or into its own pipe of
  // signals) runs in a worker: every signal does what it does by default.
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) signal(sig, SIG_DFL);
  }
  struct sigaction action {};
  action.sa_handler = OnParentGone;
  sigaction(SIGTERM, &action, nullptr);
  sigset_t all;
  sigemptyset(&all);
  sigprocmask(SIG_SETMASK, &all, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) OnParentGone(SIGTERM);
  worker_mounted =
      limits.private_mount && MountPrivateTmpfs(worker_folder) == PrivateMount::kMounted;
  setenv("TMPDIR", worker_folder, 1);
  std::string bytes;
  for (std::size_t k = from; k < to; ++k) {
    OfxEvents events;
    if (!ParseSlice(library, slices[k], events)) _exit(3);
    AppendEvents(events, bytes);
  }
  if (!WriteAll(out, bytes)) _exit(1);
  _exit(0);
}

// ---- radid's side.

struct Worker {
  pid_t pid = -1;
  int pipe = -1;
  std::size_t from = 0, to = 0;
  std::string received;
  int status = 0;
};

void Merge(OfxEvents& all, OfxEvents slice, bool first) {
  if (first) {
    all.statements = slice.statements;
    all.most_statements = all.fewest_statements = slice.statements.size();
  }
  all.most_statements = std::max(all.most_statements, slice.statements.size());
  all.fewest_statements = std::min(all.fewest_statements, slice.statements.size());
  if (all.bank_error.empty()) all.bank_error = slice.bank_error;
  all.too_many = all.too_many || slice.too_many ||
                 all.transactions.size() + slice.transactions.size() > kMaxStatementLines;
  for (OfxTransaction& t : slice.transactions) all.transactions.push_back(std::move(t));
}

// Reads what the workers send until each has closed its pipe, or the time is up.
bool Collect(std::vector<Worker>& workers, std::chrono::steady_clock::time_point deadline) {
  std::size_t open = workers.size();
  while (open > 0) {
    std::vector<pollfd> waiting;
    for (const Worker& w : workers) {
      if (w.pipe >= 0) waiting.push_back({w.pipe, POLLIN, 0});
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = poll(waiting.data(), waiting.size(), static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    for (Worker& w : workers) {
      if (w.pipe < 0) continue;
      const auto found = std::find_if(waiting.begin(), waiting.end(),
                                      [&](const pollfd& p) { return p.fd == w.pipe; });
      if (found == waiting.end() || found->revents == 0) continue;
      char chunk[65536];
      const ssize_t n = read(w.pipe, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.received.append(chunk, static_cast<std::size_t>(n));
        continue;
      }
      close(w.pipe);
      w.pipe = -1;
      --open;
    }
  }
  return true;
}

void Reap(Worker& w, bool kill_first) {
  if (w.pipe >= 0) {
    close(w.pipe);
    w.pipe = -1;
  }
  if (w.pid <= 0) return;
  if (kill_first) kill(w.pid, SIGKILL);
  while (waitpid(w.pid, &w.status, 0) < 0 && errno == EINTR) {
  }
}

// What a worker's bytes say.
bool TakeReceived(Worker& w, std::vector<OfxEvents>& slices) {
  std::string_view bytes = w.received;
  for (std::size_t k = w.from; k < w.to; ++k) {
    slices.emplace_back();
    if (!TakeEvents(bytes, slices.back())) return false;
  }
  return bytes.empty() && WIFEXITED(w.status) && WEXITSTATUS(w.status) == 0;
}

// Folders left by a read whose radid and workers were all killed at once, where no private
// mount could be made: a folder of this user's, not written for a minute, that no read
// holds locked.
void RemoveStaleFolders() {
  const std::string root = TemporaryRoot();
  DIR* dir = opendir(root.c_str());
  if (dir == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    if (std::strncmp(entry->d_name, "radid-ofx-", 10) != 0) continue;
    const int fd =
        openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_uid == geteuid() && st.st_mtime < now - 60 &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
      EmptyFolder((root + "/" + entry->d_name).c_str());
    }
    close(fd);
  }
  closedir(dir);
}

// The private folder of a read, in TMPDIR: libofx's copies go there (or to the tmpfs each
// worker mounts over it). `lock` holds it locked for the read: the workers share the lock,
// so it ends only when the last of them ends.
bool MakePrivateFolder(int& lock, std::string& error) {
  std::string folder = TemporaryRoot() + "/radid-ofx-XXXXXX";
  if (folder.size() >= sizeof worker_folder - 40) {  // libofx adds its name, in 256 bytes
    error = "the temporary folder's name is too long for reading OFX files";
    return false;
  }
  if (mkdtemp(folder.data()) == nullptr) {
    error = "cannot make a private folder for reading OFX files in " +
            QuoteForMessage(TemporaryRoot()) + ": " + std::strerror(errno);
    return false;
  }
  std::memcpy(worker_folder, folder.c_str(), folder.size() + 1);
  lock = open(worker_folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (lock >= 0) flock(lock, LOCK_SH);
  return true;
}

std::string Seconds(std::chrono::milliseconds time) {
  const auto ms = time.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  return std::to_string(ms) + " ms";
}

// Runs the workers once; `retry` is set when one found the private mount unusable.
bool ParseWithWorkers(const std::vector<std::string>& slices, OfxEvents& events, std::string& error,
                      const OfxParseLimits& limits, bool& retry) {
  events = OfxEvents{};
  retry = false;
  const OfxLibrary* library = LoadOfxLibrary(error);
  if (library == nullptr) return false;
  RemoveStaleFolders();
  int lock = -1;
  if (!MakePrivateFolder(lock, error)) return false;
  // Two workers for each core radid may run on (its affinity, not the machine's count): one
  // reads its slice while the other starts libofx on the next.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  const std::size_t count = std::max<std::size_t>(
      1, std::min({slices.size(), kMaxWorkers, 2 * static_cast<std::size_t>(std::max(cores, 1))}));
  const auto deadline = std::chrono::steady_clock::now() + limits.time;
  std::vector<Worker> workers(count);
  const pid_t parent = getpid();
  bool started = true;
  int start_errno = 0;
  for (std::size_t w = 0; w < count && started; ++w) {
    workers[w].from = slices.size() * w / count;
    workers[w].to = slices.size() * (w + 1) / count;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      start_errno = errno;
      started = false;
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      Work(*library, slices, workers[w].from, workers[w].to, ends[1], parent, limits);
    }
    if (pid < 0) start_errno = errno;
    close(ends[1]);
    if (pid < 0) {
      close(ends[0]);
      started = false;
      break;
    }
    workers[w].pid = pid;
    workers[w].pipe = ends[0];
  }
  const bool in_time = started && Collect(workers, deadline);
  for (Worker& w : workers) Reap(w, !in_time || !started);
  EmptyFolder(worker_folder);
  if (lock >= 0) close(lock);
  std::vector<OfxEvents> parsed;
  bool all = true;
  for (Worker& w : workers) {
    if (w.pid > 0) all = TakeReceived(w, parsed) && all;
  }
  if (!started) {
    error = std::string("cannot start reading the OFX file: ") + std::strerror(start_errno);
    return false;
  }
  if (!in_time) {
    error = "the OFX file took longer than " + Seconds(limits.time) + " to read";
    return false;
  }
  for (const Worker& w : workers) {
    retry = retry || (WIFEXITED(w.status) && WEXITSTATUS(w.status) == kNamespaceUnusable);
  }
  if (!all) {
    error = "the OFX library failed on this file";
    for (const Worker& w : workers) {
      if (WIFSIGNALED(w.status)) {
        error += " (it stopped on signal " + std::to_string(WTERMSIG(w.status)) + ")";
        break;
      }
    }
    return false;
  }
  for (std::size_t k = 0; k < parsed.size(); ++k) Merge(events, std::move(parsed[k]), k == 0);
  return true;
}

}  // namespace

bool ParseOfxSlices(const std::vector<std::string>& slices, OfxEvents& events, std::string& error,
                    const OfxParseLimits& limits) {
  static bool namespace_unusable = false;
  OfxParseLimits these = limits;
  these.private_mount = limits.private_mount && !namespace_unusable;
  bool retry = false;
  const bool parsed = ParseWithWorkers(slices, events, error, these, retry);
  if (!retry) return parsed;
  namespace_unusable = true;
  these.private_mount = false;
  return ParseWithWorkers(slices, events, error, these, retry);
}

}  // namespace radid
