#pragma once
// The chirp on the local sound card: a player thread of its own, so a refused key never
// waits for the sweep. Where no sound can be played the terminal rings its bell instead.
// Nothing is loaded or started before the first sweep: the sound library is opened, and
// the device tried, by the player thread when the first chirp is asked for.

#include <memory>
#include <vector>

#include "platform/tone.h"

namespace radid::platform::tty {

class Audio {
 public:
  // A player for the local sound card (an ALSA device name), or nullptr where the program
  // was built without one. The device itself is tried in the background.
  static std::unique_ptr<Audio> Open(const char* device = "default");
  // Whether this machine may have a sound output at all: a playback device in /dev/snd,
  // or a PulseAudio or PipeWire server. Asks the file system only.
  static bool Possible();
  virtual ~Audio() = default;

  // Hands a sweep to the player; a sweep handed over while another plays replaces any
  // that still waits. False when no sound can be played: the caller rings the bell.
  virtual bool Play(const std::vector<ToneStep>& tones) = 0;
  // True, once, for each sweep that was handed over but could not be played after all
  // (the device failed); the caller rings the bell for it. The player wakes the key wait
  // when this happens.
  virtual bool TakeMissed() = 0;
  // How many sweeps were played to the end.
  virtual int Played() const = 0;
};

}  // namespace radid::platform::tty
