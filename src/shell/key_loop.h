#pragma once
// The one key loop. Every key the program reads enters at HandleKey, which hands it to the
// screen that is open: the version screen, the start-up notice, the statement window, the
// main screen (the registers and their windows), the quit confirmation and its question
// about files changed on disk, or the help viewer; Ctrl+C opens the quit-without-saving box
// over any of them first. The screens draw into the video memory and return at once; none
// of them waits for a key, so a test drives any screen with HandleKey the way the terminal
// does.
//
// The empty key means that the input has ended for good (the terminal went away, a signal
// asked the program to end, a test script ran out). EndInput hands it to every open modal
// screen in turn, and each closes the way it does then, until the main screen is back.
//
// Every screen has a function that draws it and a key function that takes one key (the
// empty key included), changes the state, draws what changed and answers what comes next
// (screen/screen_answer.h): stay, close, close and have the main screen drawn again, open
// another screen in its place, quit after saving or quit without saving. FollowAnswer is
// the one place that acts on an answer: it alone changes the screen shown and ends the
// program.
//
// Adding a modal screen (a box or a window that takes every key until it closes):
//   1. name it in `Screen` (store/state.h);
//   2. beside its feature, write the function that draws it and its key function;
//   3. give it one `case` in ScreenKey (key_loop.cpp); a screen that covers the main
//      screen whole and closes with ScreenAnswer::CloseAndRedraw names its redraw in
//      FollowAnswer;
//   4. the key that opens it draws it and answers ScreenAnswer::Open with its name.

#include <functional>

#include "platform/keyboard.h"
#include "screen/screen_answer.h"
#include "store/state.h"

namespace radid {

// The screen that takes the next key.
Screen CurrentScreen();
bool ModalScreenOpen();  // any screen but the main one
// The main screen's key function: the registers, their modes and windows.
ScreenAnswer MainScreenKey(const platform::Key& key);

// Acts on what a key function (or the start-up) answered: the screen that takes the next
// key, the main screen drawn again, the end of the program.
void FollowAnswer(const ScreenAnswer& answer);

// One key, to the screen that is open (the empty key: the input has ended).
void HandleKey(const platform::Key& key);
// The input has ended: each modal screen closes as it does then; the main screen is back.
void EndInput();

// Waits for keys and hands them on until the quit is confirmed (true: the files are
// written), Ctrl+C is answered with Y (false, state.QuitWithoutSaving) or the input ends
// (false).
bool RunKeyLoop();

// The same loop on a keyboard whose keys are queued ahead (the tests, the fuzz targets,
// the benchmarks): it goes on while `keys_queued` says keys are waiting or a modal screen
// is open, and stops at a confirmed quit or a quit without saving. A modal screen that finds the
// queue empty waits for a key as on a terminal, and sees the input end. `after_key`, when given,
// runs after each key that leaves the main screen shown.
void RunQueuedKeys(const std::function<bool()>& keys_queued,
                   const std::function<void()>& after_key = {});

}  // namespace radid
