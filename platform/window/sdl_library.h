#pragma once
// SDL2, loaded when a window opens: telban without one (--render) loads neither it nor the
// fifty libraries it brings, which cost a short run more time than its drawing. The functions
// the window uses are taken from libSDL2-2.0.so.0 by name; the library stays loaded to the end.
#include <SDL.h>

namespace platform {

class SdlLibrary {
 public:
  // Loads the library and takes every function; throws WindowError naming what is missing.
  SdlLibrary();
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&::SDL_CreateRenderer) CreateRenderer = nullptr;
  decltype(&::SDL_CreateTexture) CreateTexture = nullptr;
  decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
  decltype(&::SDL_Delay) Delay = nullptr;
  decltype(&::SDL_DestroyRenderer) DestroyRenderer = nullptr;
  decltype(&::SDL_DestroyTexture) DestroyTexture = nullptr;
  decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
  decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
  decltype(&::SDL_GetDisplayBounds) GetDisplayBounds = nullptr;
  decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
  decltype(&::SDL_GetError) GetError = nullptr;
  decltype(&::SDL_GetPerformanceCounter) GetPerformanceCounter = nullptr;
  decltype(&::SDL_GetPerformanceFrequency) GetPerformanceFrequency = nullptr;
  decltype(&::SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
  decltype(&::SDL_GetTicks64) GetTicks64 = nullptr;
  decltype(&::SDL_GetWindowBordersSize) GetWindowBordersSize = nullptr;
  decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&::SDL_LockTexture) LockTexture = nullptr;
  decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&::SDL_PollEvent) PollEvent = nullptr;
  decltype(&::SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&::SDL_RenderClear) RenderClear = nullptr;
  decltype(&::SDL_RenderCopy) RenderCopy = nullptr;
  decltype(&::SDL_RenderFillRect) RenderFillRect = nullptr;
  decltype(&::SDL_RenderPresent) RenderPresent = nullptr;
  decltype(&::SDL_RenderSetLogicalSize) RenderSetLogicalSize = nullptr;
  decltype(&::SDL_RenderSetVSync) RenderSetVSync = nullptr;
  decltype(&::SDL_SetHint) SetHint = nullptr;
  decltype(&::SDL_SetRenderDrawColor) SetRenderDrawColor = nullptr;
  decltype(&::SDL_SetWindowMinimumSize) SetWindowMinimumSize = nullptr;
  decltype(&::SDL_SetWindowPosition) SetWindowPosition = nullptr;
  decltype(&::SDL_SetWindowSize) SetWindowSize = nullptr;
  decltype(&::SDL_ShowWindow) ShowWindow = nullptr;
  decltype(&::SDL_StartTextInput) StartTextInput = nullptr;
  decltype(&::SDL_StopTextInput) StopTextInput = nullptr;
  decltype(&::SDL_UnlockTexture) UnlockTexture = nullptr;
  decltype(&::SDL_WaitEventTimeout) WaitEventTimeout = nullptr;

 private:
  template <typename Function>
  void Take(Function& function, const char* name);

  void* handle_ = nullptr;
  const char* missing_ = nullptr;  // the first function not found
};

}  // namespace platform
