// Create Color Stamp in the headless host: a source of a red and a blue rectangle under
// shapes whose fills must become the area-weighted mean of what lies under them (worked out
// here from the rectangles' geometry), white where the source is empty.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CaptureFixture.h"

namespace {

using tracewise::StampOutcome;

class ColorStamp : public qxtest::CaptureTest {
 protected:
  // The source: red over x 0..100 and blue over 100..200, y 0..100, in one group at the back.
  HostArtHandle source() {
    HostArtHandle g = newArt(hostart::kGroup);
    fill(rectangle(0, 0, 100, 100, g), 1, 0, 0);
    fill(rectangle(100, 0, 200, 100, g), 0, 0, 1);
    return g;
  }
  void target(std::vector<HostArtHandle> list) {
    ASSERT_EQ(sAIArt->ModifyTargetedArtSet(list.data(), static_cast<int32_t>(list.size()),
                                           hostart::kTargetReplace),
              0);
  }
  StampOutcome run(bool centreOnly) {
    StampOutcome outcome = StampOutcome::kRecoloured;
    EXPECT_EQ(tracewise::createColorStamp(suites, centreOnly, 1, outcome), 0);
    return outcome;
  }
  int32_t layerCount() {
    int32_t n = 0;
    EXPECT_EQ(suites.layer->CountLayers(&n), 0);
    return n;
  }
};

void expectColour(const std::array<double, 3>& got, const std::array<double, 3>& want) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1e-9) << c;
}

TEST_F(ColorStamp, ShapesTakeTheMeanOfTheSourceUnderThem) {
  const HostArtHandle src = source();  // made first: the backmost, so last in the set
  const HostArtHandle red = rectangle(10, 10, 30, 30);
  const HostArtHandle straddle = rectangle(90, 40, 110, 60);  // half red, half blue
  const HostArtHandle group = newArt(hostart::kGroup, nullptr, hostart::kPlaceAboveAll);
  const HostArtHandle quarter = rectangle(95, 70, 115, 80, group);  // 5 red : 15 blue
  const HostArtHandle edge = rectangle(40, 90, 60, 110, group);  // half red, half empty
  const HostArtHandle blue = rectangle(150, 10, 170, 30, group);
  const HostArtHandle speck = rectangle(150.1, 50.1, 150.3, 50.3);  // under one pixel
  for (HostArtHandle a : {red, straddle, quarter, edge, blue, speck}) fill(a, 0, 1, 0);
  HostLayerHandle current = nullptr;
  ASSERT_EQ(suites.layer->GetCurrentLayer(&current), 0);
  const int32_t layers = layerCount();
  target({red, straddle, group, speck, src});
  EXPECT_EQ(run(false), StampOutcome::kRecoloured);
  expectColour(fillOf(red), {1, 0, 0});
  expectColour(fillOf(straddle), {0.5, 0, 0.5});
  expectColour(fillOf(quarter), {0.25, 0, 0.75});
  expectColour(fillOf(edge), {1, 0.5, 0.5});
  expectColour(fillOf(blue), {0, 0, 1});
  expectColour(fillOf(speck), {0, 0, 1});
  // The temporary layer is gone and the current layer is the one before.
  EXPECT_EQ(layerCount(), layers);
  HostLayerHandle after = nullptr;
  ASSERT_EQ(suites.layer->GetCurrentLayer(&after), 0);
  EXPECT_EQ(after, current);
}

TEST_F(ColorStamp, CentreOnlyTakesTheColourAtEachCentre) {
  const HostArtHandle src = source();
  const HostArtHandle left = rectangle(60, 40, 120, 60);  // centre 90: red
  const HostArtHandle right = rectangle(90, 40, 130, 60);  // centre 110: blue
  target({left, right, src});
  EXPECT_EQ(run(true), StampOutcome::kRecoloured);
  expectColour(fillOf(left), {1, 0, 0});
  expectColour(fillOf(right), {0, 0, 1});
}

TEST_F(ColorStamp, AnUnusableSelectionChangesNothing) {
  const HostArtHandle src = source();
  const HostArtHandle open = newPath({{10, 10}, {50, 50}}, false);
  fill(open, 0, 1, 0);
  const int32_t layers = layerCount();
  for (const std::vector<HostArtHandle>& list :
       {std::vector<HostArtHandle>{src}, std::vector<HostArtHandle>{open, src}}) {
    target(list);
    EXPECT_EQ(run(false), StampOutcome::kUnusable);
    expectColour(fillOf(open), {0, 1, 0});
    EXPECT_EQ(layerCount(), layers);
  }
}

TEST_F(ColorStamp, TheSourceResolutionKeepsUnderTheCap) {
  EXPECT_EQ(tracewise::stampSourceResolution(20 * 72, 20 * 72), 144);  // 8,294,400 pixels
  EXPECT_EQ(tracewise::stampSourceResolution(30 * 72, 30 * 72), 105);
  EXPECT_EQ(tracewise::stampSourceResolution(2, 3), 144);
}

}  // namespace

namespace {

// The mask mean over an RGB source of varied transparency, a mask half outside it: each
// covered pixel's colour over white by the test's own arithmetic (outside reads white).
TEST(StampMaskMean, RgbSourceAveragesEachCoveredPixelOverWhite) {
  tracewise::SamplingRaster source;
  source.width = 7;
  source.height = 5;
  source.bytesPerPixel = 4;
  source.pointsPerPixel = 0.5;
  source.left = 10;
  source.top = 20;
  for (int k = 0; k < 35; ++k)
    for (int c = 0; c < 4; ++c)
      source.pixels.push_back(static_cast<uint8_t>((k * 53 + c * 91) % 256));
  tracewise::SamplingRaster mask;
  mask.width = 6;
  mask.height = 4;
  mask.bytesPerPixel = 1;
  mask.left = 10 + 4 * 0.5;  // from source column 4: columns 7 and 8 are outside
  mask.top = 20 - 2 * 0.5;  // from source row 2: row 5 is outside
  for (int k = 0; k < 24; ++k) mask.pixels.push_back(k % 3 == 0 ? 255 : 0);
  double sums[3] = {0, 0, 0};
  int count = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 6; ++j) {
      if (mask.pixels[i * 6 + j] != 0) continue;
      ++count;
      const int row = 2 + i, column = 4 + j;
      for (int c = 0; c < 3; ++c) {
        if (row >= 5 || column >= 7) {
          sums[c] += 1;
          continue;
        }
        const uint8_t* p = &source.pixels[(row * 7 + column) * 4];
        const double a = p[0] / 255.0, v = p[1 + c] / 255.0;
        sums[c] += v * a + (1 - a);
      }
    }
  bool covered = false;
  const tracewise::SampleColor mean = tracewise::stampMaskMean(mask, source, 1, covered);
  ASSERT_TRUE(covered);
  EXPECT_EQ(mean.kind, colorkind::kThree);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(mean.components[c], sums[c] / count, 1e-12) << c;
  // No covered pixel: nothing to average.
  mask.pixels.assign(24, 255);
  tracewise::stampMaskMean(mask, source, 1, covered);
  EXPECT_FALSE(covered);
}

}  // namespace
