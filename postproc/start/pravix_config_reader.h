#pragma once
// PRAVIX.CFG: positional lines read once at start, and the values set right after reading.
#include <string>

#include "postproc/start/pravix_state.h"

namespace postproc {

inline const std::string CONFIG_FILE_NAME = "PRAVIX.CFG";

// Opens PRAVIX.CFG in the current folder on the input channel and reads it (below).
void ReadPravixConfig(Pravix& p);

// Reads the configuration open on the input channel, closes the channel and sets the values
// derived from it. A file that ends too early, a letter line shorter than two characters, an
// R line without "/", more than 30 start or end text lines and drawing units of 0 or less
// stop the run with a message naming the file and the line.
void ReadOpenConfig(Pravix& p);

}  // namespace postproc
