// telban's start end to end: the help in both languages in render mode, the options, and the
// start-up failures, each with a clear line, a non-zero exit status and no hang.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

#ifdef SAW_TELBAN_BIN
const char* const TELBAN = SAW_TELBAN_BIN;
#else
const char* const TELBAN = nullptr;
#endif

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

class TelbanStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TELBAN == nullptr) GTEST_SKIP() << "telban is built without its window";
    std::string pattern = (fs::temp_directory_path() / "telban-start-e2e-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  void CopyExample(const std::string& name, const std::string& as = "") const {
    fs::copy_file(fs::path(SAW_SOURCE_DIR) / "examples" / name, dir / (as.empty() ? name : as),
                  fs::copy_options::overwrite_existing);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // The example configuration with one value line replaced.
  void WriteConfigWith(const std::string& oldValue, const std::string& newValue) const {
    std::string text = ReadAll(fs::path(SAW_SOURCE_DIR) / "examples" / "telban.cfg");
    text.replace(text.find("\n" + oldValue + " ") + 1, oldValue.size(), newValue);
    Write("telban.cfg", text);
  }
  // telban with `arguments`, no display, standard input from /dev/null, at most 60 seconds.
  Result Run(const std::string& arguments) const {
    const std::string line = "cd '" + dir.string() +
                             "' && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 '" + TELBAN + "' " +
                             arguments + " </dev/null >run.out 2>run.err";
    const int status = std::system(line.c_str());
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir / "run.out"),
                  ReadAll(dir / "run.err")};
  }

  fs::path dir;
};

TEST_F(TelbanStart, RenderedHelpInGerman) {
  CopyExample("telban.cfg");
  CopyExample("telban.deu");
  const Result result = Run("--render help.png /?");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "\n"
            "TELBAN 3.08 - Simulator f\xC3\xBCr NC-Programme von Konturens\xC3\xA4gen\n"
            "\n"
            "\n"
            "Aufruf:  TELBAN [Ordner\\]Programmnummer        oder        TELBAN /?\n"
            "\n"
            "  Ordner\\         Ordner des NC-Programms mit \\ am Ende (sonst aus telban.cfg)\n"
            "  Programmnummer  Name ohne Endung, z. B. 471; ohne Nummer wird danach gefragt\n"
            "Beim Zeichnen: Leertaste Satz f\xC3\xBCr Satz, andere Taste weiter, Esc bricht ab.\n");
  EXPECT_EQ(ReadAll(dir / "help.png").substr(1, 3), "PNG");
}

TEST_F(TelbanStart, RenderedHelpInEnglishWithAProgramNumberToo) {
  WriteConfigWith("deu", "eng");
  CopyExample("telban.eng");
  const Result result = Run("--render help.svg 471 /?");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.rfind("\nTELBAN 3.08 - simulator for the NC programs", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("\n\n\nUsage:  TELBAN [folder\\]programnumber"), std::string::npos);
  EXPECT_NE(ReadAll(dir / "help.svg").find("<svg"), std::string::npos);
}

TEST_F(TelbanStart, OptionsAndTheirMistakes) {
  const Result help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--render BILD"), std::string::npos) << help.out;
  const Result unknown = Run("--rendr x.png");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("Unbekannte Option: --rendr"), std::string::npos) << unknown.err;
  const Result format = Run("--render x.jpg /?");
  EXPECT_EQ(format.status, 2);
  EXPECT_NE(format.err.find(".png oder .svg"), std::string::npos) << format.err;
}

TEST_F(TelbanStart, NoDisplayForTheWindowIsAClearError) {
  CopyExample("telban.cfg");
  CopyExample("telban.deu");
  const Result result = Run("/?");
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
  const FailureCase cases[] = {
      {"no configuration", nullptr, nullptr, true, "Datei nicht gefunden: telban.cfg (Ordner "},
      {"misspelt machine", "MARVOK", "MARVIK", true,
       "telban.cfg, Zeile 27: unbekannter Maschinentyp \"MARVIK\""},
      {"wrong version", "3.08", "3.07", true,
       "telban.cfg, Zeile 28: Version \"3.07\" statt \"3.08\""},
      {"no texts file", "deu", "fra", false,
       "Datei nicht gefunden: telban.fra (Name aus telban.cfg, Zeile 31)"},
  };
  for (const FailureCase& c : cases) {
    fs::remove(dir / "telban.cfg");
    fs::remove(dir / "telban.deu");
    if (c.oldValue != nullptr) WriteConfigWith(c.oldValue, c.newValue);
    if (c.texts) CopyExample("telban.deu");
    const Result result = Run("--render fail.png 471");
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << c.what << "\n" << result.out;
    EXPECT_NE(result.err.find(c.shown), std::string::npos) << c.what << "\n" << result.err;
    EXPECT_TRUE(fs::exists(dir / "fail.png")) << c.what;
  }
}

TEST_F(TelbanStart, AVersionErrorShowsItsHeadline) {
  WriteConfigWith("3.08", "3.080");
  CopyExample("telban.deu");
  const Result result = Run("--render fail.png");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out.rfind("Error: Programm-Version!\n", 0), 0u) << result.out;
}

TEST_F(TelbanStart, AFileNameWithoutAnswerEndsTheRun) {
  CopyExample("telban.cfg");
  CopyExample("telban.deu");
  const Result result = Run("--render ask.png");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("Keine Eingabe f\xC3\xBCr die Frage in Zeile 10, Spalte 50"),
            std::string::npos)
      << result.err;
  Write("answers.txt", "e\n");
  const Result ended = Run("--render ask.png --script answers.txt");
  EXPECT_EQ(ended.status, 0) << ended.err;  // "e" is the end key of telban.deu
}

}  // namespace
