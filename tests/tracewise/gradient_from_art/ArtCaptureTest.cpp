// The artwork under a sampling line captured through the headless host's rasterizer and
// sampled: red and blue halves give a gradient from red to blue, hidden art and art away
// from the line stay out of the picture, and the resolution follows the line's length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CaptureFixture.h"
#include "tracewise/gradient_from_art/ArtCapture.h"

namespace {

using tracewise::GradientModel;
using tracewise::LinePoint;
using tracewise::SamplingRaster;
using tracewise::SamplingSettings;

class ArtCapture : public qxtest::CaptureTest {
 protected:
  SamplingRaster capture(const std::vector<LinePoint>& line, const SamplingSettings& s) {
    SamplingRaster r;
    bool ignored = false;
    EXPECT_EQ(tracewise::captureSamplingRaster(suites, line, 1, s, r, &ignored), 0);
    EXPECT_TRUE(ignored);
    return r;
  }
};

TEST_F(ArtCapture, TheLineSamplesTheArtUnderIt) {
  fill(rectangle(0, 0, 100, 50), 1, 0, 0);
  fill(rectangle(100, 0, 200, 50), 0, 0, 1);
  const HostArtHandle hidden = rectangle(40, 0, 160, 50);
  fill(hidden, 0, 1, 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  fill(rectangle(300, 300, 350, 350), 0, 1, 0);  // far from the line: not captured
  const std::vector<LinePoint> line = {{10, 25}, {190, 25}};
  SamplingSettings s;
  s.smoothness = 0;
  const SamplingRaster r = capture(line, s);
  ASSERT_FALSE(r.empty());
  // 2 x ceil(28800 / 180) pixels an inch over the two rectangles' 200 x 50 points.
  EXPECT_DOUBLE_EQ(r.pointsPerPixel, 72.0 / 320);
  EXPECT_EQ(r.bytesPerPixel, 4);
  EXPECT_NEAR(r.width * r.pointsPerPixel, 200, 1);
  EXPECT_NEAR(r.height * r.pointsPerPixel, 50, 1);
  GradientModel model;
  tracewise::sampleGradientFromArt(model, r, line, s);
  ASSERT_GE(model.stops.size(), 2u);
  const auto& first = model.stops.front().color;
  const auto& last = model.stops.back().color;
  EXPECT_EQ(first.kind, colorkind::kThree);
  EXPECT_NEAR(first.component(0), 1, 1e-9);
  EXPECT_NEAR(first.component(1), 0, 1e-9);
  EXPECT_NEAR(last.component(2), 1, 1e-9);
  EXPECT_NEAR(last.component(0), 0, 1e-9);
  for (const auto& stop : model.stops) EXPECT_NEAR(stop.color.component(1), 0, 1e-9);
}

TEST_F(ArtCapture, NothingUnderTheLineCapturesNothing) {
  fill(rectangle(300, 300, 350, 350), 0, 1, 0);
  const SamplingRaster r = capture({{10, 25}, {190, 25}}, SamplingSettings{});
  EXPECT_TRUE(r.empty());
  GradientModel model;
  tracewise::sampleGradientFromArt(model, r, {{10, 25}, {190, 25}}, SamplingSettings{});
  ASSERT_EQ(model.stops.size(), 2u);
  EXPECT_EQ(model.stops[0].color.component(0), 1);  // white
}

TEST_F(ArtCapture, ForcedGreyReadsTheArtAsInk) {
  fill(rectangle(0, 0, 100, 50), 0, 0, 0);
  fill(rectangle(100, 0, 200, 50), 1, 1, 1);
  SamplingSettings s;
  s.forceGrayscale = true, s.smoothness = 0, s.autoCrop = false;
  const std::vector<LinePoint> line = {{10, 25}, {190, 25}};
  const SamplingRaster r = capture(line, s);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.bytesPerPixel, 2);
  GradientModel model;
  tracewise::sampleGradientFromArt(model, r, line, s);
  ASSERT_GE(model.stops.size(), 2u);
  EXPECT_EQ(model.stops.front().color.kind, colorkind::kGray);
  EXPECT_NEAR(model.stops.front().color.component(0), 1, 1e-9);  // black ink
  EXPECT_NEAR(model.stops.back().color.component(0), 0, 1e-9);  // white
}

}  // namespace

namespace {

// The objects a capture takes, worked out by hand: a group of three squares under the band
// (once, though three members are visible), a loose square there, one far away, a hidden one
// there and the group of a hidden member and a visible one; both ways of telling a judged
// object give them, in paint order from the top.
TEST_F(ArtCapture, EachTopLevelObjectUnderTheBandIsTakenOnce) {
  const HostArtHandle group = newArt(hostart::kGroup);
  for (double x : {10.0, 40.0, 70.0}) rectangle(x, 10, x + 20, 30, group);
  const HostArtHandle loose = rectangle(120, 10, 140, 30);
  rectangle(300, 300, 320, 320);  // far from the band
  const HostArtHandle hidden = rectangle(160, 10, 180, 30);
  ASSERT_EQ(sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  const HostArtHandle mixed = newArt(hostart::kGroup);
  const HostArtHandle hiddenMember = rectangle(200, 10, 220, 30, mixed);
  rectangle(230, 10, 250, 30, mixed);
  ASSERT_EQ(sAIArt->SetArtUserAttr(hiddenMember, hostart::kHidden, hostart::kHidden), 0);
  const HostRealRect band = tracewise::samplingBand({{0, 20}, {260, 20}}, 1);
  EXPECT_EQ(band.left, -12);
  EXPECT_EQ(band.top, 32);
  EXPECT_EQ(band.right, 272);
  EXPECT_EQ(band.bottom, 8);
  const std::vector<HostArtHandle> want{mixed, loose, group};
  EXPECT_EQ(tracewise::collectArtMeetingBand(band, nullptr), want);
  EXPECT_EQ(tracewise::collectArtMeetingBand(band, nullptr, tracewise::JudgedTest::List), want);
  // The excluded object's art is left out.
  const std::vector<HostArtHandle> withoutLoose{mixed, group};
  EXPECT_EQ(tracewise::collectArtMeetingBand(band, loose), withoutLoose);
}

}  // namespace
