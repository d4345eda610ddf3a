// The QX Color Select tool's decisions without the host: the capture's resolution, when to
// capture again, the modifier tips, the key hints, swatch names, the preview of a
// half-transparent pixel and the D key's latch. Expected values are worked by hand.
#include "tracewise/gradient_from_art/ColorSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/PaintRecords.h"
#include "tracewise/gradient_from_art/RasterSamples.h"

namespace {

using namespace tracewise;

// Bounds of `squareInches` as a square, in points.
double side(double squareInches) { return std::sqrt(squareInches) * 72; }

TEST(ColorSelectCapture, ResolutionFollowsTheAreaTheZoomAndThePixelCap) {
  struct Case {
    bool highRes;
    double zoom, squareInches, expected;
  } cases[] = {
      {false, 1, 100, 144},  // 100 x 144 x 144 = 2,073,600 pixels
      {false, 1, 1000, 100},  // floor(sqrt(10,000,000 / 1,000))
      // 14 by the cap; the floor of 18 would give 16,200,000 pixels, so the cap wins.
      {false, 1, 50000, 14},
      {true, 20, 1, 1200},  // 1,440 lowered to 1,200
      {true, 1.01, 1, 73},  // 72.72 rounded up
      {true, 0.1, 1, 18},  // 7.2 raised to 18
      {true, 20, 100, 316},  // 1,200 over 100 square inches: floor(sqrt(100,000)) by the cap
  };
  for (const Case& c : cases) {
    const double s = side(c.squareInches);
    EXPECT_EQ(colorSelectResolution(c.highRes, c.zoom, s, s), c.expected)
        << c.squareInches << " square inches at zoom " << c.zoom;
    const double r = colorSelectResolution(c.highRes, c.zoom, s, s);
    EXPECT_LE(r * r * c.squareInches, 10000000.0 + 1e-6);
  }
}

TEST(ColorSelectCapture, CapturesAgainWhenTheObjectsChangeOrTheViewZoomsInPastTheCapture) {
  auto* a = reinterpret_cast<HostArtHandle>(0x10);
  auto* b = reinterpret_cast<HostArtHandle>(0x20);
  const std::vector<HostArtHandle> ab{a, b}, ba{b, a}, onlyA{a};
  EXPECT_FALSE(colorSelectNeedsCapture(ab, ab, false, 4, 1));  // zoom counts only in high res
  EXPECT_TRUE(colorSelectNeedsCapture(ab, ba, false, 1, 1));  // order matters
  EXPECT_TRUE(colorSelectNeedsCapture(onlyA, ab, false, 1, 1));
  EXPECT_TRUE(colorSelectNeedsCapture({}, ab, false, 1, 1));
  // High resolution: captured at zoom 20, zooming out keeps it, zooming in past 20 does not.
  EXPECT_FALSE(colorSelectNeedsCapture(ab, ab, true, 1, 20));
  EXPECT_FALSE(colorSelectNeedsCapture(ab, ab, true, 20, 20));
  EXPECT_TRUE(colorSelectNeedsCapture(ab, ab, true, 20.5, 20));
}

// The "seen" test against a scan of the list made so far (the plain form): the same objects in
// the same order, each asked about once, over random repeats.
TEST(ColorSelectCapture, EachTopLevelObjectIsTakenOnceInOrderOfFirstAppearance) {
  std::vector<HostArtHandle> tops;
  uint32_t state = 12345;
  for (int i = 0; i < 2000; ++i) {
    state = state * 1664525u + 1013904223u;
    tops.push_back(reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(16 + (state >> 24))));
  }
  auto inView = [](HostArtHandle a) { return (reinterpret_cast<uintptr_t>(a) & 3) != 0; };
  std::vector<HostArtHandle> scanned, judged;
  for (HostArtHandle a : tops) {
    if (std::find(judged.begin(), judged.end(), a) != judged.end()) continue;
    judged.push_back(a);
    if (inView(a)) scanned.push_back(a);
  }
  std::vector<HostArtHandle> list;
  int asked = 0;
  appendEachOnce(tops, list, [&](HostArtHandle a) {
    ++asked;
    return inView(a);
  });
  EXPECT_EQ(list, scanned);
  EXPECT_EQ(asked, static_cast<int>(judged.size()));
}

TEST(ColorSelectTips, ModifierTipsAndKeyHints) {
  struct Tip {
    bool alt, shift, selection;
    const char* text;
  } tips[] = {{true, false, false, "Save to swatch"},
              {true, true, true, "Save to global swatch"},
              {true, true, false, "Save to global swatch"},
              {false, true, true, "Retain transparency"},
              {false, true, false, nullptr},
              {false, false, true, nullptr}};
  for (const Tip& t : tips) {
    const char* got = colorSelectModeTip(t.alt, t.shift, t.selection);
    if (t.text == nullptr) EXPECT_EQ(got, nullptr);
    else EXPECT_STREQ(got, t.text);
  }
  EXPECT_EQ(colorSelectKeyState(false, false), 0);
  EXPECT_EQ(colorSelectKeyState(false, true), 0);
  EXPECT_EQ(colorSelectKeyState(true, false), 1);
  EXPECT_EQ(colorSelectKeyState(true, true), 2);
}

TEST(ColorSelectSwatches, NamesInTheSampleModel) {
  struct Case {
    int32_t kind;
    double c[4];
    const char* name;
  } cases[] = {{colorkind::kThree, {1, 0, 0, 0}, "R=255 G=0 B=0"},
               {colorkind::kThree, {0.5, 0.25, 1, 0}, "R=128 G=64 B=255"},
               {colorkind::kGray, {0.5, 0, 0, 0}, "K=50"},
               {colorkind::kFour, {0.1, 0.2, 0.3, 0.4}, "C=10 M=20 Y=30 K=40"},
               {colorkind::kFour, {0, 0, 0, 1}, "C=0 M=0 Y=0 K=100"}};
  for (const Case& c : cases) {
    SampleColor s;
    s.kind = c.kind;
    for (int i = 0; i < 4; ++i) s.components[i] = c.c[i];
    EXPECT_EQ(sampleSwatchName(s), c.name);
  }
}

// A red pixel at alpha 128: the raw sample is pure red with alpha 128/255, over white it is
// red 1 with green and blue 1 - 128/255 (about 0.5), and that is what the preview shows.
TEST(ColorSelectPreview, AHalfTransparentRedPixelPreviewsPink) {
  const uint8_t pixel[4] = {128, 255, 0, 0};
  SampleColor raw;
  double alpha = 0;
  readRasterSample(pixel, true, false, 1, 1, 4, 0.5, 0.5, raw, alpha);
  EXPECT_EQ(raw.kind, colorkind::kThree);
  EXPECT_EQ(raw.components[0], 1);
  EXPECT_EQ(raw.components[1], 0);
  EXPECT_DOUBLE_EQ(alpha, 128.0 / 255);
  SampleColor over = raw;
  compositeSampleOverWhite(over, alpha);
  EXPECT_DOUBLE_EQ(over.components[1], 1 - 128.0 / 255);
  int16_t rgb[3] = {};
  sampleDisplayRGB(over, rgb);
  EXPECT_EQ(rgb[0], 32767);
  EXPECT_NEAR(rgb[1], 16384, 129);  // half, within one 8-bit step (32767 / 255)
  EXPECT_EQ(rgb[1], rgb[2]);
  // Ink turned into light: 50 % grey and 100 % black ink.
  SampleColor grey;
  grey.kind = colorkind::kGray;
  grey.components[0] = 0.5;
  sampleDisplayRGB(grey, rgb);
  EXPECT_EQ(rgb[0], 16384);
  SampleColor black;
  black.kind = colorkind::kFour;
  black.components[3] = 1;
  sampleDisplayRGB(black, rgb);
  EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
}

TEST(ColorSelectPreview, TheDKeyTogglesOncePerPress) {
  PreviewKeyLatch latch;
  // Pressed and held for three drag events, released, pressed again.
  const bool keys[] = {false, true, true, true, false, true, false};
  const bool toggles[] = {false, true, false, false, false, true, false};
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(latch.press(keys[i]), toggles[i]) << i;
}

}  // namespace
