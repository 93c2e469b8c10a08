#pragma once
// The version screen and the start-up notice.

namespace radid {

void ShowVersionScreen();
void ShowStartupNotice();  // waits for a key itself
void FillRows(int left, int right, int top, int bottom, int foreground, int background, int ch);
void DrawFrame(int left, int right, int top, int bottom, int colour, int background);

}  // namespace radid
