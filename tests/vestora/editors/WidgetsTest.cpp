// The sliders' geometry and value scales, and the main handle's pick distance, against
// closed forms worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/Widgets.h"

namespace vestora {
namespace {

EffectEditState state(double zoom, double scale = 1, double rotation = 0) {
  EffectEditState e;
  e.viewZoom = zoom;
  e.annotationScale = scale;
  e.viewRotation = rotation;
  return e;
}

TEST(Sliders, TheBlurScaleIsLogarithmicBetweenItsEnds) {
  const ELEAnnoBlurSlider s(0.1, 250);
  EXPECT_DOUBLE_EQ(s.valueToPosition(0.1), 0);
  EXPECT_DOUBLE_EQ(s.valueToPosition(250), 1);
  EXPECT_DOUBLE_EQ(s.valueToPosition(1000), 1);  // clamped
  // Half-way along the track: 10^(log10(250.9) / 2) - 0.9 = sqrt(250.9) - 0.9.
  EXPECT_NEAR(s.positionToValue(0.5), std::sqrt(250.9) - 0.9, 1e-12);
  for (double v : {0.1, 0.5, 6.0, 25.0, 249.0})
    EXPECT_NEAR(s.positionToValue(s.valueToPosition(v)), v, 1e-9) << v;
  const ELEAnnoOpacitySlider o;
  EXPECT_DOUBLE_EQ(o.positionToValue(o.valueToPosition(0.3)), 0.3);
}

TEST(Sliders, KnobTrackAndValueFollowZoomScaleAndRotation) {
  struct Case {
    double zoom, scale, rotation;
    bool follows;
  };
  const Case cases[] = {{1, 1, 0, false}, {2, 1.5, 0, false}, {0.5, 1, 0.7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EffectEditState e = state(c.zoom, c.scale, c.rotation);
    ELEAnnoOpacitySlider s;
    const double angle = 0.3, unit = c.scale / c.zoom;
    s.place({10, 20}, angle, 0.5, c.follows);
    const double a = angle + (c.follows ? c.rotation : 0);
    const double mid = (24 + 0.5 * 116) * unit;  // the knob of 0.5, in artwork units
    const HostRealPoint knob = s.knobPosition(e);
    EXPECT_NEAR(knob.h, 10 + mid * std::cos(a), 1e-9);
    EXPECT_NEAR(knob.v, 20 + mid * std::sin(a), 1e-9);
    EXPECT_EQ(s.hitTest(knob, e), sliderhit::kKnob);
    // 5 pixels beyond the track's end and 5 to the side (7.07 from the end): the end is hit.
    const double beyond = 145 * unit, side = 5 * unit;
    const HostRealPoint p{10 + beyond * std::cos(a) - side * std::sin(a),
                          20 + beyond * std::sin(a) + side * std::cos(a)};
    EXPECT_EQ(s.hitTest(p, e), sliderhit::kTrack);
    EXPECT_NEAR(e.hitPoint.h, 10 + 140 * unit * std::cos(a), 1e-9);
    EXPECT_DOUBLE_EQ(s.valueFromPoint(p, e), 1);
    // 9 pixels off the track's end is too far.
    const HostRealPoint far{10 + 140 * unit * std::cos(a) - 9 * unit * std::sin(a),
                            20 + 140 * unit * std::sin(a) + 9 * unit * std::cos(a)};
    EXPECT_EQ(s.hitTest(far, e), sliderhit::kNone);
    EXPECT_DOUBLE_EQ(s.valueFromPoint({10, 20}, e), 0);
  }
}

TEST(Handles, NearMeansWithinEightViewPixelsOfTheCentre) {
  auto shadow = ELEDropShadow::makeDefault();
  shadow->edit = std::make_shared<EffectEditState>(state(0.01));
  shadow->handleCentre = {0, 0};
  // At zoom 0 the tool's 0.01 makes the near distance 800 artwork units.
  EXPECT_TRUE(shadow->isNearHandle({800, 0}));
  EXPECT_FALSE(shadow->isNearHandle({800.001, 0}));
  shadow->edit->viewZoom = 2;
  EXPECT_TRUE(shadow->isNearHandle({0, 4}));
  EXPECT_FALSE(shadow->isNearHandle({0, 4.0001}));
}

}  // namespace
}  // namespace vestora
