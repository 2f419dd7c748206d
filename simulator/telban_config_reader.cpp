/*
 * Reads the configuration by position: ReadConfigurationLines counts the lines that are not
 * comments, and that count alone tells StoreSetting which setting a value fills. ReadConfiguration
 * opens the file, has the values stored in `telban.config`, then checks machine type and version,
 * which need the stored values. The ConfigSource it returns keeps the file line of the values
 * read, so that messages can name it. Failures end the program through the startup reports.
 */
#include "simulator/telban_config_reader.h"

#include <cfloat>
#include <cmath>

#include "common/ascii_case.h"
#include "common/leading_number.h"
#include "common/run_error.h"
#include "simulator/startup_errors.h"

namespace simulator {

namespace {

constexpr int CONFIG_CHANNEL = 1;
constexpr int LINE_MACHINE_NAME = 21;
constexpr int LINE_CONFIG_VERSION = 22;

// The negated test also refuses NaN, for which the comparison is false; a refused value leaves
// `setting` as it was.
bool StoreNumber(float& setting, const std::string& value) {
  const double number = common::LeadingNumber(value);
  if (!(std::fabs(number) <= FLT_MAX)) return false;
  setting = static_cast<float>(number);
  return true;
}

bool StoreInteger(int& setting, const std::string& value) {
  const double number = common::LeadingNumber(value);
  // Refuses NaN and far too large values before they are rounded; the 16-bit limits are tested on
  // the rounded value, so 35000 passes here and fails there.
  if (!(std::fabs(number) < 40000)) return false;
  const long long rounded = common::RoundToInteger(number);
  if (rounded < -32768 || rounded > 32767) return false;
  setting = static_cast<int>(rounded);
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// `index` counts value lines from 1, and that line must have been read, since only then does
// `fileLine` hold its number.
std::string WhereLine(const ConfigSource& source, int index) {
  return CONFIG_FILE_NAME + ", Zeile " +
         std::to_string(source.fileLine[static_cast<std::size_t>(index)]);
}

// The call to DecideMachineCode also sets machineCode. Only when the name fails does the line
// count tell a file that ends too early from a name that is not in the table.
void CheckMachineType(Telban& telban, const ConfigSource& source) {
  if (DecideMachineCode(telban.config)) return;
  if (source.valueLines < LINE_MACHINE_NAME) {
    ReportUnknownMachine(telban, CONFIG_FILE_NAME + ": kein Maschinentyp (nur " +
                                     std::to_string(source.valueLines) +
                                     " Wertzeilen, der Typ steht in der 21.)");
  }
  ReportUnknownMachine(
      telban, WhereLine(source, LINE_MACHINE_NAME) + ": unbekannter Maschinentyp " +
                  Quoted(telban.config.machineName) + " (MARVOK, SELDRUN, TAVINOR oder BRESKAL)");
}

void CheckVersion(Telban& telban, const ConfigSource& source) {
  // Compared as text, so "3.8" does not match "3.08".
  if (telban.config.configVersion == PROGRAM_VERSION) return;
  if (source.valueLines < LINE_CONFIG_VERSION) {
    ReportWrongVersion(telban, CONFIG_FILE_NAME + ": keine Version (nur " +
                                   std::to_string(source.valueLines) +
                                   " Wertzeilen, die Version steht in der 22.)");
  }
  ReportWrongVersion(telban, WhereLine(source, LINE_CONFIG_VERSION) + ": Version " +
                                 Quoted(telban.config.configVersion) + " statt " +
                                 Quoted(PROGRAM_VERSION));
}

}  // namespace

// Only a blank or an apostrophe in the first column makes a comment; a line starting with a tab
// counts as a value and shifts the ones after it.
bool IsConfigComment(const std::string& line) {
  return line.empty() || line[0] == ' ' || line[0] == '\'';
}

std::string ConfigValueOf(const std::string& line) {
  // The blank is looked for first, the apostrophe only in a line without one: `50 'left` and
  // `50'left` both give 50.
  const std::size_t blank = line.find(' ', 1);
  if (blank != std::string::npos) return line.substr(0, blank);
  const std::size_t apostrophe = line.find('\'', 1);
  if (apostrophe != std::string::npos) return line.substr(0, apostrophe);
  return line;
}

// The numbers are positions among the value lines, so a line added or dropped in the file moves
// each later value to another setting. False comes only from a number out of range; texts are not
// checked here.
bool StoreSetting(TelbanConfig& config, int index, const std::string& value) {
  switch (index) {
    case 1:
      config.ncFolder = value;
      return true;
    case 2:
      return StoreNumber(config.viewLeft, value);
    case 3:
      return StoreNumber(config.viewRight, value);
    case 4:
      return StoreNumber(config.viewBottom, value);
    case 5:
      config.ncExtension = value;
      return true;
    case 6:
      return StoreNumber(config.aTolerance, value);
    case 7:
      config.markWord = value;
      return true;
    case 8:
      config.startRadiusWord = value;
      return true;
    case 9:
      config.startAngleWord = value;
      return true;
    case 10:
      config.headerEndWord = value;
      return true;
    case 11:
      config.lengthCheckWord = value;
      return true;
    case 12:
      config.radiusCheckWord = value;
      return true;
    case 13:
      config.angleCheckWord = value;
      return true;
    case 14:
      return StoreNumber(config.lengthTolerance, value);
    case 15:
      return StoreNumber(config.radiusTolerance, value);
    case 16:
      return StoreNumber(config.angleTolerance, value);
    case 17:
      config.highlightWord = value;
      return true;
    case 18:
      config.alertMarkWord = value;
      return true;
    case 19:
      config.moveModeOffWord = value;
      return true;
    case 20:
      config.moveModeOnWord = value;
      return true;
    case 21:
      // Raised to upper case because DecideMachineCode compares exactly with upper-case names.
      config.machineName = common::AsciiUpperText(value);
      return true;
    case 22:
      config.configVersion = value;
      return true;
    case 23:
      return StoreNumber(config.stepDelay, value);
    case 24:
      return StoreInteger(config.unusedLine24, value);
    case 25:
      config.textsExtension = value;
      return true;
    case 26:
      return StoreInteger(config.dirUnsorted, value);
    case 27:
      return StoreInteger(config.autoPause, value);
    case 28:
      return StoreInteger(config.inchUnits, value);
    case 29:
      return StoreInteger(config.sizeAllowance, value);
    default:
      return true;  // lines after the 29th are read and ignored
  }
}

ConfigSource ReadConfigurationLines(Telban& telban, common::Channels& files, int channel,
                                    const std::string& name) {
  ConfigSource source;
  while (!files.AtEnd(channel)) {
    const std::string line = files.ReadLine(channel);
    if (IsConfigComment(line)) continue;
    const std::string value = ConfigValueOf(line);
    ++source.valueLines;
    // Surplus lines still raise `valueLines`, but reach neither `fileLine` nor StoreSetting.
    if (source.valueLines > CONFIG_VALUE_LINES) continue;
    source.fileLine[static_cast<std::size_t>(source.valueLines)] = files.LineNumber(channel);
    if (!StoreSetting(telban.config, source.valueLines, value)) {
      // \x9A is the CP437 code of Ü. The literal is split after it because the b of "berlauf" is a
      // hexadecimal digit and would be read as part of the escape.
      ReportStartupFileError(telban, common::ERROR_OVERFLOW,
                             "\x9A"
                             "berlauf: " +
                                 name + ", Zeile " + std::to_string(files.LineNumber(channel)) +
                                 ": " + value);
    }
  }
  return source;
}

// An unknown name leaves machineCode unchanged, and the caller has to report it.
bool DecideMachineCode(TelbanConfig& config) {
  struct MachineType {
    const char* name = "";
    int code = MACHINE_NONE;
  };
  static constexpr MachineType MACHINE_TYPES[] = {{"MARVOK", MACHINE_MARVOK},
                                                  {"SELDRUN", MACHINE_SELDRUN},
                                                  {"TAVINOR", MACHINE_TAVINOR},
                                                  {"BRESKAL", MACHINE_BRESKAL}};
  for (const MachineType& type : MACHINE_TYPES) {
    if (config.machineName == type.name) {
      config.machineCode = type.code;
      return true;
    }
  }
  return false;
}

ConfigSource ReadConfiguration(Telban& telban) {
  common::Channels files;
  try {
    files.OpenInput(CONFIG_CHANNEL, CONFIG_FILE_NAME);
  } catch (const common::RunError& error) {
    const std::string folder = SearchedFolderText();
    ReportStartupFileError(telban, error.errorCode(),
                           error.what() + (folder.empty() ? "" : " (" + folder + ")"));
  }
  // A file without any line returns before the two checks, so the settings keep their starting
  // values; a file of comments alone goes on to the checks.
  if (files.AtEnd(CONFIG_CHANNEL)) {
    files.Close(CONFIG_CHANNEL);
    return ConfigSource{};
  }
  ConfigSource source;
  try {
    source = ReadConfigurationLines(telban, files, CONFIG_CHANNEL, CONFIG_FILE_NAME);
  } catch (const common::RunError& error) {
    ReportStartupFileError(telban, common::ERROR_PATH_FILE_ACCESS, error.what());
  }
  files.Close(CONFIG_CHANNEL);
  // The machine comes first, so a file wrong in both is reported for its machine type only.
  CheckMachineType(telban, source);
  CheckVersion(telban, source);
  return source;
}

}  // namespace simulator
