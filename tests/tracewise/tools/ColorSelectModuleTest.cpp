// The QX Color Select tool in TracewiseNeo.aip, driven by gestures in the headless host: the
// view captured as one raster, Alt saving the colour under the cursor as a swatch or a
// global swatch under its name, a plain click painting the colour over white, Shift painting
// the raw colour with its transparency as opacity, the stroke painted while it is the active
// side, and the key hints following the selection.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"

namespace {

constexpr const char* kTool = "QX Color Select Tool";

class ColorSelectModule : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  // A square of a flat RGB fill and no stroke, of opacity `opacity`.
  HostArtHandle paintedSquare(double x, double y, double side, std::array<double, 3> rgb,
                              double opacity = 1) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(styles()->GetPathStyle(a, &s, &advanced), 0);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kThree;
    s.fill.color.c.three = {rgb[0], rgb[1], rgb[2]};
    s.strokePaint = 0;
    EXPECT_EQ(styles()->SetPathStyle(a, &s), 0);
    if (opacity != 1) EXPECT_EQ(acquire<HostBlendStyleSuite>()->SetOpacity(a, opacity), 0);
    return a;
  }
  HostPathStyle styleOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(styles()->GetPathStyle(a, &s, &advanced), 0);
    return s;
  }
  void selectOnly(HostArtHandle a) {
    EXPECT_EQ(art()->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  }
  std::string text(HostUnicodeString s) {
    char buffer[300] = {};
    size_t length = 0;
    EXPECT_EQ(unicode()->GetUTF8(s, buffer, sizeof buffer, &length), 0);
    return std::string(buffer, length);
  }
  // The document's swatches as (name, colour kind).
  std::vector<std::pair<std::string, int32_t>> swatches() {
    const auto* list = acquire<HostSwatchListSuite>();
    HostSwatchListRef l = nullptr;
    int32_t n = 0;
    EXPECT_EQ(list->GetSwatchList(nullptr, &l), 0);
    list->CountSwatches(l, &n);
    std::vector<std::pair<std::string, int32_t>> out;
    for (int32_t i = 0; i < n; ++i) {
      HostSwatchRef s = nullptr;
      HostUnicodeString name = nullptr;
      HostColor c{};
      list->GetNthSwatch(l, i, &s);
      unicode()->NewFromUTF16(nullptr, 0, &name);
      list->GetSwatchName(s, name);
      list->GetAIColor(s, &c);
      out.emplace_back(text(name), c.kind);
      unicode()->Dispose(name);
    }
    return out;
  }
  std::vector<std::string> customColourNames() {
    const auto* custom = acquire<HostCustomColorSuite>();
    int32_t n = 0;
    custom->CountCustomColors(&n);
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) {
      HostCustomColorHandle h = nullptr;
      HostUnicodeString name = nullptr;
      custom->GetNthCustomColor(i, &h);
      unicode()->NewFromUTF16(nullptr, 0, &name);
      custom->GetCustomColorName(h, name);
      out.push_back(text(name));
      unicode()->Dispose(name);
    }
    return out;
  }
  const HostPathStyleSuite* styles() { return acquire<HostPathStyleSuite>(); }
  const HostUnicodeStringSuite* unicode() {
    return acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite,
                                           kHostUnicodeStringSuiteVersion);
  }
};

TEST_F(ColorSelectModule, AltSavesTheSampleAsASwatchAndWithShiftAsAGlobalSwatch) {
  start();
  paintedSquare(0, 0, 100, {1, 0, 0});
  const size_t before = swatches().size();
  ASSERT_TRUE(run(kTool,
                  click(50, 50, "alt") + "expect-undo-text Undo QX Color Select Create Swatch\n"))
      << failures;
  std::vector<std::pair<std::string, int32_t>> now = swatches();
  ASSERT_EQ(now.size(), before + 1);
  EXPECT_EQ(now.back(), std::make_pair(std::string("R=255 G=0 B=0"), colorkind::kThree));

  // Global swatches: custom colours under names the host makes unique.
  ASSERT_TRUE(run(kTool, click(50, 50, "alt shift") + click(50, 50, "alt shift") +
                             "expect-undo-text Undo QX Color Select Create Swatch\n"))
      << failures;
  now = swatches();
  ASSERT_EQ(now.size(), before + 3);
  EXPECT_EQ(now[before + 1], std::make_pair(std::string("R=255 G=0 B=0"), colorkind::kCustom));
  EXPECT_EQ(now[before + 2], std::make_pair(std::string("R=255 G=0 B=0 2"), colorkind::kCustom));
  const std::vector<std::string> custom = customColourNames();
  EXPECT_NE(std::find(custom.begin(), custom.end(), "R=255 G=0 B=0 2"), custom.end());

  // Over empty canvas the sample is white.
  ASSERT_TRUE(run(kTool, click(300, 300, "alt"))) << failures;
  EXPECT_EQ(swatches().back().first, "R=255 G=255 B=255");
}

// Half-transparent red (opacity 0.5, which the capture holds as alpha 128): a plain click
// paints it over white, 1 - 128/255 in green and blue; Shift with a selection paints pure red
// and gives the art the sample's opacity, so that the view shows the same pink.
TEST_F(ColorSelectModule, ClicksPaintTheSampleAndShiftKeepsItsTransparency) {
  start();
  paintedSquare(0, 0, 100, {1, 0, 0}, 0.5);
  HostArtHandle target = paintedSquare(200, 200, 100, {1, 1, 1});
  HostArtHandle second = paintedSquare(200, 0, 100, {0, 0, 1});
  selectOnly(target);
  ASSERT_TRUE(run(kTool, click(50, 50) + "expect-undo-text Undo QX Color Select\n")) << failures;
  const HostPathStyle plain = styleOf(target);
  EXPECT_EQ(plain.fill.color.kind, colorkind::kThree);
  EXPECT_EQ(plain.fill.color.c.three.red, 1);
  EXPECT_NEAR(plain.fill.color.c.three.green, 127.0 / 255, 1.0 / 255);
  EXPECT_NEAR(plain.fill.color.c.three.blue, 127.0 / 255, 1.0 / 255);

  art()->SetArtUserAttr(target, hostart::kSelected, 0);
  selectOnly(second);
  auto pink = [](int r, int g, int b) {
    return r > 250 && std::abs(g - 128) <= 3 && std::abs(b - 128) <= 3;
  };
  const int before = countViewPixels(kTool, "", pink);
  const int after = countViewPixels(kTool, click(50, 50, "shift"), pink);
  const HostPathStyle kept = styleOf(second);
  EXPECT_EQ(kept.fill.color.c.three.red, 1);
  EXPECT_EQ(kept.fill.color.c.three.green, 0) << "the raw colour";
  EXPECT_EQ(kept.fill.color.c.three.blue, 0);
  // The second square (100 x 100 points at zoom 1) turned from blue to pink: half opacity.
  EXPECT_GE(after - before, 9000);
}

TEST_F(ColorSelectModule, TheStrokeIsPaintedWhileItIsTheActiveSide) {
  start();
  paintedSquare(0, 0, 100, {0, 1, 0});
  HostArtHandle target = paintedSquare(200, 200, 100, {1, 1, 1});
  selectOnly(target);
  ASSERT_TRUE(run(kTool, "paint-focus stroke\n" + click(50, 50) + "paint-focus fill\n"))
      << failures;
  const HostPathStyle s = styleOf(target);
  EXPECT_TRUE(s.strokePaint);
  EXPECT_EQ(s.stroke.color.kind, colorkind::kThree);
  EXPECT_EQ(s.stroke.color.c.three.green, 1);
  EXPECT_EQ(s.stroke.color.c.three.red, 0);
  EXPECT_EQ(s.fill.color.c.three.red, 1) << "the fill stays white";
  EXPECT_EQ(s.fill.color.c.three.blue, 1);
}

TEST_F(ColorSelectModule, KeyHintsFollowTheSelection) {
  start();
  HostArtHandle a = paintedSquare(0, 0, 100, {1, 0, 0});
  std::vector<std::pair<int, int>> hints;
  watchKeyHints(hints);
  ASSERT_TRUE(run(kTool, "hover 50 50\n")) << failures;
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), std::make_pair(44, 1));
  selectOnly(a);
  ASSERT_TRUE(run(kTool, "press 50 50\nrelease 50 50\n")) << failures;
  EXPECT_EQ(hints.back(), std::make_pair(44, 2));
}

}  // namespace
