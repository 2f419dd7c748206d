#pragma once
// telban's window: the text screen and the graphics screen in one SDL2 window, scaled by a
// whole number that fits the display, and resizable, with the keyboard and the sound. The picture
// is presented at most about 60 times a second, never once per drawn segment. SDL stays inside this
// library.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/graphics/key_queue.h"
#include "platform/graphics/surface_console.h"

namespace platform {

class SdlLibrary;

// The operator closed the window: the program ends.
struct WindowClosed {};

// No window can be opened (no display, no video driver).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WindowConsole : public SurfaceConsole {
 public:
  // `wantedScale` pixels per screen pixel, fewer when that window would not fit into the
  // usable area of the display; 0 takes the largest that fits.
  explicit WindowConsole(int wantedScale = 0);
  ~WindowConsole() override;
  WindowConsole(const WindowConsole&) = delete;
  WindowConsole& operator=(const WindowConsole&) = delete;

  void Clear() override;
  void Print(const std::string& cp437Text, bool newLine = false) override;
  void ShowTextScreen() override;
  void ShowGraphicsScreen() override;
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override;
  void DrawCircle(double cx, double cy, double radius, int colour) override;

  // A line typed at the cursor with echo; Backspace takes back a character, Enter ends it.
  // It stays within the row it starts in: a longer line keeps every character, and the row
  // shows its end.
  std::string ReadLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  void Pause(double seconds) override;
  void Beep() override;
  void Tone(double hz, double ticks) override;
  void Delay(double microseconds) override;
  void Present() override;

  // The scale taken and the usable area of the display (0 x 0 when the display told none).
  struct Fit {
    int scale = 1;
    int areaWidth = 0;
    int areaHeight = 0;
  };
  const Fit& fit() const { return fit_; }

 private:
  struct Sdl;

  void OpenWindow(int wantedScale);
  void Tick();
  void PumpEvents(int waitMs);
  void HandleTimers();
  void PresentNow();
  void WaitSeconds(double seconds, bool endOnKey);

  std::unique_ptr<SdlLibrary> library_;  // before sdl_, which needs it to the end
  std::unique_ptr<Sdl> sdl_;
  Fit fit_;
  KeyQueue keys_;
  std::uint64_t keyPresses_ = 0;
  std::uint64_t lastTickMs_ = 0;
  std::uint64_t lastPumpMs_ = 0;
  std::uint64_t lastPresentMs_ = 0;
  std::uint64_t lastBlinkMs_ = 0;
  std::uint64_t lastCaretMs_ = 0;
  bool blinkOn_ = true;
  bool caretShown_ = false;  // a typed line is being read
  bool caretOn_ = true;
  bool mustPresent_ = true;
};

}  // namespace platform
