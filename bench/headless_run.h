#pragma once
// The program on the headless machine, started on its own copy of the data files: the
// benchmarks feed it keys as a user would, without a terminal.

#include <string>
#include <string_view>
#include <vector>

#include "fixtures.h"
#include "platform/headless.h"

namespace radid::bench {

class HeadlessRun {
 public:
  // Makes the data folder and writes the registers into it; it is removed on destruction.
  explicit HeadlessRun(Registers registers, const std::string& tag = "headless");
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Starts the program afresh in the data folder: the state reset, the files loaded, both
  // start-up screens dismissed. The files are not rewritten (the streams never save).
  void Start();
  // Queues keys without running them.
  void Queue(const std::vector<platform::Key>& keys) { hw.keys.Push(keys); }
  // Runs every queued key through the key loop; modal prompts take theirs from the queue.
  void RunQueued();
  void Press(std::string_view script);

  bool ok() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }

  platform::Headless hw;

 private:
  std::string dir_;
  std::string old_cwd_;
};

}  // namespace radid::bench
