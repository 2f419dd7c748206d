/*
 * Checks the German message, the numeric code and the exit status of the run errors built by their
 * factory functions. The table holds finished error objects beside the expected values, and one
 * loop asks each object for all three. Expected texts with umlauts go through Cp437, because the
 * source spells them differently from the bytes the error carries.
 */
#include "common/run_error.h"

#include <gtest/gtest.h>

#include "common/cp437_text.h"

namespace common {
namespace {

// The messages are CP437 bytes: the console shows them as they are.
TEST(RunError, GermanMessagesAndCodes) {
  // The argument stands behind the colon as given; an empty name still leaves the colon and the
  // blank, and a file number appears as digits.
  const struct {
    RunError error;
    std::string message;
    int code;
  } cases[] = {
      // clang-format off
      {FileNotFound("PART1.DXF"),                   "Datei nicht gefunden: PART1.DXF",                           53},
      {PathNotFound("C:\\NC\\P.CNC"),               "Pfad nicht gefunden: C:\\NC\\P.CNC",                        76},
      {InputPastEnd("PRAVIX.CFG"),                  "Eingabe nach Dateiende: PRAVIX.CFG",                        62},
      {IllegalFunctionCall("PRAVIX.CFG, Zeile 18"), Cp437("Unzulässiger Funktionsaufruf: PRAVIX.CFG, Zeile 18"),  5},
      {AccessDenied("P.CNC"),                       "Zugriff verweigert: P.CNC",                                 70},
      {DeviceUnavailable("PRN"),                    Cp437("Gerät nicht verfügbar: PRN"),                         68},
      {BadFileName(""),                             Cp437("Ungültiger Dateiname: "),                             64},
      {BadFileNumber(3),                            Cp437("Ungültige Dateinummer: 3"),                           52},
      {DiskFull("P.CNC"),                           Cp437("Datenträger voll: P.CNC"),                            61},
      {DeviceIoError("P.CNC"),                      Cp437("Gerätefehler: P.CNC"),                                57},
      // clang-format on
  };
  for (const auto& c : cases) {
    // The expected side is a std::string, so this compares the characters and not two pointers.
    EXPECT_EQ(c.message, c.error.what());
    EXPECT_EQ(c.code, c.error.errorCode()) << c.message;
    // The status is 1 whatever the code, so a caller cannot tell these errors apart by it.
    EXPECT_EQ(1, c.error.exitStatus());
  }
}

}  // namespace
}  // namespace common
