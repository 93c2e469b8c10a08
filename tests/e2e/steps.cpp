#include "e2e/steps.h"

#include <stdlib.h>

#include <filesystem>

namespace radid::e2e {

Folder::Folder() {
  std::string t = (std::filesystem::temp_directory_path() / "radid-e2e-XXXXXX").string();
  if (mkdtemp(t.data()) != nullptr) path = t;
}

Folder::~Folder() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

::testing::AssertionResult ReachMainScreen(TmuxDriver& t) {
  if (!t.Start()) return ::testing::AssertionFailure() << "tmux did not start";
  if (!t.WaitForTextAt(23, 4, "Version 1.01")) {
    return ::testing::AssertionFailure() << "no version screen\n" << t.LastCapture().Dump();
  }
  t.Press(" ");
  if (!t.WaitForTextAt(24, 55, "Press any key to continue")) {
    return ::testing::AssertionFailure() << "no start-up notice\n" << t.LastCapture().Dump();
  }
  t.Press(" ");
  if (!t.WaitFor([](const PaneCapture& c) {
        return c.Text(3, 70, 8) == "Deposits" && c.Text(19, 3, 9) == "F10> Help";
      })) {
    return ::testing::AssertionFailure() << "no main screen\n" << t.LastCapture().Dump();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shows(TmuxDriver& t, int row, int col, const std::string& text) {
  if (t.WaitForTextAt(row, col, text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no '" << text << "' at " << row << "," << col << "\n"
                                       << t.LastCapture().Dump();
}

::testing::AssertionResult Escape(TmuxDriver& t, int row, int col, const std::string& then) {
  t.Press("<Esc>");
  if (t.WaitForTextAt(row, col, then)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "after Esc, no \"" << then << "\"\n"
                                       << t.LastCapture().Dump();
}

}  // namespace radid::e2e
