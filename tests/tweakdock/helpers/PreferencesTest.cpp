// Tweakdock's own preferences against the headless host's preference store.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "AppDataFixture.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ViewState.h"
#include "tweakdock/helpers/TweakdockPreferences.h"

namespace tweakdock {
namespace {

// Drives readPreferences and writePreferences from both ends: a test puts raw keys into the store
// and looks at the structure read from them, or fills the structure and looks at the keys written.
// The helpers default to Tweakdock's own section; a null section reaches the keys outside it.
// Presets, switches and percentages each have a default for a missing or non-finite value and a
// range for a finite one, where they are numbers. The document suites acquired in SetUp serve the
// ruler test, which asks for the unit with and without a document.
class TweakdockPreferencesTest : public qxtest::PreferenceStoreTest {
 protected:
  void SetUp() override {
    PreferenceStoreTest::SetUp();
    acquire(sAIDocument);
    acquire(sAIDocumentList);
  }
  void putReal(const char* key, double v, const char* section = kPreferenceSection) {
    ASSERT_EQ(sAIPreference->PutRealPreference(section, key, v), 0);
  }
  void putFlag(const char* key, bool v, const char* section = kPreferenceSection) {
    ASSERT_EQ(sAIPreference->PutBooleanPreference(section, key, v), 0);
  }
  double real(const char* key, const char* section = kPreferenceSection) {
    // A value no test expects, so a read that fails cannot match by chance.
    double v = -12345;
    EXPECT_EQ(sAIPreference->GetRealPreference(section, key, &v), 0) << key;
    return v;
  }
  bool flag(const char* key, const char* section = kPreferenceSection) {
    HostBool v = 0;
    // A failed read leaves v at 0, which would satisfy an expectation of false; the check on the
    // call itself is what tells a missing key from a stored false.
    EXPECT_EQ(sAIPreference->GetBooleanPreference(section, key, &v), 0) << key;
    return v != 0;
  }
  // Asks for the key's type instead of its value, so an absent key is told apart from one that
  // holds false or 0.
  bool stored(const char* key, const char* section = kPreferenceSection) {
    int32_t type = 0;
    return sAIPreference->GetPreferenceType(section, key, &type) == 0;
  }
};

TEST_F(TweakdockPreferencesTest, TheThirtyPresetsAreTheLengthsOfTheirUnitsInPoints) {
  // An independent oracle: each preset from its length in its unit (25.4 mm to 72 pt).
  const double pointsPerMm = 72 / 25.4;
  const auto defaults = TweakdockPreferences::defaultIncrements();
  // Rows stand in the order of the incrementrow indices, which the ruler test below spells out
  // from 0 for inches to 9 for feet. The yard row is a sixteenth, an eighth and a quarter of 2592
  // pt (162, 324, 648); the foot row is an eighth, a quarter and a half of 864 pt (108, 216, 432).
  const double inPoints[kIncrementRowCount][kPresetsPerRow] = {
      {72.0 / 16, 72.0 / 8, 72.0 / 4},
      {pointsPerMm, 5 * pointsPerMm, 10 * pointsPerMm},
      {1, 6, 12},
      {1, 6, 12},
      {pointsPerMm, 5 * pointsPerMm, 10 * pointsPerMm},
      {1, 6, 12},
      {72, 216, 432},
      {10 * pointsPerMm, 50 * pointsPerMm, 100 * pointsPerMm},
      {162, 324, 648},
      {108, 216, 432}};
  for (int row = 0; row < kIncrementRowCount; ++row)
    for (int p = 0; p < kPresetsPerRow; ++p)
      EXPECT_NEAR(defaults[row][p], inPoints[row][p], 1e-12) << row << " " << p;
  // The centimetre and millimetre rows are kept bit for bit: they differ in the last bit
  // of their 5 mm and 1 cm values.
  using namespace incrementrow;
  EXPECT_EQ(defaults[kCentimeters][0], defaults[kMillimeters][0]);
  for (int p = 1; p < kPresetsPerRow; ++p) {
    // Neighbouring positive doubles have bit patterns that are neighbouring integers, so a
    // difference of 1 means one unit in the last place. The larger is taken first because unsigned
    // subtraction would wrap. A tolerance, as used above, could not see this difference.
    const auto cm = std::bit_cast<uint64_t>(defaults[kCentimeters][p]);
    const auto mm = std::bit_cast<uint64_t>(defaults[kMillimeters][p]);
    EXPECT_EQ(cm > mm ? cm - mm : mm - cm, 1u) << p;
  }
}

TEST_F(TweakdockPreferencesTest, AnEmptyStoreKeepsTheDefaults) {
  TweakdockPreferences p;
  // Set away from the defaults on purpose: 150, 90 and 30 can then come only from readPreferences,
  // which must overwrite what the structure held even when no key is stored.
  p.anglePresets = {1, 2, 3};
  readPreferences(p);
  EXPECT_EQ(p.anglePresets, (std::array<double, 3>{150, 90, 30}));
  EXPECT_EQ(p.showConstrain, 1);
  EXPECT_EQ(p.showConstrainLock, 1);
  EXPECT_EQ(p.constrainLocking, 0);
  EXPECT_EQ(p.showKeyboard, 1);
  EXPECT_EQ(p.showGuidesGrid, 1);
  EXPECT_EQ(p.lockHiddenGuides, 0);
  EXPECT_EQ(p.legacyTextSmoothing, 0);
  EXPECT_EQ(p.isolationOpacity, 50);
  EXPECT_EQ(p.viewRotationIncrement, 90);
  EXPECT_EQ(p.shared.panelBanners, 1);
  EXPECT_EQ(p.shared.darkGraphs, 1);
  EXPECT_EQ(p.increments, TweakdockPreferences::defaultIncrements());
}

TEST_F(TweakdockPreferencesTest, AnglePresetsTakeTheirSignFlagAndKeepToAFullTurn) {
  struct Case {
    double stored;
    bool negative;
    double read;
  };
  // The flag makes the value negative whatever sign is stored, so -500 with the flag reads as
  // -360, not 360. Without the flag a stored sign is kept, as -20 shows. The limit of 360 either
  // way applies to the signed value: 720 becomes 360.
  const Case cases[] = {
      {45, true, -45}, {720, false, 360}, {-500, true, -360}, {-20, false, -20}, {0, true, 0}};
  for (const Case& c : cases) {
    // Angle keys count from 1 while the array counts from 0, so WKAngle2 is anglePresets[1].
    putReal("WKAngle2", c.stored);
    putFlag("WKAngle2N", c.negative);
    TweakdockPreferences p;
    readPreferences(p);
    EXPECT_EQ(p.anglePresets[1], c.read) << c.stored;
  }

  // Written back as the magnitude with its sign flag.
  putReal("WKAngle2", 45);
  putFlag("WKAngle2N", true);
  TweakdockPreferences p;
  readPreferences(p);
  writePreferences(p);
  EXPECT_EQ(real("WKAngle2"), 45);
  EXPECT_TRUE(flag("WKAngle2N"));
  // Presets that were never stored are written too, here with the default 150 and a cleared flag.
  EXPECT_EQ(real("WKAngle1"), 150);
  EXPECT_FALSE(flag("WKAngle1N"));
}

TEST_F(TweakdockPreferencesTest, IncrementPresetsKeepToTheirRange) {
  // Unlike the angle keys, the digit here is the column itself, counted from 0. Values are held
  // between 0 and 12960 pt, and a column without a key, such as the second millimetre one, keeps
  // its default.
  putReal("WKIncrementPoints1", 20000);
  putReal("WKIncrementFeetInches2", -3);
  putReal("WKIncrementMillimeters0", 5);
  TweakdockPreferences p;
  readPreferences(p);
  EXPECT_EQ(p.increments[incrementrow::kPoints][1], 12960);
  EXPECT_EQ(p.increments[incrementrow::kFeetInches][2], 0);
  EXPECT_EQ(p.increments[incrementrow::kMillimeters][0], 5);
  EXPECT_EQ(p.increments[incrementrow::kMillimeters][1], 14.173228346456694);
}

// A stored value that is not finite reads as its default (an infinite angle preset is not
// a full turn, an infinite increment not 12960 pt or 0 pt); a finite one is clamped.
TEST_F(TweakdockPreferencesTest, ValuesThatAreNotFiniteReadAsTheirDefaults) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const auto angle = [](const TweakdockPreferences& p) { return p.anglePresets[0]; };
  const auto increment = [](const TweakdockPreferences& p) {
    return p.increments[incrementrow::kPoints][1];
  };
  const auto opacity = [](const TweakdockPreferences& p) { return p.isolationOpacity; };
  const auto rotation = [](const TweakdockPreferences& p) { return p.viewRotationIncrement; };
  const auto constrain = [](const TweakdockPreferences& p) { return p.constrainAngle; };
  struct Case {
    const char* key;
    const char* section;
    double stored;
    bool negative;  // the angle preset's sign flag
    // A plain function pointer is enough because the lambdas above capture nothing; it lets one
    // table cover fields of different kinds.
    double (*read)(const TweakdockPreferences&);
    double expected;
  };
  const char* own = kPreferenceSection;
  // The default of an angle preset is taken without the sign flag: infinity with the flag reads as
  // 150, not -150. A huge but finite 1e308 is clamped instead, to -360 with the flag, 12960 as an
  // increment and 360 as a rotation. Opacity is kept between 0 and 100.
  const Case cases[] = {
      {"WKAngle1", own, kInf, false, angle, 150},
      {"WKAngle1", own, -kInf, false, angle, 150},
      {"WKAngle1", own, kInf, true, angle, 150},
      {"WKAngle1", own, kNaN, true, angle, 150},
      {"WKAngle1", own, 1e308, true, angle, -360},
      {"WKIncrementPoints1", own, kInf, false, increment, 6},
      {"WKIncrementPoints1", own, -kInf, false, increment, 6},
      {"WKIncrementPoints1", own, 1e308, false, increment, 12960},
      {"WKIsolationModeOpacity", own, kInf, false, opacity, 50},
      {"WKIsolationModeOpacity", own, -kInf, false, opacity, 50},
      {"WKIsolationModeOpacity", own, kNaN, false, opacity, 50},
      {"WKIsolationModeOpacity", own, 250, false, opacity, 100},
      {"WKIsolationModeOpacity", own, -3, false, opacity, 0},
      {"WKIsolationModeOpacity", own, 35, false, opacity, 35},
      {"WKViewRotationIncrement", own, kInf, false, rotation, 90},
      {"WKViewRotationIncrement", own, -kInf, false, rotation, 90},
      {"WKViewRotationIncrement", own, 1e308, false, rotation, 360},
      {"WKViewRotationIncrement", own, -15, false, rotation, 0},
      {"WKViewRotationIncrement", own, 15, false, rotation, 15},
      {"constrain/angle", nullptr, kInf, false, constrain, 0},
      {"constrain/angle", nullptr, -kInf, false, constrain, 0},
  };
  for (const Case& c : cases) {
    // Each case writes its own key over the one before; the others read no other key.
    putReal(c.key, c.stored, c.section);
    // Written in each case, so that a flag set by an earlier one does not carry over into the next
    // angle.
    putFlag("WKAngle1N", c.negative);
    TweakdockPreferences p;
    readPreferences(p);
    EXPECT_EQ(c.read(p), c.expected) << c.key << " stored as " << c.stored << c.negative;
  }
}

TEST_F(TweakdockPreferencesTest, LockingNeedsBothShowSwitches) {
  struct Case {
    bool showConstrain, showLock, locking, read;
  };
  // Locking reads as on only when all three flags are set; hiding either the constrain controls or
  // the lock turns it off even though its own key still holds true.
  for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false},
                        Case{false, true, true, false}, Case{true, true, false, false}}) {
    putFlag("WKShowConstrain", c.showConstrain);
    putFlag("WKShowConstrainLock", c.showLock);
    putFlag("WKConstrainLocking", c.locking);
    TweakdockPreferences p;
    readPreferences(p);
    EXPECT_EQ(p.constrainLocking != 0, c.read) << c.showConstrain << c.showLock << c.locking;
  }
}

TEST_F(TweakdockPreferencesTest, WritingLeavesTheReadOnlyKeysAlone) {
  TweakdockPreferences p;
  // The fields for the keys that must not be written are moved off their defaults, so a writer
  // that stored them would leave a key behind for the stored checks to find.
  p.shared.panelBanners = 0;
  p.shared.helpButtons = 0;
  p.shared.autoshowPanels = 0;
  p.legacyTextSmoothing = 1;
  p.isolationOpacity = 60;
  p.viewRotationIncrement = 30;
  p.showKeyboard = 0;
  p.increments[incrementrow::kYards][2] = 700;
  writePreferences(p);
  EXPECT_FALSE(stored("BrivelPanelBanners", nullptr));
  EXPECT_FALSE(stored("BrivelHelpButtons", nullptr));
  EXPECT_FALSE(stored("WKLegacyAA"));
  EXPECT_FALSE(flag("BrivelAutoshowPanels", nullptr));
  // Left at its default in the structure and still written: keys go out whether or not their value
  // was changed.
  EXPECT_TRUE(flag("BrivelDarkGraphs", nullptr));
  EXPECT_EQ(real("WKIsolationModeOpacity"), 60);
  EXPECT_EQ(real("WKViewRotationIncrement"), 30);
  EXPECT_FALSE(flag("WKShowKeyboard"));
  EXPECT_EQ(real("WKIncrementYards2"), 700);
  // The last digit matters: this is the centimetre row's own 5 mm value, one bit away from the
  // millimetre row's 14.173228346456694.
  EXPECT_EQ(real("WKIncrementCentimeters1"), 14.173228346456693);

  // And what was written reads back the same.
  TweakdockPreferences back;
  readPreferences(back);
  EXPECT_EQ(back.increments, p.increments);
  EXPECT_EQ(back.isolationOpacity, 60);
  EXPECT_EQ(back.showKeyboard, 0);
  EXPECT_EQ(back.shared.autoshowPanels, 0);
}

TEST_F(TweakdockPreferencesTest, TheRulerUnitsPickTheIncrementRow) {
  using namespace qxshared::unit;
  struct Case {
    int32_t unit;
    int row;
  };
  // Q has no row of its own and uses the points row, which also takes values that are no known
  // unit, such as 0 and 99.
  const Case cases[] = {{kInches, 0},     {kCentimeters, 1}, {kPoints, 2},
                        {kPicas, 3},      {kMillimeters, 4}, {kPixels, 5},
                        {kFeetInches, 6}, {kMeters, 7},      {kYards, 8},
                        {kFeet, 9},       {kQ, 2},           {0, 2},
                        {99, 2}};
  for (const Case& c : cases) EXPECT_EQ(incrementRowOf(c.unit), c.row) << c.unit;

  // Without a document the ruler comes from "rulerType"; with one from the document.
  ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, "rulerType", 5), 0);  // Q
  EXPECT_EQ(incrementUnitIndex(), incrementrow::kPoints);
  openDocument();
  // The same number 5 means Q in "rulerType" but millimetres to the document suite, so the two
  // sources need separate translation. The preference still says Q here, which shows that the open
  // document takes precedence.
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(5), 0);  // millimetres
  EXPECT_EQ(incrementUnitIndex(), incrementrow::kMillimeters);
}

}  // namespace
}  // namespace tweakdock
