#pragma once
// Steps that many end-to-end tests share, as assertions that explain what they saw.

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_driver.h"

namespace radid::e2e {

// A fresh folder, removed whatever way the test ends.
struct Folder {
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string path;
};

// Starts the program and dismisses the version screen and the start-up notice, each with
// one key, until the main frame is drawn.
::testing::AssertionResult ReachMainScreen(TmuxDriver& t);

// The pane shows text at (row, col), now or within the driver's wait.
::testing::AssertionResult Shows(TmuxDriver& t, int row, int col, const std::string& text);

// How the program's standard input or output is connected when it is run directly.
enum class End { kNull, kPipe, kTerminal };
struct Outcome {
  int status = -1;
  std::string err;  // what it wrote to standard error
};
// Runs the program in `dir` with stdin and stdout as asked (a terminal of its own that
// nobody types on), waits for it to end; stderr is captured.
Outcome RunWith(End in, End out, const std::string& dir, const char* term = "xterm");

// Esc, sent on its own (so that it is never read as Alt+key), and its effect awaited.
::testing::AssertionResult Escape(TmuxDriver& t, int row, int col, const std::string& then);

}  // namespace radid::e2e
