#include "postproc/start/pravix_config_reader.h"

#include <filesystem>

#include "common/channels.h"
#include "common/cp437.h"
#include "common/cp437_text.h"
#include "common/examples_folder.h"
#include "common/leading_number.h"
#include "common/number_form.h"
#include "common/run_error.h"

namespace postproc {

namespace {

constexpr int NUMBER_COLUMNS = 10;  // a comment may follow from column 11
constexpr int UNITS_LINE = 15;
const std::string START_TEXT_MARKER = "Block Starttext:";
const std::string END_TEXT_MARKER = "Block Endtext:";
const std::string SECTION_END = "Block End";

std::string Place(const common::Channels& channels, int line) {
  return channels.Name(INPUT_CHANNEL) + ", Zeile " + std::to_string(line);
}

std::string ReadText(common::Channels& channels) { return channels.ReadLine(INPUT_CHANNEL); }

// The number of a number line's first ten columns. One that runs straight into other
// characters ("1OOO", "0,5", "12mm") is a typing error the leading-number rule would take as
// another number: it stops the run, naming the line. A number the single-precision value cannot
// hold stops the run too, as DOS stopped with an overflow there.
float ReadNumber(common::Channels& channels) {
  const std::string columns = ReadText(channels).substr(0, NUMBER_COLUMNS);
  const int line = channels.LineNumber(INPUT_CHANNEL);
  const std::string value = columns.substr(0, columns.find_last_not_of(' ') + 1);
  const std::string problem = common::NumberFormProblem(value);
  if (!problem.empty()) throw common::RunError(problem + ": " + Place(channels, line));
  const double number = common::LeadingNumber(columns);
  if (!common::FitsSingle(number)) throw common::Overflow(Place(channels, line));
  return static_cast<float>(number);
}

// The lines after a marker up to "Block End", which is not part of the section.
int ReadTextSection(common::Channels& channels, std::array<std::string, MAX_TEXT_LINES + 1>& table,
                    const std::string& sectionName) {
  table[0].clear();
  int count = 0;
  for (;;) {
    std::string line = ReadText(channels);
    if (line == SECTION_END) return count;
    if (count == MAX_TEXT_LINES) {
      throw common::RunError("Zu viele Zeilen im " + sectionName + " (max. " +
                             std::to_string(MAX_TEXT_LINES) +
                             "): " + Place(channels, channels.LineNumber(INPUT_CHANNEL)));
    }
    table[++count] = std::move(line);
  }
}

// Returns the line number of the R line, which is split once the file is read.
int ReadLetterTable(common::Channels& channels, PravixConfig& config) {
  int rLine = 0;
  for (int k = 1; k <= 26; ++k) {
    const std::string line = ReadText(channels);
    const int lineNumber = channels.LineNumber(INPUT_CHANNEL);
    if (line.size() < 2) {
      throw common::RunError("Zeile des Buchstabens " + std::string(1, static_cast<char>('@' + k)) +
                             " zu kurz (mind. 2 Zeichen): " + Place(channels, lineNumber));
    }
    config.letterCommand[k] = line.substr(2);
    if (k == LETTER_R) rLine = lineNumber;
  }
  return rLine;
}

int ReadConfigLines(common::Channels& channels, PravixConfig& config) {
  config.sawPointTolerance = ReadNumber(channels);
  config.contourLayer = ReadText(channels);
  config.sawPointLayer = ReadText(channels);
  config.turnBlockWord = ReadText(channels);
  config.turnAngleParameter = ReadText(channels);
  config.blockNumberParameter = ReadText(channels);
  config.dxfPath = ReadText(channels);
  config.outputTarget = ReadText(channels);
  config.rotationLimit = ReadNumber(channels);
  config.scalingSwitch = ReadText(channels);
  config.minBulge = ReadNumber(channels);
  config.inCutTurnLimit = ReadNumber(channels);
  config.shortCutTurnLimit = ReadNumber(channels);
  config.shortCutLength = ReadNumber(channels);
  config.dxfUnitsPerMetre = ReadNumber(channels);

  config.startTextCount = 0;
  if (ReadText(channels) == START_TEXT_MARKER) {
    config.startTextCount = ReadTextSection(channels, config.startText, "Starttext");
  }
  config.endTextCount = 0;
  if (ReadText(channels) == END_TEXT_MARKER) {
    config.endTextCount = ReadTextSection(channels, config.endText, "Endtext");
  }
  return ReadLetterTable(channels, config);
}

// The R line holds the switch-off text before its first "/" and the switch-on text after it.
void SplitLetterR(const std::string& fileName, PravixConfig& config, int rLine) {
  std::string& r = config.letterCommand[LETTER_R];
  const std::size_t slash = r.find('/');
  if (slash == std::string::npos) {
    throw common::RunError("Zeile des Buchstabens R ohne \"/\": " + fileName + ", Zeile " +
                           std::to_string(rLine));
  }
  config.letterROffCommand = r.substr(0, slash);
  r = r.substr(slash + 1);
}

// The second line of the message for a missing file: the folder searched, and where a
// working configuration can be copied from.
std::string WhereConfigIsLookedFor() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  std::string line = error ? std::string("Gesucht im aktuellen Ordner")
                           : "Gesucht im Ordner " + common::Utf8ToCp437(folder.string());
  const std::string examples = common::ExamplesFolder();
  if (!examples.empty()) line += "; Beispiele in " + common::Utf8ToCp437(examples);
  return line;
}

}  // namespace

void ReadPravixConfig(Pravix& p) {
  try {
    p.channels.OpenInput(INPUT_CHANNEL, CONFIG_FILE_NAME);
  } catch (const common::RunError& error) {
    if (error.errorCode() != common::ERROR_FILE_NOT_FOUND) throw;
    throw common::RunError(std::string(error.what()) + "\n" + WhereConfigIsLookedFor(),
                           error.exitStatus(), error.errorCode());
  }
  ReadOpenConfig(p);
}

void ReadOpenConfig(Pravix& p) {
  const int rLine = ReadConfigLines(p.channels, p.config);
  const std::string fileName = p.channels.Name(INPUT_CHANNEL);
  p.channels.Close(INPUT_CHANNEL);

  SplitLetterR(fileName, p.config, rLine);
  p.store.pointCount = 0;
  p.store.polylineCount = 0;
  p.store.sawPointCount = 0;
  // A divisor of 0 or less would turn every coordinate into nonsense.
  if (!(p.config.dxfUnitsPerMetre > 0)) {
    throw common::RunError(common::Cp437("Zeichnungseinheiten pro Meter nicht größer als 0: ") +
                           fileName + ", Zeile " + std::to_string(UNITS_LINE));
  }
  if (p.config.sawPointTolerance < 0) {
    throw common::RunError(common::Cp437("Sägepunkt-Toleranz kleiner als 0: ") + fileName +
                           ", Zeile 1");
  }
  p.reader.settings.unitDivisor = p.config.dxfUnitsPerMetre * 0.001f;
  p.nc.letterRActive = false;
}

}  // namespace postproc
