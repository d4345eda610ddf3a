// The annotation label against a recording drawer: the capsule's points worked out by
// hand for scale 1 and 2, the colours, opacities and font in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedFixture.h"
#include "mottlex/helpers/AnnotationText.h"

namespace mottlex {
namespace {

std::vector<std::string> gCalls;
std::vector<HostViewPoint> gPoints;
constexpr int32_t kTextWidth = 40;

HostErr setColor(HostAnnotatorDrawer, const HostRGBColor* c) {
  gCalls.push_back("color " + std::to_string(c->red));
  return 0;
}
HostErr setOpacity(HostAnnotatorDrawer, double o) {
  gCalls.push_back("opacity " + std::to_string(o));
  return 0;
}
HostErr setFontSize(HostAnnotatorDrawer, double size) {
  gCalls.push_back("size " + std::to_string(size));
  return 0;
}
HostErr setFontPreset(HostAnnotatorDrawer, int32_t preset) {
  gCalls.push_back("preset " + std::to_string(preset));
  return 0;
}
HostErr textBounds(HostAnnotatorDrawer, HostUnicodeString, const HostViewPoint* o,
                   HostViewRect* r) {
  *r = {o->h, o->v - 10, o->h + kTextWidth, o->v};
  return 0;
}
// The count is of cubic segments: the start point and three points for each.
HostErr polyBezier(HostAnnotatorDrawer, const HostViewPoint* p, int32_t n, HostBool fill) {
  gCalls.push_back("bezier " + std::to_string(n) + (fill ? " filled" : ""));
  gPoints.assign(p, p + 1 + 3 * n);
  return 0;
}
HostErr drawText(HostAnnotatorDrawer, HostUnicodeString, const HostViewPoint* o) {
  gCalls.push_back("text " + std::to_string(o->h) + "," + std::to_string(o->v));
  return 0;
}

class MottlexAnnotationText : public sharedtest::SharedTest {};

TEST_F(MottlexAnnotationText, CapsuleAndCalls) {
  HostAnnotatorDrawerSuite drawer{};
  drawer.SetColor = setColor;
  drawer.SetOpacity = setOpacity;
  drawer.SetFontSize = setFontSize;
  drawer.SetFontPreset = setFontPreset;
  drawer.GetTextBounds = textBounds;
  drawer.DrawPolyBezier = polyBezier;
  drawer.DrawText = drawText;
  gCalls.clear();
  ASSERT_EQ(drawAnnotationText(drawer, nullptr, {100, 50}, u"Sync Texture", 1.0, {}), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"preset 0", "size 11.000000", "color 0",
                                              "opacity 0.500000", "bezier 6 filled", "color 65535",
                                              "opacity 1.000000", "text 109,63"}));
  // f = 103, g = 59, w = 39: the left end from (103, 59) to (110, 52), the top to (149, 52),
  // the right end through (156, 59) to (149, 66), the bottom to (110, 66) and back.
  const std::vector<std::pair<int, int>> want = {
      {103, 59}, {103, 56}, {106, 52}, {110, 52}, {110, 52}, {149, 52}, {149, 52},
      {153, 52}, {156, 56}, {156, 59}, {156, 62}, {153, 66}, {149, 66}, {149, 66},
      {110, 66}, {110, 66}, {106, 66}, {103, 62}, {103, 59}};
  ASSERT_EQ(gPoints.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(gPoints[i].h, want[i].first) << i;
    EXPECT_EQ(gPoints[i].v, want[i].second) << i;
  }
  // At scale 1.5 each distance is truncated on its own: int(3 x 1.5) = 4, int(7 x 1.5) = 10.
  const auto big = annotationCapsule({0, 0}, 40, 1.5);
  EXPECT_EQ(big[0].h, 4);
  EXPECT_EQ(big[0].v, 13);
  EXPECT_EQ(big[3].h, 14);
  EXPECT_EQ(big[3].v, 3);
  EXPECT_EQ(big[9].h, 4 + 39 + 21);
  EXPECT_EQ(annotationTextOrigin({0, 0}, 1.5).h, 4 + 9);
}

}  // namespace
}  // namespace mottlex
