// Hostile input for both programs, end to end: a line of 100 MB without an end and a gigabyte
// of NUL bytes are refused at the line limit with the line's number, in a fraction of the
// memory they would take whole; and a file with CR line ends reads line by line like its CR LF
// original.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using namespace e2e;

// The programs run with their address space limited to this (KiB): far below a line of 100 MB,
// well above what either program needs. The sanitizer build reserves far more address space
// for its shadow memory, so there the limit is left out.
#if defined(__SANITIZE_ADDRESS__)
const std::string MEMORY_LIMIT = "";
#else
const std::string MEMORY_LIMIT = "ulimit -v 100000; ";
#endif

constexpr std::size_t HUNDRED_MB = 100u << 20;

RunResult RunLimited(const fs::path& folder, const std::vector<std::string>& words) {
  std::string line = MEMORY_LIMIT + "exec";
  for (const std::string& word : words) line += " " + ShellQuoted(word);
  return e2e::Run(folder, "/bin/sh", {"-c", line}, "", 60);
}

// The file `name` in `folder`: `head`, then 100 MB of one byte without a line end, or a
// gigabyte of NUL bytes held on disk as a hole.
void WriteEndlessLine(const fs::path& folder, const std::string& name, bool nul,
                      const std::string& head = "") {
  if (nul) {
    WriteFile(folder / name, head);
    ASSERT_EQ(0, truncate((folder / name).c_str(), 1L << 30));
  } else {
    WriteFile(folder / name, head + std::string(HUNDRED_MB, 'x'));
  }
}

const std::string TOO_LONG = "Zeile 1 zu lang (mehr als 65536 Zeichen): ";

TEST(EndlessLines, PravixRefusesADrawingOfOneEndlessLine) {
  for (const bool nul : {false, true}) {
    const TempFolder folder("saw-endless");
    folder.CopyExample("PRAVIX.CFG");
    // A drawing from its start: the endless line is its fifth.
    WriteEndlessLine(folder.path(), "BIG.DXF", nul, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    const RunResult run = RunLimited(folder.path(), {SAW_PRAVIX_BIN, "BIG", "BIG.CNC"});
    EXPECT_EQ(1, run.status) << nul << "\n" << run.err;
    EXPECT_NE(std::string::npos, run.err.find("Zeile 5 zu lang (mehr als 65536 Zeichen): BIG.DXF"))
        << nul << "\n"
        << run.err;
    EXPECT_FALSE(folder.Exists("BIG.CNC")) << nul;
  }
}

TEST(EndlessLines, TelbanRefusesAProgramOfOneEndlessLine) {
  if (TELBAN == nullptr) GTEST_SKIP() << "telban not built";
  for (const bool nul : {false, true}) {
    const TempFolder folder("saw-endless");
    folder.CopyExample("telban.cfg");
    folder.CopyExample("telban.deu");
    WriteEndlessLine(folder.path(), "999.CNC", nul);
    const RunResult run = RunLimited(folder.path(), {TELBAN, "--render", "999.png", "999"});
    EXPECT_EQ(2, run.status) << nul << "\n" << run.err;
    EXPECT_NE(std::string::npos, run.err.find(TOO_LONG + ".\\999.CNC")) << nul << "\n" << run.err;
    // The file error report, with the number of the failure.
    EXPECT_NE(std::string::npos, run.out.find("Dateifehler, Nummer: 23")) << nul << "\n" << run.out;
  }
}

std::string CrLineEnds(std::string text) {
  std::string cr;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\r\n") == 0) ++at;
    cr += text[at] == '\n' ? '\r' : text[at];
  }
  return cr;
}

TEST(EndlessLines, FilesWithCrLineEndsReadLikeTheirCrLfOriginals) {
  {
    const TempFolder folder("saw-cr");
    folder.CopyExample("PRAVIX.CFG");
    folder.Write("471.DXF", CrLineEnds(ExampleText("471.DXF")));
    ASSERT_EQ(std::string::npos, folder.Read("471.DXF").find('\n'));
    const RunResult run = e2e::Run(folder.path(), SAW_PRAVIX_BIN, {"471", "471.CNC"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(ReadFile(test_support::FixturePath("nc/471.CNC")), folder.Read("471.CNC"));
  }
  if (TELBAN == nullptr) return;
  std::vector<RunResult> runs;
  for (const bool cr : {false, true}) {
    const TempFolder folder("saw-cr");
    folder.CopyExample("telban.cfg");
    folder.CopyExample("telban.deu");
    const std::string program = ReadFile(test_support::FixturePath("nc/471.CNC"));
    folder.Write("471.CNC", cr ? CrLineEnds(program) : program);
    runs.push_back(e2e::Run(folder.path(), TELBAN, {"--render", "471.png", "471"}));
    runs.back().err += folder.Read("471.png");
  }
  EXPECT_EQ(0, runs[1].status);
  EXPECT_EQ(runs[0].out, runs[1].out);
  EXPECT_TRUE(runs[0].err == runs[1].err) << "the pictures differ";
}

}  // namespace
