#include "platform/key_decoder.h"

#include <array>

#include "platform/cp437.h"

namespace radid::platform {
namespace {

constexpr unsigned char kEscByte = 0x1B;

// Modifier bits as xterm counts them (its parameter is 1 + these bits).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// The keys that escape sequences stand for, and their PC scan codes alone, with Shift,
// with Ctrl and with Alt. The BIOS let Alt win over Ctrl and Ctrl over Shift; Shift leaves
// the cursor keys as they are.
enum Base {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kNone
};

struct PcCodes {
  int normal, shift, ctrl, alt;
};
constexpr std::array<PcCodes, kNone> kCodes = {{
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {72, 72, 141, 152}, {80, 80, 145, 160}, {75, 75, 115, 155},   {77, 77, 116, 157},
    {71, 71, 119, 151}, {79, 79, 117, 159}, {73, 73, 132, 153},   {81, 81, 118, 161},
    {82, 82, 146, 162}, {83, 83, 147, 163},
}};

void Emit(Base b, int mods, std::vector<Key>& keys) {
  if (b == kNone) return;
  const PcCodes& c = kCodes[b];
  const int code = (mods & (kAlt | kMeta)) ? c.alt
                   : (mods & kCtrl)        ? c.ctrl
                   : (mods & kShift)       ? c.shift
                                           : c.normal;
  keys.push_back(ExtendedKey(code));
}

// Splits "p1;p2" into numbers (an empty parameter is 0). False for anything else
// (sub-parameters, more than two parameters, huge numbers): not a key we know.
bool ParseParams(std::string_view s, int& p1, int& p2, int& count) {
  p1 = p2 = 0;
  count = s.empty() ? 0 : 1;
  int* cur = &p1;
  for (char c : s) {
    if (c == ';') {
      if (++count > 2) return false;
      cur = &p2;
    } else if (c >= '0' && c <= '9') {
      if (*cur > 9999) return false;
      *cur = *cur * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

// xterm's modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...) to modifier bits.
int ModBits(int param) { return param > 1 ? param - 1 : 0; }

Base TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<Base>(kF1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<Base>(kF6 + (n - 17));
    case 23:
      return kF11;
    case 24:
      return kF12;
    default:
      return kNone;
  }
}

// The final letter of a cursor or F1..F4 key, common to the CSI and SS3 forms.
Base LetterKey(char final) {
  switch (final) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return kF1;
    case 'Q':
      return kF2;
    case 'R':
      return kF3;
    case 'S':
      return kF4;
    default:
      return kNone;
  }
}

// rxvt's lower-case arrows: a, b, c, d.
Base RxvtArrow(char final) {
  return final >= 'a' && final <= 'd' ? LetterKey(static_cast<char>(final - 'a' + 'A')) : kNone;
}

void DecodeCsi(std::string_view params, char final, int extra_mods, std::vector<Key>& keys) {
  int p1, p2, count;
  if (!ParseParams(params, p1, p2, count)) return;
  switch (final) {
    case '~':
      Emit(TildeKey(p1), ModBits(p2) | extra_mods, keys);
      return;
    case '^':
      Emit(TildeKey(p1), kCtrl | ModBits(p2) | extra_mods, keys);
      return;  // rxvt
    case '@':
      Emit(TildeKey(p1), kCtrl | kShift | extra_mods, keys);
      return;  // rxvt
    case '$':
      Emit(TildeKey(p1), kShift | extra_mods, keys);
      return;  // rxvt
    case 'Z':
      keys.push_back(ExtendedKey(15));
      return;  // Shift+Tab
    default:
      break;
  }
  if (Base b = RxvtArrow(final); b != kNone) {
    if (count == 0) Emit(b, kShift | extra_mods, keys);
    return;
  }
  // "ESC [ 1 ; 5 A"; older terminals left out the 1: "ESC [ 5 A".
  const int mod_param = count >= 2 ? p2 : p1;
  if (count >= 2 && p1 > 1) return;
  Emit(LetterKey(final), ModBits(mod_param) | extra_mods, keys);
}

// The keypad in application mode sends SS3 and a letter for each key.
char KeypadChar(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'M':
      return '\r';
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return 0;
  }
}

void DecodeSs3(std::string_view params, char final, int extra_mods, std::vector<Key>& keys) {
  int p1, p2, count;
  if (!ParseParams(params, p1, p2, count)) return;
  // "ESC O 5 P" (Ctrl+F1 on some terminals) and "ESC O 1 ; 5 P".
  const int mods = ModBits(count >= 2 ? p2 : p1) | extra_mods;
  if (Base b = RxvtArrow(final); b != kNone) {  // rxvt: Ctrl+arrows
    Emit(b, kCtrl | mods, keys);
    return;
  }
  if (Base b = LetterKey(final); b != kNone) {
    Emit(b, mods, keys);
    return;
  }
  const char c = KeypadChar(final);
  if (c != 0 && (mods & (kAlt | kMeta)) == 0) keys.push_back(Key(1, c));
}

// A typed character beyond ASCII: its PC byte, or '?' when the PC has none. Never a
// control code, a digit, Y, N, Enter or Backspace.
Key OrdinaryChar(char32_t cp) {
  const std::uint8_t b = UnicodeToCp437(cp);
  return Key(1, b != 0 ? static_cast<char>(b) : '?');
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, std::vector<Key>& keys) {
  for (char c : bytes) Byte(static_cast<unsigned char>(c), keys);
}

void KeyDecoder::Timeout(std::vector<Key>& keys) {
  switch (state_) {
    case State::kEsc:
      keys.push_back(Key(1, '\x1b'));
      break;
    case State::kEscEsc:
      keys.push_back(Key(1, '\x1b'));
      keys.push_back(Key(1, '\x1b'));
      break;
    case State::kUtf8:
      keys.push_back(Key(1, '?'));
      break;
    default:  // a cut-off escape sequence: dropped
      break;
  }
  state_ = State::kGround;
}

void KeyDecoder::Byte(unsigned char b, std::vector<Key>& keys) {
  switch (state_) {
    case State::kGround:
      Ground(b, keys);
      break;
    case State::kEsc:
    case State::kEscEsc:
      AfterEsc(b, keys);
      break;
    case State::kCsi:
    case State::kCsiBracket:
    case State::kSs3:
      InSequence(b, keys);
      break;
    case State::kUtf8:
      InUtf8(b, keys);
      break;
  }
}

void KeyDecoder::Ground(unsigned char b, std::vector<Key>& keys) {
  if (b == kEscByte) {
    state_ = State::kEsc;
  } else if (b == '\r' || b == '\n') {
    keys.push_back(Key(1, '\r'));
  } else if (b == 0x7F || b == 0x08) {
    keys.push_back(Key(1, '\b'));
  } else if (b == 0) {
    keys.push_back(ExtendedKey(3));  // Ctrl+@, as the PC delivered it
  } else if (b < 0x80) {
    keys.push_back(Key(1, static_cast<char>(b)));
  } else if (b >= 0xC2 && b <= 0xF4) {
    StartUtf8(b);
  } else {
    keys.push_back(Key(1, '?'));  // a byte that cannot start a UTF-8 character
  }
}

void KeyDecoder::AfterEsc(unsigned char b, std::vector<Key>& keys) {
  const bool doubled = state_ == State::kEscEsc;
  if (b == '[' || b == 'O') {
    StartSequence(b == '[' ? State::kCsi : State::kSs3, doubled);
    return;
  }
  if (doubled) keys.push_back(Key(1, '\x1b'));  // the first of two Escs was a key
  if (b == kEscByte) {
    state_ = State::kEscEsc;
    return;
  }
  // Esc followed at once by an ordinary key is Esc, then that key: the program has no
  // Alt+letter keys, and a quick "Esc, Y" (a fast typist, a script, a paste) must reach
  // the quit confirmation as the two keys it is.
  keys.push_back(Key(1, '\x1b'));
  state_ = State::kGround;
  Ground(b, keys);
}

void KeyDecoder::StartSequence(State s, bool alt) {
  state_ = s;
  alt_ = alt;
  foreign_ = false;
  params_.clear();
}

void KeyDecoder::InSequence(unsigned char b, std::vector<Key>& keys) {
  if (state_ == State::kCsi && b == '[' && params_.empty() && !foreign_) {
    state_ = State::kCsiBracket;  // linux console: ESC [ [ A .. E for F1 .. F5
    return;
  }
  if (state_ == State::kCsiBracket) {
    state_ = State::kGround;
    if (b >= 'A' && b <= 'E' && !alt_) keys.push_back(ExtendedKey(scan::kF1 + (b - 'A')));
    if (b < 0x40 || b > 0x7E) Byte(b, keys);  // not a final byte: the sequence was cut off
    return;
  }
  const bool csi = state_ == State::kCsi;
  if (b >= 0x30 && b <= 0x3F) {
    if (b >= 0x3C || params_.size() >= 16) foreign_ = true;  // < = > ? markers, or too long
    if (params_.size() < 16) params_ += static_cast<char>(b);
    return;
  }
  // rxvt ends its Shift forms with '$'; elsewhere it is an intermediate byte.
  if (b == '$' && csi && !foreign_ && !params_.empty()) {
    state_ = State::kGround;
    DecodeCsi(params_, '$', alt_ ? kAlt : 0, keys);
    return;
  }
  if (b >= 0x20 && b <= 0x2F) {
    foreign_ = true;
    return;
  }
  if (b >= 0x40 && b <= 0x7E) {
    state_ = State::kGround;
    if (foreign_) return;
    const char final = static_cast<char>(b);
    if (csi) {
      DecodeCsi(params_, final, alt_ ? kAlt : 0, keys);
    } else {
      DecodeSs3(params_, final, alt_ ? kAlt : 0, keys);
    }
    return;
  }
  // Any other byte cuts the sequence off: what came so far is dropped, the byte counts.
  state_ = State::kGround;
  Byte(b, keys);
}

void KeyDecoder::StartUtf8(unsigned char lead) {
  state_ = State::kUtf8;
  if (lead >= 0xF0) {
    code_point_ = lead & 0x07u;
    utf8_left_ = 3;
  } else if (lead >= 0xE0) {
    code_point_ = lead & 0x0Fu;
    utf8_left_ = 2;
  } else {
    code_point_ = lead & 0x1Fu;
    utf8_left_ = 1;
  }
}

void KeyDecoder::InUtf8(unsigned char b, std::vector<Key>& keys) {
  if ((b & 0xC0u) != 0x80u) {
    state_ = State::kGround;
    keys.push_back(Key(1, '?'));
    Byte(b, keys);
    return;
  }
  code_point_ = (code_point_ << 6) | (b & 0x3Fu);
  if (--utf8_left_ > 0) return;
  state_ = State::kGround;
  keys.push_back(OrdinaryChar(code_point_));
}

}  // namespace radid::platform
