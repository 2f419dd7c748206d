#pragma once
// A row that counts while work goes on ("lese Zeile", "Sägepunkte übertragen"). It is written
// only when its number changes, and formatted only when the console shows it at once; a number
// held back is written by Settle, which runs before anything else is shown and at the end, so
// the screen ends as if every number had been written.
#include <optional>
#include <string>

namespace platform {
class Console;
}

namespace postproc {

class ProgressRow {
 public:
  // `pattern` is a number template: "#" marks the places of the number.
  ProgressRow(int row, int column, std::string pattern)
      : row_(row), column_(column), pattern_(std::move(pattern)) {}

  void Show(platform::Console& console, double number);
  void Settle(platform::Console& console);
  // Forgets what was shown, for a screen written afresh.
  void Reset();

 private:
  void Write(platform::Console& console, double number);

  int row_ = 0;
  int column_ = 0;
  std::string pattern_;
  std::optional<double> shown_;
  std::optional<double> waiting_;
};

}  // namespace postproc
