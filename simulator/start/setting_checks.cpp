#include "simulator/start/setting_checks.h"

#include "common/cp437_text.h"

namespace simulator {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The settings that hold only some values; every other number line takes any number.
struct SettingRange {
  int index = 0;
  bool notNegative = false;  // else: 0 or 1
  std::string what;
};

// clang-format off
const SettingRange SETTING_RANGES[] = {
    {6, true, "die Toleranz der A-Achse"},
    {14, true, common::Cp437("die Toleranz der Bahnlänge")},
    {15, true, "die Toleranz des Radius"},
    {16, true, "die Toleranz des Winkels"},
    {23, true, "die Wartezeit"},
    {28, false, common::Cp437("die Längeneinheit")},
};
// clang-format on

}  // namespace

std::string SettingRangeProblem(int index, double stored, std::string_view value) {
  for (const SettingRange& range : SETTING_RANGES) {
    if (range.index != index) continue;
    if (range.notNegative && stored < 0) {
      return Quoted(value) + ": " + range.what + " ist nicht negativ";
    }
    if (!range.notNegative && stored != 0 && stored != 1) {
      return Quoted(value) + ": " + range.what + " ist 0 (Millimeter) oder 1 (Zoll)";
    }
  }
  return "";
}

}  // namespace simulator
