#pragma once
// telban's command line: "/?" for the help, or a program, optionally behind a folder that ends
// with "\" or "/". A program is a number, as DOS took it, or any other name as typed, as pravix
// writes them. Anything after the program is ignored.
#include <string>
#include <string_view>

namespace simulator {

struct CommandTarget {
  std::string folder;   // up to and including the last "\" or "/", or ""
  std::string program;  // a number's digits (no sign, no leading zeros; "" for 0), or the name
  // A number written with leading zeros as typed ("0815"): the file to open when the number's
  // own file ("815") does not exist. Empty otherwise.
  std::string typedProgram;
};

bool AsksForHelp(std::string_view commandLine);

// The folder and the program. The folder ends at the last "\", or at the last "/" before an
// option written as DOS wrote them (" /X"). Behind it, a name that is a number (sign, digits,
// point, fraction, exponent) is read by the leading-number rule and rounded to a whole number
// (a number beyond the 32-bit range names no program, so the operator is asked); any other
// name, up to a blank, is the program as typed ("TEIL", "471A"). A name that ends with
// `ncExtension`, in any case, is taken without it ("471.CNC" and "471.cnc" are 471).
CommandTarget ReadCommandTarget(std::string_view commandLine, std::string_view ncExtension);

}  // namespace simulator
