#pragma once
// Reading telban.cfg: 29 values, one a line in a fixed order; lines that are empty or start with
// a blank or an apostrophe are comments. Then the machine type and the version are checked.
#include <array>
#include <string>

#include "common/channels.h"
#include "simulator/core/telban_state.h"

namespace simulator {

constexpr int CONFIG_VALUE_LINES = 29;
inline const std::string CONFIG_FILE_NAME = "telban.cfg";

// Where the values came from, for the messages of the start-up.
struct ConfigSource {
  int valueLines = 0;                                  // value lines read, also beyond the 29th
  std::array<int, CONFIG_VALUE_LINES + 1> fileLine{};  // file line of value line i (1..29)
};

// True for a line that holds no value: empty, or starting with a blank or an apostrophe.
bool IsConfigComment(const std::string& line);
// The value of a value line: the text before the first blank at position 2 or later; without
// such a blank, the text before the first apostrophe there; else the whole line.
std::string ConfigValueOf(const std::string& line);

// Stores value line `index` (1..29) in its setting: texts as they stand (the machine name in
// upper case), numbers as single-precision reals, integers rounded. False when the value does
// not fit its setting (an integer beyond 16 bits, a number beyond single precision).
bool StoreSetting(TelbanConfig& config, int index, const std::string& value);

// Reads all lines of an open input channel into the settings. A number line whose value is no
// number as it stands ("1OOO", "0,5", "12mm"), a value its setting cannot take (a negative
// tolerance or delay, a unit other than 0 or 1) and an overflow end the program (status 2),
// naming `name`, the line and the value.
ConfigSource ReadConfigurationLines(Telban& telban, common::Channels& files, int channel,
                                    const std::string& name);

// machineCode from machineName, compared with the four names in order; false for none.
bool DecideMachineCode(TelbanConfig& config);

// Reads "telban.cfg" from the current folder (found without regard to case). An empty file
// takes no setting and skips both checks. A missing file, an unknown machine type or another
// version ends the program (status 2) with a line that names the file and the problem.
ConfigSource ReadConfiguration(Telban& telban);

}  // namespace simulator
