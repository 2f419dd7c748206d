#pragma once
// Where only some values of a number line of telban.cfg make sense (the form of every number
// line is common::NumberFormProblem's): the check gives "" when the value passes, else what is
// wrong, for a message that names the file and the line before it.
#include <string>
#include <string_view>

namespace simulator {

// Setting `index` (1..29) with the value it stored: tolerances and the drawing delay are not
// negative, the unit is 0 (millimetres) or 1 (inches). `value` is the line's value as written.
std::string SettingRangeProblem(int index, double stored, std::string_view value);

}  // namespace simulator
