#include "postproc/start/pravix_run.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "common/ascii_case.h"
#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/dos_names.h"
#include "common/file_words.h"
#include "common/leading_number.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "platform/console/colours.h"
#include "platform/console/console.h"
#include "postproc/dxf/binary_items.h"
#include "postproc/dxf/drawing_prescan.h"
#include "postproc/dxf/dxf_reader.h"
#include "postproc/dxf/group_reader.h"
#include "postproc/dxf/reading_report.h"
#include "postproc/dxf/units_notice.h"
#include "postproc/nc/nc_output.h"
#include "postproc/route/scaling.h"
#include "postproc/start/pravix_config_reader.h"

namespace postproc {

namespace {

constexpr int TEXT_COLOUR = platform::COLOUR_GREY;
constexpr int BANNER_ROW = 3;
constexpr int BANNER_COLUMN = 15;
constexpr int DXF_PROMPT_ROW = 7;
constexpr int OUTPUT_PROMPT_ROW = 8;
constexpr int PROMPT_COLUMN = 10;
constexpr int PROGRESS_ROW = 10;
constexpr int SUMMARY_ROW = 11;
constexpr int MESSAGE_ROW = 17;
// Rows the dialogue does not use: what the header says about units, what reading found.
constexpr int UNITS_NOTICE_ROW = 5;
constexpr int READING_REPORT_ROW = 16;
constexpr int NOTICE_COLUMN = 1;
constexpr std::size_t SCREEN_COLUMNS = 80;
constexpr int MESSAGE_COLUMN = 1;
constexpr std::size_t SHOWN_TARGET_LENGTH = 15;
constexpr std::size_t NAME_NUMBER_LENGTH = 6;
constexpr std::string_view BLOCKS_LINE = "BLOCKS";
constexpr std::string_view ENTITIES_LINE = "ENTITIES";
const std::string DXF_ENDING = ".DXF";

std::string UpperCaseTail(const std::string& tail) {
  return common::AsciiUpperText(tail.substr(std::min(tail.find_first_not_of(' '), tail.size())));
}

std::string Ask(platform::Console& console, int row, const std::string& prompt) {
  console.Locate(row, PROMPT_COLUMN);
  console.Print(prompt);
  return console.ReadLine();
}

bool EndsWithBackslash(const std::string& text) { return !text.empty() && text.back() == '\\'; }

bool EndsWithDxf(const std::string& name) {
  return name.size() >= DXF_ENDING.size() &&
         common::AsciiUpperText(name.substr(name.size() - DXF_ENDING.size())) == DXF_ENDING;
}

std::string WithoutDxfEnding(const std::string& name) {
  return EndsWithDxf(name) ? name.substr(0, name.size() - DXF_ENDING.size()) : name;
}

// No drawing is ever overwritten: an output whose name ends in .DXF, or that is the drawing
// itself under another name, is refused before anything is opened.
void RefuseDrawingAsOutput(const Pravix& p) {
  const std::string& target = p.config.outputTarget;
  bool drawing = EndsWithDxf(target);
  if (!drawing && common::DeviceOf(target) == common::DeviceKind::None) {
    std::error_code error;
    drawing = std::filesystem::equivalent(common::ResolveForReading(target),
                                          common::ResolveForReading(p.dxfName), error);
  }
  if (drawing) {
    throw common::RunError(common::Cp437("Ausgabe ") + target +
                           common::Cp437(" ist eine Zeichnung: Zeichnungen werden nie "
                                         "überschrieben (kein NC-Programm geschrieben)."));
  }
}

void OpenFiles(Pravix& p) {
  p.channels.OpenInput(INPUT_CHANNEL, p.dxfName);
  p.channels.OpenOutput(OUTPUT_CHANNEL, p.config.outputTarget);
}

void ReopenDrawing(Pravix& p) {
  p.channels.Close(INPUT_CHANNEL);
  p.channels.OpenInput(INPUT_CHANNEL, p.dxfName);
}

// The items of the drawing from its start: a text drawing's from the input channel, a binary
// one's from its file.
std::unique_ptr<DxfItems> DrawingItems(Pravix& p, DrawingForm form) {
  if (form == DrawingForm::Binary) return std::make_unique<BinaryItems>(p.dxfName);
  return std::make_unique<ChannelItems>(p.channels, INPUT_CHANNEL);
}

// Reads the items into dxfLine up to and including "BLOCKS", or to the end of the drawing.
// Returns how many items were read up to and including the first "ENTITIES", 0 for none.
std::int64_t SearchBlocks(Pravix& p, DxfItems& items) {
  std::int64_t read = 0;
  std::int64_t entities = 0;
  while (!items.AtEnd() && std::string_view(p.dxfLine).substr(0, 8) != BLOCKS_LINE) {
    p.dxfLine = items.Next();
    ++read;
    if (entities == 0 && p.dxfLine == ENTITIES_LINE) entities = read;
  }
  return entities;
}

void ShowSummary(Pravix& p) {
  p.console.Locate(SUMMARY_ROW, BANNER_COLUMN);
  p.console.Print(
      common::PlainNumberText(static_cast<float>(p.store.polylineCount)) + " Polylinie(n), dvon " +
      common::GeneralNumberText(static_cast<float>(p.store.closedCount)) + " geschlossen.");
}

void ShowReadingReport(Pravix& p) {
  const std::string row = ReadingReportRow(p.reader);
  if (row.empty()) return;
  p.console.Locate(READING_REPORT_ROW, NOTICE_COLUMN);
  p.console.Print(row.substr(0, SCREEN_COLUMNS));
}

// The first below the rows of the run; every one goes to standard error at the end.
void ShowNearlyClosedContours(Pravix& p) {
  const std::vector<std::string> notices =
      NearlyClosedContours(p.store, p.reader.settings.joinTolerance);
  if (notices.empty()) return;
  p.console.Locate(MESSAGE_ROW, MESSAGE_COLUMN);
  p.console.Print(notices.front().substr(0, SCREEN_COLUMNS));
  if (notices.size() > 1) {
    p.console.Locate(MESSAGE_ROW + 1, MESSAGE_COLUMN);
    p.console.Print("und " + std::to_string(notices.size() - 1) + " weitere offene Konturen");
  }
  p.notices.insert(p.notices.end(), notices.begin(), notices.end());
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The layers a drawing without saw points was read with, and what it held on them and beside
// them: a misspelt layer name shows at once.
std::string FoundInstead(const Pravix& p) {
  return CONFIG_FILE_NAME + common::Cp437(": Sägepunkt-Layer ") + Quoted(p.config.sawPointLayer) +
         ", Kontur-Layer " + Quoted(p.config.contourLayer) +
         "; gelesen: " + std::to_string(p.store.polylineCount) +
         " Polylinie(n) auf dem Kontur-Layer, " +
         std::to_string(p.reader.tallies.otherLayerReferences) +
         " Blockreferenz(en) auf anderen Layern.";
}

bool ScalingEnabled(const PravixConfig& config) {
  return config.scalingSwitch.substr(0, 2) == "JA";
}

}  // namespace

void ShowBanner(platform::Console& console) {
  console.Locate(BANNER_ROW, BANNER_COLUMN);
  console.SetColour(platform::COLOUR_CYAN);
  console.Print("      LORVANT-postprocessor");
  console.SetColour(platform::COLOUR_LIGHT_RED);
  console.Print("   version  " + VERSION_TEXT, true);
  console.SetColour(TEXT_COLOUR);
}

void SplitDxfPath(const std::string& name, std::string& path, std::string& bareName) {
  std::string rest = name;
  std::size_t cut = 2;
  while (cut > 0) {
    rest.erase(0, std::min(cut, rest.size()));
    const std::size_t backslash = rest.find_first_of("\\/");
    cut = backslash == std::string::npos ? 0 : backslash + 1;
  }
  path = name.substr(0, name.size() - rest.size());
  bareName = rest;
}

namespace {

// The drawing's folder, program number and file name, and the output answered, from the name
// in p.dxfName (without .DXF).
void PlaceDrawing(Pravix& p) {
  PravixConfig& config = p.config;
  // "/" separates folders as "\\" does.
  if (p.dxfName.find_first_of("\\:/") != std::string::npos) {
    std::string bareName;
    SplitDxfPath(p.dxfName, config.dxfPath, bareName);
    p.dxfName = bareName;
  }
  p.nameNumber = static_cast<float>(common::LeadingNumber(p.dxfName.substr(0, NAME_NUMBER_LENGTH)));
  p.dxfName = config.dxfPath + p.dxfName + ".DXF";
  if (!p.outputAnswer.empty()) config.outputTarget = p.outputAnswer;
}

}  // namespace

void TakeNames(Pravix& p, const std::string& commandTail) {
  PravixConfig& config = p.config;
  const std::string tail = UpperCaseTail(commandTail);
  const std::size_t blank = tail.find(' ');
  const bool tailHasBlank = blank != std::string::npos;
  if (tailHasBlank) {
    p.dxfName = tail.substr(0, blank);
    p.outputAnswer = tail.substr(blank + 1);
  } else {
    p.dxfName = tail;
    p.outputAnswer.clear();
  }
  // The name as the shell completes it: 471.DXF reads 471.DXF.
  p.dxfName = WithoutDxfEnding(p.dxfName);

  if (p.dxfName.empty()) {
    p.dxfName =
        Ask(p.console, DXF_PROMPT_ROW, "DXF-Datei ohne Extention (path=" + config.dxfPath + ") : ");
  }
  if (config.outputTarget.empty()) config.outputTarget = p.dxfName + ".CNC";
  if (!tailHasBlank) {
    const std::string reply =
        Ask(p.console, OUTPUT_PROMPT_ROW,
            "Ausgabeeinheit (ENTER=" + config.outputTarget.substr(0, SHOWN_TARGET_LENGTH) +
                "; PRN=printer) : ");
    p.outputAnswer = reply;
    // A configured folder takes a bare file name typed at the prompt.
    if (reply.find('\\') == std::string::npos && EndsWithBackslash(config.outputTarget)) {
      p.outputAnswer = config.outputTarget + reply;
    }
  }

  PlaceDrawing(p);
}

void TakeBatchNames(Pravix& p, const std::string& drawing) {
  p.dxfName = WithoutDxfEnding(common::AsciiUpperText(drawing));
  p.outputAnswer = p.dxfName + ".CNC";
  // The shell gives the name from the current folder.
  p.config.dxfPath.clear();
  PlaceDrawing(p);
}

DrawingForm JudgeDrawing(const Pravix& p) {
  const DrawingKind kind = KindOfDrawingFile(p.dxfName);
  if (kind.form == DrawingForm::None) throw common::RunError(NotADrawingMessage(p.dxfName, kind));
  return kind.form;
}

void PrescanDrawing(Pravix& p, DrawingForm form) {
  // A binary drawing is read by items only where its bytes hold the words; a text drawing's
  // lines are passed over cheaply, so that its bytes need no look of their own.
  const DrawingPrescan prescan =
      form == DrawingForm::Binary
          ? postproc::PrescanDrawing(
                *DrawingItems(p, form),
                common::WordsInFile(p.dxfName, PrescanWords(), common::WordsReach::WholeFile))
          : postproc::PrescanTextDrawing(*DrawingItems(p, form), [&p] {
              return common::WordsInFile(p.dxfName, PrescanWords(), common::WordsReach::Text);
            });
  p.nc.parameterBlock = prescan.parameterBlock;
  p.reader.settings.header = prescan.header;
  // A binary drawing is read from its file, opened anew for each reading.
  if (form == DrawingForm::Text) ReopenDrawing(p);
  const std::string notice =
      UnitsNotice(p.reader.settings.header.insUnits, p.config.dxfUnitsPerMetre);
  if (!notice.empty()) {
    p.console.Locate(UNITS_NOTICE_ROW, NOTICE_COLUMN);
    p.console.Print(notice.substr(0, SCREEN_COLUMNS));
  }
}

bool SequenceContours(Pravix& p) {
  NcWriter writer = p.Writer();
  return SequenceContours(writer, p.store, p.keys, p.nameNumber, p.dxfName);
}

bool ReadDrawing(Pravix& p, DrawingForm form) {
  ResetReader(p.reader, p.store);
  p.dxfLine.clear();
  p.console.Locate(PROGRESS_ROW, BANNER_COLUMN);
  p.console.Print("searching starting record ... break with <END>");

  std::unique_ptr<DxfItems> items = DrawingItems(p, form);
  const std::int64_t entities = SearchBlocks(p, *items);
  // Without a BLOCKS item the search has read to the end: the reading starts again after the
  // ENTITIES item, which many programs write without a BLOCKS section.
  if (p.dxfLine != BLOCKS_LINE && entities > 0) {
    if (form == DrawingForm::Text) ReopenDrawing(p);
    items = DrawingItems(p, form);
    for (std::int64_t k = 0; k < entities; ++k) p.dxfLine = items->Next();
  }
  GroupReader groups(*items);
  // The keyboard is polled between two entities, never inside one.
  DxfReading reading{groups, p.console, p.config, p.store, p.reader};
  while (!groups.AtEnd() && !p.keys.Pressed()) {
    // Kept past the next item; most entities follow one of their kind.
    const std::string_view item = groups.NextItem();
    if (p.dxfLine != item) p.dxfLine = item;
    ReadDxfEntity(reading, p.dxfLine);
    p.keys.Poll(p.console);
  }
  FinishReading(reading);
  p.reader.progress.Settle(p.console);
  KeepPolylineEnds(p.store);
  ShowSummary(p);
  ShowReadingReport(p);
  ShowNearlyClosedContours(p);
  return !p.keys.Pressed();
}

namespace {

template <typename TakeNamesStep>
RunOutcome RunSteps(Pravix& p, const TakeNamesStep& takeNames) {
  p.console.Clear();
  ReadPravixConfig(p);
  ShowBanner(p.console);
  takeNames();
  RefuseDrawingAsOutput(p);
  OpenFiles(p);
  const DrawingForm form = JudgeDrawing(p);
  PrescanDrawing(p, form);

  RunOutcome outcome = RunOutcome::EndBreak;
  if (ReadDrawing(p, form)) {
    if (ScalingEnabled(p.config)) ScaleContours(p.console, p.store);
    // Without a saw point slot 1 still holds a position, and a vertex near it would give a
    // program that cuts nothing.
    const bool written = p.store.sawPointCount > 0 && SequenceContours(p);
    if (written) {
      outcome = RunOutcome::ProgramWritten;
    } else {
      outcome = p.keys.Pressed() ? RunOutcome::EndBreak : RunOutcome::NoProgram;
    }
  }
  if (outcome != RunOutcome::ProgramWritten) p.channels.Discard(OUTPUT_CHANNEL);
  p.channels.CloseAll();
  return outcome;
}

// Progress rows that still hold back a number write it before the stop message is shown.
void SettleProgressRows(Pravix& p) {
  p.reader.progress.Settle(p.console);
  p.nc.transferProgress.Settle(p.console);
}

template <typename TakeNamesStep>
RunOutcome RunPravixWith(Pravix& p, const TakeNamesStep& takeNames) {
  try {
    return RunSteps(p, takeNames);
  } catch (const std::bad_alloc&) {
    // The drawing is limited only by memory: running out of it stops the run like any stop.
    SettleProgressRows(p);
    throw common::RunError(OutOfMemoryMessage(p));
  } catch (...) {
    SettleProgressRows(p);
    throw;
  }
}

}  // namespace

RunOutcome RunPravix(Pravix& p, const std::string& commandTail) {
  return RunPravixWith(p, [&] { TakeNames(p, commandTail); });
}

RunOutcome RunBatchDrawing(Pravix& p, const std::string& drawing) {
  return RunPravixWith(p, [&] { TakeBatchNames(p, drawing); });
}

std::string OutOfMemoryMessage(const Pravix& p) {
  return common::Cp437("Nicht genug Arbeitsspeicher für ") + p.dxfName +
         ": kein NC-Programm geschrieben.";
}

std::string OutcomeMessage(const Pravix& p, RunOutcome outcome) {
  const std::string noProgram = ": kein NC-Programm geschrieben.";
  switch (outcome) {
    case RunOutcome::ProgramWritten:
      return "NC-Programm geschrieben: " + p.config.outputTarget;
    case RunOutcome::EndBreak:
      return "Abbruch mit <END> in " + p.dxfName + noProgram;
    case RunOutcome::NoProgram:
      if (p.store.sawPointCount == 0) {
        return common::Cp437("Keine Sägepunkte in ") + p.dxfName + noProgram + " " +
               FoundInstead(p) + ReadingNotes(p.store, p.reader);
      }
      return common::Cp437("Kein Konturpunkt in Reichweite von Sägepunkt ") +
             p.store.sawPointText[1] + " in " + p.dxfName + noProgram +
             ReadingNotes(p.store, p.reader);
  }
  return "";
}

void ShowStopMessage(platform::Console& console, const std::string& cp437Text) {
  console.SetColour(TEXT_COLOUR);
  console.Locate(MESSAGE_ROW, MESSAGE_COLUMN);
  // Each line of a message of several lines begins a row of its own.
  for (std::size_t begin = 0;;) {
    const std::size_t end = cp437Text.find('\n', begin);
    console.Print(cp437Text.substr(begin, end - begin), true);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
}

}  // namespace postproc
