#pragma once
// The printer device: the text goes to the print spooler `lp`, which is started directly
// (no shell) with the text on its standard input.
#include <string_view>

namespace common {

// Prints `text`; `deviceName` (as the program gave it) names the device in messages.
// Throws DeviceUnavailable when lp cannot be started or reports a failure.
void SendToPrinter(std::string_view text, std::string_view deviceName);

}  // namespace common
