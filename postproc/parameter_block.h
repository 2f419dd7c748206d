#pragma once
// The parameter block: machine values the drawing names by keyword anywhere in the file.
#include <string>

namespace common {
class Channels;
}

namespace postproc {

// Reads `channel` item by item to its end and returns the block "N7 ... R42<>0 M17". The
// value of REFPOS, STAERKE or HAERTE is the sixth item after the keyword; a keyword too close
// to the end of the file to have one adds nothing.
std::string ReadParameterBlock(common::Channels& channels, int channel);

}  // namespace postproc
