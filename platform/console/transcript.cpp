#include "platform/console/transcript.h"

#include <string>
#include <vector>

#include "platform/console/display_text.h"

namespace platform {

void WriteTranscript(const TextScreen& screen, std::ostream& out) {
  std::vector<std::string> rows;
  std::size_t lastWithText = 0;
  for (int row = 1; row <= screen.rows(); ++row) {
    std::string text = DisplayText(screen.RowText(row));
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) lastWithText = rows.size() + 1;
    rows.push_back(std::move(text));
  }
  for (std::size_t i = 0; i < lastWithText; ++i) out << rows[i] << '\n';
}

}  // namespace platform
