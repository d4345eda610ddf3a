// Vestora's colour scheme ramp and effect parameter records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "HostSuiteFixture.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/helpers/GradientRamp.h"

namespace vestora {
namespace {

using namespace pluginbase;

// Checks the colour ramp and the effect parameter records: sampling, repair, preview pixels,
// reading a host gradient, comparison and reset. The fixture acquires the host's colour
// conversion, which the CMYK cases depend on. Simple expectations are written out as numbers,
// while the preview and the CMYK stops are compared with values the tests compute themselves
// through the colour class or the host's conversion. The gradient test changes the shared colour
// environment and puts it back at its end, so later tests do not inherit its document model.
ParamColor rgb(double r, double g, double b) {
  ParamColor p;
  p.kind = colorkind::kThree;
  p.setComponent(0, r);
  p.setComponent(1, g);
  p.setComponent(2, b);
  return p;
}

class EffectRecords : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override { acquire(sAIColorConversion); }
};

TEST_F(EffectRecords, RampNormalizeAndSample) {
  GradientRamp ramp;
  // 0.25 lies halfway along the first span, 0 to 50 percent. The result (0.5, 1) is the mean of
  // the green start (0, 1) and a middle stop of (1, 1).
  ParamColor at = ramp.colorAt(0.25);
  EXPECT_EQ(at.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(at.component(0), 0.5);
  EXPECT_DOUBLE_EQ(at.component(1), 1);
  EXPECT_EQ(ramp.colorAt(0).component(1), 1);  // pure green
  EXPECT_EQ(ramp.colorAt(1).component(0), 1);  // pure red
  EXPECT_EQ(ramp.colorAt(1).component(1), 0);

  // A midpoint of 25 puts the half-way colour a quarter of the way along the span.
  ramp.midpoints[0] = 25;
  // The first span covers 0 to 0.5, and a quarter of it is 0.125, where the evenly mixed colour
  // now sits.
  EXPECT_NEAR(ramp.colorAt(0.125).component(0), 0.5, 1e-12);

  // Values merely out of range are pulled to the nearest limit, 5 to 13 and 120 to 100, and the
  // rest of the ramp is kept.
  GradientRamp repaired;
  repaired.midpoints[0] = 5;
  repaired.positions[2] = 120;
  repaired.normalize();
  EXPECT_EQ(repaired.midpoints[0], 13);
  EXPECT_EQ(repaired.positions[2], 100);
  EXPECT_EQ(repaired.count, 3);

  // Three states that are not repaired but replaced by the default ramp: stops of different colour
  // kinds, nine stops, and type 0.
  GradientRamp mixed, tooMany, badType;
  mixed.stops[1].kind = colorkind::kFour;
  tooMany.count = 9;
  badType.type = 0;
  for (GradientRamp* r : {&mixed, &tooMany, &badType}) {
    r->positions[1] = 40;  // would survive a repair, not a reset
    r->normalize();
    EXPECT_EQ(r->type, 1);
    EXPECT_EQ(r->count, 3);
    EXPECT_EQ(r->positions[1], 50);
  }
  // Labels of a ramp read from storage end inside their record, repaired or reset.
  for (int type : {1, 0}) {
    // Type 1 takes the repair path and type 0 the reset path. The labels start with no terminator
    // at all, so the zero in the last unit must come from normalize, and the loops cover the whole
    // stop array rather than just the stops in use.
    GradientRamp stored;
    stored.type = type;
    for (ParamColor& stop : stored.stops)
      std::fill(std::begin(stop.label), std::end(stop.label), u'x');
    stored.normalize();
    for (const ParamColor& stop : stored.stops)
      EXPECT_EQ(stop.label[pluginbase::kLabelUnits - 1], u'\0');
  }

  GradientRamp a, b;
  EXPECT_FALSE(a.differs(b));
  // Ramps are compared exactly, so even a difference of 0.0000001 counts.
  b.positions[1] = 50.0000001;
  EXPECT_TRUE(a.differs(b));

  // A row of 1168 bytes holds 292 pixels of 4 bytes, which makes 291 the index of the last pixel.
  std::vector<uint8_t> image(GradientRamp::kPreviewHeight * 1168, 0);
  renderGradientRamp(a, image.data(), 1168);
  EXPECT_GT(image[1], 250);  // first pixel green (blue, green, red, 255)
  EXPECT_LT(image[2], 5);
  EXPECT_GT(image[4 * 291 + 2], 250);  // last pixel red
  EXPECT_EQ(image[3], 255);
  // The colour varies only along x, so a lower row repeats the first.
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 1168, image.begin() + 27 * 1168));
}

// The preview of an RGB and of a CMYK ramp, byte for byte as drawn from the colours with
// all their equivalents worked out (each sample's RGB the cached one, as before).
TEST_F(EffectRecords, RampPreviewPaintsTheSamplesComponents) {
  GradientRamp cmyk;
  for (int i = 0; i < cmyk.count; ++i) {
    ParamColor& stop = cmyk.stops[i];
    stop = ParamColor();
    stop.kind = colorkind::kFour;
    // Components run from 0.1 for the first stop's first ink to 0.9 for the last stop's fourth, so
    // all stay within 0 to 1.
    for (int c = 0; c < 4; ++c) stop.setComponent(c, 0.1 * (i + 1) + 0.2 * c);
    stop.markNotComputed();
  }
  cmyk.midpoints[0] = 30;
  for (const GradientRamp& ramp : {GradientRamp(), cmyk}) {
    // With 292 pixels each pixel averages 5 samples. They are taken at sample centres, from
    // 0.5/1460 to 1459.5/1460, so the ends 0 and 1 are never sampled exactly.
    constexpr int kSamples = 1460, kGroup = kSamples / GradientRamp::kPreviewWidth;
    std::vector<uint8_t> expected(4 * GradientRamp::kPreviewWidth);
    for (int x = 0; x < GradientRamp::kPreviewWidth; ++x) {
      double sum[3] = {0, 0, 0};
      for (int k = 0; k < kGroup; ++k) {
        ParamColor s = ramp.colorAt((x * kGroup + k + 0.5) / kSamples);
        s.toRGB();
        for (int i = 0; i < 3; ++i) sum[i] += s.component(i) / kGroup;
      }
      // Truncation comes only after averaging, since cutting each sample would lose up to one
      // level per sample. The index 2 - i stores red, green and blue in reverse byte order.
      for (int i = 0; i < 3; ++i)
        expected[4 * x + 2 - i] = static_cast<uint8_t>(std::trunc(sum[i] * 255));
      expected[4 * x + 3] = 255;
    }
    std::vector<uint8_t> image(GradientRamp::kPreviewHeight * 1168, 0);
    renderGradientRamp(ramp, image.data(), 1168);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.begin()))
        << (ramp.stops[0].isRGB() ? "RGB" : "CMYK");
  }
}

TEST_F(EffectRecords, RampFromAHostGradient) {
  openDocument("gradients");
  acquire(sAIGradient);
  acquire(sAICustomColor);
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostGradientHandle g = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&g), 0);
  auto rgbStop = [](double point, double mid, double r, double gr, double b, double opacity) {
    HostGradientStop s{};
    s.rampPoint = point;
    s.midPoint = mid;
    s.color.kind = colorkind::kThree;
    s.color.c.three = {r, gr, b};
    s.opacity = opacity;
    return s;
  };
  const HostGradientStop red = rgbStop(0, 40, 1, 0, 0, 1);
  const HostGradientStop green = rgbStop(50, 60, 0, 1, 0, 0.5);
  const HostGradientStop blue = rgbStop(100, 50, 0, 0, 1, 1);
  // A new gradient already has two stops, which red and blue replace. Inserting green at index 1
  // then moves blue to index 2 and keeps the positions ascending.
  ASSERT_EQ(sAIGradient->SetNthGradientStop(g, 0, &red), 0);
  ASSERT_EQ(sAIGradient->SetNthGradientStop(g, 1, &blue), 0);
  ASSERT_EQ(sAIGradient->InsertGradientStop(g, 1, &green), 0);

  // An RGB document: the half-transparent green stop is mixed halfway toward white.
  colorEnvironment().documentColorModel = 1;
  GradientRamp ramp;
  ramp.setFromGradient(g, 1);
  ASSERT_EQ(ramp.count, 3);
  EXPECT_EQ(ramp.type, 1);
  const double positions[] = {0, 50, 100}, midpoints[] = {40, 60, 50};
  // Green at opacity 0.5 over white gives 0.5 * 0 + 0.5 * 1 = 0.5 for red and blue, while its own
  // component stays 1.
  const double expected[3][3] = {{1, 0, 0}, {0.5, 1, 0.5}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ramp.positions[i], positions[i]);
    EXPECT_EQ(ramp.midpoints[i], midpoints[i]);
    ASSERT_TRUE(ramp.stops[i].isRGB());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ramp.stops[i].component(k), expected[i][k]);
  }
  EXPECT_EQ(ramp.colorAt(0.5).component(0), 0.5);

  // A CMYK document: the stops as the host's conversion gives them.
  colorEnvironment().documentColorModel = 2;
  GradientRamp cmyk;
  cmyk.setFromGradient(g, 2);
  ASSERT_TRUE(cmyk.stops[2].isCMYK());
  // Blue is compared because it is fully opaque, so no mixing with white enters the result. The
  // expected inks come from the same host conversion, which allows an exact comparison.
  const double blueRGB[3] = {0, 0, 1};
  double blueCMYK[4] = {};
  ASSERT_EQ(convertColorSpace(hostcolor::kRGB, blueRGB, hostcolor::kCMYK, blueCMYK,
                              hostcolor::kPurposeExport, nullptr),
            0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(cmyk.stops[2].component(k), blueCMYK[k]);

  // No gradient, or one of more than eight stops: the default ramp.
  for (int n = 3; n < 9; ++n) {
    // Six inserts bring three stops to nine. Their points run 7, 6, 5 down to 2, and each goes in
    // at index 1 ahead of the previous one, so the order stays ascending.
    const HostGradientStop extra = rgbStop(10 - n, 50, 0, 0, 0, 1);  // kept in order
    ASSERT_EQ(sAIGradient->InsertGradientStop(g, 1, &extra), 0);
  }
  for (HostGradientHandle bad : {HostGradientHandle{}, g}) {
    // Starting from a ramp that differs from the default shows that the call really replaces it.
    GradientRamp r = ramp;
    r.setFromGradient(bad, 1);
    EXPECT_FALSE(r.differs(GradientRamp())) << (bad ? "nine stops" : "no gradient");
  }
  colorEnvironment() = {};
}

TEST_F(EffectRecords, ParameterRecords) {
  OffsetParams a, b;
  b.strokeGradient.setReference(0x77);
  EXPECT_TRUE(a == b);  // the gradient is not in use
  // Switching the gradient on in both records leaves the gradient itself as the only difference.
  a.strokeColorFromGradient = b.strokeColorFromGradient = 1;
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.strokeGradient.kind, colorkind::kGradient);
  EXPECT_EQ(a.distanceIsTotal, 0);
  // Reset does not restore the constructed state: distanceIsTotal starts at 0 and becomes 1.
  // ArchitectParams below likewise goes from 0.5 to 0.25.
  a.reset();
  EXPECT_EQ(a.distanceIsTotal, 1);
  EXPECT_EQ(a.strokeColorFromGradient, 0);

  BlockShadowParams s1, s2;
  // Plain numbers are compared exactly, so this tiny change in the angle makes the records
  // unequal.
  s2.angle = -45.0000001;
  EXPECT_FALSE(s1 == s2);
  s2.angle = -45;
  s2.shadowColor.setComponent(3, 0.99996);
  EXPECT_TRUE(s1 == s2);  // colours within their tolerance

  ArchitectParams arch;
  EXPECT_EQ(arch.lengthRelVal, 0.5);
  arch.reset();
  EXPECT_EQ(arch.lengthRelVal, 0.25);
  SplatterParams splatter;
  EXPECT_EQ(splatter.fillColor.component(3), 1);
  CurvatureVisualizerParams cv;
  EXPECT_EQ(cv.colorScheme.count, 3);

  EffectParamInfo info;
  info.displayName = "Opacity";
  info.key = "opacity";
  info.displayFactor = 100;
  info.alternateFactor = 0.01;
  pushBackString(info.choiceNames, "one");
  info.subEntries.emplace_back();
  // Clear keeps the display name and key, puts both factors back to 1 and empties the lists.
  info.clear();
  EXPECT_EQ(info.displayName, "Opacity");
  EXPECT_EQ(info.key, "opacity");
  EXPECT_EQ(info.displayFactor, 1);
  EXPECT_EQ(info.alternateFactor, 1);
  EXPECT_TRUE(info.choiceNames.empty() && info.subEntries.empty());
}

}  // namespace
}  // namespace vestora
