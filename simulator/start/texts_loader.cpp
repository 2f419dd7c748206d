/*
 * Fills the simulator's texts at start-up from the file whose extension the configuration
 * supplies, so the configuration must be read first. LoadTexts opens the file and passes the
 * channel to LoadTextLines; a failure in either step goes to ReportStartupFileError, which ends
 * the program.
 */
#include "simulator/start/texts_loader.h"

#include <string>

#include "common/run_error.h"
#include "simulator/screens/startup_errors.h"
#include "simulator/start/telban_config_reader.h"

namespace simulator {

namespace {

constexpr int TEXTS_CHANNEL = 1;
constexpr std::size_t TEXT_PREFIX_LENGTH = 5;

// " (Name aus telban.cfg, Zeile 31; Ordner /home/saw)": where the name came from and where
// the file was looked for, each when known.
std::string NameSourceAndFolder(int extensionLine) {
  std::string notes;
  if (extensionLine > 0) {
    notes = "Name aus " + CONFIG_FILE_NAME + ", Zeile " + std::to_string(extensionLine);
  }
  // With only one of the two notes known it stands alone; "; " appears just between two, and with
  // neither the result is empty, without brackets.
  const std::string folder = SearchedFolderText();
  if (!folder.empty()) notes += (notes.empty() ? "" : "; ") + folder;
  return notes.empty() ? "" : " (" + notes + ")";
}

}  // namespace

std::string TextsFileName(const std::string& textsExtension) { return "telban." + textsExtension; }

void LoadTextLines(Texts& texts, common::Channels& files, int channel) {
  std::size_t index = 0;
  while (!files.AtEnd(channel)) {
    const std::string line = files.ReadLine(channel);
    // A short line still counts in `index`, so later texts keep their numbers; a line of 12
    // characters gives a text of 7.
    if (index < texts.size() && line.size() > TEXT_PREFIX_LENGTH) {
      texts[index] = line.substr(TEXT_PREFIX_LENGTH);
    }
    ++index;
  }
}

void LoadTexts(Telban& telban, int extensionLine) {
  const std::string name = TextsFileName(telban.config.textsExtension);
  common::Channels files;
  try {
    files.OpenInput(TEXTS_CHANNEL, name);
  } catch (const common::RunError& error) {
    ReportStartupFileError(telban, error.errorCode(),
                           error.what() + NameSourceAndFolder(extensionLine));
  }
  try {
    LoadTextLines(telban.texts, files, TEXTS_CHANNEL);
  } catch (const common::RunError& error) {
    ReportStartupFileError(telban, common::ERROR_PATH_FILE_ACCESS, error.what());
  }
  files.Close(TEXTS_CHANNEL);
}

}  // namespace simulator
