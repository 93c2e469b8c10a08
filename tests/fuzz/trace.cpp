// The program's behaviour as a trace: what the screen shows (every character and colour)
// and the tones played after each key, and the bytes of every data file after the quit,
// one line a key. Two builds of radid that behave the same print the same trace, so a
// change meant to keep the behaviour is checked by comparing the traces of the builds
// before and after it over many sessions.
//
//   radid_trace [--sessions N] [--keys K] [--seed S]   random sessions
//   radid_trace FILE...                                 program fuzz inputs
//
// A random session starts on one of several data sets (empty, a few items, full
// registers, checks across page ends, a statement imported), presses K random keys of the
// soak's mix and quits with Esc, Esc, Y, or ends with Ctrl+C and Y when its keys did.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless.h"
#include "platform/video_memory.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "statement/statement.h"
#include "statement/statement_import.h"
#include "store/state.h"
#include "support/key_names.h"
#include "support/random_keys.h"

namespace {

using radid::platform::Key;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0x100000001B3ull;
}

std::uint64_t ScreenHash(const radid::platform::VideoMemory& video) {
  std::uint64_t h = 1469598103934665603ull;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const auto cell = video.At(r, c);
      h = Mix(h, (std::uint64_t{cell.ch} << 8) | cell.attr);
    }
  }
  return h;
}

std::uint64_t TonesHash(const radid::platform::HeadlessTone& tone) {
  std::uint64_t h = 7;
  for (const auto& sequence : tone.Played()) {
    h = Mix(h, sequence.size());
    for (const auto& step : sequence) {
      h = Mix(h, static_cast<std::uint64_t>(step.hz * 1000.0));
      h = Mix(h, static_cast<std::uint64_t>(step.ticks * 1e6));
    }
  }
  return h;
}

std::string FileLine(const char* name) {
  const std::optional<std::string> bytes = radid::fuzz::ReadBytes(name);
  std::uint64_t h = 3;
  if (bytes) {
    for (unsigned char c : *bytes) h = Mix(h, c);
  }
  char text[96];
  std::snprintf(text, sizeof text, "  %s %s %016" PRIx64 "\n", name, bytes ? "" : "(none)", h);
  return text;
}

// Prints the trace of one session: the keys go through the key loop one by one.
class Tracer {
 public:
  explicit Tracer(std::FILE* out) : out_(out) {}

  void Run(const std::string& title, const std::vector<std::string_view>& files,
           const std::vector<Key>& keys, const std::optional<radid::Statement>& statement) {
    using namespace radid;
    std::fprintf(out_, "session %s\n", title.c_str());
    fuzz::EnterEmptyFolder();
    fuzz::WriteInputFiles(files, files.size() < 5 ? files.size() : 5);
    platform::Headless machine;
    ResetState();
    ClearStatementImport();
    if (statement) SetStatementToImport(*statement, std::nullopt);
    StartUp();
    Print(machine, "start");
    std::size_t n = 0;
    for (const Key& key : keys) {
      if (state.QuitConfirmed || state.QuitWithoutSaving) break;
      HandleKey(key);
      Print(machine, testing::KeyScript(key) + " #" + std::to_string(++n));
    }
    for (const Key& key : fuzz::DecodeKeys(fuzz::QuitScript())) {
      if (state.QuitConfirmed || state.QuitWithoutSaving) break;
      HandleKey(key);
      Print(machine, "quit " + testing::KeyScript(key));
    }
    std::fprintf(out_, " end %s%s\n", state.QuitConfirmed ? "saved" : "",
                 state.QuitWithoutSaving ? "not saved" : "");
    for (const char* name : fuzz::kInputFiles) {
      std::fputs(FileLine(name).c_str(), out_);
      std::fputs(FileLine((std::string(name) + ".bak").c_str()).c_str(), out_);
    }
    std::fputs(FileLine("History.csv").c_str(), out_);
  }

 private:
  void Print(const radid::platform::Headless& machine, const std::string& what) {
    std::fprintf(out_, " %016" PRIx64 " %016" PRIx64 " %s\n", ScreenHash(machine.video),
                 TonesHash(machine.tone), what.c_str());
  }

  std::FILE* out_;
};

std::string Amount(int cents) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
  return text;
}

// The data sets the random sessions start on: checks, ATM, deposits, colours, help.
std::vector<std::string> DataSet(int which) {
  std::string checks, atm, deposits;
  auto add_checks = [&](int n, int first) {
    checks = "\" " + std::to_string(first + n) + "\"\r\n\"  1,234.56\"\r\n";
    for (int k = 0; k < n; ++k) {
      checks +=
          "\" " + std::to_string(first + k) + "\",\"" + Amount(100 + (k * 3719) % 99900) + "\"\r\n";
    }
  };
  auto add_amounts = [](std::string& file, int n, int base) {
    for (int k = 0; k < n; ++k) file += "\"" + Amount(base + 731 * k) + "\"\r\n";
  };
  switch (which) {
    case 0:  // a new checkbook
      return {};
    case 1:  // a few items
      add_checks(5, 101);
      add_amounts(atm, 3, 2000);
      add_amounts(deposits, 2, 150000);
      break;
    case 2:  // full registers
      add_checks(200, 101);
      add_amounts(atm, 20, 2000);
      add_amounts(deposits, 20, 150000);
      break;
    case 3:  // checks ending at a half page and a page
      add_checks(which % 2 == 0 ? 40 : 19, 1001);
      add_amounts(atm, 19, 500);
      add_amounts(deposits, 1, 99);
      break;
    default:  // checks ending one before a page, near-full ATM
      add_checks(79, 9950);
      add_amounts(atm, 18, 500);
      add_amounts(deposits, 7, 12345);
      break;
  }
  std::string help;
  for (int line = 1; line <= 60; ++line) help += "Help line " + std::to_string(line) + "\r\n";
  return {checks, atm, deposits, "7,0,3,11\r\n", help};
}

// A statement that ticks some of data set 1's items and adds others.
radid::Statement SmallStatement() {
  radid::Statement st;
  std::string error;
  const std::string csv =
      "Date,Description,Amount,Check Number,Balance\n"
      "2026-11-02,CHECK 101,-1.00,101,998.00\n"
      "2026-11-03,ATM WITHDRAWAL,-20.00,,978.00\n"
      "2026-11-04,DEPOSIT,1500.00,,2478.00\n"
      "2026-11-05,SERVICE FEE,-4.50,,2473.50\n"
      "2026-11-06,CHECK 150,-12.34,150,2461.16\n"
      "2026-11-07,CARD PURCHASE,-7.25,,2453.91\n";
  { std::ofstream("trace-statement.csv") << csv; }
  radid::ReadStatement("trace-statement.csv", st, error);
  return st;
}

std::vector<radid::testing::KeyGroup> KeyMix() {
  using radid::testing::Group;
  return {
      Group(200, "0123456789"),
      Group(40, "<BS>"),
      Group(15, "."),
      Group(80, "<Enter>"),
      Group(240, "<Up><Down><Left><Right>"),
      Group(60, "<PgUp><PgDn><Home><End>"),
      Group(100, "<F1><F2><F3><F4><F5><F6><F7>"),
      Group(20, "<F8><F9>"),
      Group(8, "<F10>"),
      Group(8, "<F11>"),
      Group(20, "<C-F1><C-F2><C-F3><C-F4>"),
      Group(40, "<Ins>"),
      Group(40, "<Del>"),
      Group(80, "YyNn"),
      Group(10, "<Esc>"),
      Group(3, "\x03"),
      radid::testing::AnyCharacter(20),
      radid::testing::AnyExtendedKey(10),
  };
}

std::string ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace radid;
  Tracer tracer(stdout);
  int sessions = 200;
  int keys = 400;
  std::uint64_t seed = 1;
  std::vector<const char*> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sessions" && i + 1 < argc) {
      sessions = std::atoi(argv[++i]);
    } else if (a == "--keys" && i + 1 < argc) {
      keys = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (!inputs.empty()) {
    for (const char* path : inputs) {
      const std::string input = ReadWhole(path);
      const std::vector<std::string_view> pieces = fuzz::SplitInput(input, 6);
      std::vector<std::string_view> files(pieces.begin(),
                                          pieces.begin() + std::min<std::size_t>(5, pieces.size()));
      std::vector<Key> ks = {Key(1, ' '), Key(1, ' ')};
      if (pieces.size() == 6) {
        for (const Key& k : fuzz::DecodeKeys(pieces[5])) ks.push_back(k);
      }
      tracer.Run(path, files, ks, std::nullopt);
    }
    return 0;
  }
  for (int s = 0; s < sessions; ++s) {
    testing::RandomKeys random(KeyMix(), seed + static_cast<std::uint64_t>(s));
    const int which = s % 6;
    const std::vector<std::string> data = DataSet(which == 5 ? 1 : which);
    std::vector<std::string_view> files(data.begin(), data.end());
    std::vector<Key> ks = {Key(1, ' '), Key(1, ' ')};
    if (which == 5) ks.push_back(Key(1, 27));  // the statement window closes
    for (int k = 0; k < keys; ++k) ks.push_back(random.Next());
    std::optional<Statement> statement;
    if (which == 5) {
      fuzz::EnterEmptyFolder();
      statement = SmallStatement();
    }
    tracer.Run("seed " + std::to_string(seed + static_cast<std::uint64_t>(s)) + " data " +
                   std::to_string(which),
               files, ks, statement);
  }
  return 0;
}
