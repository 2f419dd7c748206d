#pragma once
// The version pravix shows in its banner and writes into every program's header.
#include <string>

namespace postproc {

inline const std::string VERSION_TEXT = "3.4";

}  // namespace postproc
