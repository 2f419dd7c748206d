/*
 * Loads SDL2 at run time and fills a table of function pointers, through which the window code can
 * call it without linking to it. The constructor either finds every function or throws a
 * WindowError, so a finished object has no null entries. Take notes a failed lookup in missing_,
 * which is checked once after the last one.
 */
#include "platform/window/sdl_library.h"

#include <dlfcn.h>

#include <string>

#include "common/cp437_text.h"
#include "platform/window/window_console.h"

namespace platform {

namespace {

constexpr const char* SDL_LIBRARY = "libSDL2-2.0.so.0";

}  // namespace

// The pointer type comes from the member and the address from the name, and the compiler cannot
// check that the two belong together: a wrong pair would call a function with the wrong signature.
// The first missing name is kept and later ones are ignored.
template <typename Function>
void SdlLibrary::Take(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(handle_, name));
  if (function == nullptr && missing_ == nullptr) missing_ = name;
}

SdlLibrary::SdlLibrary() {
  // Never unloaded: SDL's threads and handlers may outlive the window.
  handle_ = dlopen(SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    // dlerror may return null, in which case the message falls back on the library's name.
    const char* why = dlerror();
    throw WindowError(common::Cp437("Kein Fenster möglich: SDL2 fehlt (") +
                      (why != nullptr ? why : SDL_LIBRARY) +
                      "; ohne Fenster: telban --render BILD.png ...)");
  }
  // A new function needs a member in the header and a line here, or its pointer stays null
  // unnoticed.
  Take(CloseAudioDevice, "SDL_CloseAudioDevice");
  Take(CreateRenderer, "SDL_CreateRenderer");
  Take(CreateTexture, "SDL_CreateTexture");
  Take(CreateWindow, "SDL_CreateWindow");
  Take(Delay, "SDL_Delay");
  Take(DestroyRenderer, "SDL_DestroyRenderer");
  Take(DestroyTexture, "SDL_DestroyTexture");
  Take(DestroyWindow, "SDL_DestroyWindow");
  Take(GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver");
  Take(GetDisplayBounds, "SDL_GetDisplayBounds");
  Take(GetDisplayUsableBounds, "SDL_GetDisplayUsableBounds");
  Take(GetError, "SDL_GetError");
  Take(GetPerformanceCounter, "SDL_GetPerformanceCounter");
  Take(GetPerformanceFrequency, "SDL_GetPerformanceFrequency");
  Take(GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
  Take(GetTicks64, "SDL_GetTicks64");
  Take(GetWindowBordersSize, "SDL_GetWindowBordersSize");
  Take(InitSubSystem, "SDL_InitSubSystem");
  Take(LockTexture, "SDL_LockTexture");
  Take(OpenAudioDevice, "SDL_OpenAudioDevice");
  Take(PauseAudioDevice, "SDL_PauseAudioDevice");
  Take(PollEvent, "SDL_PollEvent");
  Take(QueueAudio, "SDL_QueueAudio");
  Take(QuitSubSystem, "SDL_QuitSubSystem");
  Take(RenderClear, "SDL_RenderClear");
  Take(RenderCopy, "SDL_RenderCopy");
  Take(RenderFillRect, "SDL_RenderFillRect");
  Take(RenderPresent, "SDL_RenderPresent");
  Take(RenderSetLogicalSize, "SDL_RenderSetLogicalSize");
  Take(RenderSetVSync, "SDL_RenderSetVSync");
  Take(SetHint, "SDL_SetHint");
  Take(SetRenderDrawColor, "SDL_SetRenderDrawColor");
  Take(SetWindowMinimumSize, "SDL_SetWindowMinimumSize");
  Take(SetWindowPosition, "SDL_SetWindowPosition");
  Take(SetWindowSize, "SDL_SetWindowSize");
  Take(ShowWindow, "SDL_ShowWindow");
  Take(StartTextInput, "SDL_StartTextInput");
  Take(StopTextInput, "SDL_StopTextInput");
  Take(UnlockTexture, "SDL_UnlockTexture");
  Take(WaitEventTimeout, "SDL_WaitEventTimeout");
  if (missing_ != nullptr) {
    // The destructor does not run when a constructor throws, so the handle is given back here.
    // missing_ points to a string literal and stays valid for the message.
    dlclose(handle_);
    throw WindowError(common::Cp437("Kein Fenster möglich: ") + SDL_LIBRARY + " ohne " + missing_);
  }
}

// Gives back the handle only; RTLD_NODELETE keeps the library's code in memory.
SdlLibrary::~SdlLibrary() { dlclose(handle_); }

}  // namespace platform
