#pragma once
// The version screen and the start-up notice.

namespace radid {

// Both draw only; the key loop waits for the key that dismisses each.
void ShowVersionScreen();
void ShowStartupNotice();
void FillRows(int left, int right, int top, int bottom, int foreground, int background, int ch);
void DrawFrame(int left, int right, int top, int bottom, int colour, int background);

}  // namespace radid
