#pragma once
// What a number line of telban.cfg must hold: a number and nothing straight after it (a
// comment stands behind a blank, a tab or an apostrophe), and where only some values make sense,
// one of those. Each check gives "" when the value passes, else what is wrong, for a message
// that names the file and the line before it.
#include <string>
#include <string_view>

namespace simulator {

// The value of a number line as the line cut it: "\"0,5\" ist keine Zahl (Dezimalpunkt statt
// Komma)", or "" for "0.5", "0.5'Kommentar" and "-100".
std::string NumberFormProblem(std::string_view value);

// Setting `index` (1..29) with the value it stored: tolerances and the drawing delay are not
// negative, the unit is 0 (millimetres) or 1 (inches). `value` is the line's value as written.
std::string SettingRangeProblem(int index, double stored, std::string_view value);

}  // namespace simulator
