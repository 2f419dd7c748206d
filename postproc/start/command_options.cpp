/*
 * Sorts the program's arguments into switches, a join tolerance and plain words, and keeps the
 * words both as a list for the batch and joined into the command tail that TakeNames splits again.
 * A bad option does not throw: the first message is kept in options.error and the scan goes on to
 * the last argument. TakeJoinTolerance later carries the tolerance over to the reader's settings.
 */
#include "postproc/start/command_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/cp437.h"
#include "common/cp437_text.h"
#include "postproc/start/pravix_state.h"

namespace postproc {

namespace {

const std::string JOIN_TOLERANCE_OPTION = "--join-tolerance";
const std::string USAGE_LINE = "Aufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]";
const std::string BATCH_USAGE_LINE = "Aufruf: pravix --batch [OPTION] [--] ZEICHNUNG...";

// A tolerance in mm: a whole decimal number, not negative.
bool ReadTolerance(const std::string& text, double& tolerance) {
  // from_chars ignores the locale and skips no blanks, so "0,05" stops at the comma and "0.05mm"
  // at the "m"; both fail because at is not end. An empty text gives an error code, and "inf" and
  // "nan" do parse, which is why isfinite is asked. On failure tolerance keeps its old value.
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || !std::isfinite(value) || value < 0) return false;
  tolerance = value;
  return true;
}

// The first error wins: an unknown option before a --batch without drawings is the one reported.
void SetError(CommandOptions& options, const std::string& cp437) {
  if (options.error.empty()) options.error = cp437;
}

}  // namespace

CommandOptions ReadCommandOptions(const std::vector<std::string>& args) {
  CommandOptions options;
  std::vector<std::string> words;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // After "--" this test fails and the next branch takes every argument as a word, so the
    // branches below it need not ask for optionsEnded.
    if (!optionsEnded && arg == "-h") {
      options.help = true;
    } else if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      // Names typed in a UTF-8 terminal are converted like every typed line.
      words.push_back(common::IsUtf8WithNonAscii(arg) ? common::Utf8ToCp437(arg) : arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--batch") {
      options.batch = true;
    } else if (arg == JOIN_TOLERANCE_OPTION || arg.rfind(JOIN_TOLERANCE_OPTION + "=", 0) == 0) {
      // The condition above lets in only the bare option or one followed by "=", so any greater
      // length means the value is in the same argument.
      const bool joined = arg.size() > JOIN_TOLERANCE_OPTION.size();
      if (!joined && k + 1 == args.size()) {
        SetError(options, JOIN_TOLERANCE_OPTION + " ohne Wert (in mm, z. B. " +
                              JOIN_TOLERANCE_OPTION + " 0.05)");
        continue;
      }
      // "--join-tolerance=0.05" is cut after the "=", leaving "0.05"; with nothing after it the
      // value is empty and ReadTolerance refuses it. In the separate form ++k consumes the next
      // argument, whatever it looks like, so the loop does not see it again.
      const std::string value = joined ? arg.substr(JOIN_TOLERANCE_OPTION.size() + 1) : args[++k];
      options.joinToleranceGiven = true;
      if (!ReadTolerance(value, options.joinTolerance)) {
        SetError(options, common::Cp437("Ungültige Verbindungstoleranz: ") +
                              common::Utf8ToCp437(value) + " (" + JOIN_TOLERANCE_OPTION +
                              " MM, eine Zahl ab 0 in mm)");
      }
    } else {
      SetError(options, "Unbekannte Option: " + common::Utf8ToCp437(arg) +
                            " (pravix --help zeigt " +
                            "die Optionen; ein Name mit - vorn steht nach --)\n" + USAGE_LINE);
    }
  }
  // Help and version need no drawing, so they are not turned into an error here.
  if (options.batch && words.empty() && !options.help && !options.version) {
    SetError(options, "--batch ohne Zeichnung\n" + BATCH_USAGE_LINE);
  }
  // The DOS command tail: the words separated by blanks, so that an empty last argument
  // leaves the blank that asks for no output prompt.
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The words "471" and "" give "471 ": TakeNames finds the blank, asks nothing and leaves the
    // configured target in place. "471" alone has no blank, so the output is asked for.
    if (i > 0) options.commandTail += ' ';
    options.commandTail += words[i];
  }
  // Moved only now, because the loop above still reads the words.
  options.words = std::move(words);
  return options;
}

void TakeJoinTolerance(ReadingSettings& settings, const CommandOptions& options) {
  settings.joinTolerance = options.joinTolerance;
  if (options.joinToleranceGiven) {
    // Given 0.05, the closing distance becomes 0.05; given 0, it stays at CLOSING_DISTANCE while
    // joinTolerance is 0. The cast gives std::max two arguments of one type.
    settings.closingDistance =
        std::max(CLOSING_DISTANCE, static_cast<float>(options.joinTolerance));
  }
}

std::string CommandOptionsHelp() {
  // The default tolerance and the exit statuses are plain text here, so a change to
  // DEFAULT_JOIN_TOLERANCE or to what RunBatch returns must be repeated by hand.
  return common::Cp437(
      "Aufruf: pravix [OPTION] [--] [ZEICHNUNG [AUSGABE]]\n"
      "        pravix --batch [OPTION] [--] ZEICHNUNG...\n"
      "Wandelt eine DXF-Zeichnung in ein NC-Programm für die Konturensäge.\n"
      "\n"
      "  ZEICHNUNG   die DXF-Datei ohne Endung, z. B. 471 für 471.DXF, auch mit Ordner;\n"
      "              fehlt sie, wird danach gefragt\n"
      "  AUSGABE     Datei oder Gerät des NC-Programms (PRN = Drucker, - = Standard-\n"
      "              ausgabe; der Bildschirm geht dann auf die Standardfehlerausgabe);\n"
      "              fehlt sie, wird gefragt; ein leeres Argument (pravix 471 \"\") nimmt\n"
      "              das Ziel aus PRAVIX.CFG, sonst ZEICHNUNG.CNC\n"
      "\n"
      "  --join-tolerance MM\n"
      "              Enden von Linien, Bögen und Kurven auf dem Kontur-Layer, die\n"
      "              höchstens MM Millimeter auseinander liegen, werden zu einer Kontur\n"
      "              verbunden (Vorgabe 0.01), eine Polylinie, deren Enden so nahe\n"
      "              liegen, geschlossen; auch die Näherung von ELLIPSE und SPLINE\n"
      "              durch Bögen bleibt in dieser Toleranz\n"
      "  --batch     jede ZEICHNUNG (z. B. *.DXF) wird ohne Fragen zu ihrem NC-Programm\n"
      "              daneben (NAME.CNC; Programmnummer aus dem Namen, sonst 1); eine Zeile\n"
      "              je Zeichnung, ein Fehler hält die übrigen nicht auf\n"
      "  --quiet     kein Bildschirm, nur Meldungen auf der Standardfehlerausgabe\n"
      "  -h, --help  diese Hilfe\n"
      "  --version   die Version\n"
      "  --          beendet die Optionen: ein Name, der mit - beginnt, steht danach\n"
      "\n"
      "PRAVIX.CFG wird im aktuellen Ordner gesucht. Ohne Terminal kommen die Antworten\n"
      "zeilenweise von der Standardeingabe, und der letzte Bildschirm geht auf die\n"
      "Standardausgabe.\n"
      "\n"
      "Exit-Status: 0 NC-Programm geschrieben (mit --batch: alle), 1 kein NC-Programm\n"
      "(Fehler, Abbruch mit <END> oder nichts zu schreiben; die Meldung steht auch auf der\n"
      "Standardfehlerausgabe; mit --batch: mindestens eine Zeichnung nicht gewandelt),\n"
      "130 Abbruch mit Strg-C (das Terminal ist wiederhergestellt, keine Datei geändert).\n");
}

std::string VersionReport() {
  return "pravix (contour-saw) " + VERSION_TEXT + "\n" +
         common::Cp437("Postprozessor für Konturensägen: DXF-Zeichnung zu NC-Programm.\n");
}

}  // namespace postproc
