/*
 * Fills number templates by walking the pattern once from left to right. At each position FieldAt
 * looks for a field: where none starts, the character is copied as text, otherwise FillField
 * formats the next value. The field's width is both the room its value must fit and the distance
 * the walk then moves on.
 */
#include <cmath>
#include <string>

#include "common/decimal_digits.h"
#include "common/number_text.h"

namespace common {
namespace {

struct TemplateField {
  size_t width = 0;  // all its characters, "+" and "." included
  bool showsSign = false;
  int integerPlaces = 0;
  int decimals = 0;
};

// The field starting at `pos`, or width 0 when none starts there.
TemplateField FieldAt(std::string_view pattern, size_t pos) {
  TemplateField field;
  auto isHash = [&](size_t i) { return i < pattern.size() && pattern[i] == '#'; };
  auto isPointBeforeHash = [&](size_t i) {
    return i < pattern.size() && pattern[i] == '.' && isHash(i + 1);
  };
  size_t end = pos;
  field.showsSign = end < pattern.size() && pattern[end] == '+';
  if (field.showsSign) ++end;
  // A "+" with no field behind it returns with showsSign set but width 0, so only the width tells
  // whether a field was found.
  if (!isHash(end) && !isPointBeforeHash(end)) return field;
  bool pointSeen = false;
  // "+#.##" gives width 5, one integer place and two decimals. A second point ends the field, so
  // "#.#.#" is read as "#.#" and then ".#".
  while (true) {
    if (isHash(end)) {
      ++(pointSeen ? field.decimals : field.integerPlaces);
    } else if (!pointSeen && isPointBeforeHash(end)) {
      pointSeen = true;
    } else {
      break;
    }
    ++end;
  }
  field.width = end - pos;
  return field;
}

std::string NonFiniteBody(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// The value rounded to the field's decimals, right-aligned, or in full behind "%".
std::string FillField(const TemplateField& field, double value) {
  if (!std::isfinite(value)) return "%" + NonFiniteBody(value);
  std::string rounded = RoundToDecimals(std::fabs(value), field.decimals);
  // The sign is decided after rounding: -0.001 at two decimals leaves only zeros and gets no "-".
  bool negative = value < 0 && rounded.find_first_of("123456789") != std::string::npos;
  // Without a place before the point a magnitude below 1 shows no 0 there.
  if (field.integerPlaces == 0 && rounded.compare(0, 2, "0.") == 0) rounded.erase(0, 1);
  std::string sign = field.showsSign ? (negative ? "-" : "+") : (negative ? "-" : "");
  std::string body = sign + rounded;
  // The sign takes up width too: -12 in "##" needs three characters and becomes "%-12".
  if (body.size() > field.width) return "%" + body;
  return std::string(field.width - body.size(), ' ') + body;
}

}  // namespace

std::string TemplateNumberText(std::string_view pattern, std::initializer_list<double> values) {
  std::string text;
  const double* value = values.begin();
  size_t pos = 0;
  while (pos < pattern.size()) {
    TemplateField field = FieldAt(pattern, pos);
    if (field.width == 0) {
      text += pattern[pos++];
      continue;
    }
    if (value == values.end()) break;
    text += FillField(field, *value++);
    pos += field.width;
  }
  return text;
}

}  // namespace common
