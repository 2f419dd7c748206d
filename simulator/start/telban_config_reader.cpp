/*
 * Turns the lines of telban.cfg into the fields of TelbanConfig and stops the start-up at the
 * first value that cannot be used. ReadConfiguration opens the file, and ReadConfigurationLines
 * counts the value lines; that count, not any name in the file, selects the row of SETTING_LINES
 * that says where and how StoreSetting stores the text. ConfigSource carries the file line of each
 * value along, so that later messages can point to it. Machine type and version are checked last,
 * once all lines are stored.
 */
#include "simulator/start/telban_config_reader.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <variant>

#include "common/ascii_case.h"
#include "common/cp437_text.h"
#include "common/leading_number.h"
#include "common/number_form.h"
#include "common/run_error.h"
#include "simulator/screens/startup_errors.h"
#include "simulator/start/setting_checks.h"

namespace simulator {

namespace {

constexpr int CONFIG_CHANNEL = 1;
constexpr int LINE_MACHINE_NAME = 21;
constexpr int LINE_CONFIG_VERSION = 22;
constexpr int LINE_UNUSED = 24;

enum class SettingKind { Text, UpperCasedText, Number, Integer };
using TextMember = std::string TelbanConfig::*;
using NumberMember = float TelbanConfig::*;
using IntegerMember = int TelbanConfig::*;

struct SettingLine {
  int line = 0;
  // SettingLinesAgree relies on the order of these alternatives: index 0 is text, 1 is float, 2 is
  // int.
  std::variant<TextMember, NumberMember, IntegerMember> member;
  SettingKind kind = SettingKind::Text;
};

// clang-format off
constexpr std::array<SettingLine, CONFIG_VALUE_LINES> SETTING_LINES = {{
    {1, &TelbanConfig::ncFolder, SettingKind::Text},
    {2, &TelbanConfig::viewLeft, SettingKind::Number},
    {3, &TelbanConfig::viewRight, SettingKind::Number},
    {4, &TelbanConfig::viewBottom, SettingKind::Number},
    {5, &TelbanConfig::ncExtension, SettingKind::Text},
    {6, &TelbanConfig::aTolerance, SettingKind::Number},
    {7, &TelbanConfig::markWord, SettingKind::Text},
    {8, &TelbanConfig::startRadiusWord, SettingKind::Text},
    {9, &TelbanConfig::startAngleWord, SettingKind::Text},
    {10, &TelbanConfig::headerEndWord, SettingKind::Text},
    {11, &TelbanConfig::lengthCheckWord, SettingKind::Text},
    {12, &TelbanConfig::radiusCheckWord, SettingKind::Text},
    {13, &TelbanConfig::angleCheckWord, SettingKind::Text},
    {14, &TelbanConfig::lengthTolerance, SettingKind::Number},
    {15, &TelbanConfig::radiusTolerance, SettingKind::Number},
    {16, &TelbanConfig::angleTolerance, SettingKind::Number},
    {17, &TelbanConfig::highlightWord, SettingKind::Text},
    {18, &TelbanConfig::alertMarkWord, SettingKind::Text},
    {19, &TelbanConfig::moveModeOffWord, SettingKind::Text},
    {20, &TelbanConfig::moveModeOnWord, SettingKind::Text},
    {21, &TelbanConfig::machineName, SettingKind::UpperCasedText},
    {22, &TelbanConfig::configVersion, SettingKind::Text},
    {23, &TelbanConfig::stepDelay, SettingKind::Number},
    {24, &TelbanConfig::unusedLine24, SettingKind::Integer},
    {25, &TelbanConfig::textsExtension, SettingKind::Text},
    {26, &TelbanConfig::dirUnsorted, SettingKind::Integer},
    {27, &TelbanConfig::autoPause, SettingKind::Integer},
    {28, &TelbanConfig::inchUnits, SettingKind::Integer},
    {29, &TelbanConfig::sizeAllowance, SettingKind::Integer},
}};
// clang-format on

// Each row stands at its own line, and its member is of the type its kind stores.
constexpr bool SettingLinesAgree() {
  for (std::size_t i = 0; i < SETTING_LINES.size(); ++i) {
    const SettingLine& setting = SETTING_LINES[i];
    const bool text =
        setting.kind == SettingKind::Text || setting.kind == SettingKind::UpperCasedText;
    const std::size_t type = text ? 0 : (setting.kind == SettingKind::Number ? 1 : 2);
    // The row number has to match because StoreSetting indexes the table with line - 1, and the
    // member type because std::get throws on the wrong alternative. A row put in the wrong place
    // thus fails the build, not the start-up.
    if (setting.line != static_cast<int>(i) + 1 || setting.member.index() != type) return false;
  }
  return true;
}
static_assert(SettingLinesAgree(), "the setting table must follow the lines of telban.cfg");

bool StoreNumber(float& setting, const std::string& value) {
  const double number = common::LeadingNumber(value);
  // The negated comparison also turns away NaN, for which every ordered comparison is false. On
  // failure `setting` keeps its old value.
  if (!(std::fabs(number) <= FLT_MAX)) return false;
  setting = static_cast<float>(number);
  return true;
}

bool StoreInteger(int& setting, const std::string& value) {
  const double number = common::LeadingNumber(value);
  // A coarse bound comes first so that NaN and huge numbers never reach the rounding; the exact
  // 16-bit limits are tested on the rounded result. 32768 passes here and fails below, 50000 fails
  // here.
  if (!(std::fabs(number) < 40000)) return false;
  const long long rounded = common::RoundToInteger(number);
  if (rounded < -32768 || rounded > 32767) return false;
  setting = static_cast<int>(rounded);
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The number lines whose value matters: line 24 is read and never used, any text there does no
// harm.
bool IsCheckedNumberLine(int index) {
  if (index < 1 || index > CONFIG_VALUE_LINES || index == LINE_UNUSED) return false;
  const SettingKind kind = SETTING_LINES[static_cast<std::size_t>(index - 1)].kind;
  return kind == SettingKind::Number || kind == SettingKind::Integer;
}

// The value a number line stored.
double StoredNumber(const TelbanConfig& config, int index) {
  const SettingLine& setting = SETTING_LINES[static_cast<std::size_t>(index - 1)];
  if (setting.kind == SettingKind::Integer) return config.*std::get<IntegerMember>(setting.member);
  return config.*std::get<NumberMember>(setting.member);
}

// `index` counts value lines, not file lines, and must have been read: an entry of fileLine that
// was never filled is 0.
std::string WhereLine(const ConfigSource& source, int index) {
  return CONFIG_FILE_NAME + ", Zeile " +
         std::to_string(source.fileLine[static_cast<std::size_t>(index)]);
}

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
  // The versions are compared as text, so "3.8" does not match "3.08". As in CheckMachineType, the
  // report for a short file must not return.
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

bool IsConfigComment(const std::string& line) {
  // A tab is not in this list: a line that starts with one counts as a value line and moves all
  // later values down by one setting.
  return line.empty() || line[0] == ' ' || line[0] == '\'';
}

std::string ConfigValueOf(const std::string& line) {
  // The search starts at 1 because IsConfigComment has already sorted out lines with a blank or an
  // apostrophe in front. A blank wins even over an earlier apostrophe: "ab'c d" gives "ab'c",
  // while "ab'c" gives "ab".
  const std::size_t blank = line.find(' ', 1);
  if (blank != std::string::npos) return line.substr(0, blank);
  const std::size_t apostrophe = line.find('\'', 1);
  if (apostrophe != std::string::npos) return line.substr(0, apostrophe);
  return line;
}

// The kind of the row picks both the conversion and the type of the member. When the result is
// false, the setting still holds its earlier value.
bool StoreSetting(TelbanConfig& config, int index, const std::string& value) {
  if (index < 1 || index > CONFIG_VALUE_LINES) return true;  // later lines are read and ignored
  const SettingLine& setting = SETTING_LINES[static_cast<std::size_t>(index - 1)];
  switch (setting.kind) {
    case SettingKind::Text:
      config.*std::get<TextMember>(setting.member) = value;
      return true;
    case SettingKind::UpperCasedText:
      config.*std::get<TextMember>(setting.member) = common::AsciiUpperText(value);
      return true;
    case SettingKind::Number:
      return StoreNumber(config.*std::get<NumberMember>(setting.member), value);
    case SettingKind::Integer:
      return StoreInteger(config.*std::get<IntegerMember>(setting.member), value);
  }
  return true;
}

ConfigSource ReadConfigurationLines(Telban& telban, common::Channels& files, int channel,
                                    const std::string& name) {
  ConfigSource source;
  while (!files.AtEnd(channel)) {
    const std::string line = files.ReadLine(channel);
    // Comment lines are skipped before the count, so they can stand between values without
    // shifting any setting.
    if (IsConfigComment(line)) continue;
    const std::string value = ConfigValueOf(line);
    ++source.valueLines;
    // Further lines are still counted but must not go on: fileLine has 30 entries, with 29 as its
    // last index.
    if (source.valueLines > CONFIG_VALUE_LINES) continue;
    source.fileLine[static_cast<std::size_t>(source.valueLines)] = files.LineNumber(channel);
    const std::string where = name + ", Zeile " + std::to_string(files.LineNumber(channel));
    const bool checked = IsCheckedNumberLine(source.valueLines);
    if (checked) {
      // The form is judged on the text before anything is stored, so "12mm" is reported here and
      // never reaches the conversion.
      const std::string problem = common::NumberFormProblem(value);
      if (!problem.empty()) ReportBadSetting(telban, where + ": " + problem);
    }
    if (!StoreSetting(telban.config, source.valueLines, value)) {
      ReportStartupFileError(telban, common::ERROR_OVERFLOW,
                             common::Cp437("Überlauf: ") + where + ": " + value);
    }
    if (checked) {
      // The range is judged on the stored value, after an integer setting has been rounded, and so
      // has to follow StoreSetting; the text is passed along for the message.
      const std::string problem = SettingRangeProblem(
          source.valueLines, StoredNumber(telban.config, source.valueLines), value);
      if (!problem.empty()) ReportBadSetting(telban, where + ": " + problem);
    }
  }
  return source;
}

// The comparison is exact, but StoreSetting has put the name in upper case, so "marvok" in the
// file is found too. Without a match machineCode stays as it was.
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
  // This catches a file without any line. One that holds nothing but comments goes on to the
  // checks with valueLines 0.
  if (files.AtEnd(CONFIG_CHANNEL)) {
    files.Close(CONFIG_CHANNEL);
    // All entries of fileLine are 0 here, which LoadTexts takes as "line not known".
    return ConfigSource{};
  }
  ConfigSource source;
  try {
    source = ReadConfigurationLines(telban, files, CONFIG_CHANNEL, CONFIG_FILE_NAME);
  } catch (const common::RunError& error) {
    // Whatever code the read error carried, it is reported as a path/file access error.
    ReportStartupFileError(telban, common::ERROR_PATH_FILE_ACCESS, error.what());
  }
  files.Close(CONFIG_CHANNEL);
  CheckMachineType(telban, source);
  CheckVersion(telban, source);
  return source;
}

}  // namespace simulator
