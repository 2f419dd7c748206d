#include "postproc/nc_output.h"

namespace postproc {

// Placeholder until the NC writer lands: no parameters, nothing written.
std::string BuildParameterBlock(Pravix&) { return "N7 R42<>0 M17"; }
bool SequenceContours(Pravix&) { return false; }

}  // namespace postproc
