#pragma once
// The values of PRAVIX.CFG: one line each, their meaning given by their position.
#include <array>
#include <string>

namespace postproc {

constexpr int MAX_TEXT_LINES = 30;  // start and end text sections
constexpr int LETTER_R = 18;

struct PravixConfig {
  float sawPointTolerance = 0;       // line 1
  std::string contourLayer;          // line 2
  std::string sawPointLayer;         // line 3
  std::string turnBlockWord;         // line 4
  std::string turnAngleParameter;    // line 5
  std::string blockNumberParameter;  // line 6
  std::string dxfPath;               // line 7
  std::string outputTarget;          // line 8
  float rotationLimit = 0;           // line 9
  std::string scalingSwitch;         // line 10
  float minBulge = 0;                // line 11
  float inCutTurnLimit = 0;          // line 12
  float shortCutTurnLimit = 0;       // line 13
  float shortCutLength = 0;          // line 14
  float dxfUnitsPerMetre = 0;        // line 15

  // Entries 1..count are used; entry 0 is the work slot of the section reader.
  std::array<std::string, MAX_TEXT_LINES + 1> startText{};
  int startTextCount = 0;
  std::array<std::string, MAX_TEXT_LINES + 1> endText{};
  int endTextCount = 0;
  // Letters A (1) .. Z (26); entry 18 holds the switch-on text of R after the split.
  std::array<std::string, 27> letterCommand{};
  std::string letterROffCommand;
};

}  // namespace postproc
