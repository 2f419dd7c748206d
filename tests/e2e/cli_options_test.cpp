// The GNU options of both programs, run as built in an empty folder: -h, --help and --version
// answer on standard output with status 0 before any file is looked at, a misspelt option is
// named on standard error with the status of a run that did not happen, and "--" lets the DOS
// command line through unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using Outcome = e2e::RunResult;

using e2e::TELBAN;

struct EmptyFolder : e2e::TempFolder {
  EmptyFolder() : TempFolder("saw-cli") {}
  // The folder's files; the captured streams are kept elsewhere.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// Runs `program` with `args` in `folder`, standard input empty; it must end within 30 seconds.
Outcome RunIn(const EmptyFolder& folder, const char* program,
              const std::vector<std::string>& args) {
  return e2e::Run(folder.path(), program, args, "", 30);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct AnswerCase {
  const char* program = "";
  std::vector<std::string> args;
  std::string firstLine;  // of standard output
  std::string alsoShown;  // somewhere in standard output
};

TEST(CliOptionsTest, HelpAndVersionAnswerWithoutAnyFile) {
  std::vector<AnswerCase> cases = {
      {SAW_PRAVIX_BIN,
       {"--help"},
       "Aufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]",
       "--version"},
      {SAW_PRAVIX_BIN, {"-h"}, "Aufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]", "-h, --help"},
      {SAW_PRAVIX_BIN,
       {"-h"},
       "Aufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]",
       "130 Abbruch mit Strg-C"},
      {SAW_PRAVIX_BIN,
       {"-h"},
       "Aufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]",
       "--          beendet die Optionen"},
      {SAW_PRAVIX_BIN, {"--version"}, "pravix (contour-saw) 3.4", "Postprozessor"},
      // Wherever the option stands, and whatever else is given, nothing is converted.
      {SAW_PRAVIX_BIN,
       {"471", "--help"},
       "Aufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]",
       "Exit-Status: 0 NC-Programm geschrieben"},
  };
  if (TELBAN != nullptr) {
    cases.push_back({TELBAN,
                     {"--help"},
                     "Aufruf: telban [OPTIONEN] [/? | [ORDNER\\]PROGRAMMNUMMER]",
                     "Exit-Status: 0 normales Ende"});
    cases.push_back({TELBAN,
                     {"-h"},
                     "Aufruf: telban [OPTIONEN] [/? | [ORDNER\\]PROGRAMMNUMMER]",
                     "Exit-Status: 0 normales Ende"});
    cases.push_back({TELBAN, {"--version"}, "telban (contour-saw) 3.08", "Simulator"});
    cases.push_back({TELBAN, {"471", "--version"}, "telban (contour-saw) 3.08", "Simulator"});
  }
  for (const AnswerCase& c : cases) {
    EmptyFolder folder;
    const Outcome run = RunIn(folder, c.program, c.args);
    const std::string what = std::string(c.program) + " " + c.args.back();
    EXPECT_EQ(0, run.status) << what << "\n" << run.err;
    EXPECT_EQ(c.firstLine, FirstLine(run.out)) << what;
    EXPECT_NE(std::string::npos, run.out.find(c.alsoShown)) << what << "\n" << run.out;
    EXPECT_EQ("", run.err) << what;
    EXPECT_TRUE(folder.Files().empty()) << what;
  }
}

TEST(CliOptionsTest, HelpIsWrittenInUtf8) {
  EmptyFolder folder;
  const Outcome run = RunIn(folder, SAW_PRAVIX_BIN, {"--help"});
  EXPECT_NE(std::string::npos, run.out.find("für die Konturensäge")) << run.out;
}

struct MisspeltCase {
  const char* program = "";
  std::string option;
  int status = 0;  // of a run that did not happen
  std::string error;
};

// A word with a dash in front is an option, known or refused with the usage line; a drawing
// whose name begins with a dash comes after "--".
TEST(CliOptionsTest, MisspeltOptionIsNamedAndNothingRuns) {
  const std::string usage = "\nAufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]\n";
  std::vector<MisspeltCase> cases;
  for (const char* option : {"--hlep", "-v", "-q", "-x471"}) {
    cases.push_back({SAW_PRAVIX_BIN, option, 1,
                     std::string("pravix: Unbekannte Option: ") + option +
                         " (pravix --help zeigt die Optionen; ein Name mit - vorn steht nach --)" +
                         usage});
  }
  if (TELBAN != nullptr) {
    cases.push_back({TELBAN, "--hlep", 2,
                     "telban: Unbekannte Option: --hlep (telban --help zeigt die Optionen)\n"});
  }
  for (const MisspeltCase& c : cases) {
    EmptyFolder folder;
    folder.CopyExample("PRAVIX.CFG");
    folder.CopyExample("471.DXF");
    const Outcome run = RunIn(folder, c.program, {c.option, "471", ""});
    EXPECT_EQ(c.status, run.status) << c.program;
    EXPECT_EQ(c.error, run.err);
    EXPECT_EQ("", run.out) << c.program;
    EXPECT_FALSE(fs::exists(folder.path() / "471.CNC")) << c.program;
  }
}

TEST(CliOptionsTest, DoubleDashPassesTheDosCommandLineThrough) {
  EmptyFolder folder;
  folder.CopyExample("PRAVIX.CFG");
  folder.CopyExample("471.DXF");
  // The empty last argument is the blank after the name: no prompt, the output is 471.CNC.
  const Outcome run = RunIn(folder, SAW_PRAVIX_BIN, {"--", "471", ""});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(e2e::ReadFile(fs::path(SAW_FIXTURE_DIR) / "nc" / "471.CNC"), folder.Read("471.CNC"));
  // After "--" even -h is a drawing name.
  const Outcome named = RunIn(folder, SAW_PRAVIX_BIN, {"--", "-h", ""});
  EXPECT_EQ(1, named.status);
  EXPECT_EQ("Datei nicht gefunden: -H.DXF\n", named.err);
}

}  // namespace
