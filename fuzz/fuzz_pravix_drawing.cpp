// A drawing in, an NC program or a clean stop out: the reading phase, the optional scaling,
// sequencing and NC output of pravix on a DXF text in memory, once with the example
// configuration and once with the rotation limit and the scaling switched on. A program that
// comes out must obey the NC program rules; a stop must say why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/channels.h"
#include "common/file_words.h"
#include "common/run_error.h"
#include "fuzz/support/example_files.h"
#include "fuzz/support/nc_program_rules.h"
#include "fuzz/support/rules.h"
#include "platform/console/scripted_console.h"
#include "postproc/dxf/drawing_prescan.h"
#include "postproc/route/scaling.h"
#include "postproc/start/pravix_config_reader.h"
#include "postproc/start/pravix_run.h"

namespace {

const char* const DRAWING_NAME = "FUZZ.DXF";
constexpr float PROGRAM_NUMBER = 471;  // as from the name 471.DXF: no prompt for it
constexpr int HALT_ANSWERS = 50;

struct Variant {
  float rotationLimit = 0;
  bool scaling = false;
};

void RunDrawing(const std::string& config, const std::string& drawing, const Variant& variant) {
  platform::ScriptedConsole console;
  common::Channels channels;
  postproc::Pravix p(console, channels);
  channels.OpenInputText(postproc::INPUT_CHANNEL, postproc::CONFIG_FILE_NAME, config);
  postproc::ReadOpenConfig(p);
  p.config.rotationLimit = variant.rotationLimit;
  p.config.scalingSwitch = variant.scaling ? "JA" : "NEIN";
  if (variant.scaling) {
    // A new width mirrored on one axis, the height kept.
    console.QueueLine("-1234.5");
    console.QueueLine("");
  }
  for (int i = 0; i < HALT_ANSWERS; ++i) console.QueueLine("H");
  p.nameNumber = PROGRAM_NUMBER;
  p.dxfName = DRAWING_NAME;
  // A file output keeps the program in memory until the channel is closed, which it never is
  // here, so nothing reaches the disk; NUL would keep nothing to check.
  channels.OpenOutput(postproc::OUTPUT_CHANNEL, "FUZZ.CNC");

  try {
    // The prescan as the run makes it, with the drawing's bytes looked at in memory.
    channels.OpenInputText(postproc::INPUT_CHANNEL, p.dxfName, drawing);
    postproc::ChannelItems items(channels, postproc::INPUT_CHANNEL);
    const postproc::DrawingPrescan prescan =
        postproc::PrescanDrawing(items, common::WordsInText(drawing, postproc::PrescanWords()));
    p.nc.parameterBlock = prescan.parameterBlock;
    p.reader.settings.header = prescan.header;
    channels.OpenInputText(postproc::INPUT_CHANNEL, p.dxfName, drawing);
    fuzz::Require(postproc::ReadDrawing(p), "reading ends only at the end of the drawing");
    if (variant.scaling) postproc::ScaleContours(p.console, p.store);
    const std::string& written = channels.Written(postproc::OUTPUT_CHANNEL);
    if (postproc::SequenceContours(p)) {
      fuzz::CheckNcProgram(written, p.config);
    } else {
      fuzz::Require(written.empty(), "a run without a program writes nothing", written);
      const std::string message = postproc::OutcomeMessage(p, postproc::RunOutcome::NoProgram);
      fuzz::Require(!message.empty(), "a run without a program says why");
    }
  } catch (const common::RunError& stop) {
    fuzz::Require(stop.what()[0] != '\0', "every stop has a message");
    fuzz::Require(stop.exitStatus() == 1, "a stop without a program has exit status 1",
                  stop.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string config = fuzz::ExampleText("PRAVIX.CFG");
  const std::string drawing(reinterpret_cast<const char*>(data), size);
  RunDrawing(config, drawing, Variant{});
  RunDrawing(config, drawing, Variant{360, true});
  return 0;
}
