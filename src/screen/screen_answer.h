#pragma once
// What the key function of a modal screen answers the key loop (shell/key_loop.h).

namespace radid {

enum class ScreenAnswer {
  kStaysOpen,  // the screen takes the next key too
  kClosed,     // the screen is done; the key loop decides what comes next
};

}  // namespace radid
