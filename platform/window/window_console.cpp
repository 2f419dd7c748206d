#include "platform/window/window_console.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/cp437_text.h"
#include "platform/graphics/palette.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/sdl_library.h"
#include "platform/window/sdl_sound.h"
#include "platform/window/silent_stderr.h"
#include "platform/window/window_fit.h"

namespace platform {

namespace {

constexpr std::uint64_t FRAME_MS = 16;   // about 60 frames a second at most
constexpr std::uint64_t PUMP_MS = 2;     // a key poll looks at the window this often
constexpr std::uint64_t BLINK_MS = 457;  // VGA: 32 frames at 70 Hz per phase
constexpr std::uint64_t CARET_MS = 229;  // VGA: 16 frames per phase
constexpr double BEEP_HZ = 800;
constexpr double BEEP_SECONDS = 0.25;
constexpr double TICKS_PER_SECOND = 18.2;

constexpr int DISPLAY = 0;        // the window opens on the first display
constexpr int DEFAULT_SCALE = 2;  // when the display does not tell its size

std::string SdlMessage(const SdlLibrary& sdl, const std::string& what) {
  return what + ": " + sdl.GetError();
}

// The part of the display that windows may take (without panels and docks).
bool UsableArea(const SdlLibrary& sdl, SDL_Rect& area) {
  if (sdl.GetDisplayUsableBounds(DISPLAY, &area) == 0 && area.w > 0 && area.h > 0) return true;
  return sdl.GetDisplayBounds(DISPLAY, &area) == 0 && area.w > 0 && area.h > 0;
}

// The window manager's decoration around the window's picture, in pixels.
struct Frame {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// The window's top left corner in the middle of the usable area, frame included; at the
// area's corner when the window is too large for it.
SDL_Point PlacedCorner(const SDL_Rect& area, int scale, const Frame& frame) {
  const int width = SCREEN_PIXELS_X * scale;
  const int height = SCREEN_PIXELS_Y * scale;
  return SDL_Point{
      area.x + frame.left + std::max(0, (area.w - frame.left - frame.right - width) / 2),
      area.y + frame.top + std::max(0, (area.h - frame.top - frame.bottom - height) / 2)};
}

}  // namespace

struct WindowConsole::Sdl {
  explicit Sdl(const SdlLibrary& library) : sdl(library), sound(library) {}
  ~Sdl() {
    if (texture) sdl.DestroyTexture(texture);
    if (renderer) sdl.DestroyRenderer(renderer);
    if (window) sdl.DestroyWindow(window);
    sdl.QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  const SdlLibrary& sdl;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SdlSound sound;
};

WindowConsole::WindowConsole(int wantedScale) : library_(std::make_unique<SdlLibrary>()) {
  const SdlLibrary& sdl = *library_;
  sdl.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Ctrl-C must end the program as the signal does (status 130); SDL would turn it into the
  // quit event of a closed window, a normal end.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  int failed = 0;
  {
    const SilentStderr quiet;
    failed = sdl.InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (failed != 0) {
    throw WindowError(SdlMessage(sdl, common::Cp437("Kein Fenster möglich")) +
                      " (ohne Fenster: telban --render BILD.png ...)");
  }
  sdl_ = std::make_unique<Sdl>(sdl);
  // Without a display SDL falls back to a driver that shows nothing and gets no keys; the
  // program would wait for ever.
  const char* driver = sdl.GetCurrentVideoDriver();
  const bool invisible =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    throw WindowError(
        common::Cp437("Kein Bildschirm für das Fenster (DISPLAY ist nicht gesetzt); ohne Fenster: "
                      "telban --render BILD.png ..."));
  }
  OpenWindow(wantedScale);
  sdl.SetWindowMinimumSize(sdl_->window, SCREEN_PIXELS_X / 2, SCREEN_PIXELS_Y / 2);
  sdl_->renderer = sdl.CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl_->renderer) sdl_->renderer = sdl.CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_->renderer)
    throw WindowError(SdlMessage(sdl, common::Cp437("Kein Renderer für das Fenster")));
  // Frames are paced here; the software renderer would otherwise wait for every vsync.
  sdl.RenderSetVSync(sdl_->renderer, 0);
  sdl.RenderSetLogicalSize(sdl_->renderer, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
  sdl_->texture = sdl.CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_STREAMING, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
  if (!sdl_->texture)
    throw WindowError(SdlMessage(sdl, common::Cp437("Keine Textur für das Fenster")));
  sdl.StartTextInput();
  lastBlinkMs_ = lastCaretMs_ = sdl.GetTicks64();
  PresentNow();
}

void WindowConsole::OpenWindow(int wantedScale) {
  SDL_Rect area{0, 0, 0, 0};
  const bool areaKnown = UsableArea(*library_, area);
  fit_.areaWidth = area.w;
  fit_.areaHeight = area.h;
  if (areaKnown) {
    fit_.scale = FittingScale(wantedScale > 0 ? wantedScale : MAX_WINDOW_SCALE, area.w, area.h);
  } else {
    fit_.scale = std::clamp(wantedScale > 0 ? wantedScale : DEFAULT_SCALE, 1, MAX_WINDOW_SCALE);
  }
  SDL_Point corner{static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(DISPLAY)),
                   static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(DISPLAY))};
  if (areaKnown) corner = PlacedCorner(area, fit_.scale, Frame{});
  sdl_->window = library_->CreateWindow("TELBAN", corner.x, corner.y, SCREEN_PIXELS_X * fit_.scale,
                                        SCREEN_PIXELS_Y * fit_.scale,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!sdl_->window)
    throw WindowError(SdlMessage(*library_, common::Cp437("Fenster nicht geöffnet")));
  library_->ShowWindow(sdl_->window);
  // The window manager's frame is known once the window is shown.
  Frame frame;
  if (areaKnown &&
      library_->GetWindowBordersSize(sdl_->window, &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) == 0 &&
      frame.top + frame.left + frame.bottom + frame.right > 0) {
    fit_.scale = FittingScale(fit_.scale, area.w, area.h, frame.left + frame.right,
                              frame.top + frame.bottom);
    library_->SetWindowSize(sdl_->window, SCREEN_PIXELS_X * fit_.scale,
                            SCREEN_PIXELS_Y * fit_.scale);
    corner = PlacedCorner(area, fit_.scale, frame);
    library_->SetWindowPosition(sdl_->window, corner.x, corner.y);
  }
}

WindowConsole::~WindowConsole() {
  if (sdl_) library_->StopTextInput();
}

void WindowConsole::Clear() {
  SurfaceConsole::Clear();
  Tick();
}

void WindowConsole::Print(const std::string& cp437Text, bool newLine) {
  SurfaceConsole::Print(cp437Text, newLine);
  Tick();
}

void WindowConsole::ShowTextScreen() {
  SurfaceConsole::ShowTextScreen();
  mustPresent_ = true;
  Tick();
}

void WindowConsole::ShowGraphicsScreen() {
  SurfaceConsole::ShowGraphicsScreen();
  mustPresent_ = true;
  Tick();
}

void WindowConsole::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  SurfaceConsole::DrawLine(x1, y1, x2, y2, colour);
  Tick();
}

void WindowConsole::DrawCircle(double cx, double cy, double radius, int colour) {
  SurfaceConsole::DrawCircle(cx, cy, radius, colour);
  Tick();
}

// Keeps the window alive while the program draws: at most once a frame it looks at the
// events and presents what has changed.
void WindowConsole::Tick() {
  const std::uint64_t now = library_->GetTicks64();
  if (now - lastTickMs_ < FRAME_MS) return;
  lastTickMs_ = now;
  PumpEvents(0);
  HandleTimers();
  Present();
}

void WindowConsole::PumpEvents(int waitMs) {
  SDL_Event event{};
  bool have = waitMs > 0 ? library_->WaitEventTimeout(&event, waitMs) != 0
                         : library_->PollEvent(&event) != 0;
  while (have) {
    switch (event.type) {
      case SDL_QUIT:
        throw WindowClosed{};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw WindowClosed{};
        mustPresent_ = true;
        break;
      case SDL_TEXTINPUT:
        keys_.PushText(event.text.text);
        ++keyPresses_;
        break;
      case SDL_KEYDOWN: {
        std::string key = KeyOfKeyPress(event.key.keysym);
        if (!key.empty()) {
          keys_.Push(std::move(key));
          ++keyPresses_;
        }
        break;
      }
      default:
        break;
    }
    have = library_->PollEvent(&event) != 0;
  }
  lastPumpMs_ = library_->GetTicks64();
}

void WindowConsole::HandleTimers() {
  const std::uint64_t now = library_->GetTicks64();
  if (now - lastBlinkMs_ >= BLINK_MS) {
    lastBlinkMs_ = now;
    blinkOn_ = !blinkOn_;
    SetBlinkVisible(blinkOn_);
  }
  if (now - lastCaretMs_ >= CARET_MS) {
    lastCaretMs_ = now;
    caretOn_ = !caretOn_;
    if (caretShown_) mustPresent_ = true;
  }
}

void WindowConsole::Present() {
  if (TakeSurfaceChanged()) mustPresent_ = true;
  if (!mustPresent_) return;
  if (library_->GetTicks64() - lastPresentMs_ < FRAME_MS) return;
  PresentNow();
}

void WindowConsole::PresentNow() {
  // The frame through the palette straight into the streaming texture.
  void* pixels = nullptr;
  int pitch = 0;
  if (library_->LockTexture(sdl_->texture, nullptr, &pixels, &pitch) == 0) {
    surface().CopyRgb(pixels, pitch, SCREEN_PIXELS_Y);
    library_->UnlockTexture(sdl_->texture);
  }
  library_->SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
  library_->RenderClear(sdl_->renderer);
  // The text screen's 400 rows stand in the middle of the 480, as on a VGA monitor's frame.
  const int height = shownHeight();
  const SDL_Rect source{0, 0, SCREEN_PIXELS_X, height};
  const SDL_Rect target{0, (SCREEN_PIXELS_Y - height) / 2, SCREEN_PIXELS_X, height};
  library_->RenderCopy(sdl_->renderer, sdl_->texture, &source, &target);
  if (caretShown_ && caretOn_) {
    const std::uint32_t rgb = PaletteColour(screen_.colour());
    library_->SetRenderDrawColor(sdl_->renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF,
                                 255);
    const int col = std::min(screen_.cursorCol(), screen_.cols());
    const SDL_Rect caret{(col - 1) * CELL_WIDTH, target.y + screen_.cursorRow() * CELL_HEIGHT - 2,
                         CELL_WIDTH, 2};
    library_->RenderFillRect(sdl_->renderer, &caret);
  }
  library_->RenderPresent(sdl_->renderer);
  lastPresentMs_ = library_->GetTicks64();
  mustPresent_ = false;
}

// Never sleeps: the looks between blocks follow each other without drawing where a block
// moves nothing, and every wait of telban is WaitKey.
std::string WindowConsole::PollKey() {
  if (library_->GetTicks64() - lastPumpMs_ >= PUMP_MS) PumpEvents(0);
  HandleTimers();
  Present();
  if (keys_.empty()) return "";
  return keys_.Pop();
}

std::string WindowConsole::WaitKey() {
  while (keys_.empty()) {
    HandleTimers();
    Present();
    PumpEvents(static_cast<int>(FRAME_MS));
  }
  return keys_.Pop();
}

std::string WindowConsole::ReadLine() {
  NoteActivity();
  const int row = screen_.cursorRow();
  const int startCol = screen_.cursorCol();
  const std::size_t room = static_cast<std::size_t>(std::max(0, screen_.cols() - startCol + 1));
  std::string line;
  std::size_t shown = 0;
  // The row shows the line's end; what went before it stays in the line.
  const auto showLine = [&]() {
    const std::size_t count = std::min(line.size(), room);
    std::string field = line.substr(line.size() - count);
    if (shown > count) field += std::string(shown - count, ' ');
    SurfaceConsole::Locate(row, startCol);
    SurfaceConsole::Print(field);
    SurfaceConsole::Locate(row, startCol + static_cast<int>(count));
    shown = count;
  };
  caretShown_ = true;
  mustPresent_ = true;
  keys_.StartLine();
  while (true) {
    std::string key;
    try {
      key = WaitKey();
    } catch (...) {
      caretShown_ = false;
      keys_.EndLine();
      throw;
    }
    if (key == "\r") break;
    if (key == "\b") {
      if (line.empty()) continue;
      line.pop_back();
      showLine();
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 &&
               static_cast<unsigned char>(key[0]) != 0x7F) {
      line += key;
      showLine();
    }
    mustPresent_ = true;
  }
  keys_.EndLine();
  caretShown_ = false;
  SurfaceConsole::Print("", true);
  mustPresent_ = true;
  Present();
  return line;
}

void WindowConsole::WaitSeconds(double seconds, bool endOnKey) {
  const std::uint64_t presses = keyPresses_;
  const std::uint64_t end =
      library_->GetTicks64() + static_cast<std::uint64_t>(std::max(0.0, seconds) * 1000);
  while (true) {
    const std::uint64_t now = library_->GetTicks64();
    if (now >= end || (endOnKey && keyPresses_ != presses)) return;
    HandleTimers();
    Present();
    PumpEvents(static_cast<int>(std::min<std::uint64_t>(FRAME_MS, end - now)));
  }
}

void WindowConsole::Pause(double seconds) {
  NoteActivity();
  WaitSeconds(seconds, true);
}

void WindowConsole::Beep() {
  NoteActivity();
  sdl_->sound.Play(BEEP_HZ, BEEP_SECONDS);
}

void WindowConsole::Tone(double hz, double ticks) {
  NoteActivity();
  const double seconds = ticks / TICKS_PER_SECOND;
  sdl_->sound.Play(hz, seconds);
  // Queuing returns at once; the tone takes its time as the speaker did.
  if (seconds >= 0.002) {
    WaitSeconds(seconds, false);
  } else {
    Delay(seconds * 1e6);
  }
}

void WindowConsole::Delay(double microseconds) {
  NoteActivity();
  if (!(microseconds > 0)) return;
  const Uint64 frequency = library_->GetPerformanceFrequency();
  const Uint64 start = library_->GetPerformanceCounter();
  const auto length = static_cast<Uint64>(microseconds * 1e-6 * static_cast<double>(frequency));
  while (true) {
    Tick();
    const Uint64 elapsed = library_->GetPerformanceCounter() - start;
    if (elapsed >= length) return;
    const double leftMs =
        static_cast<double>(length - elapsed) * 1000.0 / static_cast<double>(frequency);
    if (leftMs > 2) library_->Delay(1);
  }
}

}  // namespace platform
