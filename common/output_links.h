#pragma once
// Symbolic links at an output's name, taken as the kernel's protected links take them: a link
// is followed only when it belongs to the user running the program. In a folder others may
// write to, a link someone else planted at the name never leads the output into another file.
#include <string>
#include <string_view>

namespace common {

// The host path that `path` leads to through the links at its last part, link by link; `path`
// itself when no link stands there. A link that leads nowhere gives the path it names.
// Throws AccessDenied naming the output (`name`, CP437), the link and its owner when a link of
// the chain belongs to another user, or when the chain does not end.
std::string FollowOwnLinks(const std::string& path, std::string_view name);

// The user's login name, or the number where the system knows no name for it.
std::string UserName(unsigned uid);

}  // namespace common
