// PRAVIX.CFG: any file either gives a configuration the run can work with, or stops with a
// message that names the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/channels.h"
#include "common/run_error.h"
#include "fuzz/support/rules.h"
#include "platform/console/scripted_console.h"
#include "postproc/start/pravix_config_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::ScriptedConsole console;
  common::Channels channels;
  postproc::Pravix p(console, channels);
  // The bytes are opened in memory under the configuration's own name, which is the name a stop is
  // expected to mention below.
  channels.OpenInputText(postproc::INPUT_CHANNEL, postproc::CONFIG_FILE_NAME, text);
  try {
    // Only a RunError counts as a proper stop; another exception leaves the target uncaught and is
    // reported as a crash.
    postproc::ReadOpenConfig(p);
  } catch (const common::RunError& stop) {
    const std::string message = stop.what();
    fuzz::Require(message.find(postproc::CONFIG_FILE_NAME) != std::string::npos,
                  "a stop in the configuration names PRAVIX.CFG", message);
    return 0;
  }
  const postproc::PravixConfig& c = p.config;
  // CheckNcProgram casts both counts to an unsigned type and indexes the text tables with them, so
  // a negative or oversized count would reach outside the tables.
  fuzz::Require(c.startTextCount >= 0 && c.startTextCount <= postproc::MAX_TEXT_LINES,
                "the start text fits its table");
  fuzz::Require(c.endTextCount >= 0 && c.endTextCount <= postproc::MAX_TEXT_LINES,
                "the end text fits its table");
  // A NaN compares false with everything, so a limit holding one would silently switch its test
  // off.
  for (const float number : {c.sawPointTolerance, c.rotationLimit, c.minBulge, c.inCutTurnLimit,
                             c.shortCutTurnLimit, c.shortCutLength, c.dxfUnitsPerMetre}) {
    fuzz::Require(std::isfinite(number), "every number of the configuration is finite");
  }
  // Infinity is above 0 too, hence the separate finite test.
  fuzz::Require(std::isfinite(p.reader.settings.unitDivisor) && p.reader.settings.unitDivisor > 0,
                "the unit divisor is a number above 0");
  // No drawing has been read at this point, so nothing may have been stored.
  fuzz::Require(p.store.pointCount == 0 && p.store.polylineCount == 0 && p.store.sawPointCount == 0,
                "the store starts empty");
  fuzz::Require(!p.nc.letterRActive, "R starts switched off");
  return 0;
}
