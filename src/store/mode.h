#pragma once
// The modes of the main screen, one for each of F1..F9: what the cursor works on, or the
// window shown over the registers. F10 shows the manual and keeps the mode.

#include <optional>

#include "platform/keyboard.h"

namespace radid {

enum class Mode {
  kCheckEntry,      // F1: check numbers and amounts
  kAtmEntry,        // F2: ATM withdrawals
  kDepositEntry,    // F3: deposits
  kCheckTicking,    // F4: the checks' marks
  kAtmTicking,      // F5: the ATM withdrawals' marks
  kDepositTicking,  // F6: the deposits' marks
  kOtherCharges,    // F7: the other-charges window
  kColours,         // F8: the colour window
  kSummary,         // F9: the summary window
};

// The mode a function key chooses (its scan code); none for any other key, F10 included.
constexpr std::optional<Mode> ModeOfKey(int scan) {
  using namespace platform::scan;
  switch (scan) {
    case kF1:
      return Mode::kCheckEntry;
    case kF2:
      return Mode::kAtmEntry;
    case kF3:
      return Mode::kDepositEntry;
    case kF4:
      return Mode::kCheckTicking;
    case kF5:
      return Mode::kAtmTicking;
    case kF6:
      return Mode::kDepositTicking;
    case kF7:
      return Mode::kOtherCharges;
    case kF8:
      return Mode::kColours;
    case kF9:
      return Mode::kSummary;
    default:
      return std::nullopt;
  }
}

// The modes that show a window over the registers: F7, F8 and F9.
constexpr bool IsWindowMode(Mode mode) {
  return mode == Mode::kOtherCharges || mode == Mode::kColours || mode == Mode::kSummary;
}

}  // namespace radid
