// The Halftone generator on the headless host: a black square as a Grid of square dots,
// separations stacking in list order, the complexity warning abandoning a run, and a run
// that makes no dot keeping its art.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "AdjustFixture.h"
#include "HostLog.h"
#include "host/ArtSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "tintwell/halftone/Halftone.h"

namespace {

using tintwell::SHalftone;

class HalftoneGeneratorTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, extraRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    releaseSuiteRows(gBasicSuite, extraRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> extraRows() {
    return {
        {HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
        {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)},
        {HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
         hostSuiteSlot(&sAICharacterEncoding)},
        {HostSymbolSuite::kName, HostSymbolSuite::kVersion, hostSuiteSlot(&qxartkit::sAISymbol)}};
  }
  // A filled square from (x, y) of `side` in CMYK, or in grey (an ink amount) when only
  // the last value is given.
  HostArtHandle square(double x, double y, double side, double c, double m, double yy, double k,
                       bool grey = false) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
    s.fillPaint = 1;
    s.strokePaint = 0;
    s.fill.color.kind = grey ? colorkind::kGray : colorkind::kFour;
    if (grey) s.fill.color.c.gray = k;
    else s.fill.color.c.four = {c, m, yy, k};
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  static std::vector<HostArtHandle> children(HostArtHandle group) {
    std::vector<HostArtHandle> out;
    HostArtHandle c = nullptr;
    sAIArt->GetArtFirstChild(group, &c);
    while (c != nullptr) {
      out.push_back(c);
      if (sAIArt->GetArtSibling(c, &c) != 0) break;
    }
    return out;
  }
  static HostRealRect bounds(HostArtHandle a) {
    HostRealRect r{};
    EXPECT_EQ(sAIArt->GetArtBounds(a, &r), 0);
    return r;
  }
  static HostColor fillOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
    return s.fill.color;
  }
  HostArtHandle layerGroup() {
    HostArtHandle a = newArt(hostart::kGroup);
    HostArtHandle parent = nullptr;
    EXPECT_EQ(sAIArt->GetArtParent(a, &parent), 0);
    sAIArt->DisposeArt(a);
    return parent;
  }
  qxadjust::AdjustContext context;
};

TEST_F(HalftoneGeneratorTest, BlackSquareAsGridOfSquares) {
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.dotType = tintwell::halftone::kSquare;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art = square(20, 20, 60, 0, 0, 0, 1, true);
  h.beginGo();
  EXPECT_EQ(h.cellSize, 6);
  ASSERT_TRUE(h.generate(art));
  // The result: one dots group; cells centred 6 apart from the square's centre, 11 a side
  // (the outer ones on the edges, half covered), the 9 x 9 inside at full size.
  const auto parts = children(art);
  ASSERT_EQ(parts.size(), 1u);
  const auto dots = children(parts[0]);
  EXPECT_EQ(dots.size(), 121u);
  int full = 0;
  for (HostArtHandle d : dots) {
    const HostRealRect r = bounds(d);
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    EXPECT_NEAR(std::remainder(cx - 50, 6), 0, 1e-9);
    EXPECT_NEAR(std::remainder(cy - 50, 6), 0, 1e-9);
    const double w = r.right - r.left;
    if (std::fabs(w - 6) < 1e-9) ++full;
    const bool edge = std::fabs(cx - 20) < 1e-9 || std::fabs(cx - 80) < 1e-9;
    if (edge && std::fabs(cy - 50) < 1e-9) {
      EXPECT_NEAR(w, 3, 0.05);  // half covered
    }
    EXPECT_EQ(fillOf(d).c.four.black, 1);  // the factory dot colour
  }
  EXPECT_EQ(full, 81);
  // The source square is gone; the result stands alone on the layer.
  EXPECT_EQ(children(layerGroup()).size(), 1u);
}

TEST_F(HalftoneGeneratorTest, ExceptEdgesSizesByTheSilhouette) {
  // A light grey square without tint adjustment: with except edges the cells inside get
  // full dots and the cells its edge halves dots of half the size in both axes; without
  // it every cell with any tone gets a full dot. (An RGB document: its silhouette is RGB
  // black, full ink in grey.)
  context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  for (const bool except : {true, false}) {
    SHalftone h(context);
    h.parametersChanged(true);
    h.params.dotType = tintwell::halftone::kSquare;
    h.params.dotTintAdjustment = 0;
    h.params.exceptEdges = except ? 1 : 0;
    ASSERT_EQ(h.validateParameters(), 0);
    HostArtHandle art = square(20, 20, 60, 0, 0, 0, 0.3, true);
    h.beginGo();
    ASSERT_TRUE(h.generate(art));
    const auto dots = children(children(art)[0]);
    ASSERT_EQ(dots.size(), 121u) << except;
    for (HostArtHandle d : dots) {
      const HostRealRect r = bounds(d);
      const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, w = r.right - r.left;
      const bool edge = std::fabs(cx - 20) < 1e-9 || std::fabs(cx - 80) < 1e-9;
      if (std::fabs(cy - 50) > 1e-9) continue;
      EXPECT_NEAR(w, except && edge ? 6 * 128 / 255.0 : 6, 1e-9) << cx << " " << except;
    }
  }
  // The silhouettes are gone with their runs: the two results alone on the layer.
  EXPECT_EQ(children(layerGroup()).size(), 2u);
}

TEST_F(HalftoneGeneratorTest, UndercoatUnderTheDots) {
  // The square stays at the bottom of the result in the undercoat's colour, its gradient
  // fill and its stroke flat; an undercoat without a paintable colour leaves none.
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.undercoat = 1;
  h.params.undercoatColor.color.kind = colorkind::kFour;
  h.params.undercoatColor.color.c.four = {0.2, 0, 0, 0};
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle source = square(0, 0, 30, 0, 0, 0, 1, true);
  HostPathStyle s{};
  HostBool advanced = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(source, &s, &advanced), 0);
  s.strokePaint = 1;
  s.stroke.color.kind = colorkind::kThree;
  s.stroke.color.c.three = {0, 1, 0};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(source, &s), 0);
  HostArtHandle art = source;
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  const auto parts = children(art);
  ASSERT_EQ(parts.size(), 2u);  // the dots, then the undercoat at the bottom
  EXPECT_EQ(children(parts[1]), std::vector<HostArtHandle>{source});
  ASSERT_EQ(sAIPathStyle->GetPathStyle(source, &s, &advanced), 0);
  EXPECT_EQ(s.fill.color.kind, colorkind::kFour);
  EXPECT_EQ(s.fill.color.c.four.cyan, 0.2);
  EXPECT_EQ(s.stroke.color.kind, colorkind::kFour);
  EXPECT_FALSE(children(parts[0]).empty());

  SHalftone none(context);
  none.parametersChanged(true);
  none.params.undercoat = 1;
  qxadjust::resetAdjustmentColorRecord(none.params.undercoatColor);  // kind none
  HostArtHandle other = square(100, 0, 30, 0, 0, 0, 1, true);
  none.beginGo();
  ASSERT_TRUE(none.generate(other));
  const auto only = children(other);
  ASSERT_EQ(only.size(), 1u);
  int16_t type = 0;
  sAIArt->GetArtType(children(only[0])[0], &type);
  EXPECT_EQ(type, hostart::kPath);  // a dot: the source went away
}

TEST_F(HalftoneGeneratorTest, SeparationsStackInListOrder) {
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.type = tintwell::halftone::kSeparations;
  h.params.newAlgorithm = 0;
  // Black first in the list: its dots go on top whatever the raster's channel order.
  std::string text = "separation: Black\n";
  qxartkit::PMemory in;
  in.attach(text.data(), text.size());
  ASSERT_EQ(h.readStream(in), 0);
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art = square(0, 0, 48, 0.5, 0.5, 0.5, 0.5);
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  const auto groups = children(art);
  ASSERT_EQ(groups.size(), 4u);
  const double expected[4][4] = {{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  for (size_t g = 0; g < 4; ++g) {
    const auto dots = children(groups[g]);
    ASSERT_FALSE(dots.empty()) << g;
    const HostColor c = fillOf(dots[0]);
    EXPECT_EQ(c.c.four.cyan, expected[g][0]) << g;
    EXPECT_EQ(c.c.four.magenta, expected[g][1]) << g;
    EXPECT_EQ(c.c.four.yellow, expected[g][2]) << g;
    EXPECT_EQ(c.c.four.black, expected[g][3]) << g;
  }
}

TEST_F(HalftoneGeneratorTest, AbandonedAndEmptyRunsKeepTheArt) {
  // 600 dpi over a 100-point square: far more cells than the warning allows.
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.dpi = 600;
  double asked = 0;
  h.confirmComplexity = [&](double estimate) {
    asked = estimate;
    return false;
  };
  HostArtHandle art = square(0, 0, 100, 0, 0, 0, 1);
  HostArtHandle source = art;
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  EXPECT_NEAR(asked, 100.0 * 100 * (600.0 / 72) * (600.0 / 72), 1e-6);
  // Wrapped in its group, no output group beside it.
  EXPECT_EQ(children(art), std::vector<HostArtHandle>{source});
  EXPECT_EQ(children(layerGroup()).size(), 1u);
  // A white square gives no dot: it stays as it was.
  SHalftone white(context);
  white.parametersChanged(true);
  HostArtHandle paper = square(120, 0, 30, 0, 0, 0, 0);
  white.beginGo();
  ASSERT_TRUE(white.generate(paper));
  EXPECT_EQ(children(paper).size(), 1u);
  int16_t type = 0;
  sAIArt->GetArtType(children(paper)[0], &type);
  EXPECT_EQ(type, hostart::kPath);
}

TEST_F(HalftoneGeneratorTest, SampledDotsTakeTheColourUnderThem) {
  // In an RGB document a red and a blue square side by side: every dot well inside either
  // takes its colour.
  context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.type = tintwell::halftone::kSampled;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  for (const auto& [x, r, b] : {std::tuple{0.0, 1.0, 0.0}, std::tuple{36.0, 0.0, 1.0}}) {
    HostArtHandle a = square(x, 0, 36, 0, 0, 0, 0);
    HostPathStyle s{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
    s.fill.color.kind = colorkind::kThree;
    s.fill.color.c.three = {r, 0, b};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group);
  }
  h.beginGo();
  ASSERT_TRUE(h.generate(group));
  const auto dots = children(children(group)[0]);
  ASSERT_GT(dots.size(), 40u);
  int checked = 0;
  for (HostArtHandle d : dots) {
    const HostRealRect r = bounds(d);
    const double cx = (r.left + r.right) / 2;
    const HostColor c = fillOf(d);
    ASSERT_EQ(c.kind, colorkind::kThree);
    // Cells away from the squares' common edge and their outer edges.
    if (cx > 6 && cx < 30) {
      EXPECT_EQ(c.c.three.red, 1);
      EXPECT_EQ(c.c.three.blue, 0);
      ++checked;
    } else if (cx > 42 && cx < 66) {
      EXPECT_EQ(c.c.three.blue, 1);
      EXPECT_EQ(c.c.three.red, 0);
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

TEST_F(HalftoneGeneratorTest, RadialAndFMRuns) {
  // A grey square: Radial rings from its centre end once they leave it; FM dots at
  // pixel centres with a density near the grey's.
  SHalftone radial(context);
  radial.parametersChanged(true);
  radial.params.pattern = tintwell::halftone::kRadial;
  radial.params.method = 6;
  radial.params.dotType = tintwell::halftone::kPseudoEuclidean;
  ASSERT_EQ(radial.validateParameters(), 0);
  HostArtHandle a = square(0, 0, 60, 0, 0, 0, 1);
  radial.beginGo();
  ASSERT_TRUE(radial.generate(a));
  const auto rings = children(children(a)[0]);
  // Rings 0..5 lie within the square's inscribed circle (1 + 6 + ... + 30 = 91 dots);
  // every dot lies within a cell of the square.
  EXPECT_GE(rings.size(), 91u);
  for (HostArtHandle d : rings) {
    const HostRealRect r = bounds(d);
    EXPECT_GE(r.left, -6);
    EXPECT_LE(r.right, 66);
  }
  SHalftone fm(context);
  fm.parametersChanged(true);
  fm.params.pattern = tintwell::halftone::kFM;
  fm.params.method = 1;
  fm.params.dpi = 24;
  ASSERT_EQ(fm.validateParameters(), 0);
  HostArtHandle b = square(100, 0, 60, 0, 0, 0, 128 / 255.0, true);
  fm.beginGo();
  ASSERT_TRUE(fm.generate(b));
  const auto pixels = children(children(b)[0]);
  // 20 x 20 pixels at 24 dpi over 60 points; the ordered dither inks exactly the pixels
  // whose thresholds lie below the grey's 128.
  int expected = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) expected += tintwell::bayerThreshold(y, x) < 128 ? 1 : 0;
  EXPECT_EQ(pixels.size(), static_cast<size_t>(expected));
}

}  // namespace
