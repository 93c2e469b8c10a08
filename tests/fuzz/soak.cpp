// The random-key soak: one process, a million random keys (by default) through the key
// loop on the headless machine, starting from full registers (200 checks, 20 ATM
// withdrawals, 20 deposits), with the invariants checked after every key. A confirmed
// quit has its files loaded back and compared, then the program starts again on full
// registers. Reports keys per second. On a failure it writes the session so far as an
// input of the program fuzz target, which replays it.
//
//   radid_soak [--keys N] [--seed S] [--repro FILE]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/machine.h"
#include "platform/video_memory.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "store/files.h"
#include "store/state.h"
#include "support/random_keys.h"

namespace {

using radid::platform::Key;

// Weights per thousand, towards what edits the registers.
std::vector<radid::testing::KeyGroup> SoakKeyMix() {
  using radid::testing::Group;
  // The weights add up to 1000, so raising one means lowering another if they are still to read as
  // parts per thousand. Esc, F10 and the Ctrl keys weigh little, so arrows, digits and Enter get
  // long runs between them.
  return {
      Group(200, "0123456789"),
      Group(40, "<BS>"),
      Group(80, "<Enter>"),
      Group(240, "<Up><Down><Left><Right>"),
      Group(60, "<PgUp><PgDn><Home><End>"),
      Group(100, "<F1><F2><F3><F4><F5><F6><F7>"),
      Group(20, "<F8><F9>"),
      Group(5, "<F10>"),
      Group(20, "<C-F1><C-F2><C-F3><C-F4>"),
      Group(40, "<Ins>"),
      Group(40, "<Del>"),
      Group(80, "YyNn"),
      Group(7, "<Esc>"),
      radid::testing::AnyCharacter(48),
      radid::testing::AnyExtendedKey(20),
  };
}

// Random keys of the soak's mix; scripted keys go first. Every key after the start-up is
// kept, encoded, for a reproducer.
class SoakKeyboard : public radid::platform::Keyboard {
 public:
  explicit SoakKeyboard(std::uint64_t seed) : random_(SoakKeyMix(), seed) {}

  Key WaitKey() override { return Next(); }
  bool Ended() const override { return false; }

  // Queues keys ahead of the random ones. With `record` false they stay out of the session: the
  // program fuzz target pushes its own two start-up blanks, so recording them here would make a
  // replay press them twice.
  void Script(const std::vector<Key>& keys, bool record) {
    for (const Key& k : keys) script_.push_back({k, record});
  }
  bool Scripted() const { return !script_.empty(); }
  void NewSession() { session_.clear(); }
  const std::string& Session() const { return session_; }
  std::int64_t RandomKeys() const { return random_keys_; }

 private:
  // Scripted keys are used up before a random one is drawn, and only random ones count towards
  // `--keys`. The key is recorded before it is returned, so the key that breaks an invariant is
  // already in the reproducer when the failure is written.
  Key Next() {
    Key key;
    bool record = true;
    if (!script_.empty()) {
      key = script_.front().first;
      record = script_.front().second;
      script_.pop_front();
    } else {
      key = random_.Next();
      ++random_keys_;
    }
    if (record) session_ += radid::fuzz::EncodeKey(key);
    return key;
  }

  radid::testing::RandomKeys random_;
  // Each key with its record flag, oldest first.
  std::deque<std::pair<Key, bool>> script_;
  std::string session_;
  // Runs on across sessions; NewSession clears only the recorded bytes.
  std::int64_t random_keys_ = 0;
};

class CountingTone : public radid::platform::Tone {
 public:
  void Play(const std::vector<radid::platform::ToneStep>&) override { ++count_; }
  std::int64_t Count() const { return count_; }

 private:
  std::int64_t count_ = 0;
};

// An amount right-aligned in the nine characters of a saved field: 123456 cents give "  1234.56"
// and 100 give "     1.00". `cents` must be from 0 to 99999999, since a longer text leaves no room
// for the padding count.
std::string Amount(int cents) {
  char text[16];
  std::snprintf(text, sizeof text, "%6d.%02d", cents / 100, cents % 100);
  return std::string(text).insert(0, 9 - std::strlen(text), ' ');
}

// Full registers, a colour line and a help file of more lines than the viewer keeps.
std::vector<std::string> FixtureFiles() {
  std::string checks = "\" 301\"\r\n\"  1,234.56\"\r\n";
  // Numbers run from 101, so 200 checks end at 300 and the next-check line above carries on with
  // 301. The remainder keeps amounts between 1.00 and 999.99 while scattering them: k = 1 gives
  // 38.19, and k = 27 wraps round to 6.13.
  for (int k = 0; k < radid::kCheckCapacity; ++k) {
    checks +=
        "\" " + std::to_string(101 + k) + "\",\"" + Amount(100 + (k * 3719) % 99900) + "\"\r\n";
  }
  std::string atm, deposits;
  for (int k = 0; k < radid::kAtmCapacity; ++k) atm += "\"" + Amount(2000 + 500 * k) + "\"\r\n";
  for (int k = 0; k < radid::kDepositCapacity; ++k) {
    deposits += "\"" + Amount(150000 + 1234 * k) + "\"\r\n";
  }
  std::string help;
  for (int line = 1; line <= 140; ++line) help += "Help line " + std::to_string(line) + "\r\n";
  // The order must be that of kInputFiles, because files are written, compared and joined into the
  // reproducer by index.
  return {checks, atm, deposits, "7,0,3,11\r\n", help};
}

struct Options {
  std::int64_t keys = 1000000;
  std::uint64_t seed = 1;
  std::string repro = "soak-failure.bin";
};

// Reads name and value pairs. The loop stops short of a last name without a value, and the odd
// `argc` required at the end rejects it. Text that is not a number reads as 0, and `--keys 0` goes
// straight to the final quit.
bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--keys") {
      o->keys = std::strtoll(argv[i + 1], nullptr, 10);
    } else if (name == "--seed") {
      o->seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (name == "--repro") {
      o->repro = argv[i + 1];
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && o->keys >= 0;
}

// Drives the program by sessions: StartSession lays out full registers, Step feeds keys and
// checks, and a quit of either kind is verified before the next session begins. The installed
// machine parts are members, so the object must outlive every call into the program; the
// destructor uninstalls them before they go.
class Soak {
 public:
  Soak(const Options& options, std::string repro_path)
      : options_(options),
        repro_path_(std::move(repro_path)),
        keys_(options.seed),
        files_(FixtureFiles()) {
    radid::platform::Install(&video_, &keys_, &tone_);
  }
  ~Soak() { radid::platform::Uninstall(); }

  int Run() {
    const auto start = std::chrono::steady_clock::now();
    StartSession();
    // A step may take several keys when a modal screen opens, so the count can end above the
    // number asked for.
    while (keys_.RandomKeys() < options_.keys) {
      Step("random keys");
      if (radid::state.QuitConfirmed) {
        CheckSave("a confirmed quit");
        ++quits_;
        StartSession();
      } else if (radid::state.QuitWithoutSaving) {
        CheckNothingWritten("Ctrl+C and Y");
        StartSession();
      }
    }
    // Recorded like random keys, so that a failure during this quit can be replayed too.
    keys_.Script(radid::fuzz::DecodeKeys(radid::fuzz::QuitScript()), true);
    while (keys_.Scripted() && !radid::state.QuitConfirmed) Step("the final quit");
    if (!radid::state.QuitConfirmed) Failure("the final quit", "Esc, Esc, Y did not end it");
    CheckSave("the final quit");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "soak: %lld random keys (seed %llu), %lld confirmed quits with their files loaded "
        "back, %lld chirps; checks held %d..%d; %.1f s, %.0f keys/s\n",
        static_cast<long long>(keys_.RandomKeys()), static_cast<unsigned long long>(options_.seed),
        static_cast<long long>(quits_ + 1), static_cast<long long>(tone_.Count()), min_checks_,
        max_checks_, seconds, seconds > 0 ? static_cast<double>(keys_.RandomKeys()) / seconds : 0);
    return 0;
  }

 private:
  // The folder is emptied and refilled before StartUp, which reads the files, and the two blanks
  // are queued first because the start-up screens wait for them. Clearing the session here makes a
  // reproducer begin at this point.
  void StartSession() {
    radid::ResetState();
    radid::fuzz::EnterEmptyFolder();
    std::vector<std::string_view> pieces(files_.begin(), files_.end());
    radid::fuzz::WriteInputFiles(pieces, pieces.size());
    keys_.NewSession();
    keys_.Script({Key(1, ' '), Key(1, ' ')}, false);
    radid::StartUp();
    while (radid::ModalScreenOpen()) radid::HandleKey(keys_.WaitKey());
    const std::string fault = radid::fuzz::Invariants();
    if (!fault.empty()) Failure("start-up", fault);
  }

  void Step(const char* stage) {
    // One key, and the keys a modal screen it opens takes until it closes.
    radid::HandleKey(keys_.WaitKey());
    // Both flags end the modal loop early, since a program that has quit takes no more keys. They
    // also choose the check below: after a quit the screen is cleared and only the state can be
    // judged.
    const auto leaving = [] {
      return radid::state.QuitConfirmed || radid::state.QuitWithoutSaving;
    };
    while (radid::ModalScreenOpen() && !leaving()) radid::HandleKey(keys_.WaitKey());
    const std::string fault =
        leaving() ? radid::fuzz::StateInvariants() : radid::fuzz::Invariants();
    if (!fault.empty()) Failure(stage, fault);
    min_checks_ = std::min(min_checks_, radid::state.checks.count);
    max_checks_ = std::max(max_checks_, radid::state.checks.count);
  }

  // The expected fields must be taken before ResetState wipes the state they come from. Afterwards
  // the state holds the reloaded files, so a new session has to start before more keys are fed.
  void CheckSave(const char* stage) {
    const radid::fuzz::SavedFields saved = radid::fuzz::ExpectedAfterSave();
    radid::ResetState();
    radid::LoadFiles();
    const std::string difference = radid::fuzz::Difference(saved, radid::fuzz::Loaded());
    if (!difference.empty()) Failure(stage, "the saved files load back changed: " + difference);
  }

  // Leaving without saving: the session's files are as it wrote them at its start.
  void CheckNothingWritten(const char* stage) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      // A file that cannot be read also counts as changed.
      if (radid::fuzz::ReadBytes(radid::fuzz::kInputFiles[i]) != files_[i]) {
        Failure(stage, std::string(radid::fuzz::kInputFiles[i]) + " was written");
      }
    }
  }

  // Joins the five files and the session's keys with separators, the six pieces the program fuzz
  // target cuts its input into. The fixture files must therefore hold no 0x1e; the keys may, as
  // the last piece takes the rest.
  [[noreturn]] void Failure(const char* stage, const std::string& what) {
    std::string input;
    for (const std::string& f : files_) input += f + radid::fuzz::kSeparator;
    input += keys_.Session();
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Fail aborts.
    std::ofstream(repro_path_, std::ios::binary) << input;
    std::fprintf(stderr,
                 "soak: failed at random key %lld (seed %llu), %lld key bytes into its session.\n"
                 "Replay the session with the program fuzz target: %s\n",
                 static_cast<long long>(keys_.RandomKeys()),
                 static_cast<unsigned long long>(options_.seed),
                 static_cast<long long>(keys_.Session().size()), repro_path_.c_str());
    radid::fuzz::Fail(stage, what);
  }

  Options options_;
  std::string repro_path_;
  radid::platform::VideoMemory video_;
  SoakKeyboard keys_;
  CountingTone tone_;
  std::vector<std::string> files_;
  std::int64_t quits_ = 0;
  // Start at opposite extremes so that the first step sets both.
  std::int32_t min_checks_ = radid::kCheckCapacity;
  std::int32_t max_checks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: radid_soak [--keys N] [--seed S] [--repro FILE]\n");
    return 2;
  }
  // The reproducer goes where the soak was started, not into its work folder.
  std::string repro = options.repro;
  char cwd[4096];
  if (repro.empty() || repro[0] != '/') {
    if (getcwd(cwd, sizeof cwd) != nullptr) repro = std::string(cwd) + "/" + repro;
  }
  Soak soak(options, repro);
  return soak.Run();
}
