/*
 * Checks the CP437 conversions against known pairs and then against rules that hold over whole
 * ranges of bytes. Bytes go to Unicode and back, and each byte also has a substitute for terminals
 * without those glyphs: an ASCII character and, for some, a VT100 line-drawing letter. In both the
 * way back and the line-drawing letter, 0 means there is none.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace radid::platform {
namespace {

TEST(Cp437, GlyphsOfTheCharactersTheScreensUse) {
  struct {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},        {255, U' '},      {32, U' '},       {'A', U'A'},      {'~', U'~'},
      {251, U'\u221A'}, {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'}, {219, U'\u2588'},
      {220, U'\u2584'}, {221, U'\u258C'}, {222, U'\u2590'}, {223, U'\u2580'}, {196, U'\u2500'},
      {179, U'\u2502'}, {201, U'\u2554'}, {130, U'\u00E9'}, {156, U'\u00A3'}, {127, U'\u2302'},
      {1, U'\u263A'},   {31, U'\u25BC'},  {254, U'\u25A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<unsigned>(Cp437ToUnicode(static_cast<std::uint8_t>(c.byte))),
              static_cast<unsigned>(c.glyph))
        << c.byte;
  }
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndTheWayBack) {
  std::set<char32_t> seen;
  // 0 and 255 are left out because they show the same blank as 32 and would count as repeats.
  for (int b = 1; b < 255; ++b) {
    const char32_t g = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(g).second) << "byte " << b << " repeats a glyph";
    if (b >= 128) {
      EXPECT_EQ(UnicodeToCp437(g), b) << b;
    } else {
      // Only the upper half has a way back: 'A' (65) gives 0, while the glyph of 130 gives 130.
      EXPECT_EQ(UnicodeToCp437(g), 0) << "control picture or ASCII " << b;
    }
  }
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), 0);  // euro sign
  EXPECT_EQ(UnicodeToCp437(U'\u00A0'), 0);  // no-break space: the blank 255 is not typed
}

TEST(Cp437, FallbackIsReadableAscii) {
  const std::string vt100_letters = "`afghjklmnopqrstuvwxyz{|}~0,+.-";
  for (int b = 0; b < 256; ++b) {
    const Cp437Substitute s = Cp437Fallback(static_cast<std::uint8_t>(b));
    EXPECT_GE(s.ascii, 0x20) << b;
    EXPECT_LE(s.ascii, 0x7E) << b;
    // A letter outside this set would select no known line-drawing glyph.
    if (s.acs != 0) {
      EXPECT_NE(vt100_letters.find(s.acs), std::string::npos) << b;
    }
    // Printable ASCII stands for itself and must not be drawn from the line-drawing set.
    if (b >= 32 && b < 127) {
      EXPECT_EQ(s.ascii, b);
      EXPECT_EQ(s.acs, 0);
    }
  }
  // Corner 218 becomes 'l' in line drawing or '+' in ASCII; 130, an accented e, has only 'e'.
  struct {
    int byte;
    char acs;
    char ascii;
  } frame[] = {
      {219, '0', '#'}, {220, '0', '#'}, {223, '0', '#'}, {221, '0', '#'}, {222, '0', '#'},
      {176, 'a', ':'}, {177, 'a', ':'}, {196, 'q', '-'}, {179, 'x', '|'}, {218, 'l', '+'},
      {251, 0, '*'},   {0, 0, ' '},     {255, 0, ' '},   {130, 0, 'e'},
  };
  for (const auto& f : frame) {
    const Cp437Substitute s = Cp437Fallback(static_cast<std::uint8_t>(f.byte));
    EXPECT_EQ(s.acs, f.acs) << f.byte;
    EXPECT_EQ(s.ascii, f.ascii) << f.byte;
  }
}

}  // namespace
}  // namespace radid::platform
