#pragma once
// The run-ending error report: the one exception that crosses module boundaries. The main
// program catches it, shows the German message on the console and on standard error, and
// exits with status 1. Messages are CP437 byte strings, as the console shows them.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// The DOS error numbers of the failures, for a handler that tells them apart.
constexpr int ERROR_ILLEGAL_FUNCTION_CALL = 5;
constexpr int ERROR_OVERFLOW = 6;
constexpr int ERROR_LINE_BUFFER_OVERFLOW = 23;
constexpr int ERROR_BAD_FILE_NUMBER = 52;
constexpr int ERROR_FILE_NOT_FOUND = 53;
constexpr int ERROR_DEVICE_IO = 57;
constexpr int ERROR_DISK_FULL = 61;
constexpr int ERROR_FILE_ALREADY_OPEN = 55;
constexpr int ERROR_INPUT_PAST_END = 62;
constexpr int ERROR_BAD_FILE_NAME = 64;
constexpr int ERROR_DEVICE_UNAVAILABLE = 68;
constexpr int ERROR_ACCESS_DENIED = 70;
constexpr int ERROR_PATH_FILE_ACCESS = 75;
constexpr int ERROR_PATH_NOT_FOUND = 76;

class RunError : public std::runtime_error {
 public:
  explicit RunError(const std::string& message, int exitStatus = 1, int errorCode = 0)
      : std::runtime_error(message), exitStatus_(exitStatus), errorCode_(errorCode) {}
  int exitStatus() const { return exitStatus_; }
  // One of the ERROR_ numbers above; 0 for a failure the program reports itself.
  int errorCode() const { return errorCode_; }

 private:
  int exitStatus_;
  int errorCode_;
};

// "Datei nicht gefunden: PART1.DXF"
RunError FileNotFound(std::string_view name);
// "Pfad nicht gefunden: C:\NC\PART1.CNC"
RunError PathNotFound(std::string_view name);
// "Eingabe nach Dateiende: PRAVIX.CFG"
RunError InputPastEnd(std::string_view name);
// "Unzulässiger Funktionsaufruf: PRAVIX.CFG, Zeile 18" (detail names the place)
RunError IllegalFunctionCall(std::string_view detail);
// "Überlauf: 471.DXF, Zeile 820": a number beyond the range of the real that holds it
// (detail names the place).
RunError Overflow(std::string_view detail);
// "Zugriff verweigert: NAME", "Gerät nicht verfügbar: PRN" and other open failures.
RunError AccessDenied(std::string_view name);
RunError DeviceUnavailable(std::string_view name);
// "Gerät nicht verfügbar: PRN (lp nicht gefunden)": `reason` says why.
RunError DeviceUnavailable(std::string_view name, std::string_view reason);
// "Datei bereits geöffnet: NAME": an output that names a file open for reading.
RunError FileAlreadyOpen(std::string_view name);
// "Ungültiger Dateiname: NAME": empty, or with characters no file name may hold.
RunError BadFileName(std::string_view name);
// "Ungültige Dateinummer: 3": a channel that is not open.
RunError BadFileNumber(int channel);
// "Pfad/Dateizugriffsfehler: NAME": a folder where a file was expected.
RunError PathFileAccessError(std::string_view name);
// "Datenträger voll: NAME", "Gerätefehler: NAME": writing the text at close failed.
RunError DiskFull(std::string_view name);
RunError DeviceIoError(std::string_view name);
// "Zeile 1 zu lang (mehr als 65536 Zeichen): 471.DXF": a line longer than any line of the
// files the programs read.
RunError LineTooLong(std::string_view name, int lineNumber, std::size_t limit);

}  // namespace common
