#pragma once
// The PC tone generator: tones of a frequency and a duration in clock ticks of 1/18.2 s.

#include <vector>

namespace radid::platform {

inline constexpr double kTicksPerSecond = 18.2;

struct ToneStep {
  double hz;
  double ticks;  // fractional ticks are kept, never cut to whole ticks
};

class Tone {
 public:
  virtual ~Tone() = default;
  // Plays the tones one after another. A backend may play them while the program goes
  // on; the program never depends on either.
  virtual void Play(const std::vector<ToneStep>& sequence) = 0;
};

}  // namespace radid::platform
