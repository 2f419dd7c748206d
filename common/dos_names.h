#pragma once
// DOS file names on a Linux file system: both "\" and "/" separate folders, a drive letter
// with its colon is dropped, and a name that does not exist as written is matched part by
// part without regard to case (PART1.DXF opens part1.dxf). Names inside the programs are
// CP437; on the host they are UTF-8.
#include <string>
#include <string_view>

namespace common {

enum class DeviceKind { None, Printer, Null, StandardOutput };

// "PRN" and "LPT1" are the printer, "NUL" discards; any case, an optional trailing colon.
// As on DOS the device is meant whatever folder or extension goes with it ("NUL.CNC").
// "-" alone, as Unix tools take it, is standard output.
DeviceKind DeviceOf(std::string_view dosName);

// The name with its drive dropped and "/" separators, still CP437: "C:\NC\P1.CNC" gives
// "/NC/P1.CNC", "C:P1.CNC" gives "P1.CNC".
std::string HostForm(std::string_view dosName);

// True when the name can name no file: empty, or holding a character DOS forbids in names
// (* ? " < > | or a control character).
bool IsBadFileName(std::string_view dosName);

// The host path for reading: the case-insensitive match of every part; when nothing
// matches, the name as written (with "/" separators), so that opening it fails cleanly.
std::string ResolveForReading(std::string_view dosName);

// The host path for writing: the folders are matched as for reading; the file itself keeps
// the computed name unless a file matching it without regard to case already exists.
std::string ResolveForWriting(std::string_view dosName);

}  // namespace common
