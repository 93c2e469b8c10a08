#include "key_streams.h"

#include <cstdio>

#include "store/registers.h"
#include "store/state.h"

namespace radid::bench {
namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string Expect(bool ok, const char* what) { return ok ? std::string() : std::string(what); }

// From an empty register: for each check, Left to its number, four digits, Enter to its
// amount, the amount in cents, Enter to the next check.
std::string TypingChecks() {
  std::string s;
  char text[32];
  for (int i = 0; i < kCheckCapacity; ++i) {
    std::snprintf(text, sizeof text, "<Left>%d<Enter>%d<Enter>", 5000 + i, 100 * (i + 1) + 25);
    s += text;
  }
  return s;
}

std::string CheckTyping() {
  return Expect(state.checks.count == kCheckCapacity, "the register did not fill to 200 checks");
}

// Five pages forward and back, ten times, then End and Home.
std::string Paging() {
  return "<Home>" + Repeat(Repeat("<PgUp>", 5) + Repeat("<PgDn>", 5), 10) + "<End><Home>";
}

std::string CheckPaging() { return Expect(state.PageTop == 0, "paging did not end on page 1"); }

// F4 and Y down both halves of every page, then every ATM withdrawal and deposit.
std::string Ticking() {
  return "<F4><Home>" + Repeat(std::string(40, 'Y') + "<PgUp><F4>", 5) + "<F5>" +
         std::string(20, 'Y') + "<F6>" + std::string(20, 'Y');
}

std::string CheckTicking() {
  return Expect(TickedEntries(Register::kChecks) == kCheckCapacity &&
                    TickedEntries(Register::kAtm) == kAtmCapacity &&
                    TickedEntries(Register::kDeposits) == kDepositCapacity,
                "not every item was ticked");
}

std::string Windows() { return Repeat("<F9><F1><F7><F1>", 25); }

std::string CheckWindows() {
  return Expect(state.CurrentMode == Mode::kCheckEntry && state.CursorCol != 0,
                "the windows did not close");
}

}  // namespace

const std::vector<KeyStream>& KeyStreams() {
  static const std::vector<KeyStream> streams = {
      {"typing", "typing 200 checks (number, amount, Enter)", kEmpty, TypingChecks(), CheckTyping},
      {"paging", "paging five pages back and forth", kFull, Paging(), CheckPaging},
      {"ticking", "ticking every item in F4, F5, F6", kFull, Ticking(), CheckTicking},
      {"windows", "opening and closing F9 and F7", kFull, Windows(), CheckWindows},
  };
  return streams;
}

const KeyStream* FindKeyStream(const std::string& name) {
  for (const auto& s : KeyStreams()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace radid::bench
