#pragma once
// Terminal input to PC keys. Bytes from the terminal go in; keys come out as the PC
// keyboard delivered them: one character, or NUL and a scan code. Escape sequences of
// xterm, tmux, screen, rxvt and the linux console are understood in their CSI and SS3 forms;
// any other sequence is swallowed whole. A lone Esc is known only when no further byte
// follows within kEscWaitMs, so the reader calls Timeout() after that wait.

#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace radid::platform {

class KeyDecoder {
 public:
  static constexpr int kEscWaitMs = 25;

  // Decodes the bytes; every key they complete is appended to `keys`.
  void Feed(std::string_view bytes, std::vector<Key>& keys);
  // No byte came within the wait: a lone Esc becomes the Esc key, a cut-off escape
  // sequence is dropped, a cut-off UTF-8 character becomes an ordinary character.
  void Timeout(std::vector<Key>& keys);
  // True while bytes are held that a following byte may complete.
  bool Pending() const { return state_ != State::kGround; }

 private:
  enum class State { kGround, kEsc, kEscEsc, kCsi, kCsiBracket, kSs3, kUtf8 };

  void Byte(unsigned char b, std::vector<Key>& keys);
  void Ground(unsigned char b, std::vector<Key>& keys);
  void AfterEsc(unsigned char b, std::vector<Key>& keys);
  void InSequence(unsigned char b, std::vector<Key>& keys);
  void InUtf8(unsigned char b, std::vector<Key>& keys);
  void StartSequence(State s, bool alt);
  void StartUtf8(unsigned char lead);

  State state_ = State::kGround;
  bool alt_ = false;         // the sequence came after an extra Esc (Alt on some terminals)
  bool foreign_ = false;     // private markers or intermediates: not a key we know
  std::string params_;       // parameter bytes of the sequence (kept short)
  char32_t code_point_ = 0;  // UTF-8 character being assembled
  int utf8_left_ = 0;        // continuation bytes still expected
};

}  // namespace radid::platform
