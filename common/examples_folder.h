#pragma once
// Where the shipped examples lie (a working PRAVIX.CFG, telban.cfg, texts files, drawings),
// so that a message about a missing configuration can say where to find one.
#include <string>

namespace common {

// The installed examples (share/contour-saw/examples beside the bin/ folder of the running
// program, /usr/share/contour-saw/examples for the package), else the examples/ folder of the
// source tree the program was built from; "" when neither exists. A host path.
std::string ExamplesFolder();

}  // namespace common
