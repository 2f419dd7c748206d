#include "platform/window/sdl_sound.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/window/sdl_library.h"
#include "platform/window/silent_stderr.h"

namespace platform {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr std::int16_t AMPLITUDE = 6000;
// No more than this is queued, so a flood of tones cannot grow the queue without end.
constexpr double MAX_QUEUED_SECONDS = 2.0;

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t>, "the header keeps the device id");

}  // namespace

SdlSound::~SdlSound() {
  if (!tried_) return;
  const SilentStderr quiet;
  if (device_ != 0) sdl_.CloseAudioDevice(device_);
  sdl_.QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::Open() {
  if (tried_) return device_ != 0;
  tried_ = true;
  // Opened at the first sound, so a run without one never probes the sound system at all.
  const SilentStderr quiet;
  if (sdl_.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = SAMPLE_RATE;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  device_ = sdl_.OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  rate_ = obtained.freq;
  sdl_.PauseAudioDevice(device_, 0);
  return true;
}

void SdlSound::Play(double hz, double seconds) {
  if (!(seconds > 0) || !Open()) return;
  const double queued = sdl_.GetQueuedAudioSize(device_) / (2.0 * rate_);
  if (queued > MAX_QUEUED_SECONDS) return;
  const auto count = static_cast<std::size_t>(std::lround(seconds * rate_));
  std::vector<std::int16_t> samples(count, 0);
  if (hz > 0 && hz < rate_ / 2.0) {
    for (std::size_t i = 0; i < count; ++i) {
      const double phase = std::fmod(static_cast<double>(i) * hz / rate_, 1.0);
      samples[i] = phase < 0.5 ? AMPLITUDE : static_cast<std::int16_t>(-AMPLITUDE);
    }
  }
  sdl_.QueueAudio(device_, samples.data(),
                  static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace platform
