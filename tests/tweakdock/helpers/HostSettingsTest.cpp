// The host preferences Tweakdock writes for the user, and the views it redraws after.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "AppDataFixture.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ViewState.h"
#include "tweakdock/helpers/HostSettings.h"
#include "tweakdock/helpers/TweakdockPreferences.h"

namespace tweakdock {
namespace {

// Passes the constrain angle and keyboard increment through Tweakdock's helpers and reads the raw
// result back from the store, where a null section means the host's own keys. Field steps run the
// other way: a test stores a key and asks the helper for the step. The redraw test opens a
// document before it fetches a view, then judges by the view's invalid rectangle.
class TweakdockHostSettings : public qxtest::PreferenceStoreTest {
 protected:
  void SetUp() override {
    PreferenceStoreTest::SetUp();
    acquire(sAIDocument);
    acquire(sAIDocumentList);
    views = acquire<HostDocumentViewSuite>();
  }
  double real(const char* key) {
    // NaN compares unequal to every number, so a read that fails cannot pass a later comparison by
    // chance.
    double v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(sAIPreference->GetRealPreference(nullptr, key, &v), 0) << key;
    return v;
  }
  HostDocumentView firstView() {
    HostDocumentView view = nullptr;
    EXPECT_EQ(views->GetNthDocumentView(0, &view), 0);
    return view;
  }
  bool invalidated(HostDocumentView view) {
    HostRealRect r{};
    EXPECT_EQ(views->GetDocumentViewInvalidRect(view, &r), 0);
    return r.right > r.left;
  }

  const HostDocumentViewSuite* views = nullptr;
};

TEST_F(TweakdockHostSettings, TheConstrainAngleGoesOutWithItsCosineAndSine) {
  struct Case {
    double angle, cos, sin;
  };
  // Written as computed, not rounded: a right angle's cosine is not exactly 0.
  const Case cases[] = {
      {90, 6.123233995736766e-17, 1},
      {0, 1, 0},
      {-45, std::sqrt(0.5), -std::sqrt(0.5)},
      {400, std::cos(40 * std::numbers::pi / 180), std::sin(40 * std::numbers::pi / 180)}};
  // The angle 400 is stored as it is, while its cosine and sine are those of 400 - 360 = 40
  // degrees.
  for (const Case& c : cases) {
    writeConstrainAngle(c.angle, nullptr);
    EXPECT_EQ(real(hostpref::kConstrainAngle), c.angle);  // no clamp
    EXPECT_NEAR(real(hostpref::kConstrainCos), c.cos, 1e-15) << c.angle;
    EXPECT_NEAR(real(hostpref::kConstrainSin), c.sin, 1e-15) << c.angle;
  }
  // The loop's tolerance of 1e-15 would also accept a cosine of exactly 0, since 6.1e-17 is below
  // it, so the right angle is compared again without a tolerance.
  writeConstrainAngle(90, nullptr);
  EXPECT_EQ(real(hostpref::kConstrainCos), 6.123233995736766e-17);
  EXPECT_EQ(real(hostpref::kConstrainSin), 1.0);
}

TEST_F(TweakdockHostSettings, OnlyTheViewsThatShowTheGridAreRedrawnForANewAngle) {
  writeConstrainAngle(10, views);  // no document: nothing to redraw, nothing fails
  openDocument();
  HostDocumentView view = firstView();
  ASSERT_NE(view, nullptr);
  // With the grid off the view must start out not invalidated, or the check after the angle of 20
  // would say nothing about that write.
  ASSERT_EQ(views->SetGridOptions(view, 0, 0), 0);
  ASSERT_FALSE(invalidated(view));
  writeConstrainAngle(20, views);
  EXPECT_FALSE(invalidated(view));
  ASSERT_EQ(views->SetGridOptions(view, 1, 0), 0);
  writeConstrainAngle(30, views);
  EXPECT_TRUE(invalidated(view));
}

TEST_F(TweakdockHostSettings, TheKeyboardIncrementStopsAtEighteenInchesAtTheDocumentScale) {
  struct Case {
    double length, scale, written;
  };
  // The length is divided by the scale, then capped at 18 * 72 = 1296 pt: 20000 at 10 gives 2000,
  // written as 1296. A scale that is zero, negative, infinite or NaN counts as 1, so 50 stays 50
  // and 2000 is still capped.
  const Case cases[] = {
      {12, 1, 12},   {5000, 1, 1296}, {20000, 10, 1296},
      {100, 10, 10}, {1296, 1, 1296}, {50, std::numeric_limits<double>::infinity(), 50},
      {50, 0, 50},   {50, -2, 50},    {2000, std::numeric_limits<double>::quiet_NaN(), 1296},
  };
  for (const Case& c : cases) {
    writeKeyboardIncrement(c.length, c.scale);
    EXPECT_EQ(real(hostpref::kCursorKeyLength), c.written) << c.length << " at " << c.scale;
  }

  // Stored directly, past the writer's cap. The result tells whether the stored length was
  // lowered, so the second call at scale 1 returns false.
  ASSERT_EQ(sAIPreference->PutRealPreference(nullptr, hostpref::kCursorKeyLength, 3000), 0);
  EXPECT_FALSE(limitKeyboardIncrement(10));  // 3000 is within 12960
  EXPECT_EQ(cursorKeyLength(), 3000);
  EXPECT_TRUE(limitKeyboardIncrement(1));
  EXPECT_EQ(cursorKeyLength(), 1296);
  EXPECT_FALSE(limitKeyboardIncrement(1));
}

TEST_F(TweakdockHostSettings, FieldStepsFollowTheUnitAndTheProductsKeys) {
  using namespace qxshared::unit;
  struct Case {
    int32_t unit;
    double small, large;
  };
  // In points: the small inch step is 72 / 16 = 4.5, the large one 72 / 2 = 36. This loop has to
  // run before the keys below are stored, as a stored key replaces the unit's own step.
  const Case cases[] = {
      {kInches, 4.5, 36},
      {kFeetInches, 4.5, 36},
      {kMillimeters, 2.834645669291339, 28.346456692913385},
      {kCentimeters, 2.834645669291339, 28.346456692913385},
      {kPicas, 1, 12},
      {kPixels, 1, 10},
      {kMeters, 283.46456692913387, 2834.6456692913384},
      {kYards, 216, 2592},
      {kFeet, 86.4, 864},
      {kPoints, 1, 10},
      {kQ, 1, 10},
  };
  for (const Case& c : cases) {
    const FieldSteps steps = fieldStepsOf(c.unit);
    EXPECT_EQ(steps.small, c.small) << c.unit;
    EXPECT_EQ(steps.large, c.large) << c.unit;
  }
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "SIPicas", 3), 0);
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "LIInches", 72), 0);
  EXPECT_EQ(fieldStepsOf(kPicas).small, 3);
  EXPECT_EQ(fieldStepsOf(kFeetInches).large, 72);  // feet and inches share the inch keys
  EXPECT_EQ(fieldStepsOf(kQ).small, 1);

  // A stored step that is not finite is the unit's own; a finite one is kept in range.
  const double inf = std::numeric_limits<double>::infinity();
  // The negative infinity still gives 10, not the lower bound 0: finiteness is decided before the
  // range is applied.
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "SIPoints", inf), 0);
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "LIPoints", -inf), 0);
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "SIPixels", -4), 0);
  ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, "LIPixels", 1e9), 0);
  EXPECT_EQ(fieldStepsOf(kPoints).small, 1);
  EXPECT_EQ(fieldStepsOf(kPoints).large, 10);
  EXPECT_EQ(fieldStepsOf(kPixels).small, 0);
  EXPECT_EQ(fieldStepsOf(kPixels).large, 12960);
}

}  // namespace
}  // namespace tweakdock
