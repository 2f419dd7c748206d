#pragma once
// telban's command line: "/?" for the help, or a program number, optionally behind a folder
// that ends with "\". Anything after the number is ignored.
#include <string>
#include <string_view>

namespace simulator {

struct CommandTarget {
  std::string folder;   // up to and including the last "\", or ""
  std::string program;  // digits of the rounded number, no sign, no leading zeros; "" for 0
};

bool AsksForHelp(std::string_view commandLine);

// The folder and the program number. The number is the leading number of the text behind the
// last "\" (of the whole line without one), rounded to a whole number; a number beyond the
// 32-bit range names no program, so the operator is asked.
CommandTarget ReadCommandTarget(std::string_view commandLine);

}  // namespace simulator
