// The window's keyboard as SDL delivers it, without a display: text and key events pushed into
// SDL's queue (SDL_VIDEODRIVER=dummy), read back through the window console.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#ifdef SAW_HAVE_WINDOW_LIBRARY
#include <SDL.h>

#include "common/cp437_text.h"
#include "platform/window/window_console.h"
#endif

namespace {

#ifdef SAW_HAVE_WINDOW_LIBRARY

// As SDL hands on pasted text: pieces of at most 31 bytes, cut between characters.
void PushText(const std::string& utf8) {
  constexpr std::size_t MAX_BYTES = sizeof(SDL_TextInputEvent::text) - 1;
  for (std::size_t start = 0; start < utf8.size();) {
    std::size_t end = std::min(utf8.size(), start + MAX_BYTES);
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    utf8.copy(event.text.text, end - start, start);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    start = end;
  }
}

void PushKey(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window = std::make_unique<platform::WindowConsole>();
  }
  void TearDown() override {
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
  }
  std::string Row(int row) const { return window->screen().RowText(row); }

  std::unique_ptr<platform::WindowConsole> window;
};

TEST_F(WindowEvents, APastedLineKeepsEveryCharacter) {
  // At the file prompt's place: 31 columns to the row's end, which show the line's end.
  const struct {
    const char* what;
    std::vector<std::string> typed;  // pasted text; "\b" stands for a Backspace key press
    std::string line;                // CP437
    std::string shown;               // columns 50 to 80
  } cases[] = {
      // clang-format off
      {"40 characters", {"GEHAEUSE_SEITENTEIL_LINKS_MIT_BOHRUNG_40"}, "GEHAEUSE_SEITENTEIL_LINKS_MIT_BOHRUNG_40", "SEITENTEIL_LINKS_MIT_BOHRUNG_40"},
      {"umlauts", {"sub/Gehäuse_für_Straße_und_Weg_Nummer_0815"}, common::Cp437("sub/Gehäuse_für_Straße_und_Weg_Nummer_0815"), common::Cp437("_für_Straße_und_Weg_Nummer_0815")},
      {"Backspace back to what fits", {"0123456789012345678901234567890123", "\b", "\b", "\b", "\b", "X"}, "012345678901234567890123456789X", "012345678901234567890123456789X"},
      {"a short line", {"471"}, "471", "471                            "},
      // clang-format on
  };
  for (const auto& c : cases) {
    window->Clear();
    window->Locate(11, 1);
    window->Print("Programmnummer eingeben");
    window->Locate(10, 50);
    for (const std::string& text : c.typed) {
      if (text == "\b") {
        PushKey(SDLK_BACKSPACE);
      } else {
        PushText(text);
      }
    }
    PushKey(SDLK_RETURN);
    EXPECT_EQ(window->ReadLine(), c.line) << c.what;
    EXPECT_EQ(Row(10).substr(49), c.shown) << c.what;
    EXPECT_EQ(Row(11).substr(0, 24), "Programmnummer eingeben ") << c.what;
    EXPECT_EQ(window->screen().cursorRow(), 11) << c.what;
  }
}

TEST_F(WindowEvents, ALineAtTheBottomIsTakenWholeWithoutScrolling) {
  window->Locate(2, 1);
  window->Print("mark");
  window->Locate(25, 70);
  PushText("01234567890123456789");
  PushKey(SDLK_RETURN);
  EXPECT_EQ(window->ReadLine(), "01234567890123456789");
  // The end of the line moves the screen up one row, as every line end on the last row
  // does; the echo itself did not scroll it.
  EXPECT_EQ(Row(1).substr(0, 4), "mark");
  EXPECT_EQ(Row(24).substr(69), "90123456789");
}

TEST_F(WindowEvents, FifteenKeysWaitWhileNothingReadsThem) {
  PushText("abcdefghijklmnopqrst");
  std::string taken = window->WaitKey();
  for (std::string key = window->PollKey(); !key.empty(); key = window->PollKey()) taken += key;
  EXPECT_EQ(taken, "abcdefghijklmno");
}

// The looks at the keyboard between blocks that draw nothing follow each other with nothing
// shown in between; none of them waits for the next frame, and a key is still found.
TEST_F(WindowEvents, PollsBetweenBlocksDoNotWait) {
  constexpr int POLLS = 200;  // 200 frames would take more than 3 seconds
  const std::uint64_t start = SDL_GetTicks64();
  for (int poll = 0; poll < POLLS; ++poll) ASSERT_EQ(window->PollKey(), "") << poll;
  EXPECT_LT(SDL_GetTicks64() - start, 1000u);
  // The window is looked at every few milliseconds.
  PushText("w");
  std::string key;
  for (const std::uint64_t pushed = SDL_GetTicks64(); key.empty();) {
    key = window->PollKey();
    if (SDL_GetTicks64() - pushed > 1000) break;
  }
  EXPECT_EQ(key, "w");
}

TEST_F(WindowEvents, ClosingTheWindowEndsAReadLine) {
  for (const SDL_EventType type : {SDL_QUIT, SDL_WINDOWEVENT}) {
    SDL_Event event{};
    event.type = type;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    PushText("47");
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_THROW(window->ReadLine(), platform::WindowClosed) << type;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

#endif

}  // namespace
