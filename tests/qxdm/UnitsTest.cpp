// Numbers with units: typed texts to points and values to text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "QXDM/Units.h"

namespace {

using namespace QXDM;

const double kMM = 72.0 / 25.4;
const double kCM = 720.0 / 25.4;

struct Typed {
  const char* text;
  int32_t units;  // the field's units
  std::optional<double> expected;  // nullopt: the entry is refused
};

// Every typed example, into the field units named; both text forms must agree.
const Typed kTyped[] = {
    {"  12  ", kUnitsPoints, 12.0},
    {"", kUnitsPoints, std::nullopt},
    {"   ", kUnitsPoints, std::nullopt},
    {"12abc", kUnitsPoints, std::nullopt},
    {"5+", kUnitsPoints, std::nullopt},
    {"(1+2)*3", kUnitsPoints, 9.0},
    {"1-2*3-4", kUnitsPoints, -9.0},
    {"10/0", kUnitsPoints, std::nullopt},
    {"10/0.000000001", kUnitsPoints, std::nullopt},
    {"10/4", kUnitsPoints, 2.5},
    {"2IN", kUnitsPoints, 144.0},
    {"2 in", kUnitsPoints, 144.0},
    {"2\"", kUnitsPoints, 144.0},
    {"2 inch", kUnitsPoints, std::nullopt},
    {"10 pts", kUnitsPoints, std::nullopt},
    {"10mm", kUnitsPoints, 28.34645669291339},
    {"10MM", kUnitsMillimeters, 28.34645669291339},
    {"3p6", kUnitsPoints, 42.0},
    {"3p6", kUnitsMillimeters, 42.0},
    {"3P 6", kUnitsInches, 42.0},
    {"3p", kUnitsPoints, 36.0},
    {"-3p6", kUnitsPoints, -42.0},
    {"5' 3\"", kUnitsPoints, 4536.0},
    {"5ft 3in", kUnitsPoints, 4536.0},
    {"5ft", kUnitsPoints, 4320.0},
    {"5ft 3", kUnitsPoints, std::nullopt},
    {"5ft 3mm", kUnitsPoints, std::nullopt},
    {".5in", kUnitsPoints, 36.0},
    {"5.", kUnitsPoints, 5.0},
    {".", kUnitsPoints, std::nullopt},
    {"1,5cm", kUnitsPoints, 42.51968503937008},
    {"2yd", kUnitsPoints, 5184.0},
    {"1m", kUnitsPoints, 72000.0 / 25.4},
    {"4px", kUnitsPoints, 4.0},
    {"4pt", kUnitsInches, 4.0},
    {"-(2)", kUnitsPoints, std::nullopt},
    {"- 2", kUnitsPoints, std::nullopt},
    {"2*-3", kUnitsPoints, -6.0},
    {"+2", kUnitsPoints, 2.0},
    {"2 - -3", kUnitsPoints, 5.0},
    {"\t1\r\n+\n1 ", kUnitsPoints, 2.0},
    // Arithmetic with units.
    {"10mm + 1cm", kUnitsPoints, (10 + 1 * kCM / kMM) * kMM},
    {"1in + 2mm", kUnitsPoints, (1 + 2 * kMM / 72.0) * 72.0},
    {"10mm + 50%", kUnitsPoints, (1 + 50 * 0.01) * 10 * kMM},
    {"10mm - 50%", kUnitsPoints, (1 - 50 * 0.01) * 10 * kMM},
    {"10mm * 50%", kUnitsPoints, 50 * 0.01 * 10 * kMM},
    {"10mm / 50%", kUnitsPoints, 10 / (50 * 0.01) * kMM},
    {"5 + 10mm", kUnitsPoints, 15 * kMM},
    {"1in * 2mm", kUnitsPoints, std::nullopt},
    {"10mm * 10mm", kUnitsPoints, 100 * kMM},
    {"10% + 5", kUnitsPercent, 15.0},
    {"2in + 5%", kUnitsPoints, (1 + 5 * 0.01) * 2 * 72.0},
    {"10mm / 0.0000001%", kUnitsPoints, std::nullopt},  // the percentage is the divisor
    {"10mm / 0%", kUnitsPoints, std::nullopt},
    // Units of the result against the field's units.
    {"50%", kUnitsMillimeters, 50.0},
    {"45mm", kUnitsDegrees, 45.0},
    {"1in", kUnitsNone, 1.0},
    {"7", kUnitsMillimeters, 7 * kMM},
    {"7", kUnitsDegrees, 7.0},
    // Characters outside the grammar.
    {"1\x02", kUnitsDegrees, std::nullopt},
    {"1\xE9", kUnitsPoints, std::nullopt},
};

std::u16string widen(const char* s) {
  std::u16string w;
  for (; *s; ++s) w.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
  return w;
}

TEST(NumericEntry, TypedTexts) {
  for (const Typed& t : kTyped) {
    SCOPED_TRACE(std::string("text '") + t.text + "' units " + std::to_string(t.units));
    for (int wide = 0; wide < 2; ++wide) {
      double v = -12345.0;
      bool ok = wide ? parseNumericEntry(widen(t.text).c_str(), t.units, &v)
                     : parseNumericEntry(t.text, t.units, &v);
      if (t.expected) {
        EXPECT_TRUE(ok) << (wide ? "wide" : "narrow");
        EXPECT_DOUBLE_EQ(v, *t.expected) << (wide ? "wide" : "narrow");
      } else {
        EXPECT_FALSE(ok) << (wide ? "wide" : "narrow");
        EXPECT_EQ(v, -12345.0) << "the output stays untouched";
      }
    }
  }
}

TEST(NumericEntry, DegreeSignOnlyInWideText) {
  double v = 0;
  EXPECT_TRUE(parseNumericEntry(u"45\u00B0", kUnitsDegrees, &v));
  EXPECT_EQ(v, 45.0);
  EXPECT_FALSE(parseNumericEntry("45\xB0", kUnitsDegrees, &v));  // narrow text knows none
  EXPECT_FALSE(parseNumericEntry(u"45\u00B1", kUnitsDegrees, &v));
  EXPECT_FALSE(parseNumericEntry(u"4\u0665", kUnitsDegrees, &v));  // a non-Latin digit
}

TEST(NumericEntry, ExactExampleValues) {
  double v = 0;
  ASSERT_TRUE(parseNumericEntry("10mm", kUnitsPoints, &v));
  EXPECT_EQ(v, 28.34645669291339);
  ASSERT_TRUE(parseNumericEntry("1,5cm", kUnitsPoints, &v));
  EXPECT_EQ(v, 42.51968503937008);
}

TEST(NumericEntry, NestingDepthIsBounded) {
  auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  double v = 0;
  EXPECT_TRUE(parseNumericEntry(nested(kMaxParenthesisDepth).c_str(), kUnitsPoints, &v));
  EXPECT_EQ(v, 1.0);
  EXPECT_FALSE(parseNumericEntry(nested(kMaxParenthesisDepth + 1).c_str(), kUnitsPoints, &v));
  // Far deeper text is refused without exhausting the stack.
  EXPECT_FALSE(parseNumericEntry(nested(200000).c_str(), kUnitsPoints, &v));
  EXPECT_FALSE(parseNumericEntry(std::string(200000, '(').c_str(), kUnitsPoints, &v));
  EXPECT_FALSE(parseNumericEntry(static_cast<const char*>(nullptr), kUnitsPoints, &v));
}

// Only finite numbers are accepted: digits beyond the range of a double, their sums,
// differences and products are refused, not handed on as infinity or NaN.
TEST(NumericEntry, OnlyFiniteResultsAreAccepted) {
  const std::string huge(309, '9');
  const std::string faults[] = {
      huge,
      "-" + huge,
      huge + " - " + huge,
      huge + "mm",
      "1" + std::string(200, '0') + " * 1" + std::string(200, '0'),
      "." + std::string(400, '0') + "1 / ." + std::string(400, '0') + "1",
      "(" + huge + ") / (" + huge + ")",
  };
  for (const std::string& text : faults) {
    double v = 7;
    EXPECT_FALSE(parseNumericEntry(text.c_str(), kUnitsPoints, &v)) << text.substr(0, 40);
    EXPECT_FALSE(parseNumericEntry(widen(text.c_str()).c_str(), kUnitsPoints, &v));
  }
  double v = 0;
  EXPECT_TRUE(parseNumericEntry(std::string(300, '9').c_str(), kUnitsPoints, &v));
  EXPECT_TRUE(std::isfinite(v));
}

TEST(NumericExpressionTree, CopiesAreDeep) {
  NumericExpression sum(NumericExpression::Op::Sum, UnitValue{1, 0}, UnitValue{2, 0});
  NumericExpression copy = sum;
  sum = NumericExpression(UnitValue{5, 3});
  EXPECT_EQ(copy.evaluate().value, 3.0);
  EXPECT_EQ(sum.evaluate().units, 3);
  EXPECT_THROW(NumericExpression().evaluate(), std::exception);
}

struct Shown {
  double value;
  int32_t units;
  int32_t precision;
  bool append;
  const char* text;
};

const Shown kShown[] = {
    {72, kUnitsInches, 2, true, "1 in"},
    {28.3464566929, kUnitsMillimeters, 1, true, "10 mm"},
    {100, kUnitsPoints, 3, false, "100"},
    {12.5, kUnitsPoints, 2, false, "12.5"},
    {12, kUnitsPoints, 2, true, "12 pt"},
    {12.345, kUnitsPoints, 0, false, "12"},
    {12.5, kUnitsPoints, -3, false, "12"},  // a negative precision counts as 0
    {45, kUnitsDegrees, 0, true, "45\xB0"},
    {50, kUnitsPercent, 1, true, "50%"},
    {10, kUnitsNone, 1, true, "10"},
    {10, 99, 1, true, "10"},
    {2592, kUnitsYards, 1, true, "1 yd"},
    // Picas: whole picas, "p", remaining points.
    {36, kUnitsPicas, 1, true, "3p0"},
    {42, kUnitsPicas, 1, false, "3p6"},
    {42.5, kUnitsPicas, 1, false, "3p6.5"},
    {-6, kUnitsPicas, 1, false, "-0p6"},
    // Feet and inches.
    {4536, kUnitsFeetInches, 2, true, "5 ft 3 in"},
    {4554, kUnitsFeetInches, 2, true, "5 ft 3.25 in"},
    {3.05 * 72, kUnitsFeetInches, 2, true, "0 ft 3.05 in"},
    {11.996 * 72, kUnitsFeetInches, 2, true, "1 ft 0 in"},
};

TEST(ValueToText, Forms) {
  for (const Shown& s : kShown) {
    SCOPED_TRACE(s.text);
    char narrow[64];
    char16_t wide[64];
    formatValueWithUnits(s.value, narrow, 64, s.units, s.precision, s.append);
    formatValueWithUnits(s.value, wide, 64, s.units, s.precision, s.append);
    EXPECT_STREQ(narrow, s.text);
    EXPECT_EQ(std::u16string(wide), widen(s.text));
  }
  char16_t deg[8];
  formatValueWithUnits(45, deg, 8, kUnitsDegrees, 0, true);
  EXPECT_EQ(std::u16string(deg), u"45\u00B0");
}

TEST(ValueToText, CompoundPrecisionAndCapacity) {
  char a[64], b[64];
  formatCompoundValue(1.0 / 3, 15, "p", "", a, 64);
  formatCompoundValue(1.0 / 3, 14, "p", "", b, 64);
  EXPECT_STREQ(a, b);
  EXPECT_STREQ(a, "0p0.33333333333333");
  formatCompoundValue(5.5, -2, "p", "", a, 64);
  EXPECT_STREQ(a, "0p6");
  std::strcpy(a, "untouched");
  formatCompoundValue(42, 1, "p", "", a, 0);
  EXPECT_STREQ(a, "untouched");
  formatCompoundValue(42, 1, "p", "", a, 3);
  EXPECT_STREQ(a, "3p");
  formatCompoundValue(1e300, 14, " ft ", " in", a, 64);  // far past 64-bit whole parts
  EXPECT_EQ(std::strlen(a), 63u);
}

TEST(ValueToText, CutToCapacityAndBounded) {
  char small[3];
  formatValueWithUnits(100, small, 3, kUnitsPoints, 0, true);
  EXPECT_STREQ(small, "10");
  char one[1] = {'x'};
  formatValueWithUnits(100, one, 1, kUnitsPoints, 0, true);
  EXPECT_EQ(one[0], 0);
  // Huge values at a huge precision stay within the working buffer.
  char big[4096];
  formatValueWithUnits(1.7e308, big, sizeof big, kUnitsPoints, 100000, true);
  EXPECT_LT(std::strlen(big), 400u);
  EXPECT_EQ(std::string(big).substr(std::strlen(big) - 3), " pt");
}

TEST(ValueToText, RoundTrips) {
  const int32_t units[] = {kUnitsPoints, kUnitsInches, kUnitsMillimeters, kUnitsCentimeters,
                           kUnitsPicas,  kUnitsPixels, kUnitsFeetInches,  kUnitsMeters,
                           kUnitsYards,  kUnitsFeet};
  const double values[] = {0, 1, 36, 42.5, 100.25, 4536, 4554, -18, 12345.5};
  for (int32_t u : units)
    for (double v : values) {
      char text[128];
      formatValueWithUnits(v, text, 128, u, 6, true);
      double back = 0;
      ASSERT_TRUE(parseNumericEntry(text, u, &back)) << text << " units " << u;
      EXPECT_NEAR(back, v, 1e-3 * pointsPerUnit(u)) << text << " units " << u;
    }
}

}  // namespace
