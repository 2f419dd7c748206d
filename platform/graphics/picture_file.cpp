/*
 * Writes a picture's bytes through a DurableOutput and rethrows a common::RunError as a
 * std::runtime_error with the picture message in front; other exceptions pass through unchanged.
 */
#include "platform/graphics/picture_file.h"

#include <stdexcept>

#include "common/cp437.h"
#include "common/durable_output.h"
#include "common/run_error.h"

namespace platform {

std::string PictureNotWritten(const std::string& cause) {
  return "Bild nicht geschrieben: " + cause;
}

void WritePictureFile(const std::string& path, const std::string& bytes) {
  try {
    common::DurableOutput output(path, common::Utf8ToCp437(path));
    output.Write(bytes);
  } catch (const common::RunError& error) {
    throw std::runtime_error(PictureNotWritten(error.what()));
  }
}

}  // namespace platform
