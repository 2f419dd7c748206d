/*
 * Looks for the help switch anywhere in the command line, and splits the line at its last
 * backslash into a folder and a program number.
 */
#include "simulator/command_line.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/leading_number.h"

namespace simulator {

bool AsksForHelp(std::string_view commandLine) {
  return commandLine.find("/?") != std::string_view::npos;
}

CommandTarget ReadCommandTarget(std::string_view commandLine) {
  CommandTarget target;
  std::string_view numberText = commandLine;
  const std::size_t lastBackslash = commandLine.rfind('\\');
  if (lastBackslash != std::string_view::npos) {
    target.folder = std::string(commandLine.substr(0, lastBackslash + 1));
    numberText = commandLine.substr(lastBackslash + 1);
  }
  const double value = common::LeadingNumber(numberText);
  // Tested before rounding, since an infinity has no whole number. The folder found so far is
  // still returned.
  if (!std::isfinite(value)) return target;
  const long long number = common::RoundToInteger(value);
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    return target;
  }
  // The sign is dropped: "NC\-12.6" gives the folder "NC\" and the program "13".
  if (number != 0) target.program = std::to_string(std::llabs(number));
  return target;
}

}  // namespace simulator
