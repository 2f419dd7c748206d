/*
 * Sorts the words telban is started with into a LaunchOptions and supplies the --help and
 * --version texts. ReadLaunchOptions walks the words once: an option that needs a value gets it
 * through TakeValue, from the same word or from the next, and the words that are no options are
 * joined into the command line. The first error ends the walk and stays in `error`, which a caller
 * has to look at before using the other fields. Rules between options are checked after the walk,
 * so the order in which they are given does not matter.
 */
#include "simulator/start/launch_options.h"

#include <cctype>

#include "common/ascii_case.h"
#include "common/cp437.h"
#include "common/cp437_text.h"
#include "simulator/core/telban_state.h"

namespace simulator {

namespace {

// The range is written out again in the --scale error message and in the help text; a change here
// has to be made there too.
constexpr int MIN_SCALE = 1;
constexpr int MAX_SCALE = 8;

// Takes one or two digits: "8" and "08" give 8, while "0", "9" and "-1" fail. When only the range
// check fails, `scale` has already been overwritten, so its value counts only with a true result.
bool ReadScale(const std::string& text, int& scale) {
  // At most two characters, all of them digits, so std::stoi below can neither throw nor overflow.
  if (text.empty() || text.size() > 2) return false;
  for (char ch : text) {
    // The cast is needed because std::isdigit is undefined for negative values, which bytes beyond
    // ASCII can have as plain char.
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  scale = std::stoi(text);
  return scale >= MIN_SCALE && scale <= MAX_SCALE;
}

// "--name value" or "--name=value".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::string& value) {
  const std::string& arg = args[i];
  // Compares one character more than the name: in "--scale=4" the first eight, "--scale=", match
  // and "4" is the value. "--scale=" gives an empty value and still true, so the callers have to
  // turn down an empty one themselves.
  if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) return false;
  // `i` is the caller's loop index; moving it on keeps the value from being read again as a word
  // of its own. The next word is taken whatever it looks like, even one beginning with "--".
  value = args[++i];
  return true;
}

// The name must be the whole word or have "=" right behind it, so "--scaled" does not pass for
// "--scale".
bool IsOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

}  // namespace

LaunchOptions ReadLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions options;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h") {
      options.help = true;
    } else if (arg.compare(0, 2, "--") != 0) {
      // Single-dash words other than -h land here too, beside "/?" and the program number.
      rest.push_back(arg);
    } else if (IsOption(arg, "--render")) {
      // False when the option is the last word. The test for an empty name below catches
      // "--render=", where TakeValue succeeds.
      options.render = TakeValue(args, i, "--render", options.renderFile);
      if (!options.render || options.renderFile.empty()) {
        options.error = "--render braucht eine Bilddatei (.pdf, .png oder .svg)";
      } else if (common::LowerFileEnding(options.renderFile) != ".pdf" &&
                 common::LowerFileEnding(options.renderFile) != ".png" &&
                 common::LowerFileEnding(options.renderFile) != ".svg") {
        // Only the copy in the message becomes CP437; `renderFile` keeps the bytes it was given,
        // since the file is opened by that name.
        options.error = "--render: die Bilddatei muss auf .pdf, .png oder .svg enden: " +
                        common::Utf8ToCp437(options.renderFile);
      }
    } else if (IsOption(arg, "--sheet")) {
      // The same checks as for --render, except that .png is refused.
      options.sheet = TakeValue(args, i, "--sheet", options.sheetFile);
      if (!options.sheet || options.sheetFile.empty()) {
        options.error = "--sheet braucht eine Datei (.pdf oder .svg)";
      } else if (common::LowerFileEnding(options.sheetFile) != ".pdf" &&
                 common::LowerFileEnding(options.sheetFile) != ".svg") {
        options.error = "--sheet: die Datei muss auf .pdf oder .svg enden: " +
                        common::Utf8ToCp437(options.sheetFile);
      }
    } else if (IsOption(arg, "--script")) {
      options.script = TakeValue(args, i, "--script", options.scriptFile);
      if (!options.script || options.scriptFile.empty()) {
        options.error = "--script braucht eine Datei (- liest die Standardeingabe)";
      }
    } else if (IsOption(arg, "--scale")) {
      std::string value;
      if (!TakeValue(args, i, "--scale", value) || !ReadScale(value, options.scale)) {
        options.error = "--scale braucht eine Zahl von 1 bis 8";
      }
    } else if (arg == "--help") {
      // Only a flag: the walk goes on, so a faulty option behind --help still sets `error`.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      options.error =
          "Unbekannte Option: " + common::Utf8ToCp437(arg) + " (telban --help zeigt die Optionen)";
    }
  }
  // An `error` from the walk is tested first, so that this message does not replace it.
  if (options.error.empty() && options.script && !options.render) {
    options.error = "--script gilt nur mit --render";
  }
  for (const std::string& word : rest) {
    if (!options.commandLine.empty()) options.commandLine += ' ';
    options.commandLine += word;
  }
  // The job sheet is made without asking: of the program named, once.
  if (options.error.empty() && options.sheet && options.render) {
    // The ß needs the conversion to CP437; the other messages here are plain ASCII apart from the
    // words they quote.
    options.error = common::Cp437("--sheet und --render schließen einander aus");
  } else if (options.error.empty() && options.sheet &&
             (options.commandLine.empty() || options.commandLine == "/?")) {
    // "/?" asks for the help and names no program, so it counts like an empty command line.
    options.error = "--sheet braucht ein NC-Programm: telban --sheet BLATT.pdf PROGRAMMNUMMER";
  }
  return options;
}

// Option names, file endings, the scale range and the exit statuses are plain text here and have
// to be kept in step with the code by hand.
std::string LaunchOptionsHelp() {
  return common::Cp437(
      "Aufruf: telban [OPTIONEN] [/? | [ORDNER\\]PROGRAMMNUMMER]\n"
      "\n"
      "  /?               die Hilfe aus der Textdatei (Sprache aus telban.cfg)\n"
      "  PROGRAMMNUMMER   das NC-Programm, z. B. 471 (sonst wird danach gefragt)\n"
      "  ORDNER\\          der Ordner des Programms, mit \\ am Ende\n"
      "\n"
      "  --render BILD    ohne Fenster: jeder Bildschirm als Text auf die Standardausgabe,\n"
      "                   der letzte als Bild nach BILD: .png Pixel für Pixel, .svg oder\n"
      "                   .pdf als Vektoren mit dem Text\n"
      "  --script DATEI   zu --render: Tasten und Eingaben, eine je Zeile (- = "
      "Standardeingabe);\n"
      "                   ohne Skript nimmt jedes Warten Enter. Eine Eingabezeile nimmt die\n"
      "                   Skriptzeile, wie sie steht; ein Warten auf eine Taste liest sie als\n"
      "                   Tastennamen (Enter, Escape, Space, End, F1 ... F12, Up, Down, Left,\n"
      "                   Right, Home, PgUp, PgDn, Backspace, Tab oder ein Zeichen);\n"
      "                   !Taste ist schon gedrückt (z. B. !Escape bricht das Zeichnen ab);\n"
      "                   Zeilen mit # am Anfang sind Kommentare\n"
      "  --sheet BLATT    ohne Fenster und ohne Fragen: das Arbeitsblatt des Programms zum\n"
      "                   Drucken, A4 quer, .pdf oder .svg: der Schnitt als Vektoren in mm\n"
      "                   in einem genannten Maßstab, Marken, Befehle und Start an ihren\n"
      "                   Stellen, Schriftfeld mit Programm, Datum, Breite, Höhe, Weg,\n"
      "                   Sätzen und den Meldungen des Laufs\n"
      "  --scale N        Fenster: N Pixel je Bildpunkt (1 bis 8); ohne die Option, und\n"
      "                   wenn N nicht passt, so viele, wie auf den Bildschirm passen\n"
      "  -h, --help       diese Hilfe\n"
      "  --version        die Version\n"
      "\n"
      "Exit-Status: 0 normales Ende, 1 Fehler im Lauf gefunden, 2 konnte nicht laufen,\n"
      "130 mit Strg+C abgebrochen.\n"
      "telban.cfg und die Textdatei werden im aktuellen Ordner gesucht.\n");
}

std::string VersionReport() {
  return "telban (contour-saw) " + PROGRAM_VERSION + "\n" +
         common::Cp437("Simulator für NC-Programme von Konturensägen.\n");
}

}  // namespace simulator
