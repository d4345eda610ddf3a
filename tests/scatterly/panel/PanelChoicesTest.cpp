// The panel's popups on the settings records: the kind menu brings back a kind's
// remembered record (never the unsaved edits of the kind left), the method goes to the
// current kind or parameter, and each multi-parameter effect comes back with the
// parameter chosen for it last.
#include <gtest/gtest.h>

#include "scatterly/panel/PanelChoices.h"

namespace {

using namespace scatterly;
using namespace scatterly::panel;

// Drives the popup choices directly on settings records, with no panel open. Each choose function
// takes a position in its menu, changes the record and returns whether anything changed; a
// repeated or unavailable choice returns false and leaves the record alone. Kinds are restored
// from the remembered array, while effects use LastEffectParameters, which chooseParameter
// updates, so the order of calls within a test matters.
TEST(PanelChoices, SwitchingKindsBringsBackTheRememberedRecordNotUnsavedEdits) {
  std::array<KindSettings, kKindCount> remembered;
  // The array is indexed by kind, and each record must also carry that kind, since it becomes the
  // current record when chosen.
  for (int32_t k = 0; k < kKindCount; ++k) remembered[size_t(k)].kind = k;
  remembered[kRotation].rotation_val_low = -30;  // what Randomize stored last
  KindSettings current = remembered[kRotation];
  current.rotation_val_low = -90;  // edited, never stored
  const int32_t scaling = kindMenuEntry(kScaling), rotation = kindMenuEntry(kRotation);
  EXPECT_EQ(scaling, 6);
  EXPECT_EQ(kindMenuEntry(kColor), 0) << "the menu is alphabetical";
  // Choosing the kind already shown must not reload it, or the edit to -90 would be lost.
  EXPECT_FALSE(chooseKind(current, remembered, rotation)) << "the kind shown";
  EXPECT_EQ(current.rotation_val_low, -90);
  ASSERT_TRUE(chooseKind(current, remembered, scaling));
  EXPECT_EQ(current.kind, kScaling);
  // Coming back gives the stored -30: the edit went when the kind was left.
  ASSERT_TRUE(chooseKind(current, remembered, rotation));
  EXPECT_EQ(current.rotation_val_low, -30);
  EXPECT_FALSE(chooseKind(current, remembered, 9));
}

TEST(PanelChoices, TheMethodGoesToTheCurrentKindOrParameter) {
  struct Case {
    const char* what;
    int32_t kind, type;
    // A pointer to member, so one loop can check a different field for each case.
    int32_t KindSettings::*own;  // the kind's own field, or null
  } cases[] = {
      {"rotation", kRotation, 0, &KindSettings::rotation_method},
      {"move distance/angle", kOffsetDA, 0, &KindSettings::offsetDA_method},
      {"colour", kColor, 0, &KindSettings::color_method},
      {"block shadow position", kLiveEffect, kBlockShadowPositionType,
       &KindSettings::leparam_qxblockshadowposition_method},
      {"drop shadow position", kLiveEffect, kDropShadowPositionType,
       &KindSettings::leparam_dropshadowposition_method},
  };
  for (const Case& c : cases) {
    KindSettings r;
    r.kind = c.kind;
    r.leparam_type = c.type;
    EXPECT_TRUE(chooseMethod(r, 1)) << c.what;
    EXPECT_EQ(r.*c.own, 1) << c.what;
    EXPECT_FALSE(chooseMethod(r, 1)) << c.what << ": unchanged";
  }
  KindSettings r;
  r.kind = kLiveEffect;
  // Parameter types and entry slots are numbered differently, so the entry is looked up through
  // liveEffectParamSlot.
  r.leparam_type = 14;  // Feather's radius, slot 13
  ASSERT_TRUE(chooseMethod(r, 1));
  EXPECT_EQ(r.leparam_entries[size_t(liveEffectParamSlot(14))].method, 1);
  // leparam_type still holds 14 here; the kind decides first, so Feather's method is not touched.
  r.kind = kStackingOrder;
  EXPECT_FALSE(chooseMethod(r, 1)) << "stacking order has no method";
  r.kind = kLiveEffect;
  r.leparam_type = 31;
  // Null is a normal result that callers of methodField have to handle.
  EXPECT_EQ(methodField(r), nullptr) << "a seed has no method";
}

TEST(PanelChoices, EffectsComeBackWithTheParameterChosenLast) {
  KindSettings r;
  r.kind = kLiveEffect;
  r.leparam_type = 2;  // Tintwell's hue
  LastEffectParameters last{};
  const int32_t roughen = effectMenuEntry(9), feather = effectMenuEntry(14),
                tintwell = effectMenuEntry(0);
  // This 11 is a position in the effect menu; it only happens to equal the parameter type 11 used
  // below.
  EXPECT_EQ(roughen, 11);
  EXPECT_EQ(effectMenuEntry(11), roughen) << "a parameter shows its effect";
  EXPECT_EQ(effectMenuEntry(40), -1) << "the other product's effects are not offered";
  ASSERT_TRUE(chooseEffect(r, last, roughen));
  EXPECT_EQ(r.leparam_type, 9);
  // The position counts within the effect: Roughen's types start at 9, so position 2 is type 11.
  ASSERT_TRUE(chooseParameter(r, last, 2));  // Detail
  EXPECT_EQ(r.leparam_type, 11);
  ASSERT_TRUE(chooseEffect(r, last, feather));
  EXPECT_EQ(r.leparam_type, 14);
  EXPECT_FALSE(chooseParameter(r, last, 0)) << "Feather has one parameter";
  ASSERT_TRUE(chooseEffect(r, last, roughen));
  EXPECT_EQ(r.leparam_type, 11) << "Detail again";
  EXPECT_FALSE(chooseEffect(r, last, roughen)) << "the effect shown";
  EXPECT_FALSE(chooseParameter(r, last, 2)) << "the parameter shown";
  EXPECT_FALSE(chooseParameter(r, last, 3)) << "Roughen has three";
  ASSERT_TRUE(chooseEffect(r, last, tintwell));
  // Type 2 was written straight into the record, not through chooseParameter, so nothing was noted
  // for Tintwell and it opens at its first parameter.
  EXPECT_EQ(r.leparam_type, 0) << "Tintwell's parameter was never chosen";
  ASSERT_TRUE(chooseEffect(r, last, effectMenuEntry(19)));
  ASSERT_TRUE(chooseParameter(r, last, 2));
  EXPECT_EQ(r.leparam_type, kDropShadowPositionType);
}

}  // namespace
