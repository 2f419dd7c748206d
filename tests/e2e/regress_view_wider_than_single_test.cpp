// A contour wider than about 1E+36, found by fuzzing telban: its width fits a single, but the
// view height derived from it (width x 480 / 640) overflowed, so the view had no scale and
// every pixel of the drawing was "not a number". Now such a window falls back to the default
// window like one of no width, and the program is drawn to its end.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e_support.h"

namespace {

using e2e::TELBAN;

TEST(RegressViewWiderThanSingle, FallsBackToTheDefaultWindowAndDrawsToTheEnd) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban is built without its window";
  e2e::TempFolder folder("saw-regress");
  folder.CopyExample("telban.cfg");
  folder.CopyExample("telban.deu");
  folder.Write("471.CNC", e2e::ReadFile(e2e::fs::path(SAW_FIXTURE_DIR) / "regress" /
                                        "xy_contour_wider_than_view.CNC"));

  const e2e::RunResult run = e2e::Run(folder.path(), TELBAN, {"--render", "last.png", "471"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  // The drawing's corner values are those of the default window -100 .. 540 by -100 .. 380.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\n-100 +540\n"))) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("Zeilen:     3")) << run.out;
}

}  // namespace
