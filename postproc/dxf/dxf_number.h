#pragma once
// Numbers of a DXF file by the leading-number rule, with the forms CAD writes (group codes,
// "12.5", "-0.25") read directly: the same value, without the rule's general scan.
#include <string_view>

namespace postproc {

// common::LeadingNumber(text), exactly.
double DxfNumber(std::string_view text);

// Whole numbers are 16-bit, as the DOS program kept them: the value rounded and held to
// -32768 .. 32767.
int SmallInteger(double value);

}  // namespace postproc
