#include "platform/tty/audio.h"

#if RADID_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/square_wave.h"
#include "platform/tty/signals.h"
#endif

namespace radid::platform::tty {

#if RADID_HAVE_ALSA
namespace {

constexpr unsigned kRate = 48000;
constexpr std::int16_t kAmplitude = 6000;  // a square wave is loud: about a fifth of full
constexpr long kChunk = kRate / 100;       // 10 ms a write, so closing never waits long

// ALSA reports its troubles on stderr, which is the terminal the screen is drawn on.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

class AlsaAudio final : public Audio {
 public:
  explicit AlsaAudio(std::string device) : device_(std::move(device)), worker_([this] { Run(); }) {}
  ~AlsaAudio() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }

  bool Play(const std::vector<ToneStep>& tones) override {
    if (failed_) return false;
    {
      std::lock_guard lock(mutex_);
      waiting_ = tones;
    }
    wake_.notify_one();
    return true;
  }

  bool TakeMissed() override { return missed_.exchange(false); }
  int Played() const override { return played_; }

 private:
  // The device is opened for each sweep and closed after it: an idle program holds no
  // sound device and gets no wake-ups from it.
  snd_pcm_t* OpenDevice() const {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                           50000) < 0) {
      snd_pcm_close(pcm);
      return nullptr;
    }
    return pcm;
  }

  void Run() {
    snd_lib_error_set_handler(Quiet);
    if (snd_pcm_t* probe = OpenDevice()) {
      snd_pcm_close(probe);
    } else {
      failed_ = true;
    }
    for (;;) {
      std::vector<ToneStep> tones;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || waiting_.has_value(); });
        if (stop_) return;
        tones = std::move(*waiting_);
        waiting_.reset();
      }
      if (failed_ || !PlayOne(tones)) {
        failed_ = true;
        missed_ = true;
        WakeKeyWait();
      } else {
        ++played_;
      }
    }
  }

  bool PlayOne(const std::vector<ToneStep>& tones) {
    snd_pcm_t* pcm = OpenDevice();
    if (pcm == nullptr) return false;
    const std::vector<std::int16_t> samples = SquareWave(tones, kRate, kAmplitude);
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < samples.size()) {
      if (Stopping()) {
        snd_pcm_drop(pcm);
        snd_pcm_close(pcm);
        return true;
      }
      const auto n = static_cast<snd_pcm_uframes_t>(
          std::min<std::size_t>(static_cast<std::size_t>(kChunk), samples.size() - done));
      snd_pcm_sframes_t w = snd_pcm_writei(pcm, samples.data() + done, n);
      if (w < 0) w = snd_pcm_recover(pcm, static_cast<int>(w), 1);
      if (w < 0) {
        ok = false;
      } else {
        done += static_cast<std::size_t>(w);
      }
    }
    if (ok) snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return ok;
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stop_;
  }

  const std::string device_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::vector<ToneStep>> waiting_;
  bool stop_ = false;
  std::atomic<bool> failed_{false};
  std::atomic<bool> missed_{false};
  std::atomic<int> played_{0};
  std::thread worker_;  // last: it starts once everything above is ready
};

}  // namespace

std::unique_ptr<Audio> Audio::Open(const char* device) {
  return std::make_unique<AlsaAudio>(device);
}

#else

std::unique_ptr<Audio> Audio::Open(const char*) { return nullptr; }

#endif

}  // namespace radid::platform::tty
