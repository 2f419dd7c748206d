#pragma once
// Standard error sent to /dev/null for as long as the object lives. The libraries that SDL
// loads while it looks for a display or a sound device (libasound, PulseAudio, Wayland) print
// their failed probes there on their own; SDL reports what really failed through SDL_GetError.
namespace platform {

class SilentStderr {
 public:
  SilentStderr();
  ~SilentStderr();
  SilentStderr(const SilentStderr&) = delete;
  SilentStderr& operator=(const SilentStderr&) = delete;

 private:
  int saved_ = -1;  // the descriptor standard error had; -1 when nothing was redirected
};

}  // namespace platform
