// "Build Gradient From Lines"' collection in the headless host: the selected straight stroked
// lines placed from 0 at the leftmost to 1000 at the rightmost (their midpoints' x spread out
// by hand here), a single line listed twice, curves, unstroked paths and guides left out, and
// the opacity as the object's times its stroke's.
#include <gtest/gtest.h>

#include <vector>

#include "../toolbase/ToolbaseHost.h"
#include "HostLog.h"
#include "tracewise/gradients/GradientLines.h"

namespace {

class GradientLines : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    sAIPathStyle = acquire<HostPathStyleSuite>();
    sAIArtStyleParser = acquire<HostArtStyleParserSuite>();
    sAIDictionary = acquire<HostDictionarySuite>();
    sAICountedObject = acquire<HostCountedObjectSuite>();
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    blend = acquire<HostBlendStyleSuite>();
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    ToolbaseHostTest::TearDown();
  }
  // A selected line from (x0, y0) to (x1, y1), stroked in grey `grey` unless `stroked` is off.
  HostArtHandle line(double x0, double y0, double x1, double y1, double grey, bool stroked = true) {
    HostArtHandle a = newPath({{x0, y0}, {x1, y1}}, false);
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
    s.fillPaint = 0;
    s.strokePaint = stroked;
    s.stroke.color.kind = colorkind::kGray;
    s.stroke.color.c.gray = grey;
    s.stroke.width = 1;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    EXPECT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
    return a;
  }
  std::vector<tracewise::GradientLine> collect() {
    std::vector<tracewise::GradientLine> lines;
    tracewise::collectGradientLines(blend, lines);
    return lines;
  }
  const HostBlendStyleSuite* blend = nullptr;
};

TEST_F(GradientLines, FiveLinesSpreadOverTheRamp) {
  // Given out of order; the two at x 20 sorted by their tops.
  for (double x : {30.0, 0.0, 40.0}) line(x, 0, x, 50, x / 100);
  const HostArtHandle high = line(18, 10, 22, 80, 0.9);
  const HostArtHandle low = line(22, 0, 18, 60, 0.8);
  const HostArtHandle curve = newPath({{5, 0}, {5, 50}}, false);
  HostPathSegment s[2]{};
  ASSERT_EQ(sAIPath->GetPathSegments(curve, 0, 2, s), 0);
  s[0].out = {25, 10};
  ASSERT_EQ(sAIPath->SetPathSegments(curve, 0, 2, s), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(curve, hostart::kSelected, hostart::kSelected), 0);
  line(35, 0, 35, 50, 0.5, false);  // not stroked
  const auto lines = collect();
  ASSERT_EQ(lines.size(), 5u);
  const double want[] = {0, 500, 500, 750, 1000};
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(lines[i].x, want[i]) << i;
  EXPECT_EQ(lines[1].path, low);
  EXPECT_EQ(lines[2].path, high);
  EXPECT_DOUBLE_EQ(lines[3].stroke.c.gray, 0.3);
  for (const auto& l : lines) EXPECT_DOUBLE_EQ(l.opacity, 1);
}

TEST_F(GradientLines, ASingleLineIsListedTwiceWithItsOpacity) {
  const HostArtHandle a = line(70, 0, 70, 40, 0.2);
  ASSERT_EQ(blend->SetOpacity(a, 0.5), 0);
  const auto lines = collect();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_EQ(l.path, a);
    EXPECT_EQ(l.x, 0);
    EXPECT_DOUBLE_EQ(l.opacity, 0.5);
  }
}

}  // namespace
