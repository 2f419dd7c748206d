#pragma once
// The temporary files that a new output is written to before it takes the target's place: a
// hidden name of their own, and the removal of those that a killed run left behind.
#include <string>
#include <string_view>

namespace common {

// A run killed without warning (kill -9) leaves its temporary file; the next run writing into
// the same folder removes it once it is this old, so a run still writing keeps its own.
constexpr long LEFTOVER_AGE_S = 3600;

// ".471.CNC.saw-3fa9c2d1.tmp": hidden, the target's name, eight random hexadecimal digits.
// A target name too long to hold in it is shortened to "output".
std::string TempNameFor(std::string_view targetName);
// True for a name of that form, whatever its target.
bool IsTempName(std::string_view name);

// Removes from the folder open as `folderFd` the regular files of temporary names that belong
// to this user and were last changed more than LEFTOVER_AGE_S seconds ago. Whatever cannot be
// removed stays; nothing is reported.
void RemoveLeftovers(int folderFd);

}  // namespace common
