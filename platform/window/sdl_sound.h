#pragma once
// The PC speaker, replaced: square waves through SDL audio. Without a sound device it stays
// silent, never an error. Owns its audio device (move-only).
#include <cstdint>

namespace platform {

class SdlLibrary;

class SdlSound {
 public:
  explicit SdlSound(const SdlLibrary& sdl) : sdl_(sdl) {}
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Queues a tone of `hz` for `seconds` and returns at once.
  void Play(double hz, double seconds);

 private:
  bool Open();
  const SdlLibrary& sdl_;
  std::uint32_t device_ = 0;  // an SDL_AudioDeviceID; SDL stays out of this header
  bool tried_ = false;
  int rate_ = 0;
};

}  // namespace platform
