// The commands on art in the headless host: what the art's path style holds afterwards
// and what the host's paint data then report, against values worked out by hand.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "RampwrightHostTest.h"
#include "tracewise/rampwright/GradientCommands.h"

namespace {

namespace gc = tracewise::gradientcommand;
using tracewise::RampwrightState;

class GradientCommands : public rampwrighttest::RampwrightHostTest {
 protected:
  HostArtStylePaintData paintDataOf(HostArtHandle art) {
    HostArtStyleHandle style = nullptr;
    EXPECT_EQ(sAIArtStyle->GetArtStyleHandle(art, &style), 0);
    HostPathStyle ps{};
    HostArtStylePaintData data{};
    EXPECT_EQ(sAIArtStyle->GetPaintAttributes(style, &ps, nullptr, &data), 0);
    return data;
  }
  void run(HostArtHandle art, int32_t command, bool fill = true, bool stroke = false) {
    tracewise::GradientCommandRun r(state, random);
    tracewise::applyGradientCommand(r, art, command, fill, stroke);
  }
  RampwrightState state;
  std::mt19937 random{5489};
};

constexpr HostRealMatrix kIdentity{1, 0, 0, 1, 0, 0};

TEST_F(GradientCommands, OriginAndAngleOnTheFillOnly) {
  const HostColor fill = paint(gradient(0), kIdentity);
  const HostColor stroke = paint(gradient(0), {0, 1, -1, 0, 0, 0});
  const HostArtHandle art = painted(&fill, &stroke);
  state.originX = 10;
  run(art, gc::kSetOriginX);
  HostPathStyle s = styleOf(art);
  EXPECT_DOUBLE_EQ(s.fill.color.c.gradient.origin.h, 10);
  EXPECT_DOUBLE_EQ(s.stroke.color.c.gradient.origin.h, 0);
  EXPECT_TRUE(state.linearOriginMoved);
  // The stroke alone, turned a quarter: an apparent 180 is a stored 90.
  state.angle = 180;
  run(art, gc::kSetAngle, false, true);
  s = styleOf(art);
  EXPECT_NEAR(s.stroke.color.c.gradient.angle, 90, 1e-9);
  EXPECT_DOUBLE_EQ(s.fill.color.c.gradient.angle, 0);
  // A flat stroke is left alone by Fit to Art; the gradient fill is fitted.
  HostColor grey{};
  grey.kind = colorkind::kGray;
  grey.c.gray = 0.5;
  const HostArtHandle flat = painted(&fill, &grey);
  run(flat, gc::kFitToArt, true, true);
  s = styleOf(flat);
  EXPECT_EQ(s.fill.color.c.gradient.length, 0);
  EXPECT_EQ(s.stroke.color.kind, colorkind::kGray);
  EXPECT_DOUBLE_EQ(s.stroke.color.c.gray, 0.5);
}

TEST_F(GradientCommands, AspectRatioReachesTheHostsPaintData) {
  // A radial with a squeezed second column reads aspect 0.5; asking for 0.25 halves it.
  const HostColor ring = paint(gradient(1), {2, 0, 0, 1, 0, 0});
  const HostArtHandle art = painted(&ring, nullptr);
  EXPECT_DOUBLE_EQ(paintDataOf(art).fill[3], 0.5);
  state.aspectRatio = 0.25;
  run(art, gc::kSetAspectRatio);
  EXPECT_NEAR(paintDataOf(art).fill[3], 0.25, 1e-12);
  const HostPathStyle s = styleOf(art);
  EXPECT_DOUBLE_EQ(s.fill.color.c.gradient.matrix.a, 2);
  EXPECT_DOUBLE_EQ(s.fill.color.c.gradient.matrix.d, 0.5);
  // A linear one keeps its matrix.
  const HostColor line = paint(gradient(0), {2, 0, 0, 1, 0, 0});
  const HostArtHandle flatArt = painted(&line, nullptr);
  run(flatArt, gc::kSetAspectRatio);
  EXPECT_DOUBLE_EQ(styleOf(flatArt).fill.color.c.gradient.matrix.d, 1);
}

TEST_F(GradientCommands, LengthsCountTheirEditsAndStopAtTheLimit) {
  const HostColor fill = paint(gradient(0), kIdentity);
  const HostColor stroke = paint(gradient(0), kIdentity, 50);
  const HostArtHandle art = painted(&fill, &stroke);
  state.length = 60;
  run(art, gc::kSetLength, true, true);
  HostPathStyle s = styleOf(art);
  EXPECT_DOUBLE_EQ(s.fill.color.c.gradient.length, 60);
  EXPECT_DOUBLE_EQ(s.stroke.color.c.gradient.length, 60);
  EXPECT_EQ(state.lengthEditCount, 1);
  EXPECT_FALSE(state.lengthLimitHit);
  // The stroke alone to 40; then 0.05 is below 0.1001 % of the fill's 60 but not of the
  // stroke's 40: the fill gets the smallest legal length (0.06), the stroke keeps its 40.
  state.length = 40;
  run(art, gc::kSetLength, false, true);
  EXPECT_EQ(state.lengthEditCount, 2);
  state.length = 0.05;
  run(art, gc::kSetLength, true, true);
  s = styleOf(art);
  EXPECT_NEAR(s.fill.color.c.gradient.length, 0.06, 1e-12);
  EXPECT_DOUBLE_EQ(s.stroke.color.c.gradient.length, 40);
  EXPECT_TRUE(state.lengthLimitHit);
  EXPECT_EQ(state.lengthEditCount, 3);
  // Keeping the centre of the 40 stroke at 40: written, counted, no limit.
  state.lengthLimitHit = false;
  state.length = 40;
  state.lengthFromCenter = 1;
  run(art, gc::kSetLength, false, true);
  EXPECT_FALSE(state.lengthLimitHit);
  EXPECT_EQ(state.lengthEditCount, 4);
}

TEST_F(GradientCommands, StopCommandsShareOneNewGradientPerCommand) {
  const HostGradientHandle shared = gradient(0);
  const HostColor sharedPaint = paint(shared, kIdentity);
  const HostArtHandle a = painted(&sharedPaint, nullptr), b = painted(&sharedPaint, &sharedPaint);
  {
    tracewise::GradientCommandRun r(state, random);
    tracewise::applyGradientCommand(r, a, gc::kReverseStops, true, true);
    tracewise::applyGradientCommand(r, b, gc::kReverseStops, true, true);
    EXPECT_EQ(state.gradientMap.size(), 1u);
  }
  EXPECT_TRUE(state.gradientMap.empty());
  const HostGradientHandle made = styleOf(a).fill.color.c.gradient.gradient;
  EXPECT_NE(made, shared);
  EXPECT_EQ(styleOf(b).fill.color.c.gradient.gradient, made);
  EXPECT_EQ(styleOf(b).stroke.color.c.gradient.gradient, made);
  // The new gradient runs the other way: the old one's first stop is its last.
  HostGradientStop oldFirst{}, newLast{};
  ASSERT_EQ(sAIGradient->GetNthGradientStop(shared, 0, &oldFirst), 0);
  ASSERT_EQ(sAIGradient->GetNthGradientStop(made, 1, &newLast), 0);
  EXPECT_EQ(newLast.color.c.three.red, oldFirst.color.c.three.red);
  EXPECT_EQ(newLast.color.c.three.green, oldFirst.color.c.three.green);
  EXPECT_EQ(newLast.color.c.three.blue, oldFirst.color.c.three.blue);
}

}  // namespace
