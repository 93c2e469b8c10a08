#include "platform/tty/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>

#include "platform/tty/audio.h"
#include "platform/tty/curses_wide.h"
#include "platform/tty/signals.h"
#include "platform/tty/terminal_type.h"

namespace radid::platform::tty {
namespace {

SCREEN* screen = nullptr;
std::chrono::steady_clock::time_point last_byte;

// A terminfo string without its padding marks ("$<5>"), or "" when the terminal lacks it.
std::string TermString(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    out += *p;
  }
  return out;
}

// Whatever way the process ends, the terminal is left as it was found.
void RestoreAtExit() {
  if (screen != nullptr && !isendwin()) endwin();
}

// Where the user sits at a terminal on another machine, the sound card here is not theirs.
bool RemoteSession() {
  return std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_CLIENT") != nullptr ||
         std::getenv("SSH_TTY") != nullptr;
}

}  // namespace

Terminal::Terminal() = default;

Terminal::~Terminal() { Close(); }

bool Terminal::Open(std::string& error) {
  if (open_) return true;
  std::setlocale(LC_ALL, "");
  // Amounts are texts with a decimal point, whatever the user's locale writes.
  std::setlocale(LC_NUMERIC, "C");
  termios shell_modes{};
  const bool have_modes = tcgetattr(STDIN_FILENO, &shell_modes) == 0;
  // Ours first, so that curses leaves these signals to us.
  InstallSignalHandlers();
  use_tioctl(TRUE);  // the size the terminal reports wins over stale LINES and COLUMNS
  if (screen == nullptr && KnownTerminalType()) screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    RemoveSignalHandlers();
    const char* term = std::getenv("TERM");
    error = std::string("radid: unknown terminal type \"") + (term ? term : "") +
            "\": set TERM to the type of this terminal";
    return false;
  }
  set_term(screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  keypad(stdscr, FALSE);  // keys are read and decoded here, not by curses
  leaveok(stdscr, TRUE);  // the hardware cursor is hidden: never move it back
  curs_set(0);
  renderer_.Setup();
  if (have_modes) {
    ArmEmergencyRestore(shell_modes,
                        TermString("sgr0") + TermString("cnorm") + TermString("rmcup"));
  }
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  if (!RemoteSession()) audio_ = Audio::Open();
  open_ = true;
  return true;
}

void Terminal::Close() {
  if (!open_) return;
  open_ = false;
  audio_.reset();
  DisarmEmergencyRestore();
  curs_set(1);
  endwin();
  RemoveSignalHandlers();
}

bool Terminal::Take(Key& key) {
  if (end_signal_ != 0 || keys_.empty()) return false;
  key = std::move(keys_.front());
  keys_.pop_front();
  return true;
}

Key Terminal::Poll() {
  Key key;
  if (Take(key)) return key;
  if (end_signal_ == 0 && open_) Wait(0);
  return Take(key) ? key : Key{};
}

Key Terminal::WaitKey() {
  Key key;
  for (;;) {
    if (Take(key)) return key;
    if (end_signal_ != 0) return {};
    if (!open_) {
      End(SIGHUP);
      return {};
    }
    if (audio_ && audio_->TakeMissed()) beep();
    renderer_.Render(video_);
    Wait(-1);
  }
}

// Waits for input or a signal, at most timeout_ms (-1: for as long as it takes). While an
// escape sequence is incomplete the wait is cut to what is left of the Esc wait, and once
// that has passed the sequence is settled.
void Terminal::Wait(int timeout_ms) {
  if (decoder_.Pending()) {
    using namespace std::chrono;
    const auto left = milliseconds(KeyDecoder::kEscWaitMs) -
                      duration_cast<milliseconds>(steady_clock::now() - last_byte);
    if (left.count() <= 0) {
      std::vector<Key> keys;
      decoder_.Timeout(keys);
      keys_.insert(keys_.end(), keys.begin(), keys.end());
      return;
    }
    const int ms = static_cast<int>(left.count());
    timeout_ms = timeout_ms < 0 ? ms : std::min(timeout_ms, ms);
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalFd(), POLLIN, 0}};
  const int n = poll(fds, SignalFd() >= 0 ? 2 : 1, timeout_ms);
  if (n < 0) {
    if (errno != EINTR && errno != EAGAIN) End(SIGHUP);
    return;
  }
  if (n == 0) return;  // the Esc wait is settled on the next call
  if (fds[1].revents & POLLIN) HandleSignals();
  if (end_signal_ == 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
    ReadInput();
  }
}

void Terminal::ReadInput() {
  char buf[512];
  const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0) {
    last_byte = std::chrono::steady_clock::now();
    std::vector<Key> keys;
    decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), keys);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  End(SIGHUP);  // end of input or a read error: the terminal has gone away
}

void Terminal::HandleSignals() {
  for (int sig = NextSignal(); sig >= 0; sig = NextSignal()) {
    switch (sig) {
      case SIGWINCH:
        Resize();
        break;
      case SIGCONT:  // stopped from outside: the shell may have changed the terminal
        reset_prog_mode();
        Resize();
        break;
      case SIGTSTP:
        Suspend();
        break;
      case SIGTERM:
      case SIGHUP:
      case SIGINT:
        End(sig);
        break;
      default:  // a wake-up from the sound player
        break;
    }
  }
}

void Terminal::Resize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  renderer_.Invalidate();
}

void Terminal::Suspend() {
  endwin();
  StopSelf();
  Resize();  // the next frame puts the program's screen back
}

void Terminal::End(int sig) {
  end_signal_ = sig;
  keys_.clear();
}

void Terminal::Play(const std::vector<ToneStep>& tones) {
  if (tones.empty() || !open_) return;
  if (audio_ && audio_->Play(tones)) return;
  beep();  // once for the whole sweep
}

}  // namespace radid::platform::tty
