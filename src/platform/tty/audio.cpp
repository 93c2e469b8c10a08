#include "platform/tty/audio.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/square_wave.h"
#include "platform/tty/signals.h"

#if RADID_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <type_traits>
#endif

namespace radid::platform::tty {
namespace {

constexpr std::int16_t kAmplitude = 6000;  // a square wave is loud: about a fifth of full

// What the player's thread and its owner share. The thread holds it too, so a thread
// left behind in a device that never answers still has it to finish with.
struct PlayerShared {
  std::unique_ptr<SoundOutput> output;
  std::mutex mutex;
  std::condition_variable wake;      // a sweep waits, or the player is to stop
  std::condition_variable finished;  // the thread has left its loop
  std::optional<std::vector<ToneStep>> waiting;
  bool stop = false;
  bool done = false;
  std::atomic<bool> failed{false};
  std::atomic<bool> missed{false};
  std::atomic<int> played{0};

  bool Stopping() {
    std::lock_guard lock(mutex);
    return stop;
  }
};

void RunPlayer(const std::shared_ptr<PlayerShared>& s) {
  if (!s->output->Prepare()) s->failed = true;
  for (;;) {
    std::vector<ToneStep> tones;
    {
      std::unique_lock lock(s->mutex);
      s->wake.wait(lock, [&] { return s->stop || s->waiting.has_value(); });
      if (s->stop) break;
      tones = std::move(*s->waiting);
      s->waiting.reset();
    }
    const bool ok =
        !s->failed && s->output->PlaySamples(SquareWave(tones, Audio::kSampleRate, kAmplitude),
                                             [&] { return s->Stopping(); });
    if (!ok) {
      s->failed = true;
      s->missed = true;
      WakeKeyWait();
    } else {
      ++s->played;
    }
  }
  std::lock_guard lock(s->mutex);
  s->done = true;
  s->finished.notify_all();
}

class Player final : public Audio {
 public:
  explicit Player(std::unique_ptr<SoundOutput> output) : s_(std::make_shared<PlayerShared>()) {
    s_->output = std::move(output);
  }
  // Waits a moment for the thread to stop; one stuck in the device is left behind.
  ~Player() override {
    std::unique_lock lock(s_->mutex);
    s_->stop = true;
    s_->wake.notify_one();
    if (!worker_.joinable()) return;
    const bool done = s_->finished.wait_for(lock, std::chrono::milliseconds(kCloseWaitMs),
                                            [this] { return s_->done; });
    lock.unlock();
    if (done) {
      worker_.join();
    } else {
      worker_.detach();
    }
  }

  bool Play(const std::vector<ToneStep>& tones) override {
    if (s_->failed) return false;
    {
      std::lock_guard lock(s_->mutex);
      s_->waiting = tones;
      if (!worker_.joinable()) worker_ = std::thread([s = s_] { RunPlayer(s); });
    }
    s_->wake.notify_one();
    return true;
  }

  bool TakeMissed() override { return s_->missed.exchange(false); }
  int Played() const override { return s_->played; }

 private:
  std::shared_ptr<PlayerShared> s_;
  std::thread worker_;  // started by the first Play
};

#if RADID_HAVE_ALSA

constexpr long kChunk = Audio::kSampleRate / 100;  // 10 ms a write, so stopping never waits long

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

class AlsaOutput final : public SoundOutput {
 public:
  explicit AlsaOutput(std::string device) : device_(std::move(device)) {}

  // The library and the device are tried once, before the first sweep.
  bool Prepare() override {
    alsa_ = LoadAlsa();
    if (alsa_ == nullptr) return false;
    alsa_->set_error_handler(Quiet);
    snd_pcm_t* probe = OpenDevice();
    if (probe == nullptr) return false;
    alsa_->close(probe);
    return true;
  }

  bool PlaySamples(const std::vector<std::int16_t>& samples,
                   const std::function<bool()>& stopping) override {
    snd_pcm_t* pcm = OpenDevice();
    if (pcm == nullptr) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < samples.size()) {
      if (stopping()) {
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

 private:
  // The device is opened for each sweep and closed after it: an idle program holds no
  // sound device and gets no wake-ups from it.
  snd_pcm_t* OpenDevice() const {
    snd_pcm_t* pcm = nullptr;
    if (alsa_->pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (alsa_->set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                          Audio::kSampleRate, 1, 50000) < 0) {
      alsa_->close(pcm);
      return nullptr;
    }
    return pcm;
  }

  const std::string device_;
  const Alsa* alsa_ = nullptr;  // the player thread's own
};

#endif

}  // namespace

std::unique_ptr<Audio> Audio::Open([[maybe_unused]] const char* device) {
#if RADID_HAVE_ALSA
  return OpenWith(std::make_unique<AlsaOutput>(device));
#else
  return nullptr;
#endif
}

std::unique_ptr<Audio> Audio::OpenWith(std::unique_ptr<SoundOutput> output) {
  return std::make_unique<Player>(std::move(output));
}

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
