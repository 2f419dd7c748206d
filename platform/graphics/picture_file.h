#pragma once
// A picture's bytes put in their file by the one durable write of both programs.
#include <string>

namespace platform {

// Writes `bytes` to the file `path` (UTF-8) as common::DurableOutput does; throws
// std::runtime_error with PictureNotWritten of the cause.
void WritePictureFile(const std::string& path, const std::string& bytes);

// "Bild nicht geschrieben: " and `cause`, a common::RunError's text naming the file (CP437).
std::string PictureNotWritten(const std::string& cause);

}  // namespace platform
