#pragma once
// The headless machine of the tests: keys from a queue, the video memory readable, tones
// recorded. Constructing one installs it; destroying it uninstalls it.

#include <deque>
#include <vector>

#include "platform/machine.h"

namespace radid::platform {

class HeadlessKeyboard : public Keyboard {
 public:
  void Push(const Key& key) { queue_.push_back(key); }
  void Push(const std::vector<Key>& keys) { queue_.insert(queue_.end(), keys.begin(), keys.end()); }
  std::size_t Pending() const { return queue_.size(); }
  void Clear() {
    queue_.clear();
    ended_ = false;
  }

  Key WaitKey() override;  // an empty queue ends the input
  bool Ended() const override { return ended_; }

 private:
  std::deque<Key> queue_;
  bool ended_ = false;
};

class HeadlessTone : public Tone {
 public:
  void Play(const std::vector<ToneStep>& sequence) override { played_.push_back(sequence); }
  // How many sequences (chirps) were played since the last Reset.
  int Count() const { return static_cast<int>(played_.size()); }
  const std::vector<std::vector<ToneStep>>& Played() const { return played_; }
  void Reset() { played_.clear(); }

 private:
  std::vector<std::vector<ToneStep>> played_;
};

class Headless {
 public:
  Headless();
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  VideoMemory video;
  HeadlessKeyboard keys;
  HeadlessTone tone;
};

}  // namespace radid::platform
