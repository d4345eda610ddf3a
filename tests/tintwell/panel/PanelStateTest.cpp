// The merge of the targets' records and the slider conversions, against values worked out
// by hand (the exposure scale: 0.3·|e| up to 4, then 1.2 + (|e| − 4) / 20, × 10000).
#include <gtest/gtest.h>

#include <vector>

#include "tintwell/panel/PanelState.h"

namespace {

using tintwell::PanelEffectState;

// Checks both directions of the conversion on either side of the bend. At |e| = 4 the two pieces
// meet: 0.3 × 4 = 1.2, so 12000. Beyond it the slope flattens, as 20 gives 1.2 + 16 / 20 = 2.0, so
// 20000. The sign is carried over separately: -12 gives -(1.2 + 8 / 20) = -1.6, so -16000.
TEST(TintwellPanelState, SliderPositionsByHand) {
  struct Case {
    double exposure, position;
  };
  for (const Case& c : {Case{4, 12000}, Case{20, 20000}, Case{-1, -3000}, Case{0, 0},
                        Case{8, 14000}, Case{-12, -16000}}) {
    EXPECT_NEAR(tintwell::exposureSliderValue(c.exposure), c.position, 1e-9) << c.exposure;
    EXPECT_NEAR(tintwell::exposureFromSlider(c.position), c.exposure, 1e-12) << c.position;
  }
  // Positions written as single-precision quotients come back as the same positions.
  for (int32_t v : {1, -96, 37, 100, -100, 0}) {
    // The second argument is the slider's full scale, and both calls must use the same one for the
    // position to come back.
    EXPECT_EQ(tintwell::sliderPosition(tintwell::valueFromSlider(v, 100), 100), v);
    EXPECT_EQ(tintwell::sliderPosition(tintwell::valueFromSlider(v, 255), 255), v);
  }
  // Exact equality is intended: the quotient is rounded to float before it is widened, so 20.0 /
  // 255.0 computed in double would not match.
  EXPECT_EQ(tintwell::valueFromSlider(20, 255), static_cast<double>(20.0f / 255.0f));
  EXPECT_EQ(tintwell::valueFromSlider(1, 100), static_cast<double>(0.01f));
}

TEST(TintwellPanelState, MergeMarksValuesThatDifferFromTheFirstTarget) {
  PanelEffectState withBC;
  withBC.brightnessContrastPresent = true;
  withBC.brightness = 20.0f / 255.0f;
  withBC.applyToFills = {1};
  withBC.applyToStrokes = {1};
  withBC.applyToTexts = {1};
  PanelEffectState plain;
  plain.exposureHidden = true;
  // Brightness is set in the first record only, so it is mixed; contrast is left at its default in
  // both, so it is not.
  const auto m = tintwell::mergePanelStates(std::vector<PanelEffectState>{withBC, plain});
  EXPECT_TRUE(m.mixed.brightness);
  EXPECT_FALSE(m.mixed.contrast);
  EXPECT_TRUE(m.state.brightnessContrastPresent);
  // Each of these two flags is set in just one record, a different one each time, so the OR has to
  // work from either side.
  EXPECT_TRUE(m.state.exposureHidden);  // flags are ORed
  EXPECT_FALSE(m.mixed.invertPresent);
  // The second target has no plug-in effect: the first's apply-to values stand.
  EXPECT_TRUE(m.fill.set);
  EXPECT_FALSE(m.fill.mixed);

  PanelEffectState off = withBC;
  off.applyToFills = {0};
  off.invertPresent = true;
  // Only the fills (1 against 0) and the invert flag differ here; brightness and strokes were
  // copied from withBC and must stay unmixed.
  const auto n = tintwell::mergePanelStates(std::vector<PanelEffectState>{withBC, off});
  EXPECT_TRUE(n.fill.mixed);
  EXPECT_FALSE(n.stroke.mixed);
  EXPECT_FALSE(n.mixed.brightness);
  EXPECT_TRUE(n.mixed.invertPresent);
  // A first target without effects takes the next target's first value as the candidate.
  const auto o = tintwell::mergePanelStates(std::vector<PanelEffectState>{plain, off});
  // The value found is 0, so `set` is what tells it from no value at all.
  EXPECT_TRUE(o.fill.set);
  EXPECT_EQ(o.fill.value, 0);
  EXPECT_FALSE(o.fill.mixed);
}

TEST(TintwellPanelState, ShiftColoursCompareByKind) {
  using tintwell::AdjustmentColorRecord;
  auto rgb = [](double r, double g, double b) {
    AdjustmentColorRecord c;
    c.color.kind = colorkind::kThree;
    c.color.c.three = {r, g, b};
    return c;
  };
  auto kind = [](int32_t k) {
    AdjustmentColorRecord c;
    c.color.kind = k;
    return c;
  };
  EXPECT_TRUE(tintwell::sameShiftColors(rgb(1, 0, 0), rgb(1, 0, 0)));
  EXPECT_FALSE(tintwell::sameShiftColors(rgb(1, 0, 0), rgb(1, 0, 0.5)));
  EXPECT_TRUE(tintwell::sameShiftColors(kind(colorkind::kNone), kind(colorkind::kNone)));
  // Two patterns count as different even when built alike, unlike two colours of kind kNone.
  EXPECT_FALSE(tintwell::sameShiftColors(kind(colorkind::kPattern), kind(colorkind::kPattern)));
  EXPECT_FALSE(tintwell::sameShiftColors(rgb(0, 0, 0), kind(colorkind::kGray)));
  AdjustmentColorRecord grey = kind(colorkind::kGray), darker = grey;
  grey.color.c.gray = 0.25;
  darker.color.c.gray = 0.5;
  EXPECT_FALSE(tintwell::sameShiftColors(grey, darker));
  // A linked colour compares by its link alone.
  AdjustmentColorRecord linked = rgb(1, 0, 0), other = rgb(1, 0, 0);
  // The local's address serves only as a distinct non-null handle value; the test never
  // dereferences it.
  linked.customColor = reinterpret_cast<HostCustomColorHandle>(&linked);
  EXPECT_FALSE(tintwell::sameShiftColors(linked, other));
  other.customColor = linked.customColor;
  other.color.c.three.red = 0;
  EXPECT_TRUE(tintwell::sameShiftColors(linked, other));
  // The default: red with the owner's flags.
  const AdjustmentColorRecord d = tintwell::defaultShiftColor();
  EXPECT_TRUE(tintwell::sameShiftColors(d, rgb(1, 0, 0)));
  EXPECT_EQ(d.flags, 0x3000);
}

TEST(TintwellPanelState, LayersWithDifferentMinimumsAreMixed) {
  PanelEffectState a, b;
  a.overprintPureBlack = b.overprintPureBlack = true;
  a.overprintPureBlackValue = 0.9;
  b.overprintPureBlackValue = 0.8;
  // Index 2 of `mixed` answers for overprintPureBlackValue; the flag itself is on in both records.
  const auto m = tintwell::mergePrepressValues(std::vector<PanelEffectState>{a, b});
  EXPECT_FALSE(m.mixed[0]);
  EXPECT_FALSE(m.mixed[1]);
  EXPECT_TRUE(m.mixed[2]);
  EXPECT_FALSE(m.mixed[3]);
  // A mixed value still holds the first record's number, 0.9 rather than 0.8.
  EXPECT_EQ(m.values.overprintPureBlackValue, 0.9);
}

}  // namespace
