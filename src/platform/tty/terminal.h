#pragma once
// The real machine: the terminal on stdin and stdout, driven through its terminfo entry.
// It is the program's keyboard and tone generator and owns the video memory it shows.
// The screen is drawn only while the program waits for a key, only where it changed, and
// each frame goes to the terminal in one write.

#include <termios.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/tone.h"
#include "platform/tty/renderer.h"
#include "platform/tty/terminfo.h"
#include "platform/video_memory.h"

namespace radid::platform::tty {

class Audio;

// What a text printed on a stream (not the full screen) can use: its width in columns
// when it is a terminal (0 when it is not, or does not say), and whether the user's locale
// reads UTF-8 there. Sets the program's character locale from the environment.
struct TextOutput {
  int columns = 0;
  bool utf8 = false;
};
TextOutput DescribeTextOutput(int fd);

class Terminal final : public Keyboard, public Tone {
 public:
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Reads what the terminal on stdin and stdout can do, touching nothing: no mode is
  // changed and no byte written. False, with a one-line reason, when it cannot be worked
  // (an unknown TERM, or one that cannot place the cursor).
  bool Open(std::string& error);
  // Takes the opened terminal over: the program's modes, its screen, the signals. Until
  // this, Close leaves the terminal exactly as it was found.
  void TakeOver();
  // Gives the terminal back as it was found. Safe to call more than once.
  void Close();

  VideoMemory& Video() { return video_; }

  Key WaitKey() override;
  bool Ended() const override { return end_signal_ != 0; }
  void Play(const std::vector<ToneStep>& tones) override;

  // The signal that ended the input (SIGHUP when the terminal went away); 0 while it
  // goes on.
  int EndSignal() const { return end_signal_; }

  // Puts the terminal back as it was found, from an exit that skipped Close.
  void LeaveAtExit();

 private:
  bool Take(Key& key);
  void Wait(int timeout_ms);
  void ReadInput();
  void HandleSignals();
  void Resize();
  // The terminal is smaller than the screen: it shows the request to enlarge it.
  bool TooSmall() const;
  void Suspend();
  void End(int sig);
  void Enter();
  void Leave();
  void LeaveBytes(std::string& out) const;
  int ResizeAnswerWait();
  void SetModes();
  void Flush();

  VideoMemory video_;
  KeyDecoder decoder_;
  Renderer renderer_;
  SessionCaps session_;
  std::string out_;  // bytes for the terminal, written at once before each wait
  std::deque<Key> keys_;
  std::unique_ptr<Audio> audio_;
  termios shell_modes_{};
  bool have_modes_ = false;
  bool ready_ = false;    // Open has read the terminal's abilities
  bool open_ = false;     // taken over
  bool entered_ = false;  // the program's screen is up
  int rows_ = kRows, cols_ = kCols;
  int end_signal_ = 0;
  int esc_wait_ms_ = KeyDecoder::kEscWaitMs;
  std::optional<std::chrono::steady_clock::time_point> resize_asked_at_;
};

}  // namespace radid::platform::tty
