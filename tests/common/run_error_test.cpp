#include "common/run_error.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// The messages are CP437 bytes: the console shows them as they are.
TEST(RunError, GermanMessagesAndCodes) {
  const struct {
    RunError error;
    const char* message;
    int code;
  } cases[] = {
      {FileNotFound("PART1.DXF"), "Datei nicht gefunden: PART1.DXF", 53},
      {PathNotFound("C:\\NC\\P.CNC"), "Pfad nicht gefunden: C:\\NC\\P.CNC", 76},
      {InputPastEnd("PRAVIX.CFG"), "Eingabe nach Dateiende: PRAVIX.CFG", 62},
      {IllegalFunctionCall("PRAVIX.CFG, Zeile 18"),
       "Unzul\x84ssiger Funktionsaufruf: PRAVIX.CFG, Zeile 18", 5},
      {AccessDenied("P.CNC"), "Zugriff verweigert: P.CNC", 70},
      {DeviceUnavailable("PRN"), "Ger\x84t nicht verf\x81gbar: PRN", 68},
      {BadFileName(""), "Ung\x81ltiger Dateiname: ", 64},
      {BadFileNumber(3), "Ung\x81ltige Dateinummer: 3", 52},
      {DiskFull("P.CNC"), "Datentr\x84ger voll: P.CNC", 61},
      {DeviceIoError("P.CNC"), "Ger\x84tefehler: P.CNC", 57},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.message, c.error.what());
    EXPECT_EQ(c.code, c.error.errorCode()) << c.message;
    EXPECT_EQ(1, c.error.exitStatus());
  }
}

}  // namespace
}  // namespace common
