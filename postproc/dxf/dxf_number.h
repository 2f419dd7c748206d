#pragma once
// Numbers of a DXF file by the leading-number rule, with the forms CAD writes (group codes,
// "12.5", "-0.25") read directly: the same value, without the rule's general scan.
#include <string_view>

namespace postproc {

// common::LeadingNumber(text), exactly.
double DxfNumber(std::string_view text);

}  // namespace postproc
