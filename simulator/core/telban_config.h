#pragma once
// The settings of telban.cfg (29 value lines in a fixed order) and the texts file that sets
// the simulator's language.
#include <array>
#include <string>

namespace simulator {

constexpr int TEXT_COUNT = 256;

enum MachineCode {
  MACHINE_NONE = 0,
  MACHINE_MARVOK = 1,
  MACHINE_SELDRUN = 2,
  MACHINE_TAVINOR = 3,
  MACHINE_BRESKAL = 10
};

struct TelbanConfig {
  std::string ncFolder;         // 1
  float viewLeft = 0;           // 2
  float viewRight = 0;          // 3
  float viewBottom = 0;         // 4
  std::string ncExtension;      // 5
  float aTolerance = 0;         // 6
  std::string markWord;         // 7
  std::string startRadiusWord;  // 8
  std::string startAngleWord;   // 9
  std::string headerEndWord;    // 10
  std::string lengthCheckWord;  // 11
  std::string radiusCheckWord;  // 12
  std::string angleCheckWord;   // 13
  float lengthTolerance = 0;    // 14
  float radiusTolerance = 0;    // 15
  float angleTolerance = 0;     // 16
  std::string highlightWord;    // 17
  std::string alertMarkWord;    // 18
  std::string moveModeOffWord;  // 19
  std::string moveModeOnWord;   // 20
  std::string machineName;      // 21, upper-cased
  std::string configVersion;    // 22
  float stepDelay = 0;          // 23
  int unusedLine24 = 0;         // 24, read and not used
  std::string textsExtension;   // 25
  int dirUnsorted = 0;          // 26
  int autoPause = 0;            // 27
  int inchUnits = 0;            // 28
  int sizeAllowance = 0;        // 29

  int machineCode = MACHINE_NONE;
};

// Index i is line i of the texts file (from 0); a text the file does not supply is empty.
using Texts = std::array<std::string, TEXT_COUNT>;

// The six key letters of the dialogue, from texts 7, 13 and 23.
struct KeyLetters {
  std::string keyList = "L";
  std::string keyEnd = "E";
  std::string keyYes = "J";
  std::string keyNo = "N";
  std::string keyRepeat = "W";
  std::string keyQuit = "E";
};

}  // namespace simulator
