#pragma once
// The text forms of numbers shared by both programs: the general text (a sign position and
// at most 7 significant digits, 16 for doubles), the plain text (the same without its sign
// position), the NC coordinate form and "#" templates.
#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

constexpr float NC_STEP = 0.01f;

// " 12.5", "-2.5", " .5", " 1E+07"; 7 significant digits, exponent letter "E".
std::string GeneralNumberText(float value);
// The double-precision form: 16 significant digits, exponent letter "D".
std::string GeneralNumberTextDouble(double value);
// A whole number in the same form: a blank or "-", then all its digits.
std::string GeneralIntegerText(long long value);

// GeneralNumberText without its first character.
std::string PlainNumberText(float value);
std::string PlainNumberTextDouble(double value);

// A number printed on its own: the general text followed by one blank.
std::string PrintedNumber(float value);
std::string PrintedNumberDouble(double value);
std::string PrintedInteger(long long value);

// The NC form: rounded to `step`, exactly as many decimals as the step has ("0.50", "-1.50").
std::string FormatNcNumber(float value, float step = NC_STEP);
// The same appended to `text`.
void AppendNcNumber(std::string& text, float value, float step = NC_STEP);

// Fills the "#" fields of `pattern` with `values` in order; a value that does not fit is
// written in full behind a "%". A field is an optional "+", then "#" characters with at most
// one "." that is followed by a "#". Output stops before the first field left without a
// value; values beyond the last field are not shown. A value exactly halfway between two
// outputs of its field rounds away from zero, and one that rounds to zero has no "-".
std::string TemplateNumberText(std::string_view pattern, std::initializer_list<double> values);

}  // namespace common
