#include "simulator/start/command_line.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/ascii_case.h"
#include "common/leading_number.h"

namespace simulator {

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

bool IsDigit(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }

// Where the name begins: behind the last "\" (anywhere, as DOS looked), or behind the last "/"
// that stands before the first word beginning with "/", which DOS wrote as an option.
std::size_t NameStart(std::string_view commandLine) {
  const std::size_t backslash = commandLine.rfind('\\');
  const std::string_view beforeOptions = commandLine.substr(0, commandLine.find(" /"));
  const std::size_t slash = beforeOptions.rfind('/');
  std::size_t last = backslash;
  if (slash != std::string_view::npos && (last == std::string_view::npos || slash > last)) {
    last = slash;
  }
  return last == std::string_view::npos ? 0 : last + 1;
}

// Sign, digits, point and fraction (at least one digit), and an exponent with "E" or "D".
bool IsNumberWord(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < word.size() && IsDigit(word[i]); ++i) ++digits;
  if (i < word.size() && word[i] == '.') {
    for (++i; i < word.size() && IsDigit(word[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i == word.size()) return true;
  if (std::toupper(static_cast<unsigned char>(word[i])) != 'E' &&
      std::toupper(static_cast<unsigned char>(word[i])) != 'D') {
    return false;
  }
  ++i;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t exponentDigits = 0;
  for (; i < word.size() && IsDigit(word[i]); ++i) ++exponentDigits;
  return exponentDigits > 0 && i == word.size();
}

// The digits of the rounded number; "" for 0 and beyond the 32-bit range.
std::string ProgramNumber(std::string_view text) {
  const double value = common::LeadingNumber(text);
  if (!std::isfinite(value)) return "";
  const long long number = common::RoundToInteger(value);
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max() || number == 0) {
    return "";
  }
  return std::to_string(std::llabs(number));
}

// True when `word` is a name followed by `extension`, in any case ("471.cnc" for ".CNC").
bool EndsWithExtension(std::string_view word, std::string_view extension) {
  if (extension.empty() || word.size() <= extension.size()) return false;
  const std::string_view ending = word.substr(word.size() - extension.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (common::AsciiUpper(static_cast<unsigned char>(ending[i])) !=
        common::AsciiUpper(static_cast<unsigned char>(extension[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool AsksForHelp(std::string_view commandLine) {
  return commandLine.find("/?") != std::string_view::npos;
}

CommandTarget ReadCommandTarget(std::string_view commandLine, std::string_view ncExtension) {
  CommandTarget target;
  const std::size_t nameStart = NameStart(commandLine);
  target.folder = std::string(commandLine.substr(0, nameStart));
  std::string rest(commandLine.substr(nameStart));

  std::size_t wordStart = 0;
  while (wordStart < rest.size() && IsBlank(rest[wordStart])) ++wordStart;
  std::size_t wordEnd = wordStart;
  while (wordEnd < rest.size() && !IsBlank(rest[wordEnd])) ++wordEnd;
  // The extension as the shell's completion gives it is not part of the name.
  if (EndsWithExtension(std::string_view(rest).substr(wordStart, wordEnd - wordStart),
                        ncExtension)) {
    rest.erase(wordEnd - ncExtension.size(), ncExtension.size());
    wordEnd -= ncExtension.size();
  }
  const std::string_view word = std::string_view(rest).substr(wordStart, wordEnd - wordStart);
  if (word.empty()) return target;
  if (!IsNumberWord(word)) {
    target.program = std::string(word);
    return target;
  }
  target.program = ProgramNumber(rest);
  // pravix names the program after its drawing, zeros and all.
  const bool onlyDigits = word.find_first_not_of("0123456789") == std::string_view::npos;
  const std::size_t firstNonZero = word.find_first_not_of('0');
  if (onlyDigits && firstNonZero > 0 && firstNonZero != std::string_view::npos &&
      word.substr(firstNonZero) == target.program) {
    target.typedProgram = std::string(word);
  }
  return target;
}

}  // namespace simulator
