// Progress rows: written when their number changes, held back while the console would not
// show them, and settled so that every screen anyone sees is the one writing every number
// gives.
#include "postproc/core/progress_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels.h"
#include "platform/console/scripted_console.h"
#include "postproc/start/pravix_run.h"
#include "tests/postproc/reader_test_rig.h"

namespace {

// A console that says whether it shows a print at once, and keeps the screen as it stood at
// each question.
class QuietConsole : public platform::ScriptedConsole {
 public:
  // Tests set this before a step or a run; it stands for a console that does or does not put a
  // print on the screen straight away.
  bool atOnce = true;
  std::vector<std::string> screensAtQuestions;

  bool ShowsPrintAtOnce() const override { return atOnce; }
  std::string ReadLine() override {
    // The screen is copied before the base call, so the entry shows what stood there while the
    // question waited, and it is kept even if that call throws.
    screensAtQuestions.push_back(ScreenCells(screen()));
    return ScriptedConsole::ReadLine();
  }

  // Every cell's character and colour.
  static std::string ScreenCells(const platform::TextScreen& screen) {
    // Two characters per cell, row by row, so equal strings mean equal screens in text and colour.
    // The colour is shifted to start at 'A': colour 0 gives 'A', colour 7 gives 'H'.
    std::string cells;
    for (int row = 1; row <= screen.rows(); ++row) {
      for (int col = 1; col <= screen.cols(); ++col) {
        cells += static_cast<char>(screen.At(row, col).ch);
        cells += static_cast<char>('A' + screen.At(row, col).colour);
      }
    }
    return cells;
  }
};

TEST(ProgressRowTest, WrittenWhenTheNumberChangesAndShown) {
  struct Step {
    const char* what = "";
    int number = -1;  // -1: Settle
    bool atOnce = true;
    const char* row = "";
    bool written = false;
  };
  // The steps build on each other, since one row and one console go through the whole table. 1 and
  // 2 are held back and settling writes only 2; later 3 is held back, but 2 already stands on the
  // screen, so showing 2 drops the 3 and the next settle has nothing to write.
  const Step steps[] = {
      {"the first number", 0, true, "lese     0", true},
      {"the same number again", 0, true, "lese     0", false},
      {"not shown at once: held back", 1, false, "lese     0", false},
      {"a later one replaces it", 2, false, "lese     0", false},
      {"settled", -1, true, "lese     2", true},
      {"nothing left to settle", -1, true, "lese     2", false},
      {"held back again", 3, false, "lese     2", false},
      {"back to the number shown", 2, true, "lese     2", false},
      {"so nothing is settled", -1, true, "lese     2", false},
      {"shown at once", 7, true, "lese     7", true},
  };
  QuietConsole console;
  // The number fills the five places of "#####" from the right, so 7 gives "lese     7", ten
  // characters from column 15.
  postproc::ProgressRow row(10, 15, "lese #####");
  for (const Step& step : steps) {
    console.atOnce = step.atOnce;
    // Taken anew for each step: the row's text is the same after the first two steps, and only the
    // version tells a write from none.
    const auto before = console.screen().version();
    if (step.number < 0) {
      row.Settle(console);
    } else {
      row.Show(console, step.number);
    }
    EXPECT_EQ(step.row, console.screen().RowText(10).substr(14, 10)) << step.what;
    EXPECT_EQ(step.written, console.screen().version() != before) << step.what;
  }
}

// A folder with the example configuration and the example drawing.
struct ExampleFolder {
  explicit ExampleFolder(const std::string& rotationLimit = "0") {
    std::string config = reader_test::ExampleBytes("PRAVIX.CFG");
    // The leading line break ties the match to the start of a line. If the example has no such
    // line, find gives npos and replace throws, so a changed example cannot pass unnoticed.
    const std::string line9 = "\r\n0         Drehwinkel";
    config.replace(config.find(line9), line9.size(),
                   "\r\n" + rotationLimit + "         Drehwinkel");
    folder.Write("PRAVIX.CFG", config);
    folder.Write("471.DXF", reader_test::ExampleBytes("471.DXF"));
    // The second polyline's x of 1e39 is beyond single precision, which ends near 3.4e38; this
    // drawing serves the case that stops while reading.
    const std::string big = reader_test::DxfText()
                                .Blocks()
                                .Contour(false, "KONTUR", 1, {{0, 0}, {10, 0}, {10, 10}})
                                .Polyline("KONTUR", 0)
                                .Vertex("KONTUR", 1e39, 0)
                                .Seqend()
                                .Eof()
                                .str();
    folder.Write("BIG.DXF", big);
  }
  reader_test::WorkFolder folder;
};

// The screens of a run, with the stop message shown as the program shows it.
struct RunScreens {
  std::string end;
  std::vector<std::string> atQuestions;
};

// Folder, console and channels are new for each call, so two runs with the same limit and tail
// differ only in atOnce.
RunScreens ScreensOfRun(bool atOnce, const std::string& rotationLimit, const std::string& tail) {
  ExampleFolder run(rotationLimit);
  QuietConsole console;
  console.atOnce = atOnce;
  common::Channels channels;
  postproc::Pravix p(console, channels);
  // A stop can come back as an outcome or as an exception; both end in the same stop message, so
  // the last screen includes it either way.
  try {
    const postproc::RunOutcome outcome = postproc::RunPravix(p, tail);
    if (outcome != postproc::RunOutcome::ProgramWritten) {
      postproc::ShowStopMessage(console, postproc::OutcomeMessage(p, outcome));
    }
  } catch (const std::exception& e) {
    postproc::ShowStopMessage(console, e.what());
  }
  return RunScreens{QuietConsole::ScreenCells(console.screen()), console.screensAtQuestions};
}

TEST(ProgressRowTest, ScreensOfARunAsIfEveryNumberWereShown) {
  struct RunCase {
    const char* what = "";
    std::string rotationLimit;
    std::string tail;
    bool asks = false;  // the rotation limit halts the run with a question
  };
  const RunCase cases[] = {
      {"a program written", "0", "471 ", false},
      {"a stop while reading", "0", "big ", false},
      {"questions while the stretches are written", "10", "471 ", true},
  };
  for (const RunCase& c : cases) {
    const RunScreens seen = ScreensOfRun(true, c.rotationLimit, c.tail);
    const RunScreens quiet = ScreensOfRun(false, c.rotationLimit, c.tail);
    EXPECT_EQ(seen.end, quiet.end) << c.what;
    EXPECT_EQ(seen.atQuestions, quiet.atQuestions) << c.what;
    // Two empty lists of screens would also compare equal; this makes sure that the case meant to
    // ask did reach a question, and that the others did not.
    EXPECT_EQ(c.asks, !seen.atQuestions.empty()) << c.what;
  }
}

}  // namespace
