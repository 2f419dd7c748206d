// Faults of telban found by fuzzing, run as built in render mode: NC words and positions beyond
// the range of their reals used to run on as infinities until the path length read "nan"; a
// program folder that does not exist ended the program with status 2 but said nothing on
// standard error. Each now ends with status 2 and one line on standard error naming the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::TELBAN;

// telban --render with the program number 471 in `folder`; every wait takes Enter.
e2e::RunResult RunTelban(const e2e::TempFolder& folder) {
  return e2e::Run(folder.path(), TELBAN, {"--render", "last.png", "471"}, "", 60);
}

struct StopCase {
  std::string config;   // example or fixture, used as telban.cfg
  std::string program;  // fixture, used as 471.CNC
  std::string message;  // the line on standard error after "telban: ", UTF-8
};

const std::string OVERFLOW = "Überlauf: ";
const std::string OUT_OF_RANGE = "Zahl außerhalb des Zahlenbereichs";

TEST(RegressTelbanStopsSayWhy, ProgramsWithNumbersBeyondTheirRangeAndAMissingFolder) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is built without its window";
  const StopCase cases[] = {
      {"telban.cfg", "xy_word_beyond_single.CNC", OVERFLOW + "J2.7E+125 in .\\471.CNC, Zeile 9"},
      {"telban.cfg", "xy_path_beyond_single.CNC",
       OVERFLOW + OUT_OF_RANGE + " in .\\471.CNC, Zeile 11"},
      {"telban-polar.cfg", "polar_word_beyond_single.CNC",
       OVERFLOW + "X-51E+380 in .\\471.CNC, Zeile 7"},
      // The start radius is taken at the end of the header, in line 6.
      {"telban-polar.cfg", "polar_start_radius_beyond_range.CNC",
       OVERFLOW + OUT_OF_RANGE + " in .\\471.CNC, Zeile 6"},
      {"program_folder_missing.cfg", "xy_word_beyond_single.CNC",
       "Pfad nicht gefunden: FEHLT\\471.CNC"},
  };
  const fs::path fixtures = fs::path(SAW_FIXTURE_DIR) / "regress";
  const fs::path examples = fs::path(SAW_SOURCE_DIR) / "examples";
  for (const StopCase& c : cases) {
    const e2e::TempFolder folder("saw-regress");
    const fs::path config =
        fs::exists(examples / c.config) ? examples / c.config : fixtures / c.config;
    fs::copy_file(config, folder.path() / "telban.cfg");
    fs::copy_file(examples / "telban.deu", folder.path() / "telban.deu");
    fs::copy_file(fixtures / c.program, folder.path() / "471.CNC");

    const e2e::RunResult stop = RunTelban(folder);
    EXPECT_EQ(2, stop.status) << c.program;
    EXPECT_EQ("telban: " + c.message + "\n", stop.err) << c.program;
  }
}

}  // namespace
