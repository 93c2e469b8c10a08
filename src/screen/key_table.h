#pragma once
// Every key the program takes, named as README.md, radid(1) and the F10 manual name it: the
// side menu draws its key rows from here. The tests check each document's key lists against
// this table, so that no document names a key the program lacks or leaves one out
// (tests/screen/key_table_test.cpp), and that a key outside it does nothing of its own
// (tests/shell/key_table_keys_test.cpp). Letters are taken in either case (Y and y).

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/keyboard.h"

namespace radid {

// A key as it arrives: an extended key's scan code, or one character.
struct KeyCode {
  bool extended = false;
  int value = 0;  // the scan code, or the character

  friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;
};

constexpr KeyCode Extended(int scan) { return {true, scan}; }
constexpr KeyCode Character(char c) { return {false, static_cast<unsigned char>(c)}; }

// The key of platform::Keyboard for a code.
inline platform::Key KeyFor(KeyCode code) {
  return code.extended ? platform::ExtendedKey(code.value)
                       : platform::Key(1, static_cast<char>(code.value));
}

struct KeyInfo {
  std::string_view name;   // as the documents write it: "F1", "Ctrl+F1", "PgUp", "Y", "."
  std::string_view group;  // the word the documents use for a run of keys, if any
  KeyCode code;
  std::string_view menu_label;   // its row of the side menu, as drawn; empty when it has none
  std::string_view description;  // what the key does, in short
};

inline constexpr auto kKeyTable = std::to_array<KeyInfo>({
    {"Esc", "", Character('\x1b'), " ESC> Quit     ",
     "in a window, back to F1; otherwise the quit box: Y saves and quits"},
    {"F1", "", Extended(platform::scan::kF1), "  F1> Check    ", "type checks: number and amount"},
    {"F2", "", Extended(platform::scan::kF2), "  F2> ATM      ", "type ATM withdrawals"},
    {"F3", "", Extended(platform::scan::kF3), "  F3> Deposit  ", "type deposits"},
    {"F4", "", Extended(platform::scan::kF4), "  F4> Check    ",
     "tick the checks the statement shows"},
    {"F5", "", Extended(platform::scan::kF5), "  F5> ATM      ",
     "tick the ATM withdrawals the statement shows"},
    {"F6", "", Extended(platform::scan::kF6), "  F6> Deposit  ",
     "tick the deposits the statement shows"},
    {"F7", "", Extended(platform::scan::kF7), "  F7> Other   ",
     "the other charges and the previous balance"},
    {"F8", "", Extended(platform::scan::kF8), "  F8> Color   ",
     "the colour window: F1 Monochrome, F2 LCD"},
    {"F9", "", Extended(platform::scan::kF9), "  F9> Summary ",
     "the summary: counts, totals and both balances"},
    {"F10", "", Extended(platform::scan::kF10), "  F10> Help   ", "the manual, page by page"},
    {"F11", "", Extended(platform::scan::kF11), "",
     "after a statement import, the statement window again"},
    {"Ctrl+F1", "", Extended(platform::scan::kCtrlF1), "", "step the background colour"},
    {"Ctrl+F2", "", Extended(platform::scan::kCtrlF2), "", "step the text colour"},
    {"Ctrl+F3", "", Extended(platform::scan::kCtrlF3), "", "step the frame colour"},
    {"Ctrl+F4", "", Extended(platform::scan::kCtrlF4), "", "step the cursor colour"},
    {"Up", "arrows", Extended(platform::scan::kUp), "", "a row up"},
    {"Down", "arrows", Extended(platform::scan::kDown), "", "a row down"},
    {"Left", "arrows", Extended(platform::scan::kLeft), "", "the cell to the left"},
    {"Right", "arrows", Extended(platform::scan::kRight), "", "the cell to the right"},
    {"PgUp", "", Extended(platform::scan::kPgUp), "", "the page of checks with the higher entries"},
    {"PgDn", "", Extended(platform::scan::kPgDn), "", "the page of checks with the lower entries"},
    {"Home", "", Extended(platform::scan::kHome), "", "the first item of the register"},
    {"End", "", Extended(platform::scan::kEnd), "", "the end of the register"},
    {"Ins", "", Extended(platform::scan::kInsert), "", "open a blank entry at the cursor"},
    {"Del", "", Extended(platform::scan::kDelete), "", "remove the entry at the cursor"},
    {"Enter", "", Character('\r'), "", "keep the value and go to where the next is typed"},
    {"Backspace", "", Character('\b'), "", "take back the last digit or point typed"},
    {"Y", "", Character('Y'), "", "tick the item and step down"},
    {"N", "", Character('N'), "", "take the tick off and step down"},
    {"0", "digits", Character('0'), "", "type a digit"},
    {"1", "digits", Character('1'), "", "type a digit"},
    {"2", "digits", Character('2'), "", "type a digit"},
    {"3", "digits", Character('3'), "", "type a digit"},
    {"4", "digits", Character('4'), "", "type a digit"},
    {"5", "digits", Character('5'), "", "type a digit"},
    {"6", "digits", Character('6'), "", "type a digit"},
    {"7", "digits", Character('7'), "", "type a digit"},
    {"8", "digits", Character('8'), "", "type a digit"},
    {"9", "digits", Character('9'), "", "type a digit"},
    {".", "", Character('.'), "", "the point of an amount: what follows is the cents"},
    {",", "", Character(','), "", "passed over in an amount; in a check number, starts afresh"},
    {"Ctrl+C", "", Character('\x03'), "", "anywhere: the box that quits without saving anything"},
});

// The side menu's row of the named key. Evaluated while compiling: a name the table lacks,
// or a key without a row, does not compile.
consteval std::string_view MenuLabel(std::string_view name) {
  const auto* key = std::find_if(kKeyTable.begin(), kKeyTable.end(),
                                 [name](const KeyInfo& k) { return k.name == name; });
  if (key == kKeyTable.end() || key->menu_label.empty()) throw "no side menu row for this key";
  return key->menu_label;
}

}  // namespace radid
