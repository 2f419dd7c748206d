#include "postproc/dxf/dxf_number.h"

#include <algorithm>
#include <charconv>

#include "common/leading_number.h"

namespace postproc {

namespace {

// Longer texts are rare; the general rule takes them.
constexpr std::size_t MAX_PLAIN_LENGTH = 24;

// Digits with at most one point among them, after an optional minus: a plain decimal, whose
// correctly rounded value both readers give.
bool IsPlainDecimal(std::string_view text) {
  if (text.empty() || text.size() > MAX_PLAIN_LENGTH) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

double DxfNumberByRule(std::string_view text) {
  if (IsPlainDecimal(text)) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The rule gives no negative zero; an overflow (not possible in this length) goes the long way.
    if (error == std::errc() && end == text.data() + text.size()) return value == 0 ? 0.0 : value;
  }
  return common::LeadingNumber(text);
}

int SmallInteger(double value) {
  return static_cast<int>(std::clamp<long long>(common::RoundToInteger(value), -32768, 32767));
}

}  // namespace postproc
