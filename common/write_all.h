#pragma once
// Writing a whole text to a descriptor.
#include <string_view>

namespace common {

// Writes all of `text` to `fd`, again where a signal interrupted the write. With waitWhenFull
// a non-blocking descriptor that is full is waited for, a tenth of a second at a time.
// 0, or the errno of the failure (ENOSPC when the descriptor took nothing).
int WriteAll(int fd, std::string_view text, bool waitWhenFull = false);

}  // namespace common
