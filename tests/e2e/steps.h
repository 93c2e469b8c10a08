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

// Esc, sent on its own (so that it is never read as Alt+key), and its effect awaited.
::testing::AssertionResult Escape(TmuxDriver& t, int row, int col, const std::string& then);

}  // namespace radid::e2e
