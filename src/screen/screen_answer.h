#pragma once
// What a screen's key function answers the key loop (shell/key_loop.h): what comes next.
// The key function changes the state and draws what changed; it never opens or closes a
// screen itself. The key loop alone acts on the answer (FollowAnswer), so what follows a key
// is decided in one place, the way a terminal program's actions return their reaction
// flags to its main loop.

#include "store/state.h"

namespace radid {

struct ScreenAnswer {
  enum class Next {
    kStay,             // the screen takes the next key too
    kClose,            // the screen is done and gave back what it covered: the screen under it (the
                       // main screen, or the one the Ctrl+C box opened over) takes the keys again
    kCloseAndRedraw,   // the screen covered the main screen whole: the key loop draws the
                       // main screen again as the screen's opener left it
    kOpen,             // the key drew `screen`, which takes the next key in its place
    kQuitAfterSaving,  // the files are written: the program ends
    kQuitWithoutSaving,  // Ctrl+C and Y: the program ends with nothing written
  };
  Next next = Next::kStay;
  Screen screen = Screen::kMain;  // for kOpen

  static constexpr ScreenAnswer Stay() { return {Next::kStay}; }
  static constexpr ScreenAnswer Close() { return {Next::kClose}; }
  static constexpr ScreenAnswer CloseAndRedraw() { return {Next::kCloseAndRedraw}; }
  static constexpr ScreenAnswer Open(Screen opened) { return {Next::kOpen, opened}; }
  static constexpr ScreenAnswer QuitAfterSaving() { return {Next::kQuitAfterSaving}; }
  static constexpr ScreenAnswer QuitWithoutSaving() { return {Next::kQuitWithoutSaving}; }

  bool operator==(const ScreenAnswer&) const = default;
  bool Stays() const { return next == Next::kStay; }
};

}  // namespace radid
