// telban's start end to end: the help in both languages in render mode, the options, and the
// start-up failures, each with a clear line, a non-zero exit status and no hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using Result = e2e::RunResult;

using e2e::TELBAN;

// Runs telban as a separate process in a temporary folder and checks its exit status, both output
// streams and the picture it writes. GoogleTest builds a new fixture for each TEST_F, so a test
// starts with its own folder and must put the configuration and the texts file there before it
// calls Run. Runs within one test share that folder, and files left by an earlier run or loop pass
// are still there for the next.
class TelbanStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies and Run can use TELBAN
    // without checking it for null.
    if (TELBAN == nullptr) GTEST_SKIP() << "telban is built without its window";
  }

  // The example configuration with one value line replaced.
  void WriteConfigWith(const std::string& oldValue, const std::string& newValue) const {
    std::string text = e2e::ExampleText("telban.cfg");
    // The newline and the blank anchor the search: "2" matches a line starting "2 " but not one
    // starting "25 ". The + 1 steps over the newline so that only the value is replaced. oldValue
    // must therefore open a line after the first and be followed by a blank; the first such line
    // is changed.
    text.replace(text.find("\n" + oldValue + " ") + 1, oldValue.size(), newValue);
    folder.Write("telban.cfg", text);
  }
  // telban with `arguments`, no display, standard input empty, at most 60 seconds.
  Result Run(const std::vector<std::string>& arguments) const {
    // The two variables named here are the ones that lead to an X11 or Wayland display, so a run
    // has to manage without a window even on a developer's desktop.
    return e2e::Run(folder.path(), TELBAN, arguments, "", 60, {"DISPLAY", "WAYLAND_DISPLAY"});
  }

  e2e::TempFolder folder{"telban-start-e2e"};
};

TEST_F(TelbanStart, RenderedHelpInGerman) {
  folder.CopyExample("telban.cfg");
  folder.CopyExample("telban.deu");
  const Result result = Run({"--render", "help.png", "/?"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "\n"
            "TELBAN 3.08 - Simulator für NC-Programme von Konturensägen\n"
            "\n"
            "\n"
            "Aufruf:  TELBAN [Ordner\\]Programmnummer        oder        TELBAN /?\n"
            "\n"
            "  Ordner\\         Ordner des NC-Programms mit \\ am Ende (sonst aus telban.cfg)\n"
            "  Programmnummer  Name ohne Endung, z. B. 471; ohne Nummer wird danach gefragt\n"
            "Beim Zeichnen: Leertaste Satz für Satz, andere Taste weiter, Esc bricht ab.\n");
  // A PNG file opens with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(folder.Read("help.png").substr(1, 3), "PNG");
}

TEST_F(TelbanStart, RenderedHelpInEnglishWithAProgramNumberToo) {
  WriteConfigWith("deu", "eng");
  folder.CopyExample("telban.eng");
  // There is no program 471 in the folder; status 0 shows that "/?" is answered without opening
  // it.
  const Result result = Run({"--render", "help.svg", "471", "/?"});
  EXPECT_EQ(result.status, 0) << result.err;
  // rfind with position 0 can match only at the very start, so the result 0 means "begins with".
  EXPECT_EQ(result.out.rfind("\nTELBAN 3.08 - simulator for the NC programs", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("\n\n\nUsage:  TELBAN [folder\\]programnumber"), std::string::npos);
  EXPECT_NE(folder.Read("help.svg").find("<svg"), std::string::npos);
}

// The folder stays empty here: these answers have to come without a configuration or texts file.
TEST_F(TelbanStart, OptionsAndTheirMistakes) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--render BILD"), std::string::npos) << help.out;
  const Result unknown = Run({"--rendr", "x.png"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("Unbekannte Option: --rendr"), std::string::npos) << unknown.err;
  const Result format = Run({"--render", "x.jpg", "/?"});
  EXPECT_EQ(format.status, 2);
  EXPECT_NE(format.err.find(".png oder .svg"), std::string::npos) << format.err;
}

TEST_F(TelbanStart, NoDisplayForTheWindowIsAClearError) {
  folder.CopyExample("telban.cfg");
  folder.CopyExample("telban.deu");
  // Without --render telban needs a window; the message is expected to point to --render as the
  // way to run without one.
  const Result result = Run({"/?"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--render"), std::string::npos) << result.err;
}

struct FailureCase {
  const char* what = "";
  const char* oldValue = nullptr;  // value of the example configuration to replace; none: no file
  const char* newValue = nullptr;
  bool texts = false;      // the texts file is there
  const char* shown = "";  // on the screen (standard output) and on standard error
};

TEST_F(TelbanStart, StartupFailuresNameTheFileAndTheProblem) {
  // The texts ending in "(Ordner " or "; Ordner " stop there because the temporary folder's path
  // follows. The line numbers are those of the example configuration, so inserting or removing a
  // line there means changing them here.
  const FailureCase cases[] = {
      {"no configuration", nullptr, nullptr, true, "Datei nicht gefunden: telban.cfg (Ordner "},
      {"misspelt machine", "MARVOK", "MARVIK", true,
       "telban.cfg, Zeile 27: unbekannter Maschinentyp \"MARVIK\""},
      {"wrong version", "3.08", "3.07", true,
       "telban.cfg, Zeile 28: Version \"3.07\" statt \"3.08\""},
      {"comma for a point", "0.5", "0,5", true,
       "telban.cfg, Zeile 20: \"0,5\" ist keine Zahl (Dezimalpunkt statt Komma)"},
      {"letters for zeros", "1000", "1OOO", true, "telban.cfg, Zeile 29: \"1OOO\" ist keine Zahl"},
      {"negative tolerance", "2", "-2", true,
       "telban.cfg, Zeile 12: \"-2\": die Toleranz der A-Achse ist nicht negativ"},
      {"no texts file", "deu", "fra", false,
       "Datei nicht gefunden: telban.fra (Name aus telban.cfg, Zeile 31; Ordner "},
  };
  for (const FailureCase& c : cases) {
    // The cases share one folder. A configuration or texts file left from the case before would
    // hide the failure of a case that needs it missing. Removing a file that does not exist is no
    // error, so the first pass works too.
    fs::remove(folder.path() / "telban.cfg");
    fs::remove(folder.path() / "telban.deu");
    if (c.oldValue != nullptr) WriteConfigWith(c.oldValue, c.newValue);
    if (c.texts) folder.CopyExample("telban.deu");
    const Result result = Run({"--render", "fail.png", "471"});
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << c.what << "\n" << result.out;
    EXPECT_NE(result.err.find(c.shown), std::string::npos) << c.what << "\n" << result.err;
    // Even a failed start has to leave its screen as a picture.
    EXPECT_TRUE(fs::exists(folder.path() / "fail.png")) << c.what;
  }
}

// A missing configuration or texts file: the folder searched, where the shipped examples are,
// and in the window that a key ends the program; no error code.
TEST_F(TelbanStart, AMissingStartupFileNamesTheFolderAndTheExamples) {
  const struct {
    const char* what = "";
    bool config = false;  // the example configuration is there
    // The order of the cases matters: the folder is not cleared between them, so the one without a
    // configuration must come first.
    const char* file = "";
  } cases[] = {{"no configuration", false, "telban.cfg"}, {"no texts file", true, "telban.deu"}};
  for (const auto& c : cases) {
    if (c.config) folder.CopyExample("telban.cfg");
    const Result result = Run({"--render", "fail.png"});
    EXPECT_EQ(result.status, 2) << c.what;
    const std::string searched = "Ordner " + folder.path().string() + ")";
    const std::string lineStart = "telban: Datei nicht gefunden: " + std::string(c.file) + " (";
    const std::size_t examplesAt = result.err.find("\ntelban: Beispiele: ");
    ASSERT_NE(examplesAt, std::string::npos) << c.what << "\n" << result.err;
    // Two lines on standard error: the file with the folder searched, and the examples.
    EXPECT_EQ(result.err.rfind(lineStart, 0), 0u) << result.err;
    // Steps back from the line break by the length of the expected text, so the folder and its
    // closing bracket must be the last thing on the first line.
    EXPECT_EQ(result.err.substr(examplesAt - searched.size(), searched.size()), searched);
    // 20 is the length of "\ntelban: Beispiele: " with its line break; what remains is the
    // examples folder and a final newline.
    const std::string examples = result.err.substr(examplesAt + 20);
    ASSERT_EQ(examples.back(), '\n');
    // Cuts off the final newline and looks on the disk: the folder named must really hold the file
    // that was missing.
    EXPECT_TRUE(fs::exists(fs::path(examples.substr(0, examples.size() - 1)) / c.file))
        << result.err;
    EXPECT_NE(result.out.find("\nBeispiele: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nEine Taste beendet das Programm.\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find(" 53"), std::string::npos) << result.out;
  }
}

TEST_F(TelbanStart, AVersionErrorShowsItsHeadline) {
  // 3.080 equals 3.08 as a number, yet it has to be refused, so a numeric comparison of the
  // version would fail this test.
  WriteConfigWith("3.08", "3.080");
  folder.CopyExample("telban.deu");
  const Result result = Run({"--render", "fail.png"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out.rfind("Error: Programm-Version!\n", 0), 0u) << result.out;
}

TEST_F(TelbanStart, AFileNameWithoutAnswerEndsTheRun) {
  folder.CopyExample("telban.cfg");
  folder.CopyExample("telban.deu");
  // No program is named, so telban asks for one; with empty input and no script the run must end
  // with status 2 instead of waiting.
  const Result result = Run({"--render", "ask.png"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("Keine Eingabe für die Frage in Zeile 10, Spalte 50"),
            std::string::npos)
      << result.err;
  folder.Write("answers.txt", "e\n");
  // The same question, now answered from the script, ends the run normally.
  const Result ended = Run({"--render", "ask.png", "--script", "answers.txt"});
  EXPECT_EQ(ended.status, 0) << ended.err;  // "e" is the end key of telban.deu
}

}  // namespace
