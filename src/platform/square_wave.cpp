#include "platform/square_wave.h"

#include <cmath>

namespace radid::platform {

std::vector<std::int16_t> SquareWave(const std::vector<ToneStep>& tones, int sample_rate,
                                     std::int16_t amplitude) {
  std::vector<std::int16_t> out;
  if (sample_rate <= 0) return out;
  const double rate = sample_rate;
  double seconds = 0;
  double phase = 0;  // 0..1 within one period
  for (const ToneStep& t : tones) {
    // Negated so that NaN fails too.
    if (!(t.hz > 0) || !(t.ticks >= 0) || !std::isfinite(t.hz) || !std::isfinite(t.ticks)) {
      continue;
    }
    // At rate 100, two one-tick tones end at samples 5 and 11, so the second gets 6.
    seconds += t.ticks / kTicksPerSecond;
    // To the nearest sample; seconds are never negative here, so adding a half rounds.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const auto end = static_cast<std::size_t>(seconds * rate + 0.5);
    const double step = t.hz / rate;
    while (out.size() < end) {
      out.push_back(phase < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude));
      phase += step;
      // floor also copes with a step above 1, when hz exceeds the rate.
      phase -= std::floor(phase);
    }
  }
  return out;
}

}  // namespace radid::platform
