/*
 * Runs the program of the command line once on a console whose output is discarded, then turns
 * what the run left in the Telban state and the SheetLog into one page for the sheet file. The
 * output object is set up before the run and filled after it, so a target it rejects ends the job
 * before any drawing. A run that ends with EXIT_CANNOT_RUN writes no page.
 */
#include "simulator/start/sheet_run.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "common/cp437.h"
#include "common/durable_output.h"
#include "common/run_error.h"
#include "platform/graphics/paper_page.h"
#include "platform/graphics/render_console.h"
#include "simulator/core/program_end.h"
#include "simulator/core/sheet_log.h"
#include "simulator/start/job_sheet.h"
#include "simulator/start/telban_start.h"

namespace simulator {

namespace {

std::string NotWritten(const std::string& cause) {
  return "telban: " + common::Cp437ToUtf8("Arbeitsblatt nicht geschrieben: " + cause);
}

}  // namespace

SheetTime SheetTimeNow() {
  std::time_t when = std::time(nullptr);
  std::tm parts{};
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  const long long epoch = fixed != nullptr ? std::strtoll(fixed, &end, 10) : 0;
  // An empty text and trailing characters both disqualify the variable: "86400" is taken as UTC,
  // while "" and "86400x" leave `when` at the current time, shown as local time.
  const bool utc = fixed != nullptr && *fixed != '\0' && *end == '\0';
  if (utc) {
    when = static_cast<std::time_t>(epoch);
    gmtime_r(&when, &parts);
  } else {
    localtime_r(&when, &parts);
  }
  char shown[32];
  std::strftime(shown, sizeof shown, "%Y-%m-%d %H:%M", &parts);
  char iso[32];
  std::strftime(iso, sizeof iso, utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%dT%H:%M:%S", &parts);
  return {shown, iso};
}

int RunSheet(const LaunchOptions& options, std::ostream& err) {
  std::optional<common::DurableOutput> sheet;
  try {
    // The optional lets the constructor throw inside this try block while the object lives on
    // until Write at the end.
    sheet.emplace(options.sheetFile, common::Utf8ToCp437(options.sheetFile));
  } catch (const common::RunError& error) {
    err << NotWritten(error.what()) << std::endl;
    return EXIT_CANNOT_RUN;
  }
  // The screens go nowhere: the sheet is the result.
  std::ostream nowhere(nullptr);
  platform::RenderConsole console{platform::RenderScript{}, nowhere};
  console.SetNoAnswerHint("--sheet fragt nichts");
  SheetLog log;
  auto telban = std::make_unique<Telban>(console);
  // The state receives the address of `log`, which is declared before `telban` and therefore
  // destroyed after it.
  telban->sheetLog = &log;
  int status = EXIT_CANNOT_RUN;
  try {
    // RunTelban turns ProgramEnd and RunError into a status itself; the handlers below are for
    // what it lets through.
    status = RunTelban(*telban, options.commandLine);
  } catch (const platform::RenderScriptError& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    return EXIT_CANNOT_RUN;
  } catch (const std::exception& error) {
    err << "telban: interner Fehler: " << error.what() << std::endl;
    return EXIT_CANNOT_RUN;
  }
  // A run that could not end normally has told why; half a drawing is no sheet.
  if (status == EXIT_CANNOT_RUN) return status;
  try {
    const SheetTime time = SheetTimeNow();
    platform::PaperPage page = ComposeJobSheet(*telban, log, time.shown);
    page.created = time.iso;
    sheet->Write(platform::PaperBytes(page, options.sheetFile));
  } catch (const common::RunError& error) {
    err << NotWritten(error.what()) << std::endl;
    return EXIT_CANNOT_RUN;
  } catch (const std::runtime_error& error) {
    err << "telban: " << common::Cp437ToUtf8(error.what()) << std::endl;
    return EXIT_CANNOT_RUN;
  }
  return status;
}

}  // namespace simulator
