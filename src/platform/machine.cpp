#include "platform/machine.h"

namespace radid::platform {
namespace {

// Stand-ins used while no backend is installed: a screen nobody sees, a keyboard whose
// input has ended, a silent speaker. They keep every call well defined.
class NoKeyboard : public Keyboard {
 public:
  Key WaitKey() override { return {}; }
  bool Ended() const override { return true; }
};
class NoTone : public Tone {
 public:
  void Play(const std::vector<ToneStep>&) override {}
};

VideoMemory fallback_video;
NoKeyboard fallback_keys;
NoTone fallback_tone;

VideoMemory* video_ = &fallback_video;
Keyboard* keyboard_ = &fallback_keys;
Tone* tone_ = &fallback_tone;

}  // namespace

void Install(VideoMemory* video, Keyboard* keyboard, Tone* tone) {
  video_ = video ? video : &fallback_video;
  keyboard_ = keyboard ? keyboard : &fallback_keys;
  tone_ = tone ? tone : &fallback_tone;
}

void Uninstall() { Install(nullptr, nullptr, nullptr); }

VideoMemory& Video() { return *video_; }
Keyboard& Keys() { return *keyboard_; }
Tone& Speaker() { return *tone_; }

}  // namespace radid::platform
