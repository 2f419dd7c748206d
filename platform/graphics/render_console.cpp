/*
 * Plays the operator's part from a script and keeps what the program shows and sounds. ReadLine,
 * WaitKey and PollKey take entries from the same queue, so the order in which the program asks
 * decides which entry answers what. NoteActivity and activity() let AnswerWait tell a program that
 * moves on from one that is stuck. For a job sheet PreparePicture has to come before the drawing;
 * Finish comes last and writes the remaining screen, then the picture.
 */
#include "platform/graphics/render_console.h"

#include <stdexcept>
#include <utility>

#include "common/ascii_case.h"
#include "common/cp437.h"
#include "common/cp437_text.h"
#include "platform/console/transcript.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/sheet_files.h"

namespace platform {

namespace {

// Enter given this often with nothing shown in between means the program waits for a key that
// the script will never give.
constexpr int MAX_IDLE_DEFAULTS = 1000;

// Code 0 and 0xFF, a blank in CP437, count as empty like the space, so a screen without readable
// text leaves no entry in the transcript when it is left.
bool HoldsText(const TextScreen& screen) {
  for (int row = 1; row <= screen.rows(); ++row) {
    for (unsigned char ch : screen.RowText(row)) {
      if (ch != ' ' && ch != 0 && ch != 0xFF) return true;
    }
  }
  return false;
}

std::string TrimmedRight(std::string text) {
  // For a text of spaces alone the search gives npos, and npos + 1 is 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

RenderConsole::RenderConsole(RenderScript script, std::ostream& transcript)
    : script_(std::move(script)), transcript_(transcript) {}

void RenderConsole::OnScreenLeaving() {
  if (!HoldsText(screen_)) return;
  WriteTranscript(screen_, transcript_);
  transcript_ << '\n';
  transcript_.flush();
}

std::string RenderConsole::ReadLine() {
  NoteActivity();
  if (script_.empty()) throw RenderScriptError(NoAnswerMessage());
  const ScriptEntry entry = script_.Take();
  // A typed line has no notion of a key pressed ahead, so the "!" is put back and the line reads
  // as it stood in the script.
  const std::string line = entry.pressed ? "!" + entry.text : entry.text;
  Print(line, true);
  return line;
}

std::string RenderConsole::NoAnswerMessage() const {
  const std::string where = "Zeile " + std::to_string(screen_.cursorRow()) + ", Spalte " +
                            std::to_string(screen_.cursorCol());
  // A hint that was set comes first; a script without a name is taken as no script given.
  const std::string why = !noAnswerHint_.empty()   ? noAnswerHint_
                          : script_.name().empty() ? "kein Skript; Antworten gibt --script DATEI"
                                                   : "Skript " + script_.name() + " ist zu Ende";
  return common::Cp437("Keine Eingabe für die Frage in ") + where + " (" + why + "): \"" +
         TrimmedRight(screen_.RowText(screen_.cursorRow())) + "\"";
}

// A look at the keyboard between blocks finds only a key the script marks as pressed: a
// plain entry belongs to the next wait, however little the screen changes in between.
std::string RenderConsole::PollKey() {
  if (script_.nextIsPressed()) return KeyOfEntry(script_.Take());
  return "";
}

std::string RenderConsole::WaitKey() { return AnswerWait(); }

std::string RenderConsole::AnswerWait() {
  if (!script_.empty()) {
    idleDefaults_ = 0;
    return KeyOfEntry(script_.Take());
  }
  ++defaultedWaits_;
  // Equal values mean no activity was noted since the last default Enter. After an Enter that
  // followed some activity, 999 more are given and the next wait throws. This method must not call
  // NoteActivity itself, or the count would start afresh each time.
  if (activity() == lastDefaultActivity_) {
    if (++idleDefaults_ >= MAX_IDLE_DEFAULTS) {
      throw RenderScriptError(
          "Das Programm wartet auf eine Taste, die das Skript nicht gibt (Enter reicht nicht)");
    }
  } else {
    idleDefaults_ = 0;
  }
  lastDefaultActivity_ = activity();
  return KEY_ENTER;
}

std::string RenderConsole::KeyOfEntry(const ScriptEntry& entry) const {
  std::string key = KeyOfName(entry.text);
  if (key.empty()) {
    throw RenderScriptError("Unbekannte Taste im Skript " + script_.name() + ", Zeile " +
                            std::to_string(entry.line) + ": " + entry.text);
  }
  return key;
}

void RenderConsole::Pause(double seconds) {
  NoteActivity();
  pausedSeconds_ += seconds;
}

void RenderConsole::Beep() {
  NoteActivity();
  sounds_.push_back(SoundEvent{true, 0, 0});
}

void RenderConsole::Tone(double hz, double ticks) {
  NoteActivity();
  sounds_.push_back(SoundEvent{false, hz, ticks});
}

// The length is dropped, but the call still counts as activity for AnswerWait.
void RenderConsole::Delay(double) { NoteActivity(); }

void RenderConsole::Finish(const std::string& imagePath) {
  WriteTranscript(screen_, transcript_);
  // Flushed before the picture is tried, so the transcript is already handed on if WritePicture
  // throws.
  transcript_.flush();
  if (!imagePath.empty()) WritePicture(imagePath);
}

void RenderConsole::PreparePicture(const std::string& imagePath) {
  if (IsSheetPath(imagePath)) RecordVectors();
}

std::string RenderConsole::PictureBytes(const std::string& imagePath) const {
  if (IsSheetPath(imagePath)) {
    if (!recordsVectors()) throw std::logic_error("job sheet without PreparePicture");
    return SheetBytes(VectorPage(), imagePath);
  }
  if (common::LowerFileEnding(imagePath) == ".png") return surface().PngBytes(shownHeight());
  throw std::runtime_error("Unbekanntes Bildformat (nur .pdf, .png oder .svg): " +
                           common::Utf8ToCp437(imagePath));
}

void RenderConsole::WritePicture(const std::string& imagePath) const {
  // The bytes are made in full first, so an unknown ending throws before the file is touched.
  const std::string bytes = PictureBytes(imagePath);
  WritePictureFile(imagePath, bytes);
}

}  // namespace platform
