#pragma once
// What the fuzz targets assert beyond "no crash": a broken rule is printed and aborts the run,
// so libFuzzer keeps the input as a finding.
#include <string>

namespace fuzz {

void Require(bool holds, const char* rule, const std::string& detail = std::string());

// The input as a printable excerpt for a finding's report.
std::string Excerpt(const std::string& text);

}  // namespace fuzz
