/*
 * Drives a program inside a private tmux server by running one tmux client command per request and
 * reading back what it prints. Start builds the session around a small shell wrapper, which leaves
 * the terminal modes and the exit status as files in the state folder; the exit and stty queries
 * read those files, while keys, captures and the bell go through tmux. The constructor makes the
 * folders, Start must succeed before keys or captures mean anything, and the destructor ends the
 * processes before it removes the folders.
 */
#include "e2e/tmux_driver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/key_names.h"

extern char** environ;

namespace radid::e2e {
namespace {

namespace fs = std::filesystem;

// Runs a program with its standard output captured; its standard error is discarded.
// Returns the exit status, -1 when it could not be started.
int Run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        std::string* out) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The child has its copy of the write end on standard output by now, so both pipe descriptors
  // can go.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<char*> args;
  // posix_spawnp wants char* arrays. The pointers refer to the caller's strings, which outlive the
  // call, and each array needs its closing null.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end has to be closed before reading: while it is open, read would never
  // report the end of the output.
  close(fds[1]);
  std::string text;
  char buf[4096];
  // Reads to the end before waitpid. A child with more output than the pipe holds would otherwise
  // block in write while we wait for it to exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  if (out) *out = text;
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  // Death by a signal maps to 128 + n as in a shell: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The environment tmux itself runs with: ours, without a surrounding tmux and with a
// UTF-8 locale, so the server keeps the program's characters as they are.
std::vector<std::string> TmuxEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // The prefix TMUX also takes out TMUX_TMPDIR, so the socket goes to tmux's default directory.
    // LANG= is dropped here so that the value appended below is the only one.
    const std::string_view v(*e);
    if (v.starts_with("TMUX") || v.starts_with("LC_") || v.starts_with("LANG=") ||
        v.starts_with("LINES=") || v.starts_with("COLUMNS=")) {
      continue;
    }
    env.emplace_back(v);
  }
  env.emplace_back("LANG=C.UTF-8");
  return env;
}

// A file that is missing or cannot be opened gives "", the same as an empty one.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// True while the process runs. A zombie has ended: orphaned when the tmux server goes, it
// waits for the machine's first process to collect it, which can take seconds.
bool Running(int pid) {
  // Signal 0 only tests that the process exists. Zero and negative ids are turned away first,
  // because kill takes them to mean groups of processes.
  if (pid <= 0 || kill(pid, 0) != 0) return false;
  const std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
  // Searches from the end because the name may itself contain a bracket. In "42 (sh) Z 1" the
  // state is two characters past the last bracket. A stat that cannot be read counts as running.
  const std::size_t name_end = stat.rfind(')');  // the state follows the name in brackets
  return name_end == std::string::npos || name_end + 2 >= stat.size() || stat[name_end + 2] != 'Z';
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// Runs the program between two readings of the terminal's modes and records its exit
// status. The shell ignores SIGHUP so that it outlives a killed session and can record how
// the program ended; the program itself gets SIGHUP as usual.
constexpr const char* kWrapper =
    "state=\"$0\"\n"
    "stty -a > \"$state/stty-before\" 2>/dev/null\n"
    "trap '' HUP\n"
    "( trap - HUP; exec \"$@\" )\n"
    "status=$?\n"
    "stty -a > \"$state/stty-after\" 2>/dev/null\n"
    "echo $status > \"$state/exit-status.new\" && mv \"$state/exit-status.new\" "
    "\"$state/exit-status\"\n";

int Counter() {
  static int n = 0;
  return ++n;
}

}  // namespace

TmuxDriver::TmuxDriver(TmuxOptions options) : options_(std::move(options)) {
  if (options_.program.empty()) options_.program = RADID_BINARY;
  // The process id keeps test processes running side by side apart, the counter the drivers within
  // one process.
  socket_ = "radid-e2e-" + std::to_string(getpid()) + "-" + std::to_string(Counter());
  std::string tmpl = (fs::temp_directory_path() / "radid-e2e-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure root_ stays empty, which makes Start return
  // false and the destructor skip the removal.
  if (mkdtemp(tmpl.data()) != nullptr) root_ = tmpl;
  data_dir_ = root_ + "/data";
  state_dir_ = root_ + "/state";
  std::error_code ec;
  fs::create_directories(data_dir_, ec);
  fs::create_directories(state_dir_, ec);
}

TmuxDriver::~TmuxDriver() {
  // Looked up before the server goes, since finding the id for the first time needs an answer from
  // tmux.
  const int pid = ProgramPid();
  if (started_) Tmux({"kill-server"});
  // The program gets SIGHUP from the closed terminal, and the shell around it records how
  // it ended; both are waited for, so that nothing writes into the folder being removed.
  for (const int p : {pid, shell_pid_}) {
    // Up to 200 waits of 10 ms, about 2 s for each process, before SIGKILL. An id of -1 counts as
    // not running and passes straight through.
    for (int i = 0; i < 200 && Running(p); ++i) std::this_thread::sleep_for(10ms);
    if (Running(p)) kill(p, SIGKILL);
  }
  std::error_code ec;
  // The socket lies in tmux's own directory, not under root_, so it is removed separately.
  if (!socket_path_.empty()) fs::remove(socket_path_, ec);
  if (!root_.empty()) fs::remove_all(root_, ec);
}

std::string TmuxDriver::Tmux(const std::vector<std::string>& args, int* status) const {
  // -L selects this driver's server, and -f /dev/null keeps the user's tmux configuration from
  // changing the results.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out;
  const int rc = Run(argv, TmuxEnvironment(), &out);
  if (status) *status = rc;
  return out;
}

std::string TmuxDriver::StateFile(const char* name) const { return state_dir_ + "/" + name; }

void TmuxDriver::WriteFile(const std::string& name, std::string_view bytes) const {
  std::ofstream out(data_dir_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TmuxDriver::ReadFile(const std::string& name) const {
  return Slurp(data_dir_ + "/" + name);
}

bool TmuxDriver::FileExists(const std::string& name) const {
  return fs::exists(data_dir_ + "/" + name);
}

std::map<std::string, std::string> TmuxDriver::DataFiles() const {
  std::map<std::string, std::string> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty map instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(data_dir_, ec)) {
    const std::string name = e.path().filename().string();
    if (name != ".radid.lock") files[name] = Slurp(e.path().string());
  }
  return files;
}

bool TmuxDriver::Start() {
  if (root_.empty()) return false;
  // env -i clears everything inherited. The caller's variables come after the fixed ones, so a
  // repeated name such as TERM takes the caller's value. env then replaces itself with the
  // program, which keeps the process id.
  std::vector<std::string> program = {"env",
                                      "-i",
                                      "PATH=/usr/bin:/bin",
                                      "HOME=" + root_,
                                      "TERM=" + options_.term,
                                      "LANG=" + options_.lang};
  if (options_.remote) program.push_back("SSH_CONNECTION=192.0.2.1 50000 192.0.2.2 22");
  program.insert(program.end(), options_.env.begin(), options_.env.end());
  program.push_back(options_.program);
  program.insert(program.end(), options_.args.begin(), options_.args.end());

  // One client command carries the whole chain: a server without a session would exit between
  // separate calls, and default-terminal must be set before the pane is created. remain-on-exit
  // keeps the last screen readable after the program ends. The argument after the wrapper script,
  // state_dir_, becomes its $0, and the program's command line its "$@".
  std::vector<std::string> args = {"start-server",
                                   ";",
                                   "set",
                                   "-g",
                                   "default-terminal",
                                   options_.term,
                                   ";",
                                   "set",
                                   "-g",
                                   "remain-on-exit",
                                   "on",
                                   ";",
                                   "set",
                                   "-g",
                                   "status",
                                   "off",
                                   ";",
                                   "new-session",
                                   "-d",
                                   "-s",
                                   "radid",
                                   "-x",
                                   std::to_string(options_.width),
                                   "-y",
                                   std::to_string(options_.height),
                                   "-c",
                                   data_dir_,
                                   "sh",
                                   "-c",
                                   kWrapper,
                                   state_dir_};
  args.insert(args.end(), program.begin(), program.end());
  int status = 0;
  Tmux(args, &status);
  started_ = status == 0;
  if (started_) {
    const std::string info = Tmux({"display", "-p", "-t", "radid", "#{pane_pid} #{socket_path}"});
    const std::size_t blank = info.find(' ');
    // atoi stops at the blank, so "4711 /some/path" gives 4711; the rest after the first blank is
    // the socket path.
    shell_pid_ = std::atoi(info.c_str());
    if (blank != std::string::npos) socket_path_ = Trim(info.substr(blank + 1));
  }
  return started_;
}

void TmuxDriver::SendKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> args = {"send-keys", "-t", "radid"};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

void TmuxDriver::Press(std::string_view script) const {
  std::vector<std::string> names;
  std::string text;
  // Names and text go in order, each run in one send-keys.
  const auto flush = [&] {
    if (!names.empty()) SendKeys(names);
    if (!text.empty()) SendText(text);
    names.clear();
    text.clear();
  };
  for (const platform::Key& key : testing::ParseKeys(script)) {
    const testing::NamedKey* named = testing::FindNamedKey(key);
    // A single byte from 32 up counts as typed text even if it also has a name; Enter is below 32
    // and goes by name.
    const bool typed =
        !platform::IsExtended(key) && key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
    if (named != nullptr && !typed) {
      if (!text.empty()) flush();
      names.emplace_back(named->tmux);
    } else if (typed) {
      if (!names.empty()) flush();
      text += key;
    } else {
      ADD_FAILURE() << "no way to send " << testing::KeyScript(key) << " by name";
    }
  }
  flush();
}

void TmuxDriver::SendText(std::string_view text) const {
  // With -l tmux types the characters as they are; without it, a text such as "Up" would be taken
  // as the key.
  Tmux({"send-keys", "-t", "radid", "-l", std::string(text)});
}

void TmuxDriver::SendBytes(std::string_view bytes) const {
  std::vector<std::string> args = {"send-keys", "-t", "radid", "-H"};
  char hex[3];
  // unsigned char keeps bytes from 0x80 up at two digits, which is all hex has room for. Esc and y
  // become the arguments 1b and 79.
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.emplace_back(hex);
  }
  Tmux(args);
}

PaneCapture TmuxDriver::Capture() const {
  // -e keeps the colour and attribute sequences, -N the blanks at the line ends.
  const std::string out = Tmux({"capture-pane", "-p", "-e", "-N", "-t", "radid"});
  const std::string size = Tmux({"display", "-p", "-t", "radid", "#{pane_width} #{pane_height}"});
  // The size asked for at the start stands in if tmux gives no answer; after a Resize the pane's
  // own size counts.
  int w = options_.width, h = options_.height;
  std::sscanf(size.c_str(), "%d %d", &w, &h);
  return PaneCapture::Parse(out, h, w);
}

bool TmuxDriver::WaitFor(const std::function<bool(const PaneCapture&)>& condition,
                         std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string previous;
  for (;;) {
    last_ = Capture();
    const bool holds = condition(last_);
    // previous starts empty, so success normally takes two equal captures in a row. At the
    // deadline the condition alone decides, even on a screen that still changes.
    if (holds && last_.Raw() == previous) return true;
    if (std::chrono::steady_clock::now() > deadline) return holds;
    previous = last_.Raw();
    std::this_thread::sleep_for(holds ? 10ms : 20ms);
  }
}

bool TmuxDriver::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitFor([&](const PaneCapture& c) { return c.Contains(text); }, timeout);
}

bool TmuxDriver::WaitForTextAt(int row, int col, std::string_view text,
                               std::chrono::milliseconds timeout) {
  return WaitFor(
      [&](const PaneCapture& c) {
        // text is UTF-8: compare cell by cell over as many cells as it has characters
        int cells = 0;
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "███" has nine bytes
        // and gives 3 cells.
        for (unsigned char ch : text) cells += (ch & 0xC0) != 0x80;
        return c.Text(row, col, cells) == text;
      },
      timeout);
}

int TmuxDriver::ProgramPid() const {
  // Once found, the id is kept and only checked for life, so it still serves after the session is
  // gone.
  if (pid_ > 0) return Running(pid_) ? pid_ : -1;
  if (!started_) return -1;
  const std::string shell = Trim(Tmux({"display", "-p", "-t", "radid", "#{pane_pid}"}));
  if (shell.empty()) return -1;
  // The pane's process is the wrapper shell; the program is its child, as the subshell replaces
  // itself by exec.
  std::istringstream children(Slurp("/proc/" + shell + "/task/" + shell + "/children"));
  int pid = -1;
  if (children >> pid) pid_ = pid;
  return pid_;
}

bool TmuxDriver::SendSignal(int sig) const {
  const int pid = ProgramPid();
  // The check matters: kill with -1 would signal every process we are allowed to reach.
  return pid > 0 && kill(pid, sig) == 0;
}

bool TmuxDriver::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The wrapper renames the finished file into place as its last step, so once it exists the
  // status is complete and the closing stty reading is over.
  while (!fs::exists(StateFile("exit-status"))) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

std::optional<int> TmuxDriver::ExitStatus() const {
  const std::string s = Trim(Slurp(StateFile("exit-status")));
  if (s.empty()) return std::nullopt;
  return std::stoi(s);
}

std::string TmuxDriver::SttyBefore() const { return Slurp(StateFile("stty-before")); }
std::string TmuxDriver::SttyAfter() const { return Slurp(StateFile("stty-after")); }

bool TmuxDriver::BellRang() const {
  return Trim(Tmux({"display", "-p", "-t", "radid", "#{window_bell_flag}"})) == "1";
}

bool TmuxDriver::StartOutputLog() {
  int status = 0;
  // tmux hands the command to a shell, hence the quotes. -o opens a pipe only where none is open;
  // a second call closes the running one and ends the recording.
  Tmux({"pipe-pane", "-t", "radid", "-o", "cat >> '" + StateFile("output") + "'"}, &status);
  return status == 0;
}

std::string TmuxDriver::OutputLog() const { return Slurp(StateFile("output")); }

void TmuxDriver::Resize(int width, int height) const {
  Tmux({"resize-window", "-t", "radid", "-x", std::to_string(width), "-y", std::to_string(height)});
}

// The server exits with its only session, so later tmux queries come back empty. Call ProgramPid
// beforehand if the id is needed afterwards.
void TmuxDriver::KillSession() const { Tmux({"kill-session", "-t", "radid"}); }

}  // namespace radid::e2e
