/*
 * Maps screen bytes to Unicode, to plainer substitutes, and from Unicode back to a byte. The two
 * forward lookups split the byte range alike: 0 to 31 index a low table, 32 to 126 stand for
 * themselves, and 127 to 255 index a high table from its start. The way back searches the high
 * Unicode table, so an edit there changes both directions. All tables are constant and the calls
 * keep no state, so their order does not matter.
 */
#include "platform/cp437.h"

#include <array>

namespace radid::platform {
namespace {

// Bytes 0..31 and 127..255; 32..126 are ASCII. 0 and 255 are shown as blanks: the screen
// treats NUL as blank, and 255 is a non-breaking space.
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// The position is the byte minus 127, so an entry added or dropped shifts every later character.
constexpr std::array<char32_t, 129> kHigh = {
    U'\u2302',  // 127
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' '};

// Substitutes, two characters a byte: the line-drawing letter (or '\0') and the ASCII one.
// Lines and corners (single and double alike) become curses' line drawing; shades the
// checker board; blocks the solid block; letters lose their accents.
constexpr const char kLowFallback[] =
    "\0 \0o\0o\0*`*\0*\0*~.\0#\0o\0#\0m\0f\0d\0d\0*\0>\0<\0|\0!\0P\0S\0_\0|-^.v+>,<\0L\0-\0^\0v";
// The pieces are split where a digit follows a NUL: joined, the NUL and the 2 would be read as a
// single octal escape and every later pair would shift.
constexpr const char kHighFallback[] =
    "\0^"                                               // 127
    "\0C\0u\0e\0a\0a\0a\0a\0c\0e\0e\0e\0i\0i\0i\0A\0A"  // 128..143
    "\0E\0a\0A\0o\0o\0o\0u\0u\0y\0O\0U\0c}L\0Y\0P\0f"   // 144..159
    "\0a\0i\0o\0u\0n\0N\0a\0o\0?\0-\0-\0/\0/\0!\0<\0>"  // 160..175
    "a:a:h#x|u+u+u+k+k+u+x|k+j+j+j+k+"                  // 176..191
    "m+v+w+t+q-n+t+t+m+l+v+w+t+q-n+v+"                  // 192..207
    "v+w+w+m+m+l+l+n+n+j+l+0#0#0#0#0#"                  // 208..223
    "\0a\0B\0G{p\0S\0s\0u\0t\0F\0O\0O\0d\0"
    "8\0f\0e\0n"  // 224..239
    "\0=g+z>y<\0(\0)\0/\0~f'~.\0.\0*\0n\0"
    "2\0#\0 ";  // 240..255

// Two characters for each of 32 bytes plus the literal's closing NUL make 65; a lost character
// stops the build.
static_assert(sizeof kLowFallback == 2 * 32 + 1);
static_assert(sizeof kHighFallback == 2 * 129 + 1);

}  // namespace

// Defined for every byte: 127 takes the first high entry and 255 the last, index 128.
char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  return kHigh[byte - 127u];
}

Cp437Substitute Cp437Fallback(std::uint8_t byte) {
  if (byte < 32) return {kLowFallback[2 * byte], kLowFallback[2 * byte + 1]};
  if (byte < 127) return {'\0', static_cast<char>(byte)};
  // Byte 196, the single horizontal line, gives 2 * 69 = 138, where the pair is q and -.
  const unsigned i = 2u * (byte - 127u);
  return {kHighFallback[i], kHighFallback[i + 1]};
}

// Zero means no byte from 128 to 254 shows this character. ASCII gives zero too, so a caller has
// to deal with it separately, and so do the symbols of bytes 1 to 31 and 127, which are not
// searched. U+00C9 is found at 144.
std::uint8_t UnicodeToCp437(char32_t cp) {
  if (cp < 128 || cp == U'\u00A0') return 0;
  for (unsigned b = 128; b < 255; ++b) {
    if (kHigh[b - 127u] == cp) return static_cast<std::uint8_t>(b);
  }
  return 0;
}

}  // namespace radid::platform
