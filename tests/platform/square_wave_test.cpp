#include "platform/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/pc_colours.h"

namespace radid::platform {
namespace {

std::vector<ToneStep> ChirpTones() {
  std::vector<ToneStep> t;
  for (int f = 600; f <= 2000; f += 40) t.push_back({double(f), f / 7000.0});
  return t;
}

// Sign changes between samples [from, to).
int Flips(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i] != s[i - 1]);
  return n;
}

TEST(SquareWave, TheChirpLastsItsTicksAndSweepsUp) {
  const int rate = 48000;
  const auto s = SquareWave(ChirpTones(), rate, 8000);
  // 36 tones of f / 7000 ticks: 6.6857 ticks, 0.3673 s.
  EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(46800.0 / 7000 / 18.2 * rate)));
  for (auto v : s) ASSERT_TRUE(v == 8000 || v == -8000);
  // Each tone flips twice a period: about 2 f d times.
  double t = 0;
  for (int f = 600; f <= 2000; f += 40) {
    const double d = f / 7000.0 / 18.2;
    const auto from = static_cast<std::size_t>(std::llround(t * rate));
    t += d;
    const auto to = static_cast<std::size_t>(std::llround(t * rate));
    EXPECT_NEAR(Flips(s, from, to), 2 * f * d, 2.0) << f << " Hz";
  }
}

TEST(SquareWave, BadTonesAreLeftOut) {
  const std::vector<ToneStep> tones = {{0, 1},   {-5, 1},         {440, -1},
                                       {NAN, 1}, {440, INFINITY}, {440, 18.2 / 100}};
  EXPECT_EQ(SquareWave(tones, 8000, 1).size(), 80u);  // only the last: 1/100 s
  EXPECT_TRUE(SquareWave(ChirpTones(), 0, 1).empty());
}

TEST(PcColours, BlueIsBlueAndBrightIsBright) {
  const int want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(PcToAnsi(pc), want[pc]) << pc;
  EXPECT_EQ(PcToAnsi(16 + 11), 14);  // the blink bit does not change the colour
}

}  // namespace
}  // namespace radid::platform
