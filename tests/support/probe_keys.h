#pragma once
// Looking at a modal prompt while it waits: the keys of a script go through the key loop
// as Scenario::Press sends them, and when a prompt (the quit box, the colour window, …)
// asks for a key after the script is used up, the next stage runs its probe, which can
// read the screen as the prompt shows it, and then hands the prompt the stage's keys.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"

namespace radid::testing {

struct ProbeStage {
  std::function<void()> probe;
  std::string then;  // a key script
};

// Runs on hw's screen and tone; hw's own keyboard is put back afterwards. With no stage
// left a waiting prompt sees the input end.
void PressWithProbes(platform::Headless& hw, std::string_view script,
                     std::vector<ProbeStage> stages);

}  // namespace radid::testing
