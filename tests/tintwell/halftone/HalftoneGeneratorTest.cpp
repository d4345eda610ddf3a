// The Halftone generator on the headless host: a black square as a Grid of square dots,
// separations stacking in list order, the complexity warning abandoning a run, and a run
// that makes no dot keeping its art.
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <tuple>
#include <vector>

#include "AdjustFixture.h"
#include "HostLog.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "qxhost/Services.h"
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
        {HostSymbolSuite::kName, HostSymbolSuite::kVersion, hostSuiteSlot(&qxartkit::sAISymbol)},
        {HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)},
        {kHostUserSuite, kHostUserSuiteVersion, hostSuiteSlot(&sAIUser)},
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)}};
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
  // 300 dpi over a 100-point square, within an apply: more cells than the warning allows.
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.dpi = 300;
  double asked = 0;
  h.confirmComplexity = [&](double estimate) {
    asked = estimate;
    return false;
  };
  context.questions.begin();
  HostArtHandle art = square(0, 0, 100, 0, 0, 0, 1);
  HostArtHandle source = art;
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  context.questions.end();
  EXPECT_NEAR(asked, 100.0 * 100 * (300.0 / 72) * (300.0 / 72), 1e-6);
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

// Every art below `a` (depth first), `a` itself first.
void walk(HostArtHandle a, std::vector<HostArtHandle>& out) {
  out.push_back(a);
  HostArtHandle c = nullptr;
  sAIArt->GetArtFirstChild(a, &c);
  while (c != nullptr) {
    walk(c, out);
    if (sAIArt->GetArtSibling(c, &c) != 0) break;
  }
}

TEST_F(HalftoneGeneratorTest, ArtboardRelativeScreenCountsFromThePage) {
  // The 200 x 200 page centred: cell centres at 100 + 6i; over the art's bounds (a square
  // from 20 to 80) they count from its centre, 50 + 6i.
  for (const int relative : {0, 1}) {
    SHalftone h(context);
    h.parametersChanged(true);
    h.params.dotType = tintwell::halftone::kSquare;
    h.params.relative = relative;
    h.params.newAlgorithm = 0;
    ASSERT_EQ(h.validateParameters(), 0);
    HostArtHandle art = square(20, 20, 60, 0, 0, 0, 1, true);
    h.beginGo();
    ASSERT_TRUE(h.generate(art));
    const auto dots = children(children(art)[0]);
    ASSERT_FALSE(dots.empty());
    const double centre = relative == 0 ? 100 : 50;
    for (HostArtHandle d : dots) {
      const HostRealRect r = bounds(d);
      EXPECT_NEAR(std::remainder((r.left + r.right) / 2 - centre, 6), 0, 1e-9) << relative;
      EXPECT_NEAR(std::remainder((r.top + r.bottom) / 2 - centre, 6), 0, 1e-9) << relative;
    }
  }
}

// Every position of the origin's 3 x 3 grid over the art's bounds: a square from 20 to 81
// (61 a side, so that its left, centre and right, 20, 50.5 and 81, fall on three different
// lattices of the 6-point cells), the cell centres counted from the anchor's point, plus the
// global origin's offset.
TEST_F(HalftoneGeneratorTest, EveryAlignmentOfTheGridAnchorsTheCellsThere) {
  for (int h = -1; h <= 1; ++h)
    for (int v = -1; v <= 1; ++v) {
      SHalftone ht(context);
      ht.parametersChanged(true);
      ht.params.dotType = tintwell::halftone::kSquare;
      ht.params.newAlgorithm = 0;
      ht.params.alignmentH = h;
      ht.params.alignmentV = v;
      ht.params.globalOriginX = 1.25;
      ht.params.globalOriginY = -0.5;
      ASSERT_EQ(ht.validateParameters(), 0);
      HostArtHandle art = square(20, 20, 61, 0, 0, 0, 1, true);
      ht.beginGo();
      ASSERT_TRUE(ht.generate(art));
      const auto dots = children(children(art)[0]);
      ASSERT_FALSE(dots.empty());
      // Left, centre, right; top (81), centre, bottom (20) in page units, y upwards.
      const double ox = (h < 0 ? 20 : h > 0 ? 81 : 50.5) + 1.25;
      const double oy = (v < 0 ? 81 : v > 0 ? 20 : 50.5) - 0.5;
      for (HostArtHandle d : dots) {
        const HostRealRect r = bounds(d);
        ASSERT_NEAR(std::remainder((r.left + r.right) / 2 - ox, 6), 0, 1e-9) << h << " " << v;
        ASSERT_NEAR(std::remainder((r.top + r.bottom) / 2 - oy, 6), 0, 1e-9) << h << " " << v;
      }
      sAIArt->DisposeArt(art);
    }
}

TEST_F(HalftoneGeneratorTest, PathsThatPaintNothingAreCleanedUp) {
  // In a group: a filled square, an unpainted path, and a clipping group whose unpainted
  // clipping path stays. The undercoat keeps the art, so what is left of it shows.
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.undercoat = 1;
  h.params.undercoatColor.color.kind = colorkind::kFour;
  h.params.undercoatColor.color.c.four = {0, 0.3, 0, 0};
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle filled = square(0, 0, 30, 0, 0, 0, 1, true);
  sAIArt->ReorderArt(filled, hostart::kPlaceInsideOnBottom, group);
  const auto unpainted = [&](HostArtHandle inside) {
    HostArtHandle a = newSquare(40, 0, 10, inside);
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
    s.fillPaint = 0;
    s.strokePaint = 0;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  };
  const HostArtHandle empty = unpainted(group);
  HostArtHandle clipGroup = newArt(hostart::kGroup, group);
  const HostArtHandle clip = unpainted(clipGroup);
  square(40, 0, 20, 0, 0, 0, 1, true);
  sAIArt->ReorderArt(clip, hostart::kPlaceInsideOnTop, clipGroup);
  ASSERT_EQ(sAIGroup->SetGroupClipped(clipGroup, 1), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
  h.beginGo();
  HostArtHandle art = group;
  ASSERT_TRUE(h.generate(art));
  std::vector<HostArtHandle> all;
  walk(art, all);
  EXPECT_EQ(std::count(all.begin(), all.end(), empty), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), clip), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), filled), 1);
}

TEST_F(HalftoneGeneratorTest, ClippedToTheObject) {
  // A circle-ish octagon clips its dots: the result is a clipping group whose top child,
  // unpainted, covers exactly what the art painted (its bounds), the dots below it.
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.clipToObject = 1;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art =
      newPath({{30, 0}, {60, 0}, {90, 30}, {90, 60}, {60, 90}, {30, 90}, {0, 60}, {0, 30}}, true);
  HostPathStyle s{};
  HostBool advanced = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &s, &advanced), 0);
  s.fillPaint = 1;
  s.strokePaint = 0;
  s.fill.color.kind = colorkind::kGray;
  s.fill.color.c.gray = 1;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &s), 0);
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  HostBool clipped = 0;
  ASSERT_EQ(sAIGroup->GetGroupClipped(art, &clipped), 0);
  EXPECT_TRUE(clipped);
  const auto parts = children(art);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(sAIArt->IsArtClipping(parts[0]));
  const HostRealRect r = bounds(parts[0]);
  EXPECT_NEAR(r.left, 0, 1e-9);
  EXPECT_NEAR(r.right, 90, 1e-9);
  EXPECT_NEAR(r.bottom, 0, 1e-9);
  EXPECT_NEAR(r.top, 90, 1e-9);
  std::vector<HostArtHandle> outline;
  walk(parts[0], outline);
  for (HostArtHandle a : outline) {
    int16_t type = 0;
    sAIArt->GetArtType(a, &type);
    if (type != hostart::kPath) continue;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
    EXPECT_FALSE(s.fillPaint);
    EXPECT_FALSE(s.strokePaint);
  }
  EXPECT_GT(children(parts[1]).size(), 100u);  // the dots
}

TEST_F(HalftoneGeneratorTest, NativeArtFromSymbolInstances) {
  // A 10-point square symbol placed at (50, 50) directly and inside a nested group: both
  // instances become paths where they stood.
  HostArtHandle definition = newSquare(0, 0, 10);
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Tile");
  HostPatternHandle symbol = nullptr;
  ASSERT_EQ(sAdjustSymbol->NewSymbol(definition, name.get(), &symbol), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle inner = newArt(hostart::kGroup, group);
  HostArtHandle i1 = nullptr, i2 = nullptr;
  ASSERT_EQ(sAdjustSymbol->NewInstanceCenteredAtPoint(symbol, {50, 50}, hostart::kPlaceInsideOnTop,
                                                      group, &i1),
            0);
  ASSERT_EQ(sAdjustSymbol->NewInstanceCenteredAtPoint(symbol, {120, 40}, hostart::kPlaceInsideOnTop,
                                                      inner, &i2),
            0);
  SHalftone h(context);
  h.expandToNativeArt(group);
  std::vector<HostArtHandle> all;
  walk(group, all);
  std::vector<HostRealRect> paths;
  for (HostArtHandle a : all) {
    int16_t type = 0;
    ASSERT_EQ(sAIArt->GetArtType(a, &type), 0);
    EXPECT_NE(type, hostart::kSymbol);
    if (type == hostart::kPath) paths.push_back(bounds(a));
  }
  ASSERT_EQ(paths.size(), 2u);
  for (const HostRealRect& r : paths) {
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    EXPECT_TRUE((std::fabs(cx - 50) < 1e-9 && std::fabs(cy - 50) < 1e-9) ||
                (std::fabs(cx - 120) < 1e-9 && std::fabs(cy - 40) < 1e-9))
        << cx << " " << cy;
    EXPECT_NEAR(r.right - r.left, 10, 1e-9);
  }
}

TEST_F(HalftoneGeneratorTest, TransparencyBlendsTheDotsGroup) {
  // Multiply over CMYK art, Screen in RGB documents; Normal leaves the group normal.
  const struct {
    qxadjust::DocumentColorModel model;
    int32_t blend, mode;
  } cases[] = {{qxadjust::DocumentColorModel::Cmyk, 1, 1},
               {qxadjust::DocumentColorModel::Rgb, 1, 2},
               {qxadjust::DocumentColorModel::Cmyk, 0, 0}};
  double x = 0;
  for (const auto& c : cases) {
    context.documentColorModel = c.model;
    SHalftone h(context);
    h.parametersChanged(true);
    h.params.dotBlend = c.blend;
    ASSERT_EQ(h.validateParameters(), 0);
    HostArtHandle art = square(x, 0, 24, 0, 0, 0, 1, true);
    x += 40;
    h.beginGo();
    ASSERT_TRUE(h.generate(art));
    EXPECT_EQ(sAdjustBlendStyle->GetBlendingMode(children(art)[0]), c.mode) << c.blend;
  }
}

TEST_F(HalftoneGeneratorTest, OverprintBlendMakesEveryDotOverprint) {
  // Square and line dots: the Overprint blend sets the overprint of the paint each dot is
  // drawn with (fill, or stroke for lines) and leaves the group's blending normal; the
  // Normal blend sets none.
  const struct {
    int32_t blend, dotType;
    bool overprint;
  } cases[] = {{tintwell::halftone::kBlendOverprint, tintwell::halftone::kSquare, true},
               {tintwell::halftone::kBlendOverprint, tintwell::halftone::kLine, true},
               {tintwell::halftone::kBlendNormal, tintwell::halftone::kSquare, false}};
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.blend) + " " + std::to_string(c.dotType));
    SHalftone h(context);
    h.parametersChanged(true);
    h.params.dotBlend = c.blend;
    h.params.dotType = c.dotType;
    ASSERT_EQ(h.validateParameters(), 0);
    HostArtHandle art = square(x, 0, 24, 0, 0, 0, 1, true);
    x += 40;
    h.beginGo();
    ASSERT_TRUE(h.generate(art));
    const auto parts = children(art);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(sAdjustBlendStyle->GetBlendingMode(parts[0]), 0);
    const auto dots = children(parts[0]);
    ASSERT_FALSE(dots.empty());
    for (HostArtHandle d : dots) {
      HostPathStyle style{};
      ASSERT_EQ(sAIPathStyle->GetPathStyle(d, &style, nullptr), 0);
      const bool line = c.dotType == tintwell::halftone::kLine;
      EXPECT_EQ((line ? style.stroke.overprint : style.fill.overprint) != 0, c.overprint);
    }
  }
}

TEST_F(HalftoneGeneratorTest, SeparationTintFollowsTheTone) {
  // 40 % cyan with the tint sampled: the dots well inside carry cyan at the cell's tone,
  // about 0.4 (the raster's byte may lie a level or two off 102), not the ink at full
  // strength.
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.type = tintwell::halftone::kSeparations;
  h.params.sampleTint = 1;
  h.params.newAlgorithm = 0;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art = square(0, 0, 48, 0.4, 0, 0, 0);
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  int checked = 0;
  for (HostArtHandle g : children(art))
    for (HostArtHandle d : children(g)) {
      const HostColor c = fillOf(d);
      if (c.c.four.cyan == 0) continue;
      const HostRealRect r = bounds(d);
      const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      if (cx < 8 || cx > 40 || cy < 8 || cy > 40) continue;
      EXPECT_NEAR(c.c.four.cyan, 0.4, 3.0 / 255);
      ++checked;
    }
  EXPECT_GT(checked, 4);
}

TEST_F(HalftoneGeneratorTest, DocumentScaleShrinksTheCells) {
  // At a document scale of 2 a point is two document units: 12 dpi gives cells of 3.
  auto& model = qxhost::doc::Model::current();
  ASSERT_EQ(model.setDocumentScale(model.currentDocument(), 2), 0);
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.dotType = tintwell::halftone::kSquare;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art = square(0, 0, 30, 0, 0, 0, 1, true);
  h.beginGo();
  EXPECT_EQ(h.cellSize, 3);
  ASSERT_TRUE(h.generate(art));
  const auto dots = children(children(art)[0]);
  // 30 units over cells of 3 from the centre: 11 a side, the 9 x 9 inside full.
  EXPECT_EQ(dots.size(), 121u);
  const HostRealRect r = bounds(dots[60]);
  EXPECT_NEAR(r.right - r.left, 3, 1e-9);
}

TEST_F(HalftoneGeneratorTest, ProgressAndCancel) {
  // The progress names the run; a cancel asked before the layout ends Grid and Radial at
  // once (no dot, so the art stays), while FM never asks and makes its dots.
  const struct {
    int type, pattern;
    qxadjust::DocumentColorModel model;
    const char* text;  // null: no progress
    bool dots;
  } cases[] = {
      {0, 0, qxadjust::DocumentColorModel::Cmyk, "Tintwell Halftone (Monochrome)", false},
      {2, 2, qxadjust::DocumentColorModel::Cmyk, "Tintwell Halftone (Sampled)", false},
      {1, 0, qxadjust::DocumentColorModel::Cmyk, "Tintwell Halftone (CMYK)", false},
      {1, 0, qxadjust::DocumentColorModel::Rgb, "Tintwell Halftone (RGB)", false},
      {0, 1, qxadjust::DocumentColorModel::Cmyk, nullptr, true},
  };
  double x = 0;
  for (const auto& c : cases) {
    context.documentColorModel = c.model;
    SHalftone h(context);
    h.parametersChanged(true);
    h.params.type = c.type;
    h.params.pattern = c.pattern;
    h.params.method = c.pattern == 2 ? 6 : 1;
    ASSERT_EQ(h.validateParameters(), 0);
    HostArtHandle art = square(x, 0, 30, 0.5, 0.5, 0.5, 0.5);
    HostArtHandle source = art;
    x += 40;
    const int before = qxtest::logCount(host, "progress '");
    qxhost::services::requestCancel(true);
    h.beginGo();
    ASSERT_TRUE(h.generate(art));
    qxhost::services::requestCancel(false);
    EXPECT_FALSE(qxhost::services::progress().shown) << c.type;  // closed
    if (c.text != nullptr)
      EXPECT_EQ(qxtest::logCount(host, std::string("progress '") + c.text + "'"), 1) << c.text;
    else EXPECT_EQ(qxtest::logCount(host, "progress '"), before);
    const auto parts = children(art);
    if (c.dots) {
      ASSERT_EQ(parts.size(), 1u);
      EXPECT_FALSE(children(parts[0]).empty());
    } else {
      EXPECT_EQ(parts, std::vector<HostArtHandle>{source}) << c.type << " " << c.pattern;
    }
  }
}

int contours(HostArtHandle compound) {
  std::vector<HostArtHandle> all;
  walk(compound, all);
  int n = 0;
  for (HostArtHandle a : all) {
    int16_t type = 0;
    sAIArt->GetArtType(a, &type);
    n += type == hostart::kPath ? 1 : 0;
  }
  return n;
}

TEST_F(HalftoneGeneratorTest, CharacterDotsRepeatTheText) {
  // "A B" repeated over a black square: each dot is the outline of A (two contours) or B
  // (three), the space giving none; capitals as tall as the M fill the cell's height and
  // sit on the cell's centre.
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.dotType = tintwell::halftone::kCharacter;
  h.params.characterSelection = 1;
  h.params.characters = u"A B";
  h.params.newAlgorithm = 0;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art = square(0, 0, 60, 0, 0, 0, 1, true);
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  const auto parts = children(art);
  ASSERT_EQ(parts.size(), 1u);  // the outlines of the run are gone
  const auto dots = children(parts[0]);
  ASSERT_GT(dots.size(), 40u);
  int a = 0, b = 0;
  for (HostArtHandle d : dots) {
    int16_t type = 0;
    ASSERT_EQ(sAIArt->GetArtType(d, &type), 0);
    EXPECT_EQ(type, hostart::kCompoundPath);
    const int n = contours(d);
    a += n == 2 ? 1 : 0;
    b += n == 3 ? 1 : 0;
    const HostRealRect r = bounds(d);
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    EXPECT_NEAR(std::remainder(cx - 30, 6), 0, 1e-9);
    EXPECT_NEAR(r.top - r.bottom, 6, 0.2);  // the cap height, give or take an overshoot
    EXPECT_NEAR(std::remainder(cy - 30, 6), 0, 0.2);
    EXPECT_EQ(fillOf(d).c.four.black, 1);
  }
  EXPECT_EQ(a + b, static_cast<int>(dots.size()));
  EXPECT_GT(a, 10);
  EXPECT_GT(b, 10);
  // Only spaces: no outline, no dot, the art stays.
  SHalftone spaces(context);
  spaces.parametersChanged(true);
  spaces.params.dotType = tintwell::halftone::kCharacter;
  spaces.params.characters = u"  ";
  ASSERT_EQ(spaces.validateParameters(), 0);
  HostArtHandle other = square(100, 0, 30, 0, 0, 0, 1, true);
  HostArtHandle source = other;
  spaces.beginGo();
  ASSERT_TRUE(spaces.generate(other));
  EXPECT_EQ(children(other), std::vector<HostArtHandle>{source});
}

TEST_F(HalftoneGeneratorTest, SymbolDotsScaledByTheirLongerSide) {
  // A symbol twice as high as wide: full dots are 3 wide and 6 (the cell) high, copies of
  // the symbol.
  HostArtHandle definition = newPath({{0, 0}, {10, 0}, {10, 20}, {0, 20}}, true);
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Bar");
  HostPatternHandle symbol = nullptr;
  ASSERT_EQ(sAdjustSymbol->NewSymbol(definition, name.get(), &symbol), 0);
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.dotType = tintwell::halftone::kSymbol;
  h.params.dotSymbol = symbol;
  h.params.newAlgorithm = 0;
  ASSERT_EQ(h.validateParameters(), 0);
  ASSERT_EQ(h.params.dotType, tintwell::halftone::kSymbol);
  HostArtHandle art = square(0, 0, 36, 0, 0, 0, 1, true);
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  const auto parts = children(art);
  ASSERT_EQ(parts.size(), 1u);
  const auto dots = children(parts[0]);
  ASSERT_GT(dots.size(), 20u);
  for (HostArtHandle d : dots) {
    HostPatternHandle of = nullptr;
    ASSERT_EQ(sAdjustSymbol->GetSymbolOfInstance(d, &of), 0);
    EXPECT_EQ(of, symbol);
    const HostRealRect r = bounds(d);
    EXPECT_NEAR(r.right - r.left, 3, 1e-9);
    EXPECT_NEAR(r.top - r.bottom, 6, 1e-9);
    EXPECT_NEAR(std::remainder((r.left + r.right) / 2 - 18, 6), 0, 1e-9);
  }
}

TEST_F(HalftoneGeneratorTest, SymbolVariantsByToneAndInReverseOrder) {
  // Variants for tones 000-127 and 128-255: a light square's dots are the first, a dark
  // one's the second, the base symbol never. Without ranges, consecutive dots take the
  // prepared symbols in order, or in reverse order.
  const auto makeSymbol = [&](const char16_t* n, double side) {
    HostArtHandle a = newSquare(0, 0, side);
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(n);
    HostPatternHandle s = nullptr;
    EXPECT_EQ(sAdjustSymbol->NewSymbol(a, name.get(), &s), 0);
    return s;
  };
  HostPatternHandle base = makeSymbol(u"Dot", 4);
  HostPatternHandle light = makeSymbol(u"Dot_var_light=d000-127", 4);
  HostPatternHandle dark = makeSymbol(u"Dot_var_dark=d128-255", 4);
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.dotType = tintwell::halftone::kSymbol;
  h.params.dotSymbol = base;
  h.params.includeVariants = 1;
  h.params.newAlgorithm = 0;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  sAIArt->ReorderArt(square(0, 0, 36, 0, 0, 0, 0.3, true), hostart::kPlaceInsideOnBottom, group);
  sAIArt->ReorderArt(square(36, 0, 36, 0, 0, 0, 0.8, true), hostart::kPlaceInsideOnBottom, group);
  h.beginGo();
  ASSERT_TRUE(h.generate(group));
  int checked = 0;
  for (HostArtHandle d : children(children(group)[0])) {
    HostPatternHandle of = nullptr;
    ASSERT_EQ(sAdjustSymbol->GetSymbolOfInstance(d, &of), 0);
    EXPECT_NE(of, base);
    const HostRealRect r = bounds(d);
    const double cx = (r.left + r.right) / 2;
    if (cx > 3 && cx < 33) {
      EXPECT_EQ(of, light) << cx;
      ++checked;
    } else if (cx > 39 && cx < 69) {
      EXPECT_EQ(of, dark) << cx;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);

  // Two plain variants of another base over a strip one cell high: consecutive dots
  // alternate, and the reverse order gives each cell the other symbol.
  HostPatternHandle ring = makeSymbol(u"Ring", 4);
  makeSymbol(u"Ring_var_2", 4);
  std::vector<std::pair<double, HostPatternHandle>> byMode[2];
  for (const int mode : {1, 2}) {
    SHalftone run(context);
    run.parametersChanged(true);
    run.params.dotType = tintwell::halftone::kSymbol;
    run.params.dotSymbol = ring;
    run.params.includeVariants = 1;
    run.params.variantMode = mode;
    run.params.newAlgorithm = 0;
    ASSERT_EQ(run.validateParameters(), 0);
    HostArtHandle strip = newPath({{0, 100}, {60, 100}, {60, 105}, {0, 105}}, true);
    HostPathStyle st{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(strip, &st, &advanced), 0);
    st.fillPaint = 1;
    st.strokePaint = 0;
    st.fill.color.kind = colorkind::kGray;
    st.fill.color.c.gray = 1;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(strip, &st), 0);
    run.beginGo();
    ASSERT_TRUE(run.generate(strip));
    // The first made is the bottom child.
    auto dots = children(children(strip)[0]);
    ASSERT_GE(dots.size(), 4u);
    std::reverse(dots.begin(), dots.end());
    for (HostArtHandle d : dots) {
      HostPatternHandle of = nullptr;
      ASSERT_EQ(sAdjustSymbol->GetSymbolOfInstance(d, &of), 0);
      const HostRealRect r = bounds(d);
      byMode[mode - 1].push_back({(r.left + r.right) / 2, of});
    }
    for (size_t i = 0; i + 1 < dots.size(); ++i)
      EXPECT_NE(byMode[mode - 1][i].second, byMode[mode - 1][i + 1].second) << i;
  }
  ASSERT_EQ(byMode[0].size(), byMode[1].size());
  for (size_t i = 0; i < byMode[0].size(); ++i) {
    EXPECT_EQ(byMode[0][i].first, byMode[1][i].first);
    EXPECT_NE(byMode[0][i].second, byMode[1][i].second) << i;
  }
}

TEST_F(HalftoneGeneratorTest, SpotInksGetScreensOfTheirOwn) {
  // Beside a black square, a square of the spot colour "Sky": below the four listed
  // process screens a screen of Sky at angle 0 holds dots of Sky at full tint, over its
  // square only. Listed but inactive, Sky gets none.
  HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {1, 0.5, 0, 0}};
  HostCustomColorHandle sky = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Sky");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&def, name.get(), &sky), 0);
  for (const bool listedInactive : {false, true}) {
    SHalftone h(context);
    h.parametersChanged(true);
    h.params.type = tintwell::halftone::kSeparations;
    h.params.newAlgorithm = 0;
    if (listedInactive) {
      tintwell::HalftoneSeparation off;
      off.ink = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(sky));
      off.name = u"Sky";
      h.params.separations.push_back(off);
    }
    ASSERT_EQ(h.validateParameters(), 0);
    HostArtHandle group = newArt(hostart::kGroup);
    sAIArt->ReorderArt(square(0, 0, 36, 0, 0, 0, 1), hostart::kPlaceInsideOnBottom, group);
    HostArtHandle spotSquare = square(60, 0, 36, 0, 0, 0, 0);
    HostPathStyle st{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(spotSquare, &st, &advanced), 0);
    st.fill.color.kind = colorkind::kCustom;
    st.fill.color.c.custom = {sky, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(spotSquare, &st), 0);
    sAIArt->ReorderArt(spotSquare, hostart::kPlaceInsideOnBottom, group);
    h.beginGo();
    ASSERT_TRUE(h.generate(group));
    const auto screens = children(group);
    ASSERT_EQ(screens.size(), listedInactive ? 4u : 5u);
    EXPECT_FALSE(children(screens[3]).empty());  // black, the square on the left
    if (listedInactive) continue;
    const auto dots = children(screens[4]);
    ASSERT_GT(dots.size(), 20u);
    for (HostArtHandle d : dots) {
      const HostColor c = fillOf(d);
      ASSERT_EQ(c.kind, colorkind::kCustom);
      EXPECT_EQ(c.c.custom.color, sky);
      EXPECT_EQ(c.c.custom.tint, 0);
      const HostRealRect r = bounds(d);
      EXPECT_GE(r.left, 54);  // no Sky over the black square
    }
  }
}

TEST_F(HalftoneGeneratorTest, SpotInksInRgbDocumentsGetScreensOfTheirOwn) {
  // An RGB document: a pure red square and, beside it, a square of the spot colour Sky.
  // The three listed screens (Red, Green, Blue) lie on top in list order; Sky, not listed,
  // gets a screen of its own at the bottom holding dots of Sky at full tint over its square
  // only. The red square has red light alone: Green and Blue have no dot over it, while
  // the spot square shows paper in the three lights, so each of them has dots there.
  context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {1, 0.5, 0, 0}};
  HostCustomColorHandle sky = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Sky");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&def, name.get(), &sky), 0);
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.type = tintwell::halftone::kSeparations;
  h.params.newAlgorithm = 0;
  ASSERT_EQ(h.validateParameters(), 0);
  ASSERT_EQ(h.params.separations.size(), 3u);
  HostArtHandle group = newArt(hostart::kGroup);
  const auto painted = [&](double x, const HostColor& fill) {
    HostArtHandle a = newSquare(x, 0, 36);
    HostPathStyle st{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &st, &advanced), 0);
    st.fillPaint = 1;
    st.strokePaint = 0;
    st.fill.color = fill;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &st), 0);
    sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group);
  };
  HostColor red{};
  red.kind = colorkind::kThree;
  red.c.three = {1, 0, 0};
  HostColor spot{};
  spot.kind = colorkind::kCustom;
  spot.c.custom = {sky, 0};
  painted(0, red);
  painted(60, spot);
  h.beginGo();
  ASSERT_TRUE(h.generate(group));
  const auto screens = children(group);
  ASSERT_EQ(screens.size(), 4u);
  for (size_t s = 0; s < 3; ++s) {
    const auto dots = children(screens[s]);
    ASSERT_FALSE(dots.empty()) << s;
    const HostColor c = fillOf(dots[0]);
    ASSERT_EQ(c.kind, colorkind::kThree) << s;
    EXPECT_EQ(c.c.three.red, s == 0 ? 1 : 0) << s;
    EXPECT_EQ(c.c.three.green, s == 1 ? 1 : 0) << s;
    EXPECT_EQ(c.c.three.blue, s == 2 ? 1 : 0) << s;
    int overRed = 0, overSpot = 0;
    for (HostArtHandle d : dots) (bounds(d).right <= 42 ? overRed : overSpot)++;
    EXPECT_GT(overSpot, 20) << s;
    if (s == 0) EXPECT_GT(overRed, 20);
    else EXPECT_EQ(overRed, 0) << s;
  }
  const auto dots = children(screens[3]);
  ASSERT_GT(dots.size(), 20u);
  for (HostArtHandle d : dots) {
    const HostColor c = fillOf(d);
    ASSERT_EQ(c.kind, colorkind::kCustom);
    EXPECT_EQ(c.c.custom.color, sky);
    EXPECT_EQ(c.c.custom.tint, 0);
    EXPECT_GE(bounds(d).left, 54);  // no Sky over the red square
  }
}

TEST_F(HalftoneGeneratorTest, RgbArtWithMoreSpotInksThanARasterHoldsKeepsItsLightScreens) {
  // Five spot colours: alpha, red, green, blue and five plates would need nine channels,
  // one more than a raster holds. The run still makes its three light screens, each with
  // dots over the five squares (their colours come through the lights), and no spot one.
  context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.type = tintwell::halftone::kSeparations;
  h.params.newAlgorithm = 0;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  for (int n = 0; n < 5; ++n) {
    HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0.2 * n, 1, 0, 0}};
    HostCustomColorHandle ink = nullptr;
    const std::u16string label = u"Spot " + std::u16string(1, static_cast<char16_t>(u'A' + n));
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(label.c_str());
    ASSERT_EQ(sAICustomColor->NewCustomColor(&def, name.get(), &ink), 0);
    HostArtHandle a = newSquare(40.0 * n, 0, 36);
    HostPathStyle st{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &st, &advanced), 0);
    st.fillPaint = 1;
    st.strokePaint = 0;
    st.fill.color.kind = colorkind::kCustom;
    st.fill.color.c.custom = {ink, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(a, &st), 0);
    sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group);
  }
  h.beginGo();
  ASSERT_TRUE(h.generate(group));
  const auto screens = children(group);
  ASSERT_EQ(screens.size(), 3u);
  for (size_t s = 0; s < 3; ++s) {
    ASSERT_FALSE(children(screens[s]).empty()) << s;
    EXPECT_EQ(fillOf(children(screens[s])[0]).kind, colorkind::kThree) << s;
  }
}

TEST_F(HalftoneGeneratorTest, FMSymbolDotsCountEveryPixel) {
  // Bayer dots of a mid grey take the two prepared symbols by pixel, dot or not: the one
  // at pixel k (row by row) is the (k mod 2)-th.
  const auto makeSymbol = [&](const char16_t* n) {
    HostArtHandle a = newSquare(0, 0, 4);
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(n);
    HostPatternHandle s = nullptr;
    EXPECT_EQ(sAdjustSymbol->NewSymbol(a, name.get(), &s), 0);
    return s;
  };
  HostPatternHandle first = makeSymbol(u"Pip");
  HostPatternHandle second = makeSymbol(u"Pip_var_2");
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.pattern = tintwell::halftone::kFM;
  h.params.method = 1;
  h.params.dpi = 24;
  h.params.dotType = tintwell::halftone::kSymbol;
  h.params.dotSymbol = first;
  h.params.includeVariants = 1;
  h.params.variantMode = 1;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art = square(100, 0, 60, 0, 0, 0, 128 / 255.0, true);
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  const auto dots = children(children(art)[0]);
  ASSERT_GT(dots.size(), 100u);
  for (HostArtHandle d : dots) {
    const HostRealRect r = bounds(d);
    // Pixels of 3 points from the square's top left corner (100, 60).
    const int column = static_cast<int>(std::floor(((r.left + r.right) / 2 - 100) / 3));
    const int row = static_cast<int>(std::floor((60 - (r.top + r.bottom) / 2) / 3));
    HostPatternHandle of = nullptr;
    ASSERT_EQ(sAdjustSymbol->GetSymbolOfInstance(d, &of), 0);
    EXPECT_EQ(of, (row * 20 + column) % 2 == 0 ? first : second) << column << " " << row;
  }
}

}  // namespace
