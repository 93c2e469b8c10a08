#pragma once
// End-to-end driver: the real program in a real terminal. Each driver runs its own tmux
// server (a private socket), one session of exactly the chosen size, the program started
// in a fresh data folder with a pinned environment. Keys go in with send-keys, the screen
// comes back with capture-pane, colours included. Waits poll the pane until a condition
// holds or a generous timeout passes; nothing sleeps a fixed time to decide a result.
//
// Note on Esc: Esc followed within 25 ms by "[" or "O" starts an escape sequence (a cursor or
// function key); Esc followed by any other key is those two keys.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pane_capture.h"

namespace radid::e2e {

using namespace std::chrono_literals;

struct TmuxOptions {
  std::string term = "tmux-256color";  // the pane's TERM (tmux's default-terminal)
  std::string lang = "C.UTF-8";        // LANG of the program; LC_* are unset
  int width = 80;
  int height = 25;
  // The program sees a remote (ssh) session, so the chirp rings the terminal bell rather
  // than the sound card of the machine the tests run on.
  bool remote = true;
  std::vector<std::string> env;   // more NAME=value for the program
  std::string program;            // default: the radid binary under test
  std::vector<std::string> args;  // its command line arguments
};

class TmuxDriver {
 public:
  explicit TmuxDriver(TmuxOptions options = {});
  ~TmuxDriver();
  TmuxDriver(const TmuxDriver&) = delete;
  TmuxDriver& operator=(const TmuxDriver&) = delete;

  // The fresh data folder the program runs in, and its files.
  const std::string& DataDir() const { return data_dir_; }
  void WriteFile(const std::string& name, std::string_view bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  // Every file of the data folder by name, with its bytes; the folder's lock file, which
  // stays once made, is not among them.
  std::map<std::string, std::string> DataFiles() const;

  // Starts the tmux server, the session and the program in it. False when tmux fails.
  bool Start();

  // A key script, as the headless tests write them ("12<Enter><F4>y", support/key_names.h):
  // the named keys go by their tmux names (PgUp as "PPage", Ins as "IC", ...), the
  // characters as typed text.
  void Press(std::string_view script) const;
  // Keys by their tmux names, one key each: "F1", "C-F1", "Up", "PPage", "NPage", "Home",
  // "End", "IC", "DC", "Enter", "BSpace", "Escape", "y".
  void SendKeys(const std::vector<std::string>& keys) const;
  // Text typed literally.
  void SendText(std::string_view text) const;
  // Raw bytes, as a terminal would send them ("\x1b[1;5P").
  void SendBytes(std::string_view bytes) const;

  PaneCapture Capture() const;
  // Polls the pane until the condition holds on a screen that holds still (two captures
  // alike: the program may be midway through drawing a frame); false after the timeout.
  // The last capture is kept for failure messages.
  bool WaitFor(const std::function<bool(const PaneCapture&)>& condition,
               std::chrono::milliseconds timeout = 5s);
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 5s);
  bool WaitForTextAt(int row, int col, std::string_view text,
                     std::chrono::milliseconds timeout = 5s);
  const PaneCapture& LastCapture() const { return last_; }

  // The program's process id; -1 once it has ended.
  int ProgramPid() const;
  bool SendSignal(int sig) const;
  // Waits until the program has ended and its status is known.
  bool WaitForExit(std::chrono::milliseconds timeout = 5s);
  // The program's exit status (128 + n when it ended for signal n).
  std::optional<int> ExitStatus() const;
  // `stty -a` of the pane's terminal just before the program started and just after it
  // ended ("" when it could not be read, e.g. the session was killed).
  std::string SttyBefore() const;
  std::string SttyAfter() const;

  // tmux's bell flag of the window: set once the program rang the bell.
  bool BellRang() const;
  // Records everything the program writes to the terminal from now on.
  bool StartOutputLog();
  std::string OutputLog() const;

  void Resize(int width, int height) const;
  void KillSession() const;

  // A tmux command on this driver's server; its standard output.
  std::string Tmux(const std::vector<std::string>& args, int* status = nullptr) const;

 private:
  std::string StateFile(const char* name) const;

  TmuxOptions options_;
  std::string socket_;
  std::string root_;
  std::string data_dir_;
  std::string state_dir_;
  mutable int pid_ = -1;
  int shell_pid_ = -1;
  std::string socket_path_;
  bool started_ = false;
  PaneCapture last_;
};

}  // namespace radid::e2e
