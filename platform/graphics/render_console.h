#pragma once
// telban without a window (--render): keys and typed lines come from a script, pauses and
// delays take no time, sounds are recorded. Every screen's text rows are written to the
// transcript stream (UTF-8) as the screen is left; at the end the last screen's rows follow
// and its picture is written: PNG pixel for pixel, or a job sheet of vectors and text as SVG or
// PDF.
//
// Each wait for a key takes the next script entry, or Enter once the script is exhausted; a
// poll without waiting finds only an entry marked as pressed ahead ("!"). A typed line that
// the script does not supply ends the run with RenderScriptError.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/scripted_console.h"
#include "platform/graphics/render_script.h"
#include "platform/graphics/surface_console.h"

namespace platform {

class RenderConsole : public SurfaceConsole {
 public:
  RenderConsole(RenderScript script, std::ostream& transcript);

  std::string ReadLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  void Pause(double seconds) override;
  void Beep() override;
  void Tone(double hz, double ticks) override;
  void Delay(double microseconds) override;

  // What the message of a question without an answer says in place of the hint at --script
  // (CP437): a run that asks nothing has no script to point to.
  void SetNoAnswerHint(std::string hint) { noAnswerHint_ = std::move(hint); }
  // Before the run: a job sheet (.svg, .pdf) needs the graphics kept as they are drawn.
  void PreparePicture(const std::string& imagePath);
  // Writes the text rows of the screen still shown to the transcript, then its picture to
  // `imagePath` (nothing when it is empty). Throws std::runtime_error when the picture
  // cannot be written.
  void Finish(const std::string& imagePath);
  // The shown screen's picture, in the format that the ending of `imagePath` names; throws
  // std::runtime_error for an ending of no format.
  std::string PictureBytes(const std::string& imagePath) const;
  // Writes it to `imagePath`; throws std::runtime_error with a message naming the file when it
  // cannot be written.
  void WritePicture(const std::string& imagePath) const;

  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  double pausedSeconds() const { return pausedSeconds_; }
  // Waits answered with Enter because the script was exhausted.
  int defaultedWaits() const { return defaultedWaits_; }

 protected:
  void OnScreenLeaving() override;

 private:
  std::string KeyOfEntry(const ScriptEntry& entry) const;
  std::string AnswerWait();
  std::string NoAnswerMessage() const;

  RenderScript script_;
  std::ostream& transcript_;
  std::vector<SoundEvent> sounds_;
  double pausedSeconds_ = 0;
  int defaultedWaits_ = 0;
  int idleDefaults_ = 0;  // Enter given again and again with nothing shown in between
  std::uint64_t lastDefaultActivity_ = 0;
  std::string noAnswerHint_;
};

}  // namespace platform
