// The start-up in order: the help screen for "/?" in both languages, the values handed to the
// main loop, and the render mode's run of the help with its picture checked pixel by pixel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/cp437_text.h"
#include "platform/graphics/cell_font.h"
#include "platform/graphics/palette.h"
#include "simulator/start/render_run.h"
#include "simulator/start/telban_start.h"
#include "startup_fixture.h"

namespace {

using simulator_test::ConfigWith;
using simulator_test::CurrentFolder;
using simulator_test::StartupRig;

// The parameter is a language name. It fills the configuration's language line and is also the
// extension of the text file copied into the folder, so a new language needs its own example file.
class HelpScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpScreen, ShowsTextsZeroToFourThenEndsOnAnyKey) {
  CurrentFolder folder;
  folder.Write("telban.cfg", ConfigWith(25, GetParam()));
  folder.CopyExample(std::string("telban.") + GetParam());
  StartupRig rig("Escape\n");
  // The command line also names a program, 471, yet "/?" wins: the start-up ends with status 0
  // instead of returning.
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::StartTelban(rig.telban, "C:\\CNC\\471 /?"); }), 0);
  const simulator::Texts& texts = rig.telban.texts;
  // Element n - 1 is screen row n: the five texts stand on rows 2, 5, 7, 8 and 9, with blank rows
  // between. Row() strips trailing blanks, so an unused row compares equal to "".
  const std::string expected[] = {"", texts[0], "",       "",       texts[1],
                                  "", texts[2], texts[3], texts[4], ""};
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(rig.Row(row), expected[row - 1]) << row;
  // If the texts had not loaded, blank rows would match empty texts and the loop above would pass;
  // this rules that out.
  EXPECT_FALSE(texts[0].empty());
  EXPECT_EQ(rig.console.defaultedWaits(), 0);      // the Escape of the script was the key
  EXPECT_TRUE(rig.telban.commandProgram.empty());  // the help comes before the command line
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpScreen, ::testing::Values("deu", "eng"));

TEST(StartTelban, HandsTheMainLoopItsValues) {
  CurrentFolder folder;
  folder.Write("telban.cfg", ConfigWith());
  folder.CopyExample("telban.deu");
  StartupRig rig;
  // -1 means that StartTelban returned without a ProgramEnd. The argument is split after its last
  // backslash, 0012 becomes 12, and "-x" ends up in neither value.
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::StartTelban(rig.telban, "C:\\CNC\\0012 -x"); }), -1);
  const simulator::Telban& telban = rig.telban;
  EXPECT_EQ(telban.commandFolder, "C:\\CNC\\");
  EXPECT_EQ(telban.commandProgram, "12");
  EXPECT_EQ(telban.keys.keyYes, "J");
  EXPECT_EQ(telban.run.measurePass, 1);
  EXPECT_EQ(telban.run.pass.aPosition, 90);
  EXPECT_EQ(telban.run.pass.aExpected, 90);
  // The view window of the configuration and its transform.
  EXPECT_EQ(telban.view.viewLeft, -100.0f);
  // Only left, right and bottom are configured. From -100 to 540 is 640 units across 640 pixels,
  // so one unit a pixel; 480 pixel rows up from -100 then put the top at 380.
  EXPECT_EQ(telban.view.viewRight, 540.0f);
  EXPECT_EQ(telban.view.viewTop, 380.0f);
  EXPECT_EQ(telban.view.unitsPerPixelX, 1.0f);
  EXPECT_EQ(telban.config.machineCode, simulator::MACHINE_MARVOK);
  // The constants: pi taken as 3.141592654, in double precision.
  EXPECT_EQ(simulator::DEG_TO_RAD, 0.017453292522222223);
  // The two values differ by only about 2e-12, so the constant is compared exactly; a loose
  // tolerance would not notice if M_PI took its place.
  EXPECT_NE(simulator::DEG_TO_RAD, M_PI / 180);
  EXPECT_EQ(simulator::ROTATION_CENTRE_Y, 250.0f);
  EXPECT_EQ(simulator::A_START_ANGLE, 90.0f);
  EXPECT_EQ(simulator::PROGRAM_VERSION, "3.08");
  EXPECT_EQ(rig.Row(1), "");  // nothing shown before the main loop
}

TEST(StartTelban, AnEmptyConfigurationStillStartsWithTheDefaultWindow) {
  CurrentFolder folder;
  folder.Write("telban.cfg", "");
  // With an empty language the name ends at the dot. The leading 0000 is the text's index, not
  // part of the text, so texts[0] is just "help".
  folder.Write("telban.", "0000 help\r\n");  // no extension configured
  StartupRig rig;
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::StartTelban(rig.telban, ""); }), -1);
  EXPECT_EQ(rig.telban.config.machineCode, simulator::MACHINE_NONE);
  EXPECT_EQ(rig.telban.texts[0], "help");
  EXPECT_EQ(rig.telban.view.viewLeft, -100.0f);  // a zero-width window falls back
  EXPECT_EQ(rig.telban.view.viewTop, 380.0f);
}

TEST(StartTelban, ANumberWithLeadingZerosOpensItsTypedNameOnlyWhenItsOwnFileIsMissing) {
  // In the first case both files exist and the plain number wins. In the second only the typed
  // name exists, and it is found although its extension is in lower case.
  const struct {
    std::vector<const char*> files;
    const char* program = "";
  } cases[] = {
      {{"815.CNC", "0815.CNC"}, "815"},
      {{"0815.cnc"}, "0815"},
      {{}, "815"},  // neither: the number's file is reported missing, then a name is asked
  };
  for (const auto& c : cases) {
    // Each case gets a new folder, since a file left from the previous case would change which
    // name is chosen.
    CurrentFolder folder;
    folder.Write("telban.cfg", ConfigWith());
    folder.CopyExample("telban.deu");
    for (const char* file : c.files) folder.Write(file, "%815\r\n");
    StartupRig rig;
    EXPECT_EQ(rig.EndStatusOf([&] { simulator::StartTelban(rig.telban, "0815"); }), -1);
    // The cases have two, one and no files, so the count in the message tells which one failed.
    EXPECT_EQ(rig.telban.commandProgram, c.program) << c.files.size();
  }
}

TEST(RunTelban, AUtf8FolderOnTheCommandLineIsOpenedLikeATypedOne) {
  CurrentFolder folder;
  folder.Write("telban.cfg", ConfigWith());
  folder.CopyExample("telban.deu");
  simulator_test::fs::create_directory(folder.dir() / "Gehäuse");
  folder.Write("Gehäuse/471.CNC", "N5 G1 X10 Y0\r\n");
  StartupRig rig;
  EXPECT_EQ(simulator::RunTelban(rig.telban, "Gehäuse/471"), 0);
  // The folder is held in CP437, where "ä" is one byte instead of two, while the directory on disk
  // has the UTF-8 name. Opening the program therefore depends on converting the name back.
  EXPECT_EQ(rig.telban.commandFolder, common::Cp437("Gehäuse/"));
  EXPECT_EQ(rig.telban.commandProgram, "471");
  EXPECT_FLOAT_EQ(rig.telban.run.pass.pathLength, 10);  // drawn, not reported missing
  EXPECT_EQ(rig.transcript.str().find("nicht gefunden"), std::string::npos) << rig.transcript.str();
}

// The picture of a cell in the PNG: `ch` in `colour` on black, pixel for pixel.
bool PngCellShows(cairo_surface_t* image, const platform::CellFont& font, int row, int col,
                  unsigned char ch, int colour) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < platform::CELL_HEIGHT; ++y) {
    // Rows and columns count from 1, so row 2 starts CELL_HEIGHT pixel lines down. The stride is
    // in bytes and may include padding, so the offset is added before the cast to 32-bit pixels.
    const auto* line = reinterpret_cast<const std::uint32_t*>(
        data + ((row - 1) * platform::CELL_HEIGHT + y) * stride);
    for (int x = 0; x < platform::CELL_WIDTH; ++x) {
      const std::uint32_t want = font.PixelSet(ch, x, y) ? platform::PALETTE[colour] : 0;
      // The mask drops the top byte, which holds alpha or is unused in cairo's 32-bit formats,
      // leaving the colour to compare with the palette.
      if ((line[(col - 1) * platform::CELL_WIDTH + x] & 0xFFFFFF) != want) return false;
    }
  }
  return true;
}

TEST(RenderRun, TheHelpGoesToStandardOutputAndIntoThePicture) {
  CurrentFolder folder;
  folder.CopyExample("telban.cfg");
  folder.CopyExample("telban.deu");
  simulator::LaunchOptions options;
  options.render = true;
  options.renderFile = "help.png";
  options.commandLine = "/?";
  std::ostringstream out;
  std::ostringstream err;
  // No key is scripted, yet the wait at the end of the help does not fail the run, unlike the
  // unanswered question in the next test.
  EXPECT_EQ(simulator::RunRendered(options, out, err), 0);
  EXPECT_EQ(err.str(), "");
  const std::string transcript = out.str();
  EXPECT_EQ(transcript.rfind("\nTELBAN 3.08 - Simulator für NC-Programme", 0), 0u) << transcript;
  // The three line ends close row 2 and the blank rows 3 and 4, so "Aufruf:" starts row 5, where
  // the help screen puts texts[1].
  EXPECT_NE(transcript.find("\n\n\nAufruf:"), std::string::npos);

  cairo_surface_t* image = cairo_image_surface_create_from_png("help.png");
  // On failure cairo returns a surface in an error state, not null, so the status must be checked
  // before any pixels are read.
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 640);
  EXPECT_EQ(cairo_image_surface_get_height(image), 400);
  const platform::CellFont font;
  // In CP437 "ü" is a single byte, so the index in the string is also the column offset; in UTF-8
  // the cells after it would be off by one.
  const std::string title = common::Cp437("TELBAN 3.08 - Simulator für");
  for (std::size_t i = 0; i < title.size(); ++i) {
    EXPECT_TRUE(PngCellShows(image, font, 2, 1 + static_cast<int>(i), title[i], 7)) << i;
  }
  for (int col = 1; col <= 80; ++col) EXPECT_TRUE(PngCellShows(image, font, 1, col, ' ', 7));
  cairo_surface_destroy(image);
}

TEST(RenderRun, AQuestionWithoutAnswerEndsWithStatusTwoAndTheScreenSoFar) {
  CurrentFolder folder;
  folder.CopyExample("telban.cfg");
  // The English texts are stored under the German name that the example configuration selects. The
  // question therefore appears in English, while the error about the missing answer is still
  // German: it does not come from the text file.
  folder.CopyExample("telban.eng", "telban.deu");
  simulator::LaunchOptions options;
  options.render = true;
  options.renderFile = "ask.svg";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(simulator::RunRendered(options, out, err), 2);
  EXPECT_NE(err.str().find("Keine Eingabe für die Frage in Zeile 10, Spalte 50"), std::string::npos)
      << err.str();
  EXPECT_NE(out.str().find("Type the program number"), std::string::npos) << out.str();
  // The picture is written even though the run ends with status 2.
  EXPECT_TRUE(simulator_test::fs::exists("ask.svg"));
}

}  // namespace
