#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radid::platform {
namespace {

std::vector<Key> Decode(std::string_view bytes) {
  KeyDecoder d;
  std::vector<Key> keys;
  d.Feed(bytes, keys);
  d.Timeout(keys);
  return keys;
}

// The same bytes arriving one read at a time, as a slow link delivers them.
std::vector<Key> DecodeByteByByte(std::string_view bytes) {
  KeyDecoder d;
  std::vector<Key> keys;
  for (char c : bytes) d.Feed(std::string_view(&c, 1), keys);
  d.Timeout(keys);
  return keys;
}

std::string Show(const std::vector<Key>& keys) {
  std::string s;
  for (const Key& k : keys) {
    if (IsExtended(k)) {
      s += "<" + std::to_string(ScanCode(k)) + ">";
    } else {
      for (unsigned char c : k) s += "[" + std::to_string(c) + "]";
    }
  }
  return s;
}

const Key kEnter(1, '\r');
const Key kBackspace(1, '\b');
const Key kEsc(1, '\x1b');

struct Case {
  const char* terminal;
  const char* bytes;
  Key key;
};

// What xterm, tmux, screen, rxvt and the linux console send for every key of the key
// table (cursor keys in both the normal and the application form).
const Case kTerminalKeys[] = {
    // F1..F4: SS3 (xterm, tmux, screen), CSI n ~ (rxvt, screen), linux ESC [ [ A..E.
    {"xterm", "\x1bOP", ExtendedKey(59)},
    {"xterm", "\x1bOQ", ExtendedKey(60)},
    {"xterm", "\x1bOR", ExtendedKey(61)},
    {"xterm", "\x1bOS", ExtendedKey(62)},
    {"rxvt", "\x1b[11~", ExtendedKey(59)},
    {"rxvt", "\x1b[12~", ExtendedKey(60)},
    {"rxvt", "\x1b[13~", ExtendedKey(61)},
    {"rxvt", "\x1b[14~", ExtendedKey(62)},
    {"linux", "\x1b[[A", ExtendedKey(59)},
    {"linux", "\x1b[[B", ExtendedKey(60)},
    {"linux", "\x1b[[C", ExtendedKey(61)},
    {"linux", "\x1b[[D", ExtendedKey(62)},
    {"linux", "\x1b[[E", ExtendedKey(63)},
    {"xterm", "\x1b[15~", ExtendedKey(63)},
    {"xterm", "\x1b[17~", ExtendedKey(64)},
    {"xterm", "\x1b[18~", ExtendedKey(65)},
    {"xterm", "\x1b[19~", ExtendedKey(66)},
    {"xterm", "\x1b[20~", ExtendedKey(67)},
    {"xterm", "\x1b[21~", ExtendedKey(68)},
    // Ctrl+F1..F4 in the forms terminals send.
    {"xterm", "\x1b[1;5P", ExtendedKey(94)},
    {"xterm", "\x1b[1;5Q", ExtendedKey(95)},
    {"xterm", "\x1b[1;5R", ExtendedKey(96)},
    {"xterm", "\x1b[1;5S", ExtendedKey(97)},
    {"tmux", "\x1b[1;5P", ExtendedKey(94)},
    {"tmux", "\x1b[1;5S", ExtendedKey(97)},
    {"old xterm", "\x1bO5P", ExtendedKey(94)},
    {"old xterm", "\x1bO5S", ExtendedKey(97)},
    {"konsole", "\x1bO1;5Q", ExtendedKey(95)},
    {"vte", "\x1b[11;5~", ExtendedKey(94)},
    {"vte", "\x1b[12;5~", ExtendedKey(95)},
    {"vte", "\x1b[13;5~", ExtendedKey(96)},
    {"vte", "\x1b[14;5~", ExtendedKey(97)},
    {"rxvt", "\x1b[11^", ExtendedKey(94)},
    {"rxvt", "\x1b[14^", ExtendedKey(97)},
    // Arrows: normal and application mode.
    {"xterm", "\x1b[A", ExtendedKey(72)},
    {"xterm", "\x1b[B", ExtendedKey(80)},
    {"xterm", "\x1b[C", ExtendedKey(77)},
    {"xterm", "\x1b[D", ExtendedKey(75)},
    {"screen", "\x1bOA", ExtendedKey(72)},
    {"screen", "\x1bOB", ExtendedKey(80)},
    {"screen", "\x1bOC", ExtendedKey(77)},
    {"screen", "\x1bOD", ExtendedKey(75)},
    // Home and End: every form in use.
    {"xterm", "\x1b[H", ExtendedKey(71)},
    {"xterm", "\x1bOH", ExtendedKey(71)},
    {"tmux", "\x1b[1~", ExtendedKey(71)},
    {"rxvt", "\x1b[7~", ExtendedKey(71)},
    {"xterm", "\x1b[F", ExtendedKey(79)},
    {"xterm", "\x1bOF", ExtendedKey(79)},
    {"tmux", "\x1b[4~", ExtendedKey(79)},
    {"rxvt", "\x1b[8~", ExtendedKey(79)},
    // Paging and editing keys.
    {"tmux", "\x1b[5~", ExtendedKey(73)},
    {"tmux", "\x1b[6~", ExtendedKey(81)},
    {"linux", "\x1b[2~", ExtendedKey(82)},
    {"linux", "\x1b[3~", ExtendedKey(83)},
    // Enter, Backspace.
    {"any", "\r", kEnter},
    {"any", "\n", kEnter},
    {"xterm", "\x7f", kBackspace},
    {"vt", "\x08", kBackspace},
    // The keypad in application mode types what is printed on it.
    {"xterm", "\x1bOM", kEnter},
    {"xterm", "\x1bOp", Key(1, '0')},
    {"xterm", "\x1bOy", Key(1, '9')},
    {"xterm", "\x1bOn", Key(1, '.')},
    // Modified keys become the PC's own codes, which the program ignores; Shift leaves
    // the cursor keys as they are.
    {"xterm", "\x1b[1;2A", ExtendedKey(72)},
    {"xterm", "\x1b[1;5A", ExtendedKey(141)},
    {"xterm", "\x1b[1;3B", ExtendedKey(160)},
    {"xterm", "\x1b[1;5D", ExtendedKey(115)},
    {"xterm", "\x1b[5;5~", ExtendedKey(132)},
    {"xterm", "\x1b[1;2P", ExtendedKey(84)},
    {"xterm", "\x1b[1;3P", ExtendedKey(104)},
    {"xterm", "\x1b[15;5~", ExtendedKey(98)},
    {"xterm", "\x1b[21;3~", ExtendedKey(113)},
    {"xterm", "\x1b[1;7P", ExtendedKey(104)},
    {"rxvt", "\x1b\x1b[A", ExtendedKey(152)},
    {"rxvt", "\x1bOa", ExtendedKey(141)},
    {"rxvt", "\x1b[a", ExtendedKey(72)},
    {"rxvt", "\x1b[2$", ExtendedKey(82)},
    {"old xterm", "\x1b[5A", ExtendedKey(141)},
    {"xterm", "\x1b[Z", ExtendedKey(15)},
    {"xterm", "\x1b[23~", ExtendedKey(133)},
    {"xterm", "\x1b[24~", ExtendedKey(134)},
    // Plain characters pass as they are; upper-casing is the key loop's work.
    {"any", "y", Key(1, 'y')},
    {"any", "N", Key(1, 'N')},
    {"any", "7", Key(1, '7')},
    {"any", "\t", Key(1, '\t')},
};

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  for (const Case& c : kTerminalKeys) {
    const std::vector<Key> want{c.key};
    EXPECT_EQ(Show(Decode(c.bytes)), Show(want)) << c.terminal << " " << Show({Key(c.bytes)});
    EXPECT_EQ(Show(DecodeByteByByte(c.bytes)), Show(want))
        << c.terminal << " byte by byte " << Show({Key(c.bytes)});
  }
}

TEST(KeyDecoder, NulIsTheExtendedCtrlAt) {
  EXPECT_EQ(Show(Decode(std::string_view("\0", 1))), Show({ExtendedKey(3)}));
}

TEST(KeyDecoder, KeysInOneBurstComeOutInOrder) {
  EXPECT_EQ(Show(Decode("12\x1b[B\x1bOP\r\x7f\x1b[1;5Py")),
            Show({Key(1, '1'), Key(1, '2'), ExtendedKey(80), ExtendedKey(59), kEnter, kBackspace,
                  ExtendedKey(94), Key(1, 'y')}));
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder d;
  std::vector<Key> keys;
  d.Feed("\x1b", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(d.Pending());
  d.Timeout(keys);
  EXPECT_EQ(Show(keys), Show({kEsc}));
  EXPECT_FALSE(d.Pending());
  // A sequence that follows after the timeout is a key of its own.
  keys.clear();
  d.Feed("\x1b[A", keys);
  EXPECT_EQ(Show(keys), Show({ExtendedKey(72)}));
  EXPECT_FALSE(d.Pending());
}

TEST(KeyDecoder, EscEscIsTwoEscsUnlessASequenceFollows) {
  EXPECT_EQ(Show(Decode("\x1b\x1b")), Show({kEsc, kEsc}));
  EXPECT_EQ(Show(Decode("\x1b\x1b\x1b")), Show({kEsc, kEsc, kEsc}));
  EXPECT_EQ(Show(Decode("\x1b\x1bx5")), Show({kEsc, kEsc, Key(1, 'x'), Key(1, '5')}));
}

// Esc and a key sent together (a script, a paste, a fast "Esc, Y") are those two keys: the
// quit confirmation must see its answer.
TEST(KeyDecoder, EscFollowedAtOnceByAKeyIsEscThenThatKey) {
  const struct {
    const char* bytes;
    std::vector<Key> want;
  } cases[] = {
      {"\x1by", {kEsc, Key(1, 'y')}},
      {"\x1bY", {kEsc, Key(1, 'Y')}},
      {"\x1bn5", {kEsc, Key(1, 'n'), Key(1, '5')}},
      {"\x1b\r", {kEsc, Key(1, '\r')}},
      {"\x1b\x7f", {kEsc, Key(1, '\b')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.want)) << Show({Key(c.bytes)});
    EXPECT_EQ(Show(DecodeByteByByte(c.bytes)), Show(c.want)) << Show({Key(c.bytes)});
  }
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  const char* unknown[] = {
      "\x1b[200~",                             // bracketed paste start
      "\x1b[?1;2c",                            // device attributes answer
      "\x1b[>0;276;0c",                        // secondary attributes answer
      "\x1b[38;5;196m",                        // an SGR echoed back
      "\x1b[1;2:3A",                           // sub-parameters
      "\x1b[I",                                // focus in
      "\x1b[O",                                // focus out
      "\x1b[99~",                              // no such key
      "\x1b[1;2;3;4H",                         // too many parameters
      "\x1b[123456789012345678901234567890~",  // overlong
      "\x1b[ q",                               // intermediate byte
      "\x1bOz",                                // SS3 with an unknown final
      "\x1b[[Z",                               // linux form with an unknown final
  };
  for (const char* seq : unknown) {
    const std::string bytes = std::string(seq) + "5";
    EXPECT_EQ(Show(Decode(bytes)), Show({Key(1, '5')})) << Show({Key(seq)});
    EXPECT_EQ(Show(DecodeByteByByte(bytes)), Show({Key(1, '5')})) << Show({Key(seq)});
  }
}

TEST(KeyDecoder, CutOffSequencesAreDroppedNotTyped) {
  struct {
    const char* first;
    const char* then;
    std::vector<Key> want;
  } cases[] = {
      {"\x1b[", "A", {Key(1, 'A')}},  // timeout after ESC [: the A is a new key
      {"\x1b[1;5", "P", {Key(1, 'P')}},
      {"\x1bO", "P", {Key(1, 'P')}},
      {"\x1b[[", "A", {Key(1, 'A')}},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    std::vector<Key> keys;
    d.Feed(c.first, keys);
    EXPECT_TRUE(d.Pending());
    d.Timeout(keys);
    d.Feed(c.then, keys);
    EXPECT_EQ(Show(keys), Show(c.want)) << Show({Key(c.first)});
  }
  // A control byte or a new Esc inside a sequence ends it; the byte still counts.
  EXPECT_EQ(Show(Decode("\x1b[1\r")), Show({kEnter}));
  EXPECT_EQ(Show(Decode("\x1b[1\x1b[B")), Show({ExtendedKey(80)}));
  EXPECT_EQ(Show(Decode("\x1b[\x1b")), Show({kEsc}));
}

TEST(KeyDecoder, Utf8CharactersBecomeOneOrdinaryKey) {
  struct {
    const char* bytes;
    std::vector<Key> want;
  } cases[] = {
      {"\xc3\xa9", {Key(1, '\x82')}},       // e-acute is CP437 130
      {"\xe2\x88\x9a", {Key(1, '\xfb')}},   // the check mark is CP437 251
      {"\xc2\xa3", {Key(1, '\x9c')}},       // pound sign
      {"\xe2\x82\xac", {Key(1, '?')}},      // the euro sign has no PC byte
      {"\xf0\x9f\x98\x80", {Key(1, '?')}},  // an emoji
      {"\xe2\x99\xaa", {Key(1, '?')}},      // a note: CP437 13 would read as Enter
      {"\xe2\x97\x98", {Key(1, '?')}},      // CP437 8 would read as Backspace
      {"\x80", {Key(1, '?')}},              // a stray continuation byte
      {"\xff", {Key(1, '?')}},
      {"\xc3"
       "5",
       {Key(1, '?'), Key(1, '5')}},  // cut short by an ASCII byte
      {"\xe2\x88", {Key(1, '?')}},   // cut short by the timeout
      {"\xc3\xa9\xc3\xa9", {Key(1, '\x82'), Key(1, '\x82')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.want)) << Show({Key(c.bytes)});
    EXPECT_EQ(Show(DecodeByteByByte(c.bytes)), Show(c.want)) << Show({Key(c.bytes)});
  }
}

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (cp & 0x3F));
  return s;
}

TEST(KeyDecoder, NoTypedCharacterReadsAsAKeyTheProgramActsOn) {
  // Whatever the user types beyond ASCII, it is one key and never a digit, Y, N, Enter,
  // Backspace, Esc or another control code.
  const std::string acted_on = "0123456789YyNn";
  for (char32_t cp = 0x80; cp < 0x3000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    const std::vector<Key> keys = Decode(Utf8(cp));
    ASSERT_EQ(keys.size(), 1u) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(keys[0].size(), 1u) << std::hex << static_cast<unsigned>(cp);
    const unsigned char c = static_cast<unsigned char>(keys[0][0]);
    EXPECT_TRUE(c >= 0x80 || c == '?') << std::hex << static_cast<unsigned>(cp);
    EXPECT_EQ(acted_on.find(static_cast<char>(c)), std::string::npos)
        << std::hex << static_cast<unsigned>(cp);
  }
  EXPECT_EQ(Show(Decode(Utf8(0x1F600))), Show({Key(1, '?')}));
}

}  // namespace
}  // namespace radid::platform
