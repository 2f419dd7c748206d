/*
 * Builds the RunError objects for failures; the functions return the exception, and throwing it is
 * left to the caller. Each pairs a German message with its DOS error number, and Report joins
 * message, colon and name and sets exit status 1. Messages with umlauts go through Cp437, but
 * names are added byte for byte, so they must arrive in CP437 already.
 */
#include "common/run_error.h"

#include "common/cp437_text.h"

namespace common {
namespace {

RunError Report(const std::string& what, std::string_view name, int code) {
  return RunError(what + ": " + std::string(name), 1, code);
}

}  // namespace

RunError FileNotFound(std::string_view name) {
  return Report("Datei nicht gefunden", name, ERROR_FILE_NOT_FOUND);
}

RunError PathNotFound(std::string_view name) {
  return Report("Pfad nicht gefunden", name, ERROR_PATH_NOT_FOUND);
}

RunError InputPastEnd(std::string_view name) {
  return Report("Eingabe nach Dateiende", name, ERROR_INPUT_PAST_END);
}

RunError IllegalFunctionCall(std::string_view detail) {
  return Report(Cp437("Unzulässiger Funktionsaufruf"), detail, ERROR_ILLEGAL_FUNCTION_CALL);
}

RunError Overflow(std::string_view detail) {
  return Report(Cp437("Überlauf"), detail, ERROR_OVERFLOW);
}

RunError AccessDenied(std::string_view name) {
  return Report("Zugriff verweigert", name, ERROR_ACCESS_DENIED);
}

RunError DeviceUnavailable(std::string_view name) {
  return Report(Cp437("Gerät nicht verfügbar"), name, ERROR_DEVICE_UNAVAILABLE);
}

// Folds the reason into the name and leaves message and error number to the one-argument overload.
// The joined string is a temporary, which is enough because Report copies it.
RunError DeviceUnavailable(std::string_view name, std::string_view reason) {
  return DeviceUnavailable(std::string(name) + " (" + std::string(reason) + ")");
}

RunError FileAlreadyOpen(std::string_view name) {
  return Report(Cp437("Datei bereits geöffnet"), name, ERROR_FILE_ALREADY_OPEN);
}

RunError BadFileName(std::string_view name) {
  return Report(Cp437("Ungültiger Dateiname"), name, ERROR_BAD_FILE_NAME);
}

// The channel number stands where other reports have a name.
RunError BadFileNumber(int channel) {
  return Report(Cp437("Ungültige Dateinummer"), std::to_string(channel), ERROR_BAD_FILE_NUMBER);
}

RunError PathFileAccessError(std::string_view name) {
  return Report("Pfad/Dateizugriffsfehler", name, ERROR_PATH_FILE_ACCESS);
}

RunError DiskFull(std::string_view name) {
  return Report(Cp437("Datenträger voll"), name, ERROR_DISK_FULL);
}

RunError DeviceIoError(std::string_view name) {
  return Report(Cp437("Gerätefehler"), name, ERROR_DEVICE_IO);
}

// Line number and limit belong to the message part, since Report puts the name last, behind the
// colon.
RunError LineTooLong(std::string_view name, int lineNumber, std::size_t limit) {
  return Report("Zeile " + std::to_string(lineNumber) + " zu lang (mehr als " +
                    std::to_string(limit) + " Zeichen)",
                name, ERROR_LINE_BUFFER_OVERFLOW);
}

}  // namespace common
