#pragma once
// What the fuzz targets and the soak share: a private data folder for the process, an
// input cut into data files and keys, the byte form of keys, the invariants after every
// step, and the check that the files a save wrote load back the same.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "store/state.h"

namespace radid::fuzz {

// The files an input is cut into, in this order.
inline constexpr const char* kInputFiles[] = {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg",
                                              "RadidDoc.hlp"};
inline constexpr char kSeparator = '\x1e';

// Makes a fresh folder the current directory for the rest of the process (under /dev/shm
// when there is one, so saves cost no disk flushes) and removes it at exit. Every call
// after the first only empties it.
void EnterEmptyFolder();

// Cuts the input at its first `pieces - 1` separators; the last piece takes the rest.
std::vector<std::string_view> SplitInput(std::string_view data, std::size_t pieces);

// Writes piece i into kInputFiles[i] for the first `files` pieces; a file with no piece is
// left missing, so the program creates it.
void WriteInputFiles(const std::vector<std::string_view>& pieces, std::size_t files);

// Keys as bytes: 0x80.. stand for the extended keys of the key-name table, in its order
// (support/key_names.h: F1 .. F10, Ctrl+F1 .. Ctrl+F4, arrows, paging keys, Ins, Del, F11);
// 0x00 s is the extended key of scan code s; 0x01 c is the one-character key c; any other
// byte is the one-character key of that byte. So "12\r" types 1, 2 and Enter.
const std::vector<platform::Key>& ByteFormKeys();
std::vector<platform::Key> DecodeKeys(std::string_view bytes);
std::string EncodeKey(const platform::Key& key);

// The empty text when the state keeps its invariants (support/invariants.h: counts within
// capacity, PageTop one of 0, 40, 80, 120, 160, the cursor on a cell of the current mode,
// ...) and the screen shows the cursor cell where the state says, else what is wrong.
std::string Invariants();
// The state alone, for the moments when nothing is drawn (just loaded, or quit).
std::string StateInvariants();

// Prints what went wrong and aborts, so that libFuzzer keeps the input and a replay fails.
[[noreturn]] void Fail(const std::string& step, const std::string& what);
// Fail when the invariants do not hold.
void Require(const std::string& step);
void RequireState(const std::string& step);

// The fields a save writes, as the loader gives them back: the unticked items of each
// register in order, the next-check slot's number (none with a full register, whose line 1
// is the program's own choice), the statement balance and the colours. The lines a
// register had no room for are saved after its items, so the reload may show more items:
// up to as many as were kept (`kept`), after the saved ones.
struct SavedFields {
  std::vector<std::pair<std::string, std::string>> checks;  // number, amount
  std::vector<std::string> atm;
  std::vector<std::string> deposits;
  std::array<std::uint64_t, 3> kept{};  // by register (IndexOf)
  std::optional<std::string> next_number;
  std::string balance;
  ColourSettings colours;
};
// From the state at the moment of saving. A NUL, a double quote or a line-end byte cannot
// be written inside a quoted item and is expected back as a blank.
SavedFields ExpectedAfterSave();
// From the state just after LoadFiles.
SavedFields Loaded();
// The empty text when both hold the same, else the first difference.
std::string Difference(const SavedFields& want, const SavedFields& got);
// Loads the files just saved into a fresh state and requires the invariants and exactly
// the fields `saved` describes.
void RequireReloadGives(const SavedFields& saved);

// The bytes of a file, or nothing when it cannot be read; its permission bits, or -1.
std::optional<std::string> ReadBytes(const char* name);
int PermissionBits(const char* name);

// Confirms the quit on a running program: Esc (leaving a window, or opening the quit box),
// Esc (refused in the box, or opening it), Y.
std::string QuitScript();

}  // namespace radid::fuzz
