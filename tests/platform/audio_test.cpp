#include "platform/tty/audio.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace radid::platform::tty {
namespace {

std::vector<ToneStep> Chirp() {
  std::vector<ToneStep> t;
  for (int f = 600; f <= 2000; f += 40) t.push_back({double(f), f / 7000.0});
  return t;
}

// Waits for the player's answer about a sweep; the player runs on its own thread.
bool MissedWithin(Audio& a, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (a.TakeMissed()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

int Threads() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

// A program that never chirps has neither the player's thread nor the sound library.
TEST(Audio, StartsNothingBeforeTheFirstSweep) {
  if (Mapped("libasound")) GTEST_SKIP() << "the sound library is loaded already";
  const int threads = Threads();
  auto a = Audio::Open("null");
  if (!a) GTEST_SKIP() << "built without a sound library";
  EXPECT_EQ(Threads(), threads);
  EXPECT_FALSE(Mapped("libasound"));
  ASSERT_TRUE(a->Play(Chirp()));
  EXPECT_EQ(Threads(), threads + 1);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (a->Played() < 1 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(a->Played(), 1);
  EXPECT_TRUE(Mapped("libasound"));
}

TEST(Audio, ADeviceThatFailsHandsTheChirpBackToTheBell) {
  auto a = Audio::Open("radid-test-no-such-device");
  if (!a) GTEST_SKIP() << "built without a sound library";
  // Whether the sweep was taken before the device was found missing or not, the bell
  // rings for it exactly once: either Play says no, or the player reports the miss.
  const bool taken = a->Play(Chirp());
  if (taken) {
    EXPECT_TRUE(MissedWithin(*a, std::chrono::seconds(5)));
  }
  EXPECT_FALSE(a->TakeMissed());
  // From then on the player refuses at once.
  for (int i = 0; i < 50 && a->Play(Chirp()); ++i) {
    ASSERT_TRUE(MissedWithin(*a, std::chrono::seconds(5)));
  }
  EXPECT_FALSE(a->Play(Chirp()));
}

TEST(Audio, PlaysOnAWorkingDevice) {
  auto a = Audio::Open("null");  // ALSA's own device that takes samples and drops them
  if (!a) GTEST_SKIP() << "built without a sound library";
  ASSERT_TRUE(a->Play(Chirp()));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (a->Played() < 1 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(a->Played(), 1);
  EXPECT_FALSE(a->TakeMissed());
  // Sweeps handed over while one plays replace each other; closing stops the player.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(a->Play(Chirp()));
  a.reset();
}

// A sound output that never answers, where the table says: in Prepare (its open) or in
// PlaySamples (its write). It is let go at the end of the test.
class StuckOutput final : public SoundOutput {
 public:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool released = false;
    bool entered = false;
    void Hold() {
      std::unique_lock lock(mutex);
      entered = true;
      opened.notify_all();
      opened.wait(lock, [this] { return released; });
    }
    void Release() {
      std::lock_guard lock(mutex);
      released = true;
      opened.notify_all();
    }
    bool WaitEntered() {
      std::unique_lock lock(mutex);
      return opened.wait_for(lock, std::chrono::seconds(5), [this] { return entered; });
    }
  };
  StuckOutput(std::shared_ptr<Gate> gate, bool in_prepare) : gate_(gate), in_prepare_(in_prepare) {}
  bool Prepare() override {
    if (in_prepare_) gate_->Hold();
    return true;
  }
  bool PlaySamples(const std::vector<std::int16_t>&, const std::function<bool()>&) override {
    if (!in_prepare_) gate_->Hold();
    return true;
  }

 private:
  std::shared_ptr<Gate> gate_;
  bool in_prepare_;
};

TEST(Audio, ADeviceThatNeverAnswersHoldsUpNeitherTheKeysNorTheEnd) {
  for (const bool in_prepare : {true, false}) {
    auto gate = std::make_shared<StuckOutput::Gate>();
    auto a = Audio::OpenWith(std::make_unique<StuckOutput>(gate, in_prepare));
    ASSERT_TRUE(a->Play(Chirp()));
    ASSERT_TRUE(gate->WaitEntered()) << in_prepare;
    // Further chirps are handed over and the caller goes on at once (a hang would stop
    // the test here for good; it does not measure speed).
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(a->Play(Chirp())) << in_prepare;
    EXPECT_FALSE(a->TakeMissed());
    // Closing waits a moment for the stuck player and leaves it behind.
    const auto start = std::chrono::steady_clock::now();
    a.reset();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::seconds(2)) << in_prepare;
    gate->Release();  // the thread left behind finishes on its own
  }
}

TEST(Audio, APlayerThatIsFreeStopsAtOnceWhenClosed) {
  auto gate = std::make_shared<StuckOutput::Gate>();
  gate->Release();
  auto a = Audio::OpenWith(std::make_unique<StuckOutput>(gate, false));
  ASSERT_TRUE(a->Play(Chirp()));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (a->Played() < 1 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(a->Played(), 1);
  a.reset();  // joins: the thread is gone before this returns (checked by the sanitizers)
}

}  // namespace
}  // namespace radid::platform::tty
