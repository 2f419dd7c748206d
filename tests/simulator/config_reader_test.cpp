// telban.cfg: comment lines, the cutting of values, the kinds of the settings, the machine
// type and the version check, and the built-in lines shown before the texts are loaded.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/examples_folder.h"
#include "simulator/screens/startup_errors.h"
#include "simulator/start/telban_config_reader.h"
#include "startup_fixture.h"

namespace {

using simulator::ConfigValueOf;
using simulator::IsConfigComment;
using simulator_test::ConfigWith;
using simulator_test::CurrentFolder;
using simulator_test::StartupRig;

// Checks how telban.cfg becomes settings, from the cutting of a single line up to a whole start-up
// read. The first tests call the line functions and StoreSetting directly. The ReadConfiguration
// tests write a file made by ConfigWith into a CurrentFolder and run the reader under EndStatusOf,
// which gives -1 when the call returns and 2 when it ends the program. ConfigWith counts value
// lines, while the messages count file lines, so comment lines placed in front shift the number
// shown.
TEST(ConfigLines, CommentsAndValues) {
  const struct {
    const char* line = "";
    bool comment = false;
    const char* value = "";
  } cases[] = {
      {"C:\\CNC\\PROG   Ordner der Programme", false, "C:\\CNC\\PROG"},
      {"C:\\MEINE PROGRAMME", false, "C:\\MEINE"},  // a blank always ends the value
      {"3.08'Version", false, "3.08"},
      {"abc'def ghi", false, "abc'def"},  // the blank wins over the apostrophe before it
      {"a'b'c", false, "a"},
      {"\t12  starts with a tab", false, "\t12"},
      {"-100", false, "-100"},
      {".CNC", false, ".CNC"},
      {"", true, ""},
      {" 12  starts with a blank", true, ""},
      {"'Kommentar", true, ""},
      {"' 3.08", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsConfigComment(c.line), c.comment) << c.line;
    if (!c.comment) {
      // The cut is made at the first blank, and at the first apostrophe only if there is no blank:
      // "3.08'Version" gives "3.08", but "abc'def ghi" gives "abc'def". A leading tab stays in the
      // value.
      EXPECT_EQ(ConfigValueOf(c.line), c.value) << c.line;
    }
  }
}

TEST(ConfigLines, SettingsTakeTheirKinds) {
  StartupRig rig;
  common::Channels files;
  std::string text = "' telban.cfg\r\n" + ConfigWith(23, "12.6") + "extra1\r\nextra2\r\n";
  // The name is put in lower case so that the check below proves the conversion and not just a
  // copy.
  text.replace(text.find("MARVOK"), 6, "marvok");
  text.replace(text.find("-100"), 4, "\t-99.5");  // a tab-led line is a value line
  files.OpenInputText(1, "telban.cfg", text);
  const simulator::ConfigSource source =
      simulator::ReadConfigurationLines(rig.telban, files, 1, "telban.cfg");
  const simulator::TelbanConfig& config = rig.telban.config;
  // The 29 setting lines and the two extra ones are counted, the comment line is not. Surplus
  // value lines do no harm.
  EXPECT_EQ(source.valueLines, 31);
  EXPECT_EQ(source.fileLine[1], 2);
  EXPECT_EQ(source.fileLine[29], 30);
  EXPECT_EQ(config.ncFolder, ".");
  EXPECT_EQ(config.viewLeft, -99.5f);
  EXPECT_EQ(config.viewRight, 540.0f);
  EXPECT_EQ(config.ncExtension, ".CNC");
  EXPECT_EQ(config.lengthTolerance, 0.5f);
  EXPECT_EQ(config.markWord, "RA:=");
  EXPECT_EQ(config.machineName, "MARVOK");  // stored in upper case
  EXPECT_EQ(config.configVersion, "3.08");
  // The delay is a floating-point setting and keeps its fraction, whereas the integer settings are
  // rounded.
  EXPECT_EQ(config.stepDelay, 12.6f);
  EXPECT_EQ(config.unusedLine24, 0);
  EXPECT_EQ(config.textsExtension, "deu");
  EXPECT_TRUE(simulator::DecideMachineCode(rig.telban.config));
  EXPECT_EQ(config.machineCode, simulator::MACHINE_MARVOK);
}

// Value line i stores i in the setting of line i, and in no other.
TEST(ConfigLines, EachLineFillsItsOwnSetting) {
  simulator::TelbanConfig config;
  for (int line = 1; line <= simulator::CONFIG_VALUE_LINES; ++line) {
    // The "x" tells the kinds apart: a text setting keeps "1x", a number setting reads 2 from
    // "2x". StoreSetting itself therefore accepts characters behind a number; it is
    // ReadConfiguration that stops at them.
    EXPECT_TRUE(simulator::StoreSetting(config, line, std::to_string(line) + "x"));
  }
  // Texts and numbers are each listed in the order of their lines. Two settings exchanged in
  // StoreSetting would show up as two values in the wrong place. Together the lists cover 16 texts
  // and 13 numbers, the 29 settings.
  const std::vector<std::string> texts = {
      config.ncFolder,       config.ncExtension,   config.markWord,        config.startRadiusWord,
      config.startAngleWord, config.headerEndWord, config.lengthCheckWord, config.radiusCheckWord,
      config.angleCheckWord, config.highlightWord, config.alertMarkWord,   config.moveModeOffWord,
      config.moveModeOnWord, config.machineName,   config.configVersion,   config.textsExtension};
  const std::vector<float> numbers = {config.viewLeft,
                                      config.viewRight,
                                      config.viewBottom,
                                      config.aTolerance,
                                      config.lengthTolerance,
                                      config.radiusTolerance,
                                      config.angleTolerance,
                                      config.stepDelay,
                                      static_cast<float>(config.unusedLine24),
                                      static_cast<float>(config.dirUnsorted),
                                      static_cast<float>(config.autoPause),
                                      static_cast<float>(config.inchUnits),
                                      static_cast<float>(config.sizeAllowance)};
  // "21X" is the machine name, the one text that is stored in upper case.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"1x", "5x", "7x", "8x", "9x", "10x", "11x", "12x", "13x",
                                      "17x", "18x", "19x", "20x", "21X", "22x", "25x"}));
  EXPECT_EQ(numbers, (std::vector<float>{2, 3, 4, 6, 14, 15, 16, 23, 24, 26, 27, 28, 29}));
}

// An exact half goes to the even number, so 2.5 is stored as 2, while 12.6 becomes 13. The limits
// -32768 and 32767 still fit, 32768 is refused, and a text without a number counts as 0.
TEST(ConfigLines, IntegersAreRoundedAndMustFitSixteenBits) {
  simulator::TelbanConfig config;
  const struct {
    const char* value = "";
    bool fits = false;
    int stored = 0;
  } cases[] = {{"12.6", true, 13},  {"-3", true, -3},       {"2.5", true, 2},
               {"1", true, 1},      {"32767", true, 32767}, {"-32768", true, -32768},
               {"32768", false, 0}, {"1E9", false, 0},      {"x", true, 0}};
  for (const auto& c : cases) {
    // Set back before each case, so that a value stored by the case before cannot pass for the
    // result of this one.
    config.autoPause = 0;
    EXPECT_EQ(simulator::StoreSetting(config, 27, c.value), c.fits) << c.value;
    if (c.fits) {
      EXPECT_EQ(config.autoPause, c.stored) << c.value;
    }
  }
  // The largest single-precision value is about 3.4E38, so 3E38 still fits and 1E39 does not.
  EXPECT_FALSE(simulator::StoreSetting(config, 2, "1E39"));  // beyond single precision
  EXPECT_TRUE(simulator::StoreSetting(config, 2, "3E38"));
  EXPECT_TRUE(simulator::StoreSetting(config, 30, "anything"));
}

TEST(ConfigLines, MachineNames) {
  const struct {
    const char* name = "";
    bool known = false;
    int code = 0;
  } cases[] = {{"MARVOK", true, 1},   {"SELDRUN", true, 2}, {"TAVINOR", true, 3},
               {"BRESKAL", true, 10}, {"MARVIK", false, 0}, {"", false, 0}};
  for (const auto& c : cases) {
    simulator::TelbanConfig config;
    config.machineName = c.name;
    EXPECT_EQ(simulator::DecideMachineCode(config), c.known) << c.name;
    // A name that is not in the list gives code 0 together with the result false. The names are
    // compared in upper case, the form in which StoreSetting keeps them.
    EXPECT_EQ(config.machineCode, c.code) << c.name;
  }
}

// The version is compared as text and not as a number: "3.080" and "03.08" have the same value as
// "3.08" and still fail. In "3.08' Version" the blank makes the cut, so the apostrophe stays in
// the value and the check fails.
TEST(ReadConfiguration, VersionCheck) {
  const struct {
    const char* line = "";
    bool passes = false;
  } cases[] = {{"3.08", true},   {"3.08'Version", true},  {"3.08 Version", true},
               {"3.080", false}, {"03.08", false},        {"3.08x", false},
               {"3,08", false},  {"3.08' Version", false}};  // the blank cuts behind the apostrophe
  for (const auto& c : cases) {
    CurrentFolder folder;
    folder.Write("telban.cfg", ConfigWith(22, c.line));
    StartupRig rig;
    const int status = rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); });
    EXPECT_EQ(status, c.passes ? -1 : 2) << c.line;
    if (c.passes) continue;
    EXPECT_EQ(rig.Row(1), "Error: Programm-Version!") << c.line;
    EXPECT_EQ(rig.Row(2),
              "telban.cfg, Zeile 22: Version \"" + ConfigValueOf(c.line) + "\" statt \"3.08\"");
    EXPECT_EQ(rig.console.pausedSeconds(), 10);
    // ASSERT ends the test when there is no sound, because the next line would otherwise reach
    // into an empty list.
    ASSERT_EQ(rig.console.sounds().size(), 1u);
    EXPECT_TRUE(rig.console.sounds()[0].beep);
  }
}

TEST(ReadConfiguration, UnknownMachineStopsAtOnceNamingTheLine) {
  CurrentFolder folder;
  folder.Write("telban.cfg", "' Kopf\r\n\r\n" + ConfigWith(21, "MARVIK"));
  StartupRig rig;
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); }), 2);
  // The message is longer than one screen row and runs on into the second, so both rows are joined
  // before comparing.
  EXPECT_EQ(rig.Row(1) + rig.Row(2),
            "telban.cfg, Zeile 23: unbekannter Maschinentyp \"MARVIK\" (MARVOK, SELDRUN, TAVINOR "
            "oder BRESKAL)");
  EXPECT_EQ(rig.console.defaultedWaits(), 0);  // no wait, no pause: the program stops
  EXPECT_EQ(rig.console.pausedSeconds(), 0);
  EXPECT_EQ(rig.console.sounds().size(), 1u);
}

TEST(ReadConfiguration, FewerThanTwentyOneValueLinesNameNoMachine) {
  CurrentFolder folder;
  std::string text = ConfigWith();
  text.resize(text.find("MARVOK"));
  folder.Write("telban.cfg", text);
  StartupRig rig;
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); }), 2);
  EXPECT_EQ(rig.Row(1) + rig.Row(2),
            "telban.cfg: kein Maschinentyp (nur 20 Wertzeilen, der Typ steht in der 21.)");
}

// Without a value line neither the machine nor the version is checked: the call returns, nothing
// is shown, and the settings keep their initial values.
TEST(ReadConfiguration, AnEmptyFileTakesNoSettingAndSkipsTheChecks) {
  CurrentFolder folder;
  folder.Write("telban.cfg", "");
  StartupRig rig;
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); }), -1);
  EXPECT_EQ(rig.telban.config.machineCode, simulator::MACHINE_NONE);
  EXPECT_EQ(rig.telban.config.viewRight, 0.0f);
  EXPECT_EQ(rig.telban.config.textsExtension, "");
  EXPECT_EQ(rig.Row(1), "");
}

TEST(ReadConfiguration, IsFoundWithoutRegardToCaseAndAcceptsUtf8) {
  CurrentFolder folder;
  folder.Write("TELBAN.CFG", ConfigWith(1, "C:\\PROGRAMME\\SÄGE"));
  StartupRig rig;
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); }), -1);
  // The file holds the umlaut in UTF-8 and the setting holds it in code page 437, so the expected
  // text has to be converted as well.
  EXPECT_EQ(rig.telban.config.ncFolder, common::Cp437("C:\\PROGRAMME\\SÄGE"));
}

TEST(ReadConfiguration, AMissingFileIsNamedNotLeftBlank) {
  CurrentFolder folder;
  StartupRig rig;
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); }), 2);
  const std::string line = rig.Row(1);
  // Searching backwards from position 0 tests only the beginning of the row. The folder named
  // behind it differs from run to run.
  EXPECT_EQ(line.rfind("Datei nicht gefunden: telban.cfg (Ordner ", 0), 0u) << line;
  EXPECT_EQ(rig.console.screen().At(1, 1).colour, 4);
  // No error code: where the examples are, and what the wait is for.
  EXPECT_EQ(rig.Row(2), "Beispiele: " + common::ExamplesFolder());
  EXPECT_EQ(rig.Row(3), "Eine Taste beendet das Programm.");
  EXPECT_EQ(rig.console.defaultedWaits(), 1);
}

TEST(ExamplesFolder, HoldsTheExampleConfiguration) {
  const std::string folder = common::ExamplesFolder();
  // An empty folder must end the test here, since joining "telban.cfg" to it would look in the
  // current folder and could find a file there.
  ASSERT_NE(folder, "");
  EXPECT_TRUE(simulator_test::fs::exists(simulator_test::fs::path(folder) / "telban.cfg"))
      << folder;
}

TEST(ReadConfiguration, AnIntegerBeyondSixteenBitsShowsTheOverflowCode) {
  CurrentFolder folder;
  folder.Write("telban.cfg", ConfigWith(27, "40000"));
  StartupRig rig;
  EXPECT_EQ(rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); }), 2);
  // 40000 is a proper number but lies above 32767, so it gets the overflow message with its code 6
  // at the end and not the one for a value that is no number.
  EXPECT_EQ(rig.Row(1), common::Cp437("Überlauf: telban.cfg, Zeile 27: 40000 6"));
  EXPECT_EQ(rig.Row(2), "Eine Taste beendet das Programm.");
  EXPECT_EQ(rig.console.defaultedWaits(), 1);
}

// A number line holds a number and, after a blank, tab or apostrophe, a comment; a value
// that runs straight into other characters stops, as do the values a setting cannot take.
// The message names the line as an editor counts it (two comment lines come first) and the
// value as written.
TEST(ReadConfiguration, NumberLinesThatAreNoNumberOrMakeNoSenseStop) {
  const struct {
    int setting = 0;
    std::string value;
    std::string problem;  // "" when the file loads
  } cases[] = {
      {15, "1OOO", "\"1OOO\" ist keine Zahl (ein Kommentar steht hinter einem Leerzeichen)"},
      {16, "0,5", "\"0,5\" ist keine Zahl (Dezimalpunkt statt Komma)"},
      {2, "12mm", "\"12mm\" ist keine Zahl (ein Kommentar steht hinter einem Leerzeichen)"},
      {3, "5.4.0", "\"5.4.0\" ist keine Zahl (ein Kommentar steht hinter einem Leerzeichen)"},
      {27, "AUS", "\"AUS\" ist keine Zahl"},
      {29, "-", "\"-\" ist keine Zahl"},
      {14, "-0.5", common::Cp437("\"-0.5\": die Toleranz der Bahnlänge ist nicht negativ")},
      {6, "-1", "\"-1\": die Toleranz der A-Achse ist nicht negativ"},
      {23, "-10", "\"-10\": die Wartezeit ist nicht negativ"},
      {28, "2", common::Cp437("\"2\": die Längeneinheit ist 0 (Millimeter) oder 1 (Zoll)")},
      {28, "1.5", common::Cp437("\"1.5\": die Längeneinheit ist 0 (Millimeter) oder 1 (Zoll)")},
      {28, "-1", common::Cp437("\"-1\": die Längeneinheit ist 0 (Millimeter) oder 1 (Zoll)")},
      // These load.
      {14, "0.5 Toleranz", ""},
      {14, "0.5'Toleranz", ""},
      {14, "0.5\tToleranz", ""},
      {14, "0", ""},
      {2, "\t-100", ""},
      {3, "1E3", ""},
      {3, "&H21C", ""},
      {24, "1OOO", ""},  // read and never used
      {26, "7", ""},
      {27, "-1", ""},  // waits, as 0 does
      {28, "1", ""},
      {28, "0.4", ""},  // rounded to 0
      {29, "-2", ""},
  };
  for (const auto& c : cases) {
    CurrentFolder folder;
    folder.Write("telban.cfg", "' Kopf\r\n\r\n" + ConfigWith(c.setting, c.value));
    StartupRig rig;
    const int status = rig.EndStatusOf([&] { simulator::ReadConfiguration(rig.telban); });
    EXPECT_EQ(status, c.problem.empty() ? -1 : 2) << c.value;
    if (c.problem.empty()) continue;
    // The line may run on into the second row; the note that a key ends the program follows.
    std::string shown = rig.console.screen().RowText(1) + rig.console.screen().RowText(2) +
                        rig.console.screen().RowText(3);
    const std::size_t note = shown.find("Eine Taste beendet das Programm.");
    // Without the note the search below would start from a meaningless position, so the test ends
    // here and prints what was shown.
    ASSERT_NE(note, std::string::npos) << shown;
    // The rows are joined at full width, padding included. Searching back from the character
    // before the note finds the end of the message, and the erase removes the padding and the note
    // behind it.
    shown.erase(shown.find_last_not_of(' ', note - 1) + 1);
    const std::string line = "telban.cfg, Zeile " + std::to_string(c.setting + 2) + ": ";
    EXPECT_EQ(shown, line + c.problem) << c.value;
    EXPECT_EQ(rig.console.defaultedWaits(), 1) << c.value;
  }
}

}  // namespace
