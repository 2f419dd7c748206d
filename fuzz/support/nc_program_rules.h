#pragma once
// The rules every NC program of pravix obeys, checked line by line: CR LF line ends, the
// program start, N5, N7, then block numbers rising by 5 without a gap, the start texts first
// and the end texts last, every other block one of the kinds of the dialect with its numbers
// in the NC form, and the end mark as the last line.
#include <string>

#include "postproc/core/pravix_config.h"

namespace fuzz {

// Aborts with the broken rule when `program` breaks one; `config` gives the configured texts
// and words the blocks are built from.
void CheckNcProgram(const std::string& program, const postproc::PravixConfig& config);

// The NC form of a number: an optional "-", digits without a leading zero (a single 0 before
// the point excepted), the point and two decimals; never "-" before a zero.
bool IsNcNumber(const std::string& text);

}  // namespace fuzz
