#include "platform/tty/audio.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#if RADID_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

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

// The sound library, opened when the first chirp is played: a program that never
// chirps (or has nowhere to play) neither maps it nor reads its configuration.
struct Alsa {
  decltype(&snd_pcm_open) pcm_open = nullptr;
  decltype(&snd_pcm_set_params) set_params = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_drain) drain = nullptr;
  decltype(&snd_pcm_drop) drop = nullptr;
  decltype(&snd_lib_error_set_handler) set_error_handler = nullptr;

  bool Load() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    const auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    // The library stays loaded: it keeps configuration of its own until the process ends.
    return get(pcm_open, "snd_pcm_open") && get(set_params, "snd_pcm_set_params") &&
           get(close, "snd_pcm_close") && get(writei, "snd_pcm_writei") &&
           get(recover, "snd_pcm_recover") && get(drain, "snd_pcm_drain") &&
           get(drop, "snd_pcm_drop") && get(set_error_handler, "snd_lib_error_set_handler");
  }
};

// Loaded once for the process, by whichever player thread comes first.
const Alsa* LoadAlsa() {
  static const Alsa alsa = [] {
    Alsa a;
    if (!a.Load()) a.pcm_open = nullptr;
    return a;
  }();
  return alsa.pcm_open != nullptr ? &alsa : nullptr;
}

class AlsaAudio final : public Audio {
 public:
  explicit AlsaAudio(std::string device) : device_(std::move(device)) {}
  ~AlsaAudio() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
  }

  bool Play(const std::vector<ToneStep>& tones) override {
    if (failed_) return false;
    {
      std::lock_guard lock(mutex_);
      waiting_ = tones;
      if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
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
    if (alsa_->pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (alsa_->set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                          50000) < 0) {
      alsa_->close(pcm);
      return nullptr;
    }
    return pcm;
  }

  // The library and the device are tried once, before the first sweep.
  void Run() {
    alsa_ = LoadAlsa();
    if (alsa_ == nullptr) {
      failed_ = true;
    } else {
      alsa_->set_error_handler(Quiet);
      if (snd_pcm_t* probe = OpenDevice()) {
        alsa_->close(probe);
      } else {
        failed_ = true;
      }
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
        alsa_->drop(pcm);
        alsa_->close(pcm);
        return true;
      }
      const auto n = static_cast<snd_pcm_uframes_t>(
          std::min<std::size_t>(static_cast<std::size_t>(kChunk), samples.size() - done));
      snd_pcm_sframes_t w = alsa_->writei(pcm, samples.data() + done, n);
      if (w < 0) w = alsa_->recover(pcm, static_cast<int>(w), 1);
      if (w < 0) {
        ok = false;
      } else {
        done += static_cast<std::size_t>(w);
      }
    }
    if (ok) alsa_->drain(pcm);
    alsa_->close(pcm);
    return ok;
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stop_;
  }

  const std::string device_;
  const Alsa* alsa_ = nullptr;  // the player thread's own
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::vector<ToneStep>> waiting_;
  bool stop_ = false;
  std::atomic<bool> failed_{false};
  std::atomic<bool> missed_{false};
  std::atomic<int> played_{0};
  std::thread worker_;  // started by the first Play
};

}  // namespace

std::unique_ptr<Audio> Audio::Open(const char* device) {
  return std::make_unique<AlsaAudio>(device);
}

#else

std::unique_ptr<Audio> Audio::Open(const char*) { return nullptr; }

#endif

bool Audio::Possible() {
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  if (DIR* dir = opendir("/dev/snd")) {
    bool playback = false;
    while (const dirent* e = readdir(dir)) {
      const std::size_t n = std::strlen(e->d_name);
      playback = playback || (std::strncmp(e->d_name, "pcmC", 4) == 0 && e->d_name[n - 1] == 'p');
    }
    closedir(dir);
    if (playback) return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string dir =
      runtime != nullptr && *runtime != '\0' ? runtime : "/run/user/" + std::to_string(getuid());
  return access((dir + "/pulse/native").c_str(), F_OK) == 0 ||
         access((dir + "/pipewire-0").c_str(), F_OK) == 0;
}

}  // namespace radid::platform::tty
