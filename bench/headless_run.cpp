/*
 * Runs the program inside the benchmark's own process, with queued keys in place of a keyboard.
 * The data folder is the whole process's working directory until the destructor goes back and
 * deletes it.
 */
#include "headless_run.h"

#include <unistd.h>

#include "shell/key_loop.h"
#include "shell/startup.h"
#include "store/state.h"
#include "support/key_names.h"

namespace radid::bench {

HeadlessRun::HeadlessRun(Registers registers, const std::string& tag) : dir_(MakeTempDir(tag)) {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) != nullptr) old_cwd_ = cwd;
  if (dir_.empty()) return;
  WriteDataFiles(dir_, registers);
  if (chdir(dir_.c_str()) != 0) dir_.clear();
}

HeadlessRun::~HeadlessRun() {
  if (!old_cwd_.empty() && chdir(old_cwd_.c_str()) != 0) {
    // the folder goes all the same
  }
  RemoveDir(dir_);
}

void HeadlessRun::Start() {
  ResetState();
  hw.keys.Clear();
  // Queued before StartUp, so the keys that dismiss the start-up screens are there whenever they
  // are read.
  hw.keys.Push(testing::ParseKeys("  "));
  StartUp();
  RunQueued();
  hw.keys.Clear();
  hw.tone.Reset();
}

void HeadlessRun::RunQueued() {
  RunQueuedKeys([this] { return hw.keys.Pending() > 0; });
}

void HeadlessRun::Press(std::string_view script) {
  Queue(testing::ParseKeys(script));
  RunQueued();
}

}  // namespace radid::bench
