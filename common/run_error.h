#pragma once
// The run-ending error report: the one exception that crosses module boundaries. The main
// program catches it, shows the German message on the console and on standard error, and
// exits with status 1.
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

class RunError : public std::runtime_error {
 public:
  explicit RunError(const std::string& message, int exitStatus = 1)
      : std::runtime_error(message), exitStatus_(exitStatus) {}
  int exitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

// "Datei nicht gefunden: PART1.DXF"
RunError FileNotFound(std::string_view name);
// "Pfad nicht gefunden: C:\NC\PART1.CNC"
RunError PathNotFound(std::string_view name);
// "Eingabe nach Dateiende: PRAVIX.CFG"
RunError InputPastEnd(std::string_view name);
// "Unzulässiger Funktionsaufruf: PRAVIX.CFG, Zeile 18" (detail names the place)
RunError IllegalFunctionCall(std::string_view detail);
// "Zugriff verweigert: NAME", "Gerät nicht verfügbar: PRN" and other open failures.
RunError AccessDenied(std::string_view name);
RunError DeviceUnavailable(std::string_view name);

}  // namespace common
