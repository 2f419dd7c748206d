// DXF numbers: the forms read directly give exactly what the leading-number rule gives, and
// every other form goes by the rule.
#include "postproc/dxf/dxf_number.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "common/leading_number.h"

namespace {

// Same value and, for zeros, the same sign.
void ExpectSameNumber(const std::string& text) {
  const double rule = common::LeadingNumber(text);
  const double direct = postproc::DxfNumber(text);
  EXPECT_EQ(0, std::memcmp(&rule, &direct, sizeof rule))
      << "'" << text << "': " << rule << " by the rule, " << direct << " read directly";
}

TEST(DxfNumberTest, EdgesOfThePlainForms) {
  const char* const texts[] = {
      "0",
      "10",
      "999",
      "1000",
      "9999",
      "32767",
      "-0",
      "-0.0",
      "0.0",
      ".5",
      "-.5",
      "5.",
      "-5.",
      ".",
      "-",
      "-.",
      "",
      "1.2.3",
      "+5",
      " 5",
      "5 ",
      "1 0",
      "1e5",
      "1E5",
      "1D2",
      "&H10",
      "&O17",
      "inf",
      "-inf",
      "nan",
      "0x10",
      "12,5",
      "--1",
      "1-",
      "00012.500",
      "0.1",
      "0.3",
      "2.675",
      "1.0000000000000000555",
      "9007199254740993",
      "123456789012345678901234",
      "1234567890123456789012345",
      "0.000000000000000000001",
      "4.9406564584124654e-324",
      "179769313486231570000000000000000000000",
      // Where the digits or the power of ten stop being exact in a double.
      "9007199254740992",
      "9007199254740993",
      "900719925474099.2",
      "900719925474099.3",
      "-9.007199254740993",
      "0.0000000000000000000001",
      "0.00000000000000000000001",
      "1.0000000000000000000000",
      "1.00000000000000000000000",
      "0000000000000000000000000000012.5",
      "-0.0000000000000000000000000",
      "4503599627370497.5",
  };
  for (const char* text : texts) ExpectSameNumber(text);
}

TEST(DxfNumberTest, RandomDecimalsAsTheRuleReadsThem) {
  std::mt19937 random(12345);
  const auto whole = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto digits = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + whole(0, 9));
    return text;
  };
  const std::string characters = "0123456789.-+ eE";
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    if (n % 2 == 0) {
      // Well formed: sign, digits, point, decimals, as CAD writes them and longer.
      if (whole(0, 3) == 0) text += '-';
      text += digits(whole(0, 12));
      if (whole(0, 4) > 0) text += '.';
      text += digits(whole(0, 14));
    } else {
      for (int i = whole(1, 12); i > 0; --i) {
        text +=
            characters[static_cast<std::size_t>(whole(0, static_cast<int>(characters.size()) - 1))];
      }
    }
    ExpectSameNumber(text);
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
