#pragma once
// The samples of a square wave that plays tones one after another, as the PC speaker did.

#include <cstdint>
#include <vector>

#include "platform/tone.h"

namespace radid::platform {

// Mono samples at `sample_rate`, each +amplitude or -amplitude. The phase runs on from tone
// to tone, and each tone ends at the sample nearest to the running total of the durations,
// so rounding never adds up. Tones with no frequency, a negative duration or values that
// are not numbers are left out.
std::vector<std::int16_t> SquareWave(const std::vector<ToneStep>& tones, int sample_rate,
                                     std::int16_t amplitude);

}  // namespace radid::platform
