// Stroke units by the host's preference and the value lists' length texts, against texts
// written out by hand.
#include <gtest/gtest.h>

#include "scatterly/panel/PanelTexts.h"

namespace {

using namespace scatterly::panel;

TEST(PanelTexts, LengthsInEveryUnitWithEitherSeparator) {
  struct Case {
    double points;
    int32_t itemUnits;
    char separator;
    const char* text;
  } cases[] = {
      {2.5, units::kPoints, '.', "2.5 pt"},
      {0, units::kPoints, '.', "0 pt"},
      {0.0004, units::kPoints, '.', "0 pt"},  // three decimals, then trimmed
      {72, units::kInches, '.', "1 in"},
      {36, units::kMillimeters, '.', "12.7 mm"},
      {36, units::kMillimeters, ',', "12,7 mm"},
      {36, units::kCentimeters, ',', "1,27 cm"},
      {10.25, units::kPixels, '.', "10.25 px"},
      {14.1234, units::kQ, ',', "14,123 pt"},  // Q fields, but the lists write points
      {78, units::kPicas, '.', "6p6"},
      {12, units::kPicas, '.', "1p0"},
      {-78, units::kPicas, '.', "-6p6"},
      {-6, units::kPicas, '.', "-0p6"},  // the sign of less than a pica stays
      {13.5, units::kPicas, ',', "1p1,5"},
      // A rest that prints as twelve points is the next whole pica.
      {143.9999, units::kPicas, '.', "12p0"},
      {-143.9999, units::kPicas, '.', "-12p0"},
      {11.9999, units::kPicas, '.', "1p0"},
      {-11.9999, units::kPicas, '.', "-1p0"},
      {143.999, units::kPicas, '.', "11p11.999"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatPanelLength(c.points, c.itemUnits, c.separator), c.text)
        << c.points << " in units " << c.itemUnits;
  EXPECT_EQ(formatDecimal3(1.5, ','), "1,500");
}

TEST(PanelTexts, StrokeUnitsFollowTheHostPreferenceAndFallBackToPoints) {
  const StrokeUnits points{units::kPoints, 1, 10, 3};
  struct Case {
    int32_t preference;
    StrokeUnits expected;
  } cases[] = {
      {0, {units::kInches, 4.5f, 36, 4}},
      {1, {units::kMillimeters, float(72 / 25.4), float(720 / 25.4), 3}},
      {3, {units::kPicas, 1, 12, 3}},
      {4, {units::kCentimeters, float(72 / 25.4), float(720 / 25.4), 4}},
      {5, {units::kQ, 1, 10, 3}},
      {6, {units::kPixels, 1, 10, 3}},
      {kStrokeUnitsDefault, points},
      {7, points},
      {-1, points},
  };
  for (const Case& c : cases) EXPECT_EQ(strokeUnitsFor(c.preference), c.expected) << c.preference;
}

}  // namespace
