// The printer's marks around the first plate's artwork (100..200 x 100..200): positions of
// the trim lines, targets and patches worked out by hand from the offsets; the wedges'
// angles from their own anchors; redrawing, hidden sublayers and the document scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "SeparationsFixture.h"
#include "huefinder/separations/SeparationAdjusters.h"
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"

namespace {

using namespace huefinder;

class PrintersMarksTest : public huefindertest::SeparationsTest {
 protected:
  std::vector<HostArtHandle> paths(HostLayerHandle l) {
    std::vector<HostArtHandle> out;
    pathsBelow(group(l), out);
    return out;
  }
  // The end points of the two-anchor paths.
  std::vector<std::array<double, 4>> lines(HostLayerHandle l) {
    std::vector<std::array<double, 4>> out;
    for (HostArtHandle p : paths(l)) {
      const auto s = segments(p);
      if (s.size() == 2) out.push_back({s[0].p.h, s[0].p.v, s[1].p.h, s[1].p.v});
    }
    return out;
  }
  static bool has(const std::vector<std::array<double, 4>>& all, std::array<double, 4> want) {
    for (const auto& l : all)
      if (std::abs(l[0] - want[0]) < 1e-9 && std::abs(l[1] - want[1]) < 1e-9 &&
          std::abs(l[2] - want[2]) < 1e-9 && std::abs(l[3] - want[3]) < 1e-9)
        return true;
    return false;
  }
  double readOffset() {
    HostDictionaryRef d = dictionaryOf(marks);
    double v = -1;
    EXPECT_EQ(sAIDictionary->GetRealEntry(d, key(kPrinterOffsetKey), &v), 0);
    sAICountedObject->Release(d);
    return v;
  }
};

TEST_F(PrintersMarksTest, TrimLinesStartAtTheCornersAndRunOutwards) {
  buildSeparations(0);
  for (double scale : {1.0, 10.0}) {
    drawPrintersMarks(0, -1, scale == 1.0, scale);
    const auto trim = lines(trimMarks);
    ASSERT_EQ(trim.size(), 8u);
    const double e = 27 / scale;
    EXPECT_TRUE(has(trim, {100, 200, 100 - e, 200}));
    EXPECT_TRUE(has(trim, {100, 100, 100 - e, 100}));
    EXPECT_TRUE(has(trim, {200, 200, 200 + e, 200}));
    EXPECT_TRUE(has(trim, {100, 200, 100, 200 + e}));
    EXPECT_TRUE(has(trim, {200, 100, 200, 100 - e}));
    HostPathStyle style{};
    ASSERT_EQ(sAIPathStyle->GetPathStyle(paths(trimMarks)[0], &style, nullptr), 0);
    EXPECT_EQ(style.stroke.width, 0.25 / scale);
    EXPECT_EQ(style.stroke.miterLimit, 10);
    ASSERT_EQ(style.stroke.color.kind, colorkind::kCustom);
    HostCustomColor reg{};
    ASSERT_EQ(sAICustomColor->GetCustomColor(style.stroke.color.c.custom.color, &reg), 0);
    EXPECT_TRUE(reg.flags & hostpaint::kRegistrationColor);
  }
  EXPECT_FALSE(editable(top));
}

TEST_F(PrintersMarksTest, TargetsSitOutsideByTheOffsetAndRedrawsNeverPileUp) {
  buildSeparations(0);
  drawPrintersMarks(72, -1, true, 1);
  const size_t first = paths(registrationMarks).size();
  // Eight targets of two circles and four lines, four stars of a circle and 36 wedges.
  EXPECT_EQ(first, 8u * 6 + 4u * 37);
  EXPECT_EQ(readOffset(), 72);
  // The ring of the first target: its bottom anchor 6 below the centre
  // (left - 85.5, top - 18.11f), handles along the tangent.
  const auto ring = segments(paths(registrationMarks).back());
  ASSERT_EQ(ring.size(), 4u);
  const double cx = 100 - 85.5, cy = 200 - static_cast<double>(18.11f);
  EXPECT_DOUBLE_EQ(ring[0].p.h, cx);
  EXPECT_DOUBLE_EQ(ring[0].p.v, cy - 6);
  EXPECT_DOUBLE_EQ(ring[0].out.h - ring[0].p.h, 6 * kCircleHandle);
  EXPECT_DOUBLE_EQ(ring[1].p.h, cx + 6);  // counter-clockwise: bottom, right, top, left
  for (int i = 0; i < 3; ++i) {
    drawPrintersMarks(12, -1, false, 1);
    EXPECT_EQ(paths(registrationMarks).size(), first);
    EXPECT_EQ(lines(trimMarks).size(), 8u);
  }
  EXPECT_EQ(readOffset(), 12);
}

TEST_F(PrintersMarksTest, StarWedgesAreFiveDegreesWideAndFiveApart) {
  buildSeparations(0);
  drawPrintersMarks(0, -1, true, 1);
  // The star at (right + 13.5, bottom - 13.5): every triangle with its inner anchor at
  // radius 1 around that centre.
  const double cx = 213.5, cy = 86.5;
  std::vector<double> starts;
  for (HostArtHandle p : paths(registrationMarks)) {
    const auto s = segments(p);
    if (s.size() != 3) continue;
    const double r0 = std::hypot(s[0].p.h - cx, s[0].p.v - cy);
    if (std::abs(r0 - 1) > 1e-9) continue;
    const double a1 = std::atan2(s[1].p.v - cy, s[1].p.h - cx);
    const double a2 = std::atan2(s[2].p.v - cy, s[2].p.h - cx);
    double width = (a2 - a1) * 180 / std::numbers::pi;
    if (width < 0) width += 360;
    EXPECT_NEAR(width, 5, 1e-9);
    EXPECT_NEAR(std::hypot(s[1].p.h - cx, s[1].p.v - cy), 9, 1e-9);
    starts.push_back(a1 * 180 / std::numbers::pi);
  }
  ASSERT_EQ(starts.size(), 36u);
  std::sort(starts.begin(), starts.end());
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 10, 1e-9);
}

TEST_F(PrintersMarksTest, ColourBarsRampAndPatchesAroundAnArtboard) {
  buildSeparations(0);
  // A second artboard: the marks go around it with bbox 1.
  HostArtboardList list = nullptr;
  ASSERT_EQ(sAIArtboard->GetArtboardList(&list), 0);
  HostArtboardProperties props = nullptr;
  ASSERT_EQ(sAIArtboard->Init(&props), 0);
  const HostRealRect board{300, 500, 400, 300};
  ASSERT_EQ(sAIArtboard->SetPosition(props, &board), 0);
  int32_t index = -1;
  ASSERT_EQ(sAIArtboard->AddNew(list, props, &index), 0);
  sAIArtboard->Dispose(props);
  sAIArtboard->ReleaseArtboardList(list);
  ASSERT_EQ(huefinder::sHuefinderLayer->SetLayerVisible(colourMarks, 0), 0);
  drawPrintersMarks(0, 1, true, 1);
  EXPECT_FALSE(visible(colourMarks));  // drawn into and hidden again
  const auto bars = children(group(colourMarks));
  ASSERT_EQ(bars.size(), 1u);
  const auto patches = children(bars[0]);
  ASSERT_EQ(patches.size(), 10u + 16u);
  // Paint order from the top: the last patch drawn ("C" of the right column) comes first;
  // the first ramp patch (tint 0) is at the bottom.
  const auto ramp0 = segments(patches.back());
  EXPECT_DOUBLE_EQ(ramp0[0].p.h, 350 - 82.5 - 7.5);
  EXPECT_DOUBLE_EQ(ramp0[0].p.v, 300 - 13.5 - 7.5);
  float tint = 0;
  for (size_t i = 0; i < 10; ++i, tint += 0.1f) {
    const HostColor c = fillOf(patches[patches.size() - 1 - i]);
    ASSERT_EQ(c.kind, colorkind::kCustom);
    EXPECT_EQ(c.c.custom.tint, static_cast<double>(tint));
  }
  // The right column's top patch "C" at (right + 13.5, middle - 67.5 + 7 x 15).
  const auto c = segments(patches.front());
  EXPECT_DOUBLE_EQ(c[0].p.h, 400 + 13.5 - 7.5);
  EXPECT_DOUBLE_EQ(c[0].p.v, 400 - 67.5 + 105 - 7.5);
  const HostColor cyan = fillOf(patches.front());
  ASSERT_EQ(cyan.kind, colorkind::kFour);
  EXPECT_EQ(cyan.c.four.cyan, kPatchInk);
  EXPECT_EQ(cyan.c.four.magenta, 0);
  HostDictionaryRef d = dictionaryOf(marks);
  int32_t bbox = -5;
  ASSERT_EQ(sAIDictionary->GetIntegerEntry(d, key(kPrinterBBoxKey), &bbox), 0);
  EXPECT_EQ(bbox, 1);
  sAICountedObject->Release(d);
}

// An artboard number past the document's artboards means the artwork; a non-finite offset
// draws as 0.
TEST_F(PrintersMarksTest, BadBoundsAndOffsetsFallBackSoundly) {
  buildSeparations(0);
  drawPrintersMarks(NAN, 7, true, 1);
  const auto trim = lines(trimMarks);
  ASSERT_EQ(trim.size(), 8u);
  EXPECT_TRUE(has(trim, {100, 200, 73, 200}));
  EXPECT_EQ(readOffset(), 0);
}

TEST_F(PrintersMarksTest, WithoutTheMarksKeyARedrawChangesNothing) {
  buildSeparations(0);
  drawPrintersMarks(0, -1, false, 1);
  EXPECT_TRUE(paths(trimMarks).empty());
  EXPECT_TRUE(paths(registrationMarks).empty());
  EXPECT_FALSE(editable(top));
}

}  // namespace

// The labels of the CMYK patches as the host lays them out: each its patch's name in the
// Courier face the machine has (fonts-urw-base35's metric equal), at 3.5 pt, its one line
// centred on the patch with the baseline 1.0925 pt below the patch's middle, just above
// its patch; a tenth of all that at scale 10; left out when no font answers to "Courier".
namespace {

HostFontSuite gFonts{};
HostErr noCourier(const char* name, HostFontKey* font) {
  if (std::string(name) == "Courier") return hosterr::kNotFound;
  return gFonts.FindFont(name, font);
}

}  // namespace

TEST_F(PrintersMarksTest, PatchLabelsAreCentredCourierTextAboveTheirPatches) {
  huefinder::sHuefinderFont = acquire<HostFontSuite>();
  huefinder::sHuefinderParaFeatures = acquire<HostATEParaFeaturesSuite>();
  const int courier = qxhost::text::fontIndex("NimbusMonoPS-Regular");
  ASSERT_GE(courier, 0) << "fonts-urw-base35 is one of the build's packages";
  buildSeparations(0);
  using namespace qxhost;
  const doc::Model& m = doc::Model::current();
  const std::vector<std::string> rowsTopFirst = {"C", "M", "Y", "CM", "MY", "CY", "CMY", "K"};
  for (double scale : {1.0, 10.0}) {
    drawPrintersMarks(0, -1, scale == 1.0, scale);
    const auto bars = children(group(colourMarks));
    ASSERT_EQ(bars.size(), 1u);
    const auto items = children(bars[0]);
    ASSERT_EQ(items.size(), 10u + 16u + 16u);
    std::vector<std::string> texts;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
      const doc::ArtRef frame = doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(items[i]));
      text::Story story;
      if (text::story(m, frame, story) != 0) continue;
      // The square drawn just before it, below it in paint order.
      const auto square = segments(items[i + 1]);
      ASSERT_EQ(square.size(), 4u);
      const double cx = (square[0].p.h + square[2].p.h) / 2;
      const double cy = (square[0].p.v + square[2].p.v) / 2;
      texts.emplace_back(story.chars.begin(), story.chars.end());
      ASSERT_FALSE(story.features.empty());
      for (const text::CharFeatures& f : story.features) {
        EXPECT_EQ(f.font, courier);
        EXPECT_EQ(f.size, static_cast<double>(3.5f) / scale);
        EXPECT_TRUE(f.fillOn);
      }
      EXPECT_EQ(story.para.justification, 2);
      const auto lines = text::setLines(m, frame);
      ASSERT_EQ(lines.size(), 1u);
      ASSERT_EQ(lines[0].size(), 1u);
      const text::BaselineSegment& base = lines[0][0];
      EXPECT_NEAR((base.start.x + base.end.x) / 2, cx, 1e-9) << texts.back();
      EXPECT_NEAR(base.start.y, cy - static_cast<double>(1.0925f) / scale, 1e-9);
      EXPECT_NEAR(base.end.y, base.start.y, 1e-12);
      // Courier's advance is 0.6 em a character.
      EXPECT_NEAR(base.end.x - base.start.x, 0.6 * 3.5 / scale * story.chars.size(), 1e-4);
    }
    std::vector<std::string> want = rowsTopFirst;
    want.insert(want.end(), rowsTopFirst.begin(), rowsTopFirst.end());
    EXPECT_EQ(texts, want) << scale;
  }
  // No font answers to "Courier": the patches come without labels.
  gFonts = *huefinder::sHuefinderFont;
  HostFontSuite without = gFonts;
  without.FindFont = noCourier;
  huefinder::sHuefinderFont = &without;
  drawPrintersMarks(0, -1, false, 1);
  const auto bars = children(group(colourMarks));
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(children(bars[0]).size(), 10u + 16u);
  huefinder::sHuefinderFont = nullptr;
  huefinder::sHuefinderParaFeatures = nullptr;
}
