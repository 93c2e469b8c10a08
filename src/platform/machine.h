#pragma once
// The one machine the program runs on: its screen, keyboard and tone generator. A backend
// (the real terminal, or the headless one of the tests) installs itself here.

#include "platform/keyboard.h"
#include "platform/tone.h"
#include "platform/video_memory.h"

namespace radid::platform {

void Install(VideoMemory* video, Keyboard* keyboard, Tone* tone);
void Uninstall();

VideoMemory& Video();
Keyboard& Keys();
Tone& Speaker();

}  // namespace radid::platform
