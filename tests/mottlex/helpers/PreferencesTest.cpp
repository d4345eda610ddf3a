// Mottlex's preference section against the headless host's store: defaults from an empty
// store, the reading rules in a table, and a shut-down write read back.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>

#include "AppDataFixture.h"
#include "mottlex/helpers/Preferences.h"
#include "mottlex/helpers/Units.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {
namespace {

// Writes raw values into the headless host's preference store, has the module read them into a
// settings record, and compares the record or what the module writes back. The fixture's helpers
// put one value under the product's section. Tables then cover key order, limits, fallbacks and
// text handling, and the later tests cover ruler units, their increments and precision, and
// snapping of brush sizes. Cases within a test share one store, so loops remove the key they have
// used.
class MottlexPreferencesTest : public qxtest::PreferenceStoreTest {
 protected:
  // The assertion leaves only this helper when it fails: the test is marked as failed but its
  // caller carries on.
  void putReal(const char* key, double v) {
    ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, key, v), 0);
  }
  void putInt(const char* key, int32_t v) {
    ASSERT_EQ(sAIPreference->PutIntegerPreference(kPreferenceSection, key, v), 0);
  }
  void putFlag(const char* key, bool v) {
    // The host's boolean is an integer type, so the flag is stored as 1 or 0.
    ASSERT_EQ(sAIPreference->PutBooleanPreference(kPreferenceSection, key, v ? 1 : 0), 0);
  }
};

TEST_F(MottlexPreferencesTest, DefaultsFromAnEmptyStore) {
  MottlexPreferences p;
  readMottlexPreferences(p);
  const MottlexPreferences fresh;
  EXPECT_EQ(p.opacityBrush.resolution, 72);
  // The two brushes have mirrored preview colours, 5 and 0 against 0 and 5, so a mix-up of the two
  // prefixes would show here.
  EXPECT_EQ(p.opacityBrush.previewDColor, 5);
  EXPECT_EQ(p.opacityBrush.previewEColor, 0);
  EXPECT_EQ(p.textureBrush.previewDColor, 0);
  EXPECT_EQ(p.textureBrush.previewEColor, 5);
  EXPECT_EQ(p.downsampleValue, 72);
  EXPECT_EQ(p.slowDragDivider, 10);
  EXPECT_TRUE(p.includeGray && p.includeColor && p.includeNR);
  EXPECT_EQ(preferenceText(p.currentCategory), u"");
  // The count and the two end names fix the size of the key table; adding a key means changing
  // these lines and the full list in the next test.
  EXPECT_EQ(preferenceKeyCount(), 71u);
  EXPECT_STREQ(preferenceKeyName(0), "SampleTextures2Written");
  EXPECT_STREQ(preferenceKeyName(70), "MXFRIncludeNR");
}

// The keys in their stored order, each brush's under its prefix.
TEST_F(MottlexPreferencesTest, KeysInStoredOrder) {
  // The 71 names are two general keys, 19 with the OB prefix, 21 with TB and 29 with MX. The
  // brushes do not share one set: AutoExtendMasks is stored for OB alone and the three
  // TargetTexture keys for TB alone. The comparison goes by index, so a key inserted in the middle
  // shifts all later ones.
  const char* const expected[] = {"SampleTextures2Written",
                                  "TextureMessage1Shown",
                                  "OBResolution",
                                  "OBBaseOpacity",
                                  "OBDecreaseSpacing",
                                  "OBBaseOpacityForNew",
                                  "OBAutoExtendMasks",
                                  "OBPreviewQ",
                                  "OBPreviewDColor",
                                  "OBPreviewEColor",
                                  "OBShowData",
                                  "OBSize",
                                  "OBHardness",
                                  "OBOpacity",
                                  "OBNoise",
                                  "OBRoundness",
                                  "OBAngle",
                                  "OBSizeControl",
                                  "OBOpacityControl",
                                  "OBRoundnessAngleControl",
                                  "OBPanelExpansion",
                                  "TBResolution",
                                  "TBBaseOpacity",
                                  "TBDecreaseSpacing",
                                  "TBBaseOpacityForNew",
                                  "TBPreviewQ",
                                  "TBPreviewDColor",
                                  "TBPreviewEColor",
                                  "TBShowData",
                                  "TBSize",
                                  "TBHardness",
                                  "TBOpacity",
                                  "TBNoise",
                                  "TBRoundness",
                                  "TBAngle",
                                  "TBSizeControl",
                                  "TBOpacityControl",
                                  "TBRoundnessAngleControl",
                                  "TBTargetTexture",
                                  "TBTargetTextureIndex",
                                  "TBTargetTextureName",
                                  "TBPanelExpansion",
                                  "MXCurrentTexture",
                                  "MXCurrentCategory",
                                  "MXThumbFit",
                                  "MXIncludeGray",
                                  "MXIncludeColor",
                                  "MXIncludeNR",
                                  "MXBlendingMode",
                                  "MXOpacity",
                                  "MXAnnotationColor",
                                  "MXSlowDragDivider",
                                  "MXDefaultScale",
                                  "MXDefaultAC",
                                  "MXCropTextures",
                                  "MXPaddingValue",
                                  "MXShowPPI",
                                  "MXDownsample",
                                  "MXDownsampleValue",
                                  "MXBackgroundUseTG",
                                  "MXBackgroundColorR",
                                  "MXBackgroundColorG",
                                  "MXBackgroundColorB",
                                  "MXManagedSort",
                                  "MXManagedThumbFit",
                                  "MXFRSrcThumbFit",
                                  "MXFRDstThumbFit",
                                  "MXFRSrcProblemOnly",
                                  "MXFRIncludeGray",
                                  "MXFRIncludeColor",
                                  "MXFRIncludeNR"};
  // A different count ends the test here, before the loop could ask for a name past the end of the
  // key table.
  ASSERT_EQ(preferenceKeyCount(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_STREQ(preferenceKeyName(i), expected[i]) << i;
}

// Covers the values that are not simply held at the nearest limit as well as some that are. Angles
// wrap by a full turn, so -1 becomes 2 pi - 1 and 7 becomes 7 - 2 pi, and an infinite angle
// becomes 0. A roundness of 0 rises to 0.1, but one that is not a number goes to the default of 1.
TEST_F(MottlexPreferencesTest, ReadingRules) {
  const double twoPi = 2 * std::numbers::pi;
  // Brush fields are reached through the two brush records.
  struct BrushCase {
    const char* key;
    double stored, want;
    bool texture;
    // A pointer to the member lets one loop check different fields; the texture flag picks which
    // brush record it is applied to.
    double BrushSettings::*field;
  } brushCases[] = {
      {"OBAngle", -1.0, twoPi - 1.0, false, &BrushSettings::angle},
      {"TBAngle", 7.0, 7.0 - twoPi, true, &BrushSettings::angle},
      {"OBAngle", std::numeric_limits<double>::infinity(), 0, false, &BrushSettings::angle},
      {"OBRoundness", 0, 0.1, false, &BrushSettings::roundness},
      {"TBRoundness", std::nan(""), 1, true, &BrushSettings::roundness},
      {"OBSize", 5000, 1000, false, &BrushSettings::size},
      {"TBOpacity", -2, 0, true, &BrushSettings::opacity},
  };
  // MXManagedSort takes only certain codes and does not move to the nearest one: 6 and 22 are
  // kept, while 10, which lies between them, and 23 both become 0. The other keys here are limited
  // to their range, so a resolution of 5000 becomes 2400.
  struct IntCase {
    const char* key;
    int32_t stored, want;
  } intCases[] = {
      {"OBResolution", 0, 1},      {"OBResolution", 5000, 2400}, {"MXManagedSort", 10, 0},
      {"MXManagedSort", 6, 6},     {"MXManagedSort", 22, 22},    {"MXManagedSort", 23, 0},
      {"MXDownsampleValue", 0, 1}, {"MXBlendingMode", 99, 15},   {"TBTargetTextureIndex", -3, 0},
  };
  for (const BrushCase& c : brushCases) {
    putReal(c.key, c.stored);
    MottlexPreferences p;
    readMottlexPreferences(p);
    // The record already holds what was read, so the key can go now. Left in place, it would still
    // be in the store for the following cases.
    sAIPreference->RemovePreference(kPreferenceSection, c.key);
    const BrushSettings& b = c.texture ? p.textureBrush : p.opacityBrush;
    // The tolerance is for the wrapped angles, whose expected values come from floating-point
    // subtraction.
    EXPECT_NEAR(b.*c.field, c.want, 1e-12) << c.key << " " << c.stored;
  }
  for (const IntCase& c : intCases) {
    putInt(c.key, c.stored);
    MottlexPreferences p;
    readMottlexPreferences(p);
    sAIPreference->RemovePreference(kPreferenceSection, c.key);
    // The second letter is B for both brushes, so TBTargetTextureIndex first picks up the
    // resolution here and is corrected by its own line below. A new integer key needs such a line
    // too, or it is compared with the wrong field.
    int32_t got = c.key[1] == 'B' ? p.opacityBrush.resolution : 0;
    if (std::string(c.key) == "MXManagedSort") got = p.managedSort;
    if (std::string(c.key) == "MXDownsampleValue") got = p.downsampleValue;
    if (std::string(c.key) == "MXBlendingMode") got = p.blendingMode;
    if (std::string(c.key) == "TBTargetTextureIndex") got = p.textureBrush.targetTextureIndex;
    EXPECT_EQ(got, c.want) << c.key << " " << c.stored;
  }
}

// Every ranged key at both ends and inside, read and written back: what the store then holds
// is the stored value forced into the key's range (a number that is no number: the default).
TEST_F(MottlexPreferencesTest, EveryRangedKeyIsHeldToItsRange) {
  // The real flag chooses the stored type, and with it which put and get calls are used. The
  // fallback is compared only for real keys, since an integer cannot hold a NaN.
  struct Ranged {
    const char* key;
    bool real;
    double lo, hi, fallback;
  };
  // The brush angles and MXManagedSort are not in this table because they do not stop at the
  // nearest limit; ReadingRules covers them.
  const Ranged keys[] = {
      {"OBResolution", false, 1, 2400, 72},
      {"OBBaseOpacity", true, 0, 1, 0},
      {"OBPreviewQ", false, 0, 4, 4},
      {"OBPreviewDColor", false, 0, 5, 5},
      {"OBPreviewEColor", false, 0, 5, 0},
      {"OBSize", true, 1, 1000, 50},
      {"OBHardness", true, 0, 100, 0},
      {"OBOpacity", true, 0, 1, 1},
      {"OBNoise", false, 0, 100, 10},
      {"OBRoundness", true, 0.1, 1, 1},
      {"OBSizeControl", false, 0, 2, 1},
      {"OBOpacityControl", false, 0, 2, 0},
      {"OBRoundnessAngleControl", false, 0, 2, 1},
      {"OBPanelExpansion", false, 0, 2, 1},
      {"TBResolution", false, 1, 2400, 72},
      {"TBBaseOpacity", true, 0, 1, 0},
      {"TBPreviewQ", false, 0, 4, 4},
      {"TBPreviewDColor", false, 0, 5, 0},
      {"TBPreviewEColor", false, 0, 5, 5},
      {"TBSize", true, 1, 1000, 50},
      {"TBHardness", true, 0, 100, 0},
      {"TBOpacity", true, 0, 1, 1},
      {"TBNoise", false, 0, 100, 10},
      {"TBRoundness", true, 0.1, 1, 1},
      {"TBSizeControl", false, 0, 2, 1},
      {"TBOpacityControl", false, 0, 2, 0},
      {"TBRoundnessAngleControl", false, 0, 2, 1},
      {"TBTargetTexture", false, 0, 2, 0},
      {"TBTargetTextureIndex", false, 0, 64, 0},
      {"TBPanelExpansion", false, 0, 2, 1},
      {"MXBlendingMode", false, 0, 15, 1},
      {"MXOpacity", true, 0, 1, 1},
      {"MXAnnotationColor", false, 0, 4, 0},
      {"MXSlowDragDivider", true, 1, 500, 10},
      {"MXDefaultScale", true, 0.1, 10, 1},
      {"MXPaddingValue", true, 1, 1000, 1},
      {"MXDownsampleValue", false, 1, 1200, 72},
      {"MXBackgroundColorR", true, 0, 1, 0},
      {"MXBackgroundColorG", true, 0, 1, 0},
      {"MXBackgroundColorB", true, 0, 1, 0},
  };
  for (const Ranged& k : keys) {
    // Whole-number keys need a whole value inside the range, because the cast below drops
    // fractions and the result is compared exactly. For OBResolution the midpoint 1200.5 becomes
    // 1200; for OBSize the real value is 1 + 999 x 0.375 = 375.625.
    const double inside = k.real ? k.lo + (k.hi - k.lo) * 0.375 : std::floor((k.lo + k.hi) / 2);
    // The outer cases lie 1000 beyond each end. For OBSize, -999 must come back as 1 and 2000 as
    // 1000, while the ends themselves and the inside value come back unchanged.
    const std::pair<double, double> cases[] = {
        {k.lo - 1000, k.lo}, {k.lo, k.lo}, {inside, inside}, {k.hi, k.hi}, {k.hi + 1000, k.hi}};
    for (const auto& [stored, want] : cases) {
      if (k.real) putReal(k.key, stored);
      else putInt(k.key, static_cast<int32_t>(stored));
      // A new record for each case keeps the last case's value from showing through if a read
      // leaves the field alone.
      MottlexPreferences p;
      readMottlexPreferences(p);
      // Writing back over the same key shows that the store receives the limited value, not the
      // raw one that was put there.
      writeMottlexPreferences(p);
      // This lies outside the ranges in the table, so a get that fills in nothing cannot pass by
      // chance.
      double back = -12345;
      if (k.real) {
        sAIPreference->GetRealPreference(kPreferenceSection, k.key, &back);
      } else {
        int32_t v = -12345;
        sAIPreference->GetIntegerPreference(kPreferenceSection, k.key, &v);
        back = v;
      }
      EXPECT_EQ(back, want) << k.key << " stored " << stored;
    }
    // A NaN compares false with both limits, so limiting by comparison alone could let it through;
    // it must give the default, such as 50 for OBSize, and not an end of the range.
    if (k.real) {
      putReal(k.key, std::nan(""));
      MottlexPreferences p;
      readMottlexPreferences(p);
      writeMottlexPreferences(p);
      double back = -12345;
      sAIPreference->GetRealPreference(kPreferenceSection, k.key, &back);
      EXPECT_EQ(back, k.fallback) << k.key << " stored NaN";
    }
    // The write stored the whole set of keys, not just this one. Removing it drops the last test
    // value, so the next key's cases do not read it.
    sAIPreference->RemovePreference(kPreferenceSection, k.key);
  }
}

TEST_F(MottlexPreferencesTest, IncludeFlagsAndTexts) {
  // With both kinds off no texture could be listed, so reading turns grey back on and leaves
  // colour off.
  putFlag("MXIncludeGray", false);
  putFlag("MXIncludeColor", false);
  // A text longer than the field is cut: 100 characters are stored and 63 are read back.
  const std::u16string longName(100, u'n');
  ASSERT_EQ(sAIPreference->PutUnicodeStringPreference(kPreferenceSection, "MXCurrentTexture",
                                                      longName.c_str()),
            0);
  ASSERT_EQ(sAIPreference->PutUnicodeStringPreference(kPreferenceSection, "MXCurrentCategory", u""),
            0);
  MottlexPreferences p;
  // This must be set before the read. In a new record the category is empty anyway, so an ignored
  // empty text could not be told from one that was copied.
  storePreferenceText(u"Stone", p.currentCategory);
  readMottlexPreferences(p);
  EXPECT_TRUE(p.includeGray) << "neither kind: grey comes back";
  EXPECT_FALSE(p.includeColor);
  EXPECT_EQ(preferenceText(p.currentTexture), std::u16string(63, u'n'));
  EXPECT_EQ(preferenceText(p.currentCategory), u"Stone") << "an empty stored text is ignored";
}

TEST_F(MottlexPreferencesTest, ShutDownWriteReadsBack) {
  MottlexPreferences p;
  p.sampleTexturesWritten = true;
  p.opacityBrush.size = 123.5;
  p.textureBrush.noise = 42;
  p.managedSort = 17;
  p.backgroundBlue = 0.25;
  storePreferenceText(u"Canvas", p.currentTexture);
  storePreferenceText(u"Paper", p.textureBrush.targetTextureName);
  writeMottlexPreferences(p);
  // Keys that were left at their defaults must be in the store too, not just the changed ones.
  // Only the success of the call matters here; the type is not compared.
  for (size_t i = 0; i < preferenceKeyCount(); ++i) {
    int32_t type = 0;
    EXPECT_EQ(sAIPreference->GetPreferenceType(kPreferenceSection, preferenceKeyName(i), &type), 0)
        << preferenceKeyName(i);
  }
  // A second record is used so that the values below can come only from the store.
  MottlexPreferences back;
  readMottlexPreferences(back);
  EXPECT_TRUE(back.sampleTexturesWritten);
  EXPECT_EQ(back.opacityBrush.size, 123.5);
  EXPECT_EQ(back.textureBrush.noise, 42);
  EXPECT_EQ(back.managedSort, 17);
  EXPECT_EQ(back.backgroundBlue, 0.25);
  EXPECT_EQ(preferenceText(back.currentTexture), u"Canvas");
  EXPECT_EQ(preferenceText(back.textureBrush.targetTextureName), u"Paper");
}

TEST_F(MottlexPreferencesTest, IncrementKeysAndUnits) {
  // Increments are in points: 4.5 is a sixteenth of an inch, 36 is half a foot-scale of 72, that
  // is half an inch, and 2592 is 36 inches of 72 points.
  EXPECT_EQ(incrementsOf(unitcode::kInches).small, 4.5);
  EXPECT_EQ(incrementsOf(unitcode::kFeetInches).large, 36);
  EXPECT_EQ(incrementsOf(unitcode::kYards).large, 2592);
  // The small and large steps can be overridden in the store. The new value must apply at once,
  // with no read of the whole preference record in between.
  putReal("SIPoints", 2.5);
  EXPECT_EQ(incrementsOf(unitcode::kPoints).small, 2.5) << "read at each use";
  EXPECT_EQ(incrementsOf(unitcode::kQ).small, 2.5) << "other units use the points keys";
  // A stored NaN is passed over and the built-in large step of 10 is used.
  putReal("LIPixels", std::nan(""));
  EXPECT_EQ(incrementsOf(unitcode::kPixels).large, 10);

  struct Case {
    // The same number means different things to the two functions: 1 gives code 2 as a document
    // unit but 3 as a ruler type, while 6 gives 10 for both. A number without a row gives 1, as 12
    // does.
    int32_t value, document, preference;
  } cases[] = {{1, 2, 3}, {3, 1, 5}, {6, 10, 10}, {2, 4, 1}, {0, 1, 2}, {11, 16, 1}, {12, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(unitCodeOfDocumentUnits(c.value), c.document) << c.value;
    EXPECT_EQ(unitCodeOfRulerType(c.value), c.preference) << c.value;
  }
  // The null prefix puts this key outside the product's own section. It is a ruler type, so 6 must
  // come back as pixels.
  ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, "rulerType", 6), 0);
  EXPECT_EQ(getRulerUnitsCode(), unitcode::kPixels) << "without a document: the preference";
  EXPECT_EQ(getUnitsPrecision(unitcode::kCentimeters), 4);
  EXPECT_EQ(getUnitsPrecision(unitcode::kPixels), 3);
}

// Every row of the unit table, from the document's ruler unit and from "rulerType", with
// the values beyond both ends; the increments of every unit; the precision of every code.
TEST_F(MottlexPreferencesTest, EveryRowOfTheUnitTable) {
  // The number 3 is inside the range and still has no row of its own, so it gives 1 like the
  // values outside.
  const std::pair<int32_t, int32_t> document[] = {{1, 2},  {5, 3},  {4, 5},  {2, 4},   {7, 8},
                                                  {6, 10}, {8, 13}, {9, 14}, {10, 15}, {11, 16},
                                                  {3, 1},  {0, 1},  {12, 1}, {-1, 1},  {99, 1}};
  for (const auto& [units, code] : document)
    EXPECT_EQ(unitCodeOfDocumentUnits(units), code) << units;
  // Ruler types start at 0, which gives code 2 here but only the fallback 1 as a document unit.
  // Here the inner number with code 1 is 2, so the two tables cannot be exchanged.
  const std::pair<int32_t, int32_t> preference[] = {{0, 2},  {1, 3},  {3, 5},  {4, 4},  {5, 8},
                                                    {6, 10}, {7, 13}, {8, 14}, {9, 15}, {10, 16},
                                                    {2, 1},  {11, 1}, {-1, 1}, {99, 1}};
  for (const auto& [type, code] : preference) EXPECT_EQ(unitCodeOfRulerType(type), code) << type;
  // The steps are in points, at 72 to the inch. One millimetre is 72 / 25.4 = 2.8346, the small
  // step for both millimetres and centimetres, with ten times that as the large one. Metres use
  // 100 and 1000 millimetres, feet a tenth of a foot (86.4) and a whole one (864), and yards 3
  // inches (216) and 36 (2592).
  const struct {
    int32_t code;
    double small, large;
  } steps[] = {{unitcode::kInches, 4.5, 36},
               {unitcode::kFeetInches, 4.5, 36},
               {unitcode::kMillimeters, 2.834645669291339, 28.346456692913385},
               {unitcode::kCentimeters, 2.834645669291339, 28.346456692913385},
               {unitcode::kPicas, 1, 12},
               {unitcode::kPixels, 1, 10},
               {unitcode::kMeters, 283.46456692913387, 2834.6456692913384},
               {unitcode::kYards, 216, 2592},
               {unitcode::kFeet, 86.4, 864},
               {unitcode::kPoints, 1, 10},
               {unitcode::kQ, 1, 10}};
  for (const auto& st : steps) {
    // The comparison is exact, and it holds only while the store has no override for these steps.
    EXPECT_EQ(incrementsOf(st.code).small, st.small) << st.code;
    EXPECT_EQ(incrementsOf(st.code).large, st.large) << st.code;
  }
  // The loop runs one past each end of the codes 1 to 16 that the tables above produce; 0 and 17
  // get the ordinary three places.
  for (int32_t code = 0; code <= 17; ++code) {
    const bool four =
        code == 2 || code == 4 || code == 13 || code == 14 || code == 15 || code == 16;
    EXPECT_EQ(getUnitsPrecision(code), four ? 4 : 3) << code;
  }
}

// One inch case rounds down and the other up, so cutting off digits would be caught: 0.71278 cut
// to 0.712 would give 51.264 points instead of 51.336. The result is in points again, whatever the
// unit of the grid.
TEST_F(MottlexPreferencesTest, BrushSizesSnapToTheRulerGrid) {
  // Hand-worked: 52 pt = 0.72222 in -> 0.722 in; 51.32 pt = 0.71278 in -> 0.713 in; 51 pt =
  // 17.9917 mm -> 18 mm and 1.79917 cm -> 1.80 cm, both 18 / 25.4 x 72 pt; points and
  // pixels keep the size.
  struct Case {
    double points;
    int32_t unit;
    double snapped;
  } cases[] = {{52, unitcode::kInches, 51.984},
               {51.32, unitcode::kInches, 51.336},
               {51, unitcode::kMillimeters, 18 / 25.4 * 72},
               {51, unitcode::kCentimeters, 18 / 25.4 * 72},
               {51.3, unitcode::kPoints, 51.3},
               {51.3, unitcode::kPixels, 51.3}};
  // The tolerance only takes up rounding in the unit conversion; it is far smaller than the least
  // change made by snapping here, 0.016 points.
  for (const Case& c : cases)
    EXPECT_NEAR(snapSizeToRulerUnits(c.points, c.unit), c.snapped, 1e-9)
        << c.points << " " << c.unit;
}

}  // namespace
}  // namespace mottlex
