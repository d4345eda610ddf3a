// Halftone on the whole picture: a grey square's dots, rendered, cover each cell by the
// square's ink amount. The expected picture is worked out from what a halftone is, the
// ink spread over a cell as a dot of the same share of its area: each cell, averaged,
// shows paper and the dot's colour mixed in that share. The dot's colour is read from a
// solid square of it rendered beside the dots. Pixel by pixel, each dot stands in its cell
// as its shape and size rules make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "HostLog.h"
#include "PictureOracle.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "tintwell/halftone/Halftone.h"

namespace {

namespace doc = qxhost::doc;
namespace ht = tintwell::halftone;
using tintwell::SHalftone;

class HalftonePictures : public adjusttest::AdjustTest {
 protected:
  // The fixture's document: 200 points a side, rendered at four pixels a point.
  static constexpr double kPage = 200, kScale = 4;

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
    return {{HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)},
            {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
            {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)},
            {HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)}};
  }
  // A square from (x, y) of `side`, filled with a grey ink amount `k` or a CMYK colour.
  HostArtHandle square(double x, double y, double side, const HostColor& fill,
                       HostArtHandle inside = nullptr) {
    HostArtHandle a = newSquare(x, y, side, inside);
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
    s.fillPaint = 1;
    s.strokePaint = 0;
    s.fill.color = fill;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  static HostColor grey(double k) {
    HostColor c{};
    c.kind = colorkind::kGray;
    c.c.gray = k;
    return c;
  }
  static HostColor cmyk(double c, double m, double y, double k) {
    HostColor v{};
    v.kind = colorkind::kFour;
    v.c.four = {c, m, y, k};
    return v;
  }
  // The mean colour shown over the page square from (x, y) (its lower left corner) of
  // `side` points.
  static std::array<double, 3> meanOver(const qxtest::RgbPicture& p, double x, double y,
                                        double side) {
    const int left = static_cast<int>(std::lround(x * kScale));
    const int top = static_cast<int>(std::lround((kPage - y - side) * kScale));
    const int n = static_cast<int>(std::lround(side * kScale));
    std::array<double, 3> sum{};
    for (int row = top; row < top + n; ++row)
      for (int col = left; col < left + n; ++col)
        for (int k = 0; k < 3; ++k) sum[k] += p.at(col, row)[k];
    for (double& s : sum) s /= static_cast<double>(n) * n;
    return sum;
  }
  static std::array<double, 3> mix(const std::array<double, 3>& ink, double share) {
    return {255 + (ink[0] - 255) * share, 255 + (ink[1] - 255) * share,
            255 + (ink[2] - 255) * share};
  }
  static double largestDifference(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
    return d;
  }
  // The two grey squares of the dot tests (25 % and 70 % ink, 54 points a side from
  // (20, 20) and (104, 20)) halftoned with 6-point cells of that dot, beside a solid square
  // of the dot colour (the factory's black) away from the dots: the page shown, and that
  // colour as shown.
  void halftonedGreys(const char* name, int32_t dotType, int32_t tintAdjustment,
                      qxtest::RgbPicture& shown, std::array<double, 3>& ink) {
    openDocument(name, kPage, kPage);
    SHalftone h(context);
    h.parametersChanged(true);
    h.params.dotType = dotType;
    h.params.dotTintAdjustment = tintAdjustment;
    ASSERT_EQ(h.validateParameters(), 0);
    HostArtHandle art = newArt(hostart::kGroup);
    square(20, 20, 54, grey(0.25), art);
    square(104, 20, 54, grey(0.7), art);
    h.beginGo();
    ASSERT_EQ(h.cellSize, 6);
    ASSERT_TRUE(h.generate(art));
    square(20, 150, 30, cmyk(0, 0, 0, 1));
    doc::Model& m = doc::Model::current();
    shown = qxtest::overWhite(doc::renderPixels(m, m.currentDocument(), kScale));
    ink = meanOver(shown, 25, 155, 20);
  }
  qxadjust::AdjustContext context;
};

// Two grey squares, 25 % and 70 % ink, of nine cells a side 30 points apart, so that their
// edges fall on the cells' edges (6-point cells, one centred on the pair's centre, 23 cells
// across and 9 up): every cell inside a square shows the paper and the
// dot's colour in the square's share, for square dots sized by their width or by their
// height alone and for the pseudo-Euclidean dots (a circle of the tone's area below the
// middle tone, the cell less four quarter holes above it).
TEST_F(HalftonePictures, EachCellShowsItsInkAmountAsTheDotsShareOfTheCell) {
  struct Case {
    const char* name;
    int32_t dotType, tintAdjustment;
  };
  for (const Case& c : {Case{"square-width", ht::kSquare, 1}, Case{"square-height", ht::kSquare, 2},
                        Case{"pseudo-euclidean", ht::kPseudoEuclidean, 3}}) {
    SCOPED_TRACE(c.name);
    qxtest::RgbPicture shown;
    std::array<double, 3> ink{};
    ASSERT_NO_FATAL_FAILURE(halftonedGreys(c.name, c.dotType, c.tintAdjustment, shown, ink));
    // The tone is the grey raster's byte of the ink, a level at most from the ink (0.87 of
    // a level shown); the renderer's flattening of the round dots' curves adds up to half a
    // level at four pixels a point.
    for (const auto& [left, amount] : {std::pair{20.0, 0.25}, std::pair{104.0, 0.7}}) {
      double worst = 0, sum = 0;
      int cells = 0;
      for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
          const double d =
              largestDifference(meanOver(shown, left + 6 * col, 20 + 6 * row, 6), mix(ink, amount));
          worst = std::max(worst, d);
          sum += d;
          ++cells;
        }
      EXPECT_LE(worst, 1.0) << amount;
      EXPECT_LE(sum / cells, 1.0) << amount;
    }
  }
}

// The same squares pixel by pixel: each cell holds its dot centred on the cell's centre, a
// rectangle of 6 x tone / 255 points across the cell for square dots by width (down it by
// height), for pseudo-Euclidean dots a disc of the tone's share of the cell (25 %) or the
// cell less a disc around each corner of the complementary tone's share (70 %), and for
// circles sized both ways a disc of the tone's share of the cell's half diagonal. Each
// pixel shows the paper and the dot's colour by the share of the pixel the dots cover.
TEST_F(HalftonePictures, EveryPixelShowsTheDotsOfItsCell) {
  struct Case {
    const char* name;
    int32_t dotType, tintAdjustment;
  };
  for (const Case& c :
       {Case{"square-width", ht::kSquare, 1}, Case{"square-height", ht::kSquare, 2},
        Case{"pseudo-euclidean", ht::kPseudoEuclidean, 3}, Case{"circle", ht::kCircle, 3}}) {
    SCOPED_TRACE(c.name);
    qxtest::RgbPicture shown;
    std::array<double, 3> ink{};
    ASSERT_NO_FATAL_FAILURE(halftonedGreys(c.name, c.dotType, c.tintAdjustment, shown, ink));
    for (const auto& [left, amount] : {std::pair{20.0, 0.25}, std::pair{104.0, 0.7}}) {
      const double f = std::lround(amount * 255) / 255.0;
      // Whether the page point (x, y) lies in a dot: its cell's centre and its offset from it.
      const auto inDot = [&](double x, double y) {
        const double cx = left + 3 + 6 * std::floor((x - left) / 6),
                     cy = 20 + 3 + 6 * std::floor((y - 20) / 6);
        const double dx = x - cx, dy = y - cy;
        if (c.dotType == ht::kSquare)
          return c.tintAdjustment == 1 ? std::abs(dx) < 3 * f : std::abs(dy) < 3 * f;
        // A full-size circle reaches the cell's corners; it shrinks by the tone both ways.
        if (c.dotType == ht::kCircle) return std::hypot(dx, dy) < 3 * std::sqrt(2.0) * f;
        // A disc of area share a of the 6-point cell has radius 6 sqrt(a / pi).
        if (f < 0.5) return std::hypot(dx, dy) < 6 * std::sqrt(f / std::acos(-1.0));
        const double hole = 6 * std::sqrt((1 - f) / std::acos(-1.0));
        return std::hypot(3 - std::abs(dx), 3 - std::abs(dy)) >= hole;
      };
      double worst = 0, sum = 0;
      int pixels = 0;
      const int x0 = static_cast<int>(left * kScale), y0 = static_cast<int>((kPage - 74) * kScale);
      for (int row = y0; row < y0 + 54 * kScale; ++row)
        for (int col = x0; col < x0 + 54 * kScale; ++col) {
          int inside = 0;
          for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b)
              inside +=
                  inDot((col + (a + 0.5) / 8) / kScale, kPage - (row + (b + 0.5) / 8) / kScale);
          const double d = largestDifference(shown.at(col, row), mix(ink, inside / 64.0));
          worst = std::max(worst, d);
          sum += d;
          ++pixels;
        }
      EXPECT_LE(sum / pixels, 1.5) << amount;
      // Within six of the 64 samples of a pixel: a dot one tone level wider moves its edge
      // pixels by some 40 levels.
      EXPECT_LE(worst, 24.0) << amount;
    }
  }
}

// Separations: a 40 % cyan square and a 60 % magenta one, each ink screened at its own
// angle with square dots sized by their width and turned with the screen (a share of the cell equal
// to the tone). Over a block of many cells well inside each square, the picture shows the paper and
// the ink at full strength in the ink's share; the other plates of each square make no dot.
TEST_F(HalftonePictures, EachSeparationShowsItsInkAmountOverTheSquare) {
  SHalftone h(context);
  h.parametersChanged(true);
  h.params.type = ht::kSeparations;
  h.params.dotType = ht::kSquare;
  h.params.dotTintAdjustment = 1;
  // The dots turned with their screen, so that they tile it; dots kept upright on a turned
  // screen overlap their neighbours once wider than the screen's step across.
  h.params.dotAngleRelative = 1;
  ASSERT_EQ(h.validateParameters(), 0);
  HostArtHandle art = newArt(hostart::kGroup);
  square(20, 20, 60, cmyk(0.4, 0, 0, 0), art);
  square(110, 20, 60, cmyk(0, 0.6, 0, 0), art);
  h.beginGo();
  ASSERT_TRUE(h.generate(art));
  square(20, 150, 30, cmyk(1, 0, 0, 0));
  square(110, 150, 30, cmyk(0, 1, 0, 0));
  doc::Model& m = doc::Model::current();
  const qxtest::RgbPicture shown =
      qxtest::overWhite(doc::renderPixels(m, m.currentDocument(), kScale));
  const std::array<double, 3> cyan = meanOver(shown, 25, 155, 20),
                              magenta = meanOver(shown, 115, 155, 20);
  // A block of 42 points, seven cells a side: the turned lattice's cells it cuts at its
  // edges leave a part of a level.
  EXPECT_LE(largestDifference(meanOver(shown, 29, 29, 42), mix(cyan, 0.4)), 1.0);
  EXPECT_LE(largestDifference(meanOver(shown, 119, 29, 42), mix(magenta, 0.6)), 1.0);
}

}  // namespace
