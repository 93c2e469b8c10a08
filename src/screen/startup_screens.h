#pragma once
// The version screen and the start-up notice.

#include <cstddef>
#include <string>

#include "platform/keyboard.h"
#include "screen/screen_answer.h"

namespace radid {

// Both draw only; the key loop waits for the key that dismisses each.
void ShowVersionScreen();
void ShowStartupNotice();
// Any key on the version screen, the end of the input too: the start-up notice follows.
ScreenAnswer VersionScreenKey(const platform::Key& key);
// The start-up notice has something to warn about (lines of a file not shown, a commit
// record set aside): it is shown even when the start goes straight to the registers.
bool StartupNoticeWarns();
// One line saying which data files the start created empty and in which folder (the
// folder's path shortened from the left to fit `width`); "" when it created none.
std::string CreatedFilesLine(std::size_t width);
void FillRows(int left, int right, int top, int bottom, int foreground, int background, int ch);
void DrawFrame(int left, int right, int top, int bottom, int colour, int background);

}  // namespace radid
