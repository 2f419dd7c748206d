/*
 * Converts the named drawings one after another without a dialogue and reports how each went.
 * RunBatch hands every word to ConvertInBatch, which gives each drawing a fresh console, channels
 * and Pravix and returns the outcome as a BatchLine. Texts stay in CP437 up to RunBatch, which
 * turns them into UTF-8 as it writes them.
 */
#include "postproc/start/batch_run.h"

#include <algorithm>

#include "common/channels.h"
#include "common/cp437.h"
#include "common/cp437_text.h"
#include "platform/console/scripted_console.h"
#include "postproc/start/run_end.h"

namespace postproc {

namespace {

// A stop message of several lines on one.
std::string OneLine(std::string text) {
  // The message for a missing PRAVIX.CFG, for one, has a second line after a "\n".
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::string Summary(const Pravix& p) {
  return std::to_string(p.store.polylineCount) + " Polylinie(n), davon " +
         std::to_string(p.store.closedCount) + " geschlossen; " +
         std::to_string(p.store.sawPointCount) + common::Cp437(" Sägepunkt(e)");
}

}  // namespace

BatchLine ConvertInBatch(const std::string& drawing, const CommandOptions& options) {
  // Nobody answers: every question takes what Enter gives, and no key is ever pressed.
  platform::ScriptedConsole console;
  common::Channels channels;
  Pravix p(console, channels);
  // Has to come before the run, because reading the drawing already uses these settings.
  TakeJoinTolerance(p.reader.settings, options);
  const RunEnd end = RunToEnd(p, [&] { return RunBatchDrawing(p, drawing); });

  BatchLine line;
  line.converted = end.status == 0;
  // The target is read from p after the run, since TakeBatchNames sets it on the way:
  // parts/471.dxf gives PARTS/471.CNC.
  line.text = drawing + ": " +
              (line.converted ? "OK " + p.config.outputTarget + " (" + Summary(p) + ")"
                              : OneLine(end.stopMessage));
  for (const std::string& notice : p.notices) line.notices.push_back(drawing + ": " + notice);
  return line;
}

int RunBatch(const CommandOptions& options, std::ostream& out, std::ostream& errors,
             bool progress) {
  const std::size_t count = options.words.size();
  std::size_t converted = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& drawing = options.words[k];
    if (progress) {
      out << '[' << k + 1 << '/' << count << "] " << common::Cp437ToUtf8(drawing) << " ..."
          << std::flush;
    }
    const BatchLine line = ConvertInBatch(drawing, options);
    if (line.converted) ++converted;
    // Goes back to the first column and clears the row, so no rest of a longer progress text stays
    // behind the result.
    if (progress) out << "\r\x1b[K";
    // Quiet, only the drawings that failed are told, as stop messages are.
    if (!options.quiet) {
      out << common::Cp437ToUtf8(line.text) << '\n' << std::flush;
    } else if (!line.converted) {
      errors << common::Cp437ToUtf8(line.text) << '\n';
    }
    for (const std::string& notice : line.notices) {
      errors << common::Cp437ToUtf8(notice) << '\n';
    }
  }
  if (progress) {
    out << converted << " von " << count << " Zeichnung(en) gewandelt.\n" << std::flush;
  }
  return converted == count ? 0 : 1;
}

}  // namespace postproc
