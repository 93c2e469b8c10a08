#pragma once
// The chirp on the local sound card: a player thread of its own, so a refused key never
// waits for the sweep. Where no sound can be played the terminal rings its bell instead.
// Nothing is loaded or started before the first sweep: the sound library is opened, and
// the device tried, by the player thread when the first chirp is asked for. A device that
// never answers holds up only that thread: closing the player waits for it at most
// kCloseWaitMs and then leaves it behind.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tone.h"

namespace radid::platform::tty {

// Where the player's samples go: the sound library's device, or a test's stand-in.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Made ready once, on the player's thread, before its first sweep. False when there is
  // nothing to play on.
  virtual bool Prepare() = 0;
  // Plays one sweep of mono samples at kSampleRate, to the end unless `stopping` turns
  // true first. False when the device failed.
  virtual bool PlaySamples(const std::vector<std::int16_t>& samples,
                           const std::function<bool()>& stopping) = 0;
};

class Audio {
 public:
  static constexpr unsigned kSampleRate = 48000;
  static constexpr int kCloseWaitMs = 100;

  // A player for the local sound card (an ALSA device name), or nullptr where the program
  // was built without one. The device itself is tried in the background.
  static std::unique_ptr<Audio> Open(const char* device = "default");
  // A player for any output (tests).
  static std::unique_ptr<Audio> OpenWith(std::unique_ptr<SoundOutput> output);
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
