// The whole program under arbitrary files and keys. The input is cut at 0x1e into
// Checks.dta, Atm.dta, Dep.dta, Radid.cfg, RadidDoc.hlp and the keys (fuzz_support.h gives
// their byte form). The program starts on the headless machine (both start-up screens
// dismissed with a blank), takes every key through the key loop with the invariants
// checked after each, and ends with a confirmed quit whose files load back the same (or with
// Ctrl+C and Y, the files unchanged). Nothing but that quit writes the data files; it keeps
// each one's old content in NAME.bak, and the files it had to create are its owner's alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "store/files.h"
#include "store/state.h"
#include "support/key_names.h"

namespace {

// The keys up to and including `last`, the latest ones, for a failure message.
std::string KeysUpTo(const std::vector<radid::platform::Key>& keys, std::size_t last) {
  constexpr std::size_t kShown = 40;
  std::string out = "after key " + std::to_string(last + 1) + " of " + std::to_string(keys.size()) +
                    "; keys " + (last + 1 > kShown ? "..." : "");
  for (std::size_t i = last + 1 > kShown ? last + 1 - kShown : 0; i <= last; ++i) {
    out += radid::testing::KeyScript(keys[i]);
  }
  return out;
}

// Feeds keys through the key loop; modal prompts take theirs from the same queue. Stops
// at a confirmed quit.
void RunKeys(radid::platform::Headless& machine, const std::vector<radid::platform::Key>& keys,
             const char* stage) {
  using namespace radid;
  machine.keys.Clear();
  machine.keys.Push(keys);
  RunQueuedKeys(
      [&machine] { return machine.keys.Pending() > 0; },
      [&] {
        // A quit, confirmed or without saving (Ctrl+C, Y), has cleared the screen: only the
        // state is left to check.
        const bool quit = state.QuitConfirmed || state.QuitWithoutSaving;
        const std::string fault = quit ? fuzz::StateInvariants() : fuzz::Invariants();
        if (!fault.empty()) {
          fuzz::Fail(stage,
                     fault + " (" + KeysUpTo(keys, keys.size() - machine.keys.Pending() - 1) + ")");
        }
      });
}

constexpr std::size_t kDataFiles = 4;  // the help file is read, never written

struct DataFiles {
  std::optional<std::string> bytes[kDataFiles];
};

DataFiles ReadDataFiles() {
  DataFiles d;
  for (std::size_t i = 0; i < kDataFiles; ++i) {
    d.bytes[i] = radid::fuzz::ReadBytes(radid::fuzz::kInputFiles[i]);
  }
  return d;
}

void RequireUnchanged(const DataFiles& before) {
  const DataFiles now = ReadDataFiles();
  for (std::size_t i = 0; i < kDataFiles; ++i) {
    if (now.bytes[i] != before.bytes[i]) {
      radid::fuzz::Fail("key loop", std::string(radid::fuzz::kInputFiles[i]) +
                                        " changed without a confirmed quit");
    }
  }
}

// What the confirmed quit left: the old generation of each file that had content, and new
// files readable by their owner only.
void RequireSafeSave(const std::vector<std::string_view>& pieces) {
  using radid::fuzz::kInputFiles;
  for (std::size_t i = 0; i < kDataFiles; ++i) {
    const std::string name = kInputFiles[i];
    if (i < pieces.size() && !pieces[i].empty()) {
      const auto bak = radid::fuzz::ReadBytes((name + ".bak").c_str());
      if (bak != std::optional<std::string>(std::string(pieces[i]))) {
        radid::fuzz::Fail("quitting", name + ".bak does not hold the file's old content");
      }
    } else if (i >= pieces.size()) {
      const int mode = radid::fuzz::PermissionBits(kInputFiles[i]);
      if (mode != 0600) {
        radid::fuzz::Fail("quitting", name + ", created by the program, has mode " +
                                          std::to_string(mode) + " instead of 0600");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace radid;
  fuzz::EnterEmptyFolder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> pieces = fuzz::SplitInput(input, 6);
  fuzz::WriteInputFiles(pieces, 5);
  const std::vector<platform::Key> keys =
      pieces.size() == 6 ? fuzz::DecodeKeys(pieces[5]) : std::vector<platform::Key>{};

  platform::Headless machine;
  ResetState();
  machine.keys.Push(testing::ParseKeys("  "));
  StartUp();
  RunQueuedKeys([&machine] { return machine.keys.Pending() > 0; });
  fuzz::Require("start-up");
  const DataFiles at_start = ReadDataFiles();

  RunKeys(machine, keys, "key loop");
  if (state.QuitWithoutSaving) {
    // Ctrl+C and Y: the program ends and no file has changed.
    RequireUnchanged(at_start);
    return 0;
  }
  if (!state.QuitConfirmed) {
    RequireUnchanged(at_start);
    RunKeys(machine, fuzz::DecodeKeys(fuzz::QuitScript()), "quitting");
    if (!state.QuitConfirmed) fuzz::Fail("quitting", "Esc, Esc, Y did not end the program");
  }
  RequireSafeSave(pieces);

  const fuzz::SavedFields saved = fuzz::ExpectedAfterSave();
  fuzz::RequireReloadGives(saved);
  return 0;
}
