// Vestora's preference keys against the headless host's preference store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AppDataFixture.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/settings/VestoraPreferences.h"

namespace vestora {
namespace {

using namespace pluginbase;

// Puts raw values into the host's preference store, reads them into a VestoraPreferences and
// checks the fields, so that defaults, range limits, the repair of colours and the division of
// lengths by the document scale are seen from outside. The last test goes the other way: it writes
// a changed object, then looks at the store both by key and through a second object. Within a test
// the store is shared state: what an earlier step put there is still found by a later read().
class Preferences : public qxtest::PreferenceStoreTest {
 protected:
  // An ASSERT in a void helper leaves only the helper: a failed put marks the test as failed, but
  // the test's body runs on.
  void putInt(const char* key, int32_t v) {
    ASSERT_EQ(sAIPreference->PutIntegerPreference(kPreferenceSection, key, v), 0);
  }
  void putReal(const char* key, double v) {
    ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, key, v), 0);
  }
};

TEST_F(Preferences, AnEmptyStoreKeepsEveryDefault) {
  EXPECT_EQ(VestoraPreferences::keyCount(), 136u);
  // The difference, 136 - 126 = 10, is the keys that are read but not written back. A new key
  // moves the first count, and this one too if write() stores it.
  EXPECT_EQ(VestoraPreferences::writtenKeyCount(), 126u);  // no host and read-only keys
  // The host store has no keys of the section; its own host keys are the host's.
  VestoraPreferences p;
  p.read();
  EXPECT_EQ(p.general.customResolution1, 72);
  EXPECT_EQ(p.general.customResolution2, 300);
  EXPECT_EQ(p.general.slowDragDivider, 10);
  EXPECT_EQ(p.offset.distance, 12);
  EXPECT_EQ(p.offset.distanceIsTotal, 1);
  EXPECT_EQ(p.offset.strokeColor.kind, colorkind::kFour);
  EXPECT_TRUE(p.offset.strokeColor.isBlack());
  EXPECT_EQ(p.offset.strokeGradient.kind, colorkind::kGradient);
  EXPECT_EQ(p.offset.strokeGradient.reference(), 0u);
  EXPECT_EQ(p.blockShadow.vpY, -8192);
  EXPECT_EQ(p.blockShadowSettings.previewType, 1);
  EXPECT_EQ(p.blockShadowSettings.timeWarningThreshold, 300);
  EXPECT_EQ(p.architect.lengthRelVal, 0.25);
  EXPECT_EQ(p.architect.terminusDashCount, 3);
  EXPECT_EQ(p.splatter.shaping, 0.3);
  EXPECT_EQ(p.splatterSettings.timeWarningThreshold, 100000);
  EXPECT_EQ(p.curvature.scale, 1000);
  EXPECT_EQ(p.curvature.colorScheme.count, 3);
  EXPECT_EQ(p.parameterEditor.changePercent, 5);
  EXPECT_TRUE(p.host.panelBanners);
  EXPECT_TRUE(p.host.autoshowPanels);
}

TEST_F(Preferences, StoredNumbersAreClampedToTheirRanges) {
  // These four whole numbers lie outside their ranges and come back as the nearer limit: 0 as 1,
  // 5000 as 2400, 5 as 10 and 12 as 9.
  putInt("CustomRes1", 0);
  putInt("CustomRes2", 5000);
  putInt("LLSTimeWarningThreshold", 5);
  putInt("ARCTerminusDashCount", 12);
  // NaN compares false with both limits, so no limit is nearer and the default has to stand in.
  putReal("SlowDragDivider", std::numeric_limits<double>::quiet_NaN());
  putReal("LOEasingValue", 5);
  VestoraPreferences p;
  p.read();
  EXPECT_EQ(p.general.customResolution1, 1);
  EXPECT_EQ(p.general.customResolution2, 2400);
  EXPECT_EQ(p.blockShadowSettings.timeWarningThreshold, 10);
  EXPECT_EQ(p.architect.terminusDashCount, 9);
  EXPECT_EQ(p.general.slowDragDivider, 10);  // a stored NaN keeps the default
  EXPECT_EQ(p.offset.easingValue, 0.99);

  // At document scale 10 lengths are divided, and so are the bounds of the effect
  // groups; the curvature group keeps its bounds.
  putReal("LODistance", 20000);
  putReal("CVScale", 500);
  putReal("SPLSize", 30);
  VestoraPreferences scaled;
  scaled.read(10);
  // 20000 / 10 = 2000 is above the divided bound 16000 / 10 = 1600, so the bound comes back.
  EXPECT_EQ(scaled.offset.distance, 1600);
  EXPECT_EQ(scaled.curvature.scale, 50);
  EXPECT_EQ(scaled.splatter.size, 3);
  // A key that is missing keeps its default, undivided.
  EXPECT_EQ(scaled.blockShadow.length, 72);
  // A scale that is no finite positive number counts as 1.
  VestoraPreferences odd;
  // The store still holds 20000, because clamping changes the object and not the stored value; at
  // scale 1 the undivided bound of 16000 applies.
  odd.read(std::numeric_limits<double>::infinity());
  EXPECT_EQ(odd.offset.distance, 16000);
}

TEST_F(Preferences, ColoursOfOtherKindsBecomeBlackAndDamagedLabelsEndInTheirField) {
  ParamColor grey;
  // A stored grey is not converted: its 0.5 is dropped and the field becomes plain black of the
  // kind kFour.
  grey.kind = colorkind::kGray;
  grey.setComponent(0, 0.5);
  ASSERT_EQ(
      sAIPreference->PutBlockPreference(kPreferenceSection, "LOStrokeColor", &grey, sizeof grey),
      0);
  ParamColor rgb;
  rgb.kind = colorkind::kThree;
  rgb.setComponent(0, 1);
  // With no zero in the field, a search for the label's end would run past it. read() has to put a
  // zero in the last unit while it keeps the kind and the components.
  for (char16_t& u : rgb.label) u = u'x';  // no terminator
  ASSERT_EQ(sAIPreference->PutBlockPreference(kPreferenceSection, "LOFillColor", &rgb, sizeof rgb),
            0);
  // A block of another size is not a colour: the default stays.
  const uint8_t shortBlock[10] = {};
  ASSERT_EQ(sAIPreference->PutBlockPreference(kPreferenceSection, "SPLFillColor", shortBlock,
                                              sizeof shortBlock),
            0);
  VestoraPreferences p;
  p.read();
  EXPECT_EQ(p.offset.strokeColor.kind, colorkind::kFour);
  EXPECT_TRUE(p.offset.strokeColor.isBlack());
  EXPECT_EQ(p.offset.fillColor.kind, colorkind::kThree);
  EXPECT_EQ(p.offset.fillColor.component(0), 1);
  EXPECT_EQ(p.offset.fillColor.label[kLabelUnits - 1], 0);
  EXPECT_TRUE(p.splatter.fillColor.isBlack());
}

TEST_F(Preferences, AShutDownWriteIsWhatTheNextStartUpReads) {
  VestoraPreferences before;
  before.read();
  // The values are chosen to differ from the defaults, such as 7 against 3 and 600 against 300, so
  // a key that write() left out would show up as a default in the second object.
  before.architect.terminusDashCount = 7;
  before.curvature.colorAbsolute = 0;
  before.curvature.limitLength = 1;
  before.curvature.colorScheme.positions[1] = 40;
  before.offset.distance = 250;
  before.offset.fillColor.kind = colorkind::kThree;
  before.offset.fillColor.setComponent(1, 0.5);
  before.general.customResolution2 = 600;
  before.offsetSettings.editExistingMembers = true;  // read only: not written
  before.blockShadowSettings.timeWarningThreshold = 20;  // read only: not written
  before.parameterEditor.syncEffectCopiesPreview = false;
  // 250 x 2 = 500 goes into the store, and read(2) below turns it back into 500 / 2 = 250. The two
  // calls need the same scale for the lengths to match.
  before.write(2);  // lengths are stored at scale 1

  double stored = 0;
  // Looked up by key and not through read(), since a scaling mistake made in both directions would
  // cancel out.
  EXPECT_EQ(sAIPreference->GetRealPreference(kPreferenceSection, "LODistance", &stored), 0);
  EXPECT_EQ(stored, 500);
  int32_t type = 0;
  EXPECT_EQ(sAIPreference->GetPreferenceType(kPreferenceSection, "LOEditExistingMembers", &type),
            hosterr::kNotFound);
  EXPECT_EQ(sAIPreference->GetPreferenceType(kPreferenceSection, "LLSTimeWarningThreshold", &type),
            hosterr::kNotFound);
  // The host's own keys are looked up with a null section; write() must not create them.
  EXPECT_EQ(sAIPreference->GetPreferenceType(nullptr, "BrivelPanelBanners", &type),
            hosterr::kNotFound);

  // A fresh object starts from the defaults, so the read-only fields show 300 and false again and
  // not the 20 and true set above.
  VestoraPreferences after;
  after.read(2);
  EXPECT_EQ(after.architect.terminusDashCount, 7);
  EXPECT_EQ(after.curvature.colorAbsolute, 0);
  EXPECT_EQ(after.curvature.limitLength, 1);
  EXPECT_EQ(after.curvature.colorScheme.positions[1], 40);
  EXPECT_EQ(after.offset.distance, 250);
  EXPECT_EQ(after.offset.fillColor.kind, colorkind::kThree);
  EXPECT_EQ(after.offset.fillColor.component(1), 0.5);
  EXPECT_EQ(after.general.customResolution2, 600);
  EXPECT_FALSE(after.offsetSettings.editExistingMembers);
  EXPECT_EQ(after.blockShadowSettings.timeWarningThreshold, 300);
  EXPECT_FALSE(after.parameterEditor.syncEffectCopiesPreview);
}

}  // namespace
}  // namespace vestora
