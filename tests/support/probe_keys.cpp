/*
 * Feeds a script through the key loop with a keyboard that can pause to inspect the screen. When a
 * wait finds the queue empty, ProbingKeyboard runs the next stage's probe, then queues that
 * stage's keys.
 */
#include "support/probe_keys.h"

#include <deque>
#include <utility>

#include "shell/key_loop.h"
#include "store/state.h"
#include "support/key_names.h"

namespace radid::testing {

namespace {

class ProbingKeyboard : public platform::HeadlessKeyboard {
 public:
  explicit ProbingKeyboard(std::vector<ProbeStage> stages)
      : stages_(stages.begin(), stages.end()) {}

  platform::Key WaitKey() override {
    // A stage whose script yields no keys doesn't end the wait: the next stage runs at once.
    while (Pending() == 0 && !stages_.empty()) {
      ProbeStage stage = std::move(stages_.front());
      stages_.pop_front();
      if (stage.probe) stage.probe();
      Push(testing::ParseKeys(stage.then));
    }
    return HeadlessKeyboard::WaitKey();
  }

 private:
  std::deque<ProbeStage> stages_;
};

}  // namespace

void PressWithProbes(platform::Headless& hw, std::string_view script,
                     std::vector<ProbeStage> stages) {
  ProbingKeyboard keys(std::move(stages));
  keys.Push(testing::ParseKeys(script));
  platform::Install(&hw.video, &keys, &hw.tone);
  // Only queued keys count here, so stages left over when no prompt is waiting are dropped.
  RunQueuedKeys([&keys] { return keys.Pending() > 0; });
  // The local keyboard is about to be destroyed, so it must not stay installed.
  platform::Install(&hw.video, &hw.keys, &hw.tone);
}

}  // namespace radid::testing
