// The canvas hint labels: their lines, their box and text places worked out by hand, the
// area they may cover, their lifetime, and a label drawn by the headless host's drawer
// into a picture of its own (box colour inside, untouched outside, text on the box), kept
// in pictures/ of the build folder.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "HostSuiteFixture.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Annotation.h"
#include "qxhost/Document.h"
#include "qxhost/Views.h"
#include "scatterly/tools/HintLabels.h"

namespace scatterly::tools {
namespace {

struct Bounds {
  int32_t left, top, right, bottom;
  bool operator==(const Bounds&) const = default;
};
Bounds boundsOf(const std::vector<HostViewPoint>& points) {
  Bounds b{points[0].h, points[0].v, points[0].h, points[0].v};
  for (const HostViewPoint& p : points) {
    b.left = std::min(b.left, p.h);
    b.right = std::max(b.right, p.h);
    b.top = std::min(b.top, p.v);
    b.bottom = std::max(b.bottom, p.v);
  }
  return b;
}

TEST(HintLabels, TextsSplitIntoTwoLinesOnlyBeforeAnotherCharacter) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
    bool two;
  } cases[] = {
      {"Rotate", "Rotate", "", false},
      {"Rotate\n", "Rotate\n", "", false},  // its only newline at the end stays
      {"Rotate\n\nagain", "Rotate\n\nagain", "", false},
      {"Shift\nconstrains", "Shift", "constrains", true},
      {"a\nb\nc", "a", "b\nc", true},
  };
  for (const Case& c : cases) {
    const HintLines lines = splitHintLines(c.text);
    EXPECT_EQ(lines.first, c.first) << c.text;
    EXPECT_EQ(lines.second, c.second) << c.text;
    EXPECT_EQ(lines.twoLines, c.two) << c.text;
  }
}

TEST(HintLabels, TheBoxSpansTheTextWithItsMarginsAtEveryScale) {
  const HostViewPoint p{100, 200};
  // At scale 1 the label's corner X, Y is 3 right of and 9 below the pointer.
  const int32_t x = 103, y = 209;
  struct Case {
    int32_t width;
    bool two;
    double scale;
    size_t points;
    Bounds box;
    HostViewPoint first, second;
  } cases[] = {
      // 100 pixels of text: the box runs 14 past t = 99.
      {100, false, 1, 19, {x, y - 7, x + 113, y + 7}, {x + 6, y + 4}, {x + 6, y + 17}},
      {100, true, 1, 25, {x, y - 7, x + 113, y + 21}, {x + 6, y + 4}, {x + 6, y + 17}},
      // At 1.5: X = 100 + 4, Y = 200 + 13, t = int(99 / 1.5) = 66, right = X + int(80 x 1.5).
      {100, false, 1.5, 19, {104, 213 - 10, 104 + 120, 213 + 10}, {104 + 9, 213 + 6}, {113, 238}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << (c.two ? " two lines" : "") << " at " << c.scale);
    const HintLabelGeometry g = hintLabelGeometry(p, c.width, c.two, c.scale);
    ASSERT_EQ(g.outline.size(), c.points);
    EXPECT_EQ(boundsOf(g.outline), c.box);
    EXPECT_EQ(g.outline.back().h, boundsOf(g.outline).left) << "closed at the left edge";
    EXPECT_EQ(std::make_pair(g.firstLine.h, g.firstLine.v), std::make_pair(c.first.h, c.first.v));
    EXPECT_EQ(std::make_pair(g.secondLine.h, g.secondLine.v),
              std::make_pair(c.second.h, c.second.v));
  }
  const HostViewRect area = hintLabelArea(p, 1);
  EXPECT_EQ((Bounds{area.left, area.top, area.right, area.bottom}), (Bounds{109, 188, 415, 213}));
  const HostViewRect scaled = hintLabelArea(p, 2);
  EXPECT_EQ((Bounds{scaled.left, scaled.top, scaled.right, scaled.bottom}),
            (Bounds{118, 176, 730, 226}));
}

TEST(HintLabels, ALabelLastsTwelveHundredFiftyMilliseconds) {
  EXPECT_FALSE(hintExpired(10000, 10000));
  EXPECT_FALSE(hintExpired(10000, 11249));
  EXPECT_TRUE(hintExpired(10000, 11250));
  EXPECT_FALSE(hintExpired(0xFFFFFFF0u, 0xFFFFFFFFu)) << "15 ms before the tick count wraps";
}

class HintLabelDrawing : public qxtest::HostSuiteTest {};

TEST_F(HintLabelDrawing, TheBoxAndItsTextLandInThePicture) {
  acquire(sAIAnnotatorDrawer, "AI Annotator Drawer Suite", 8);
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  openDocument("labels", 400, 300);
  qxhost::views::View* view = qxhost::views::frontView();
  ASSERT_NE(view, nullptr);
  constexpr int kWidth = 400, kHeight = 300;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  HostAnnotatorDrawer drawer = qxhost::annotation::beginDrawer(*view, cr);
  const HintColors colors{{0, 0, 65535}, 1.0, {65535, 65535, 65535}};
  drawHintLabel(drawer, {100, 100}, "Click to set\nthe reference point", colors, 1);
  qxhost::annotation::endDrawer(drawer);
  cairo_surface_flush(surface);
  std::filesystem::create_directories(QX_TOOL_PICTURES_DIR);
  cairo_surface_write_to_png(surface, QX_TOOL_PICTURES_DIR "/hint-label.png");
  const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto at = [&](int x, int y) { return data[y * stride + x] & 0xFFFFFF; };
  // The pointer at (100, 100): the box's corner is at (103, 109) and its two-line body runs
  // from 102 to 130; its left side is straight from 112 to 123.
  constexpr uint32_t kBox = 0x0000FF, kClear = 0xFFFFFF;
  EXPECT_EQ(at(104, 116), kBox);
  EXPECT_EQ(at(100, 100), kClear) << "the pointer's own spot";
  EXPECT_EQ(at(120, 133), kClear) << "below the box";
  EXPECT_EQ(at(120, 99), kClear) << "above the box";
  int right = 104;
  while (right + 1 < kWidth && at(right + 1, 116) != kClear) ++right;
  EXPECT_GT(right, 180) << "the box spans the longer line";
  EXPECT_EQ(at(right + 3, 116), kClear);
  // The two lines in the text colour on the box.
  int text = 0;
  for (int y = 103; y < 130; ++y)
    for (int x = 110; x < right - 8; ++x) text += at(x, y) == kClear;
  EXPECT_GT(text, 40);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace scatterly::tools
