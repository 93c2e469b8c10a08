#include "platform/tty/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/tty/audio.h"
#include "platform/tty/signals.h"

namespace radid::platform::tty {
namespace {

std::chrono::steady_clock::time_point last_byte;
Terminal* live = nullptr;  // the open terminal, for an exit that skips Close

// Whatever way the process ends, the terminal is left as it was found.
void RestoreAtExit() {
  if (live != nullptr) live->LeaveAtExit();
}

// Where the user sits at a terminal on another machine, the sound card here is not theirs.
bool RemoteSession() {
  return std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_CLIENT") != nullptr ||
         std::getenv("SSH_TTY") != nullptr;
}

bool Utf8Locale() {
  const char* cs = nl_langinfo(CODESET);
  return cs != nullptr && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

int Positive(const char* text) {
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : 0;
}

std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// The wait for the rest of an escape sequence: ESCDELAY milliseconds, as curses programs
// read it, where it is a number of at most a minute; else the decoder's own.
int EscWaitMs() {
  const std::string_view text = Env("ESCDELAY");
  int ms = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || ms < 0 ||
      ms > 60000) {
    return KeyDecoder::kEscWaitMs;
  }
  return ms;
}

// How long a terminal asked to become 80 x 25 is given to answer before the request to
// enlarge it is shown.
constexpr int kResizeAnswerMs = 300;

// The size the terminal reports; where it reports none, LINES and COLUMNS, then terminfo.
void ReadSize(const SessionCaps& s, int& rows, int& cols) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
    return;
  }
  const int env_rows = Positive(std::getenv("LINES")), env_cols = Positive(std::getenv("COLUMNS"));
  rows = env_rows > 0 ? env_rows : (s.rows > 0 ? s.rows : kRows);
  cols = env_cols > 0 ? env_cols : (s.cols > 0 ? s.cols : kCols);
}

}  // namespace

TextOutput DescribeTextOutput(int fd) {
  std::setlocale(LC_CTYPE, "");
  TextOutput out;
  out.utf8 = Utf8Locale();
  winsize ws{};
  if (isatty(fd) && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) out.columns = ws.ws_col;
  return out;
}

Terminal::Terminal() = default;

Terminal::~Terminal() { Close(); }

bool Terminal::Open(std::string& error) {
  if (open_ || ready_) return true;
  std::setlocale(LC_ALL, "");
  // Amounts are texts with a decimal point, whatever the user's locale writes.
  std::setlocale(LC_NUMERIC, "C");
  have_modes_ = tcgetattr(STDIN_FILENO, &shell_modes_) == 0;
  // From here on a signal is noted, not fatal (SIGXFSZ, under a file-size limit, is
  // ignored): the checks before TakeOver write the folder's lock file.
  InstallSignalHandlers();
  WireCaps caps;
  if (!ReadTerminfo(caps, session_, error)) {
    RemoveSignalHandlers();
    return false;
  }
  esc_wait_ms_ = EscWaitMs();
  const Palette palette = ChoosePalette(caps, {.no_color = Env("NO_COLOR"),
                                               .colorterm = Env("COLORTERM"),
                                               .radid_palette = Env("RADID_PALETTE")});
  renderer_.Setup(std::move(caps), Utf8Locale(), palette);
  ReadSize(session_, rows_, cols_);
  ready_ = true;
  return true;
}

void Terminal::TakeOver() {
  if (open_ || !ready_) return;
  std::string restore;
  LeaveBytes(restore);
  Enter();
  if (have_modes_) ArmEmergencyRestore(shell_modes_, restore);
  live = this;
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  // The sound library is loaded only where there may be somewhere to play.
  if (!RemoteSession() && Audio::Possible()) audio_ = Audio::Open();
  open_ = true;
}

void Terminal::Close() {
  if (ready_ && !open_) RemoveSignalHandlers();
  ready_ = false;
  if (!open_) return;
  open_ = false;
  audio_.reset();
  DisarmEmergencyRestore();
  Leave();
  RemoveSignalHandlers();
  live = nullptr;
}

void Terminal::LeaveAtExit() { Leave(); }

// Raw input as curses' raw(), noecho(), nonl() and intrflush(FALSE) set it: every key
// byte as it comes, all eight bits of it, no signals from keys, Enter as a carriage return.
void Terminal::SetModes() {
  if (!have_modes_) return;
  termios t = shell_modes_;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | ISTRIP);
  t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO);
  t.c_lflag |= NOFLSH;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &t);
}

// The program's own screen: line drawing available, normal cursor keys, no insert mode,
// the cursor hidden. The first frame clears it.
void Terminal::Enter() {
  SetModes();
  const WireCaps& c = renderer_.Caps();
  out_ += session_.enacs;
  out_ += session_.smcup;
  out_ += FormatParam(session_.csr, 0, rows_ - 1);
  out_ += session_.rmir;
  if (c.am) out_ += c.smam;
  out_ += session_.smm;
  out_ += session_.rmkx;
  out_ += session_.civis;
  renderer_.Invalidate();
  entered_ = true;
}

// What gives the terminal back: the normal colours, attributes and character set, the
// cursor shown, every mode Enter set undone. Where there is an alternate screen the user's
// own comes back with the cursor at its bottom; where there is none the program's last
// screen is cleared and the cursor put home, so the shell starts on a clean screen.
void Terminal::LeaveBytes(std::string& out) const {
  const WireCaps& c = renderer_.Caps();
  if (c.colours > 0) out += c.op;
  out += c.sgr0;
  if (c.sgr0.find(c.rmacs) == std::string::npos) out += c.rmacs;
  out += session_.cnorm;
  if (session_.smcup.empty()) {
    out += c.clear;
  } else {
    out += FormatParam(c.cup, rows_ - 1, 0);
    out += session_.rmcup;
  }
  out += session_.rmkx;
  if (!session_.smm.empty()) out += session_.rmm;
}

// The user's screen back, and the shell's modes.
void Terminal::Leave() {
  if (!entered_) return;
  entered_ = false;
  LeaveBytes(out_);
  Flush();
  if (have_modes_) tcsetattr(STDIN_FILENO, TCSADRAIN, &shell_modes_);
}

void Terminal::Flush() {
  std::size_t done = 0;
  while (done < out_.size()) {
    const ssize_t n = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd p{STDOUT_FILENO, POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && poll(&p, 1, 1000) > 0) continue;
    break;  // the terminal has gone: what is left cannot be shown
  }
  out_.clear();
}

bool Terminal::Take(Key& key) {
  if (end_signal_ != 0 || keys_.empty()) return false;
  key = std::move(keys_.front());
  keys_.pop_front();
  return true;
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
    if (audio_ && audio_->TakeMissed()) out_ += renderer_.Caps().bel;
    if (entered_) renderer_.Render(video_, rows_, cols_, out_);
    Wait(ResizeAnswerWait());
  }
}

// While the terminal has been asked to become 80 x 25 and has not answered, the wait for
// its answer that is left (-1 when there is none); once it is over, the request to
// enlarge is drawn instead.
int Terminal::ResizeAnswerWait() {
  using namespace std::chrono;
  if (!renderer_.AwaitingResize()) return -1;
  const auto now = steady_clock::now();
  if (!resize_asked_at_) resize_asked_at_ = now;
  const auto left =
      milliseconds(kResizeAnswerMs) - duration_cast<milliseconds>(now - *resize_asked_at_);
  if (left.count() > 0) return static_cast<int>(left.count());
  renderer_.ResizeUnanswered();
  return 0;
}

// Waits for input or a signal, at most timeout_ms (-1: for as long as it takes), once
// what is waiting for the terminal has gone out. While an escape sequence is incomplete
// the wait is cut to what is left of the Esc wait, and once that has passed the sequence
// is settled.
void Terminal::Wait(int timeout_ms) {
  if (!out_.empty()) Flush();
  if (decoder_.Pending()) {
    using namespace std::chrono;
    const auto left =
        milliseconds(esc_wait_ms_) - duration_cast<milliseconds>(steady_clock::now() - last_byte);
    if (left.count() <= 0) {
      std::vector<Key> keys;
      decoder_.Timeout(keys);
      if (!TooSmall()) keys_.insert(keys_.end(), keys.begin(), keys.end());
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
    // While the request to enlarge the terminal is shown, the program's screen is not:
    // keys typed then are dropped, never kept for later.
    if (!TooSmall()) keys_.insert(keys_.end(), keys.begin(), keys.end());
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
        if (entered_) SetModes();
        Resize();
        break;
      case SIGTSTP:
        Suspend();
        break;
      case 0:  // a wake-up from the sound player
        break;
      default:  // every other signal in the pipe ends the program
        End(sig);
        break;
    }
  }
}

void Terminal::Resize() {
  ReadSize(session_, rows_, cols_);
  renderer_.Invalidate();
  if (TooSmall()) keys_.clear();
}

bool Terminal::TooSmall() const { return rows_ < kRows || cols_ < kCols; }

void Terminal::Suspend() {
  Leave();
  StopSelf();
  Enter();  // the next frame puts the program's screen back
  Resize();
}

void Terminal::End(int sig) {
  end_signal_ = sig;
  keys_.clear();
}

void Terminal::Play(const std::vector<ToneStep>& tones) {
  if (tones.empty() || !open_) return;
  if (audio_ && audio_->Play(tones)) return;
  out_ += renderer_.Caps().bel;  // once for the whole sweep, with the next frame
}

}  // namespace radid::platform::tty
