/*
 * Pins down how texts become numbers and numbers become texts. ReadLeadingNumber is lenient: it
 * takes what it can from the start of a text, with a point as decimal sign. ReadNumberText is
 * strict: it accepts a whole text in the notation NumberText writes, or gives no value. The tests
 * feed the writer's output to the strict reader, so a change to one has to be matched in the
 * other. Those two also share the sign set by SetDecimalSign, which the lenient reader ignores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CoreSupport.h"
#include "common/NumberText.h"

namespace tevaris::coretest {
namespace {

struct ReadCase {
  const char* text;
  double value;
};

// White space is skipped wherever it stands, even after the sign or inside an exponent, so "- 1 2"
// is -12 and "2 E 2" is 200. Reading stops at the first character that cannot continue the number,
// and an exponent without digits is dropped: "1E+" gives 1. A text with no leading digits gives 0,
// not an error.
TEST(NumberRead, LeadingNumberOfTypedAndFileTexts) {
  const ReadCase cases[] = {
      {"", 0},
      {"0", 0},
      {"150", 150},
      {"50%", 50},
      {"1,5", 1},  // the comma ends the number, whatever the user's settings
      {"7 5", 75},
      {"  160", 160},
      {"1 6 0", 160},
      {"\t1\t6\n0 ", 160},
      {"- 1 2", -12},
      {"+12", 12},
      {"-20", -20},
      {"-0.5", -0.5},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"100.000000", 100},
      {"2E2", 200},
      {"2e2", 200},
      {"2E+2", 200},
      {"25E-1", 2.5},
      {"2 E 2", 200},
      {"1E", 1},
      {"1E+", 1},
      {"1Ex", 1},
      {"3.5e", 3.5},
      {"abc", 0},
      {",5", 0},
      {".", 0},
      {"-", 0},
      {"E5", 0},  // no digit before the E
      {"E999", 0},
      {"0E999", 0},
      {"12a34", 12},
      {"1E-400", 0},  // too small to represent
      {"0.000000000000000000001", 1e-21},
      {"1.7976931348623157E308", std::numeric_limits<double>::max()},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    // The comparison is exact, so a reader that gathers rounding errors digit by digit could fail
    // on rows such as 1e-21.
    EXPECT_EQ(ReadLeadingNumber(c.text), c.value);
  }
}

TEST(NumberRead, BeyondTheDoubleRangeReadsAsInfinity) {
  // "1.8E308" lies just above the largest double, about 1.7977E308; the last text overflows
  // through its digits alone, without an exponent.
  const char* positive[] = {"1E400", "1E999", "9E99999999999", "1.8E308", "1 E 4 0 0",
                            "100000000000000000000000000000000000000000000000000000000000000000000"
                            "000000000000000000000000000000000000000000000000000000000000000000000"
                            "000000000000000000000000000000000000000000000000000000000000000000000"
                            "000000000000000000000000000000000000000000000000000000000000000000000"
                            "000000000000000000000000000000000000000000000000000000000000000000000"};
  for (const char* text : positive) {
    SCOPED_TRACE(text);
    const double value = ReadLeadingNumber(text);
    EXPECT_TRUE(std::isinf(value) && value > 0);
    EXPECT_TRUE(IsBeyondRange(value));
  }
  const double negative = ReadLeadingNumber("-1E400");
  EXPECT_TRUE(std::isinf(negative) && negative < 0);
  EXPECT_FALSE(IsBeyondRange(ReadLeadingNumber("1E308")));
}

struct TextCase {
  double value;
  const char* text;
};

// Digits after the fifteenth are rounded away and zeros keep the magnitude: 123456789012345678
// shows as 123456789012346000. The same rounding hides binary noise, so 0.1 + 0.2 shows as 0.3,
// and negative zero loses its sign.
TEST(NumberText, PlainDecimalWithFifteenSignificantDigits) {
  const TextCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {-1, "-1"},
      {2650, "2650"},
      {447.5, "447.5"},
      {134.25, "134.25"},
      {-5157, "-5157"},
      {4897.4400000000005, "4897.44"},
      {0.1 + 0.2, "0.3"},
      {350.5, "350.5"},
      {-0.5, "-0.5"},
      {1e20, "100000000000000000000"},
      {-1e20, "-100000000000000000000"},
      {1e15, "1000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {1e-20, "0.00000000000000000001"},
      {0.0001, "0.0001"},
      {0.00001234, "0.00001234"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {999999999999999.9, "1000000000000000"},
      {12.5000, "12.5"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.value), c.text);
  }
}

TEST(NumberText, NeverWritesAnExponent) {
  // Fifteen digits round the largest double up to 1.79769313486232E308, which is above the range
  // of a double, yet its text must still be accepted and write the same again.
  for (double value : {1e300, -1e300, 1e-300, std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::denorm_min()}) {
    const std::string text = NumberText(value);
    EXPECT_EQ(text.find_first_of("eE+"), std::string::npos) << text.substr(0, 40);
    // The text reads back as the number it shows.
    const std::optional<double> back = ReadNumberText(text);
    ASSERT_TRUE(back.has_value()) << text.substr(0, 40);
    EXPECT_EQ(NumberText(*back), text);
  }
}

TEST(NumberText, FollowsTheDecimalSignSetting) {
  GlobalsGuard guard;
  // The sign is shared state that NumberText and ReadNumberText consult without a parameter, so
  // the guard is declared before it changes.
  SetDecimalSign(",");
  EXPECT_EQ(NumberText(447.5), "447,5");
  EXPECT_EQ(NumberText(-0.25), "-0,25");
  EXPECT_EQ(NumberText(1e-5), "0,00001");
  EXPECT_EQ(NumberText(5300), "5300");  // whole numbers look the same under every setting
  EXPECT_EQ(ReadNumberText("447,5"), 447.5);
  EXPECT_FALSE(ReadNumberText("447.5").has_value());
  // Typed fields are read with a point whatever the setting.
  EXPECT_EQ(ReadLeadingNumber("447,5"), 447);
  EXPECT_EQ(ReadLeadingNumber("447.5"), 447.5);
}

TEST(NumberReadBack, WholeTextInTheNotationOfNumberText) {
  const ReadCase good[] = {{"0", 0},       {"5300", 5300},         {"-300", -300},
                           {"447.5", 447.5}, {"4897.44", 4897.44}, {"-0.5", -0.5},
                           {"0.00000000000000000001", 1e-20}};
  for (const ReadCase& c : good) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = ReadNumberText(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
  }
  // Many of these are fine for ReadLeadingNumber, such as "12a", " 12" and "+12". Here the empty
  // text gives no value rather than 0, a point needs digits on both sides, and forms that strtod
  // would take ("0x10", "inf", "nan") are refused.
  const char* bad[] = {"",    "12a",  " 12", "12 ", "1e5",  "1E5", "+12", "abc", "-",
                       "12.", ".5",   "1.2.3", "--1", "1,5", "0x10", "inf", "nan", "1 2"};
  for (const char* text : bad) {
    SCOPED_TRACE(std::string("text \"") + text + "\"");
    EXPECT_FALSE(ReadNumberText(text).has_value());
  }
}

TEST(NumberReadBack, RoundTripOfComputedTotals) {
  // Whatever a tank edit computes, the text it writes reads back as the number shown.
  for (double value : {4897.4400000000005, 134.25, -5156.5, 1.0 / 3, 28923.875, 1e-7, -1e18}) {
    const std::string text = NumberText(value);
    const std::optional<double> back = ReadNumberText(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Texts are compared, not doubles: 1.0 / 3 reads back as 0.333333333333333, a slightly
    // different number with the same text.
    EXPECT_EQ(NumberText(*back), text);
  }
}

}  // namespace
}  // namespace tevaris::coretest
