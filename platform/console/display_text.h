#pragma once
// CP437 cells as the Linux side shows them: UTF-8, with control characters as blanks so that
// no cell can move the terminal's cursor or ring its bell.
#include <string>
#include <string_view>

namespace platform {

std::string DisplayText(std::string_view cp437);

}  // namespace platform
