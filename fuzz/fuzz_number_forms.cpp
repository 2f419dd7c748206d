// The leading-number rule and the number text forms: the rule reads any text without harm,
// and every form's text reads back by the rule to a value within half of its last place (the
// general forms to 7 and 16 significant digits, the NC form to half the step, a template
// field to half its last decimal). The input is read as text, its first bytes also as a
// float and a double, its first line as a template for the numbers of the following lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/leading_number.h"
#include "common/number_text.h"
#include "fuzz/support/nc_program_rules.h"
#include "fuzz/support/rules.h"

namespace {

// Rounding the NC form's step moves the threshold 0.0001 below the half step.
constexpr double NC_THRESHOLD_SHIFT = 0.0001;

// One unit of the 7th significant digit of `value`.
double SeventhDigitUnit(double value) {
  if (value == 0) return 0;
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 6);
}

// How far the NC text may lie from `value`: half the step, less the shifted threshold; plus
// what single precision loses in the form's float steps (the spacing of floats near the
// value, and the 7 digits of its general text). Where that loss can outweigh the step/100
// that guards the cut to two decimals, the cut may drop one whole step as well.
double NcAllowance(float value) {
  const float magnitude = std::fabs(value);
  const double spacing = std::nextafter(magnitude, INFINITY) - magnitude;
  const double precision = spacing + SeventhDigitUnit(value);
  double allowed = common::NC_STEP / 2.0 + NC_THRESHOLD_SHIFT + 2 * precision;
  if (precision / 2 > common::NC_STEP / 100.0) allowed += common::NC_STEP;
  return allowed;
}

std::string Show(double value, const std::string& text) {
  char shown[64] = {};
  std::snprintf(shown, sizeof shown, "%.17g", value);
  return std::string(shown) + " -> '" + text + "'";
}

void CheckSingleForms(float value) {
  if (!std::isfinite(value)) return;
  const std::string general = common::GeneralNumberText(value);
  fuzz::Require(general[0] == (value < 0 ? '-' : ' '), "the general text starts with its sign",
                Show(value, general));
  fuzz::Require(common::PlainNumberText(value) == general.substr(1),
                "the plain text is the general text without its sign position");
  const double back = common::LeadingNumber(general);
  fuzz::Require(std::fabs(back - value) <= 5e-7 * std::fabs(value) * (1 + 1e-9),
                "the general text reads back within half its 7th digit", Show(value, general));

  const std::string nc = common::FormatNcNumber(value);
  fuzz::Require(fuzz::IsNcNumber(nc), "the NC text has the NC form", Show(value, nc));
  const double ncBack = common::LeadingNumber(nc);
  fuzz::Require(std::fabs(ncBack - value) <= NcAllowance(value),
                "the NC text reads back within half a step, as far as single precision holds",
                Show(value, nc));
}

void CheckDoubleForm(double value) {
  if (!std::isfinite(value)) return;
  const std::string general = common::GeneralNumberTextDouble(value);
  fuzz::Require(general[0] == (value < 0 ? '-' : ' '), "the double text starts with its sign",
                Show(value, general));
  const double back = common::LeadingNumber(general);
  // Rounded to 16 digits, the largest doubles read back beyond the double range.
  const bool roundedBeyondRange = !std::isfinite(back) && std::fabs(value) > 1.797693134862315e308;
  fuzz::Require(
      roundedBeyondRange || std::fabs(back - value) <= (5e-16 + 2.3e-16) * std::fabs(value),
      "the double text reads back within half its 16th digit", Show(value, general));
}

// A field of `places` places before and `decimals` after the point, optionally signed.
void CheckTemplateField(double value, int places, int decimals, bool signed_) {
  std::string field = signed_ ? "+" : "";
  field += std::string(static_cast<std::size_t>(places), '#');
  if (decimals > 0) field += "." + std::string(static_cast<std::size_t>(decimals), '#');
  if (field.find('#') == std::string::npos) return;
  const std::string text = common::TemplateNumberText(field, {value});
  if (!std::isfinite(value)) {
    fuzz::Require(text[0] == '%', "a value that is no number overflows its field",
                  Show(value, text));
    return;
  }
  fuzz::Require(text[0] == '%' || text.size() == field.size(),
                "a value that fits fills exactly its field", Show(value, field + " " + text));
  const double back = common::LeadingNumber(text[0] == '%' ? text.substr(1) : text);
  const double half = 0.5 * std::pow(10.0, -decimals);
  fuzz::Require(std::fabs(back - value) <= half * (1 + 1e-9) + 1e-15 * std::fabs(value),
                "a template field reads back within half its last decimal",
                Show(value, field + " " + text));
}

// The first line as a template, the leading numbers of up to five further lines as values.
void FillInputTemplate(const std::string& text) {
  const std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string::npos) return;
  double values[5] = {};
  std::size_t at = lineEnd + 1;
  for (double& value : values) {
    const std::size_t next = text.find('\n', at);
    value = common::LeadingNumber(text.substr(at, next == std::string::npos ? next : next - at));
    if (next == std::string::npos) break;
    at = next + 1;
  }
  common::TemplateNumberText(text.substr(0, lineEnd),
                             {values[0], values[1], values[2], values[3], values[4]});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double read = common::LeadingNumber(text);
  fuzz::Require(!std::isnan(read), "the leading number is never NaN", text);
  common::RoundToInteger(read);
  CheckSingleForms(static_cast<float>(read));
  CheckDoubleForm(read);
  FillInputTemplate(text);

  if (size >= sizeof(float)) {
    float bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    CheckSingleForms(bits);
  }
  if (size >= sizeof(double)) {
    double bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    CheckDoubleForm(bits);
    if (size >= sizeof(double) + 1) {
      const std::uint8_t shape = data[sizeof(double)];
      CheckTemplateField(bits, shape & 7, (shape >> 3) & 7, (shape & 64) != 0);
      CheckTemplateField(read, shape & 7, (shape >> 3) & 7, (shape & 64) != 0);
    }
  }
  return 0;
}
