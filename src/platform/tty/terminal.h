#pragma once
// The real machine: a terminal driven through ncursesw. It is the program's keyboard and
// tone generator and owns the video memory it shows. The screen is drawn only while the
// program waits for a key, and only where it changed.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/tone.h"
#include "platform/tty/renderer.h"
#include "platform/video_memory.h"

namespace radid::platform::tty {

class Audio;

class Terminal final : public Keyboard, public Tone {
 public:
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over the terminal on stdin and stdout. False, with a one-line reason, when
  // curses cannot work it (an unknown TERM); nothing has changed then.
  bool Open(std::string& error);
  // Gives the terminal back as it was found. Safe to call more than once.
  void Close();

  VideoMemory& Video() { return video_; }

  Key Poll() override;
  Key WaitKey() override;
  bool Ended() const override { return end_signal_ != 0; }
  void Play(const std::vector<ToneStep>& tones) override;

  // The signal that ended the input (SIGHUP when the terminal went away); 0 while it
  // goes on.
  int EndSignal() const { return end_signal_; }

 private:
  bool Take(Key& key);
  void Wait(int timeout_ms);
  void ReadInput();
  void HandleSignals();
  void Resize();
  void Suspend();
  void End(int sig);

  VideoMemory video_;
  KeyDecoder decoder_;
  Renderer renderer_;
  std::deque<Key> keys_;
  std::unique_ptr<Audio> audio_;
  bool open_ = false;
  int end_signal_ = 0;
};

}  // namespace radid::platform::tty
