#pragma once
// DOS file names on a Linux file system: both "\" and "/" separate folders, a drive letter
// with its colon is dropped, and a name that does not exist as written is matched part by
// part without regard to case (PART1.DXF opens part1.dxf).
#include <string>
#include <string_view>

namespace common {

enum class DeviceKind { None, Printer, Null };

// "PRN" and "LPT1" are the printer, "NUL" discards; any case, an optional trailing colon.
DeviceKind DeviceOf(std::string_view dosName);

// The host path for reading: the case-insensitive match of every part; when nothing
// matches, the name as written (with "/" separators), so that opening it fails cleanly.
std::string ResolveForReading(std::string_view dosName);

// The host path for writing: the folders are matched as for reading; the file itself keeps
// the computed name unless a file matching it without regard to case already exists.
std::string ResolveForWriting(std::string_view dosName);

}  // namespace common
