/*
 * Turns the oracle harness's seeded shapes into benchmark inputs and adds grids of squares.
 * Boolean families come from a table of generators, each run for seeds 1 upward and optionally
 * rescaled through atSize. Offset inputs go through a single path instead: scale to 300 units,
 * unite, store. The same arguments request the same seeds and sizes on each call.
 */
#include "FamilyInputs.h"

#include <algorithm>
#include <cmath>

#include "Families.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

namespace qxbench {

using namespace qxgeom;
using qxoracle::Case;

namespace {

// Works on a copy, so the fill rule carries over and the source stays unchanged.
CompoundPath transformed(const CompoundPath& p, const AffineMatrix& m) {
  CompoundPath out = p;
  for (BezierSubpath& s : out.subpaths) s = transformSubpath(s, m);
  return out;
}

// The pair moved so that its box starts at the origin and spans `size`.
BooleanCase atSize(const Case& c, double size) {
  // One box around both operands gives them the same matrix, which preserves their relative
  // position. A box from (10, 20) to (110, 70) at size 300 gets k = 3 and ends up 300 by 150. The
  // longer side is the divisor, so the pair must have some extent.
  const GeomBounds b = mergeBounds(pathBounds(c.a), pathBounds(c.b));
  const double k = size / std::max(b.maxX - b.minX, b.maxY - b.minY);
  const AffineMatrix m{k, 0, 0, k, -b.minX * k, -b.minY * k};
  return {c.label, transformed(c.a, m), transformed(c.b, m)};
}

// A cusp shape against a copy moved by a fifth of its size.
Case cuspPair(std::uint32_t seed) {
  // Only the first operand and the label of the generated case are kept; the second is replaced by
  // the moved copy. A shape 100 wide moves by (20, 10).
  Case c = qxoracle::cuspOffsets(seed);
  const GeomBounds b = pathBounds(c.a);
  const double d = (b.maxX - b.minX) / 5;
  c.b = transformed(c.a, AffineMatrix{1, 0, 0, 1, d, d / 2});
  return c;
}

}  // namespace

std::vector<BooleanFamily> booleanFamilies(int seeds) {
  const struct {
    const char* name;
    qxoracle::Family make;
    double size;  // 0: as the family draws it
  } rows[] = {
      {"touching-squares", qxoracle::touchingSquares, 0},
      {"self-crossing-evenodd", qxoracle::selfCrossingEvenOdd, 0},
      {"self-crossing-nonzero", qxoracle::selfCrossingNonZero, 0},
      {"tangent-circles-outside", qxoracle::outerTangentCircles, 0},
      {"tangent-circles-inside", qxoracle::innerTangentCircles, 0},
      {"coincident-circles", qxoracle::coincidentCircles, 0},
      {"nested-rings", qxoracle::nestedRings, 0},
      {"hairpins", qxoracle::hairpins, 0},
      {"glyphs-other-fonts", qxoracle::glyphPairs, 0},
      {"large-coordinate-touches", qxoracle::largeCoordinateTouches, 0},
      {"blobs-size-300", qxoracle::blobPairs, 300},
      {"blobs-size-1e-4", qxoracle::blobPairs, 1e-4},
      {"blobs-size-1e6", qxoracle::blobPairs, 1e6},
      {"cusps", cuspPair, 300},
      {"self-crossing-curved-nonzero", qxoracle::curvedSelfCrossingNonZero, 0},
  };
  std::vector<BooleanFamily> out;
  for (const auto& row : rows) {
    BooleanFamily f{row.name, {}};
    for (int s = 1; s <= seeds; ++s) {
      // Rows sharing a generator get the same seeds, so the three blob rows time the same shapes
      // at different sizes.
      const Case c = row.make(static_cast<std::uint32_t>(s));
      f.cases.push_back(row.size > 0 ? atSize(c, row.size) : BooleanCase{c.label, c.a, c.b});
    }
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<BooleanCase> gridCases(int squares) {
  // For 10 squares this gives 3 columns and, rounding up, 4 rows, the last holding one square. The
  // minimum of 1 keeps the division below valid when squares is 0.
  const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(squares))));
  const int rows = (squares + columns - 1) / columns;
  auto grid = [&](double dx, double dy) {
    CompoundPath p;
    for (int k = 0; k < squares; ++k)
      p.subpaths.push_back(makeRectangleSubpath(k % columns + dx, k / columns + dy, 1, 1));
    return p;
  };
  const CompoundPath a = grid(0, 0);
  const double c = std::cos(0.4), s = std::sin(0.4), w = columns, h = rows;
  CompoundPath bar;
  // Centred on the origin so that the matrix turns it about its own middle before moving it to the
  // grid's centre.
  bar.subpaths.push_back(makeRectangleSubpath(-w / 2, -h / 4, w, h / 2));
  const CompoundPath across = transformed(bar, AffineMatrix{c, s, -s, c, w / 2, h / 2});
  const std::string n = std::to_string(squares);
  CompoundPath disc;
  // The uneven shift keeps the centre off the grid lines and their midpoints: 10 squares give
  // centre (1.8, 2.2) and radius 1.2.
  disc.subpaths.push_back(makeCircleSubpath(w / 2 + 0.3, h / 2 + 0.2, std::min(w, h) * 0.4));
  // With 9 squares, the first shift leaves 6 cells coinciding with the original grid and the
  // diagonal one 4.
  return {{n + " squares, moved a cell", a, grid(1, 0)},
          {n + " squares, moved a cell both ways", a, grid(1, 1)},
          {n + " squares, a turned rectangle", a, across},
          {n + " squares, a circle", a, disc}};
}

std::vector<OffsetFamilyInput> offsetFamilyInputs() {
  std::vector<OffsetFamilyInput> out;
  // Scaling comes before the union, so the union already works at the final size.
  auto add = [&out](const std::string& name, const CompoundPath& p) {
    const GeomBounds b = pathBounds(p);
    const double k = 300 / std::max(b.maxX - b.minX, b.maxY - b.minY);
    CompoundPath united;
    static_cast<void>(unionClosedSubpaths(
        united, transformed(p, AffineMatrix{k, 0, 0, k, -b.minX * k, -b.minY * k})));
    out.push_back({name, united});
  };
  add("cusp-shape", qxoracle::cuspOffsets(1).a);
  add("star-10", qxoracle::starBevelShrinks(3).a);
  // The URW sans and the Noto serif of the harness's fonts.
  add("nimbus-g", glyphOutline(qxoracle::glyphFonts()[1], U'g'));
  // The fonts are picked by position, so this depends on the order of glyphFonts() and on it
  // having at least four entries. A font that cannot be opened makes glyphOutline throw, and no
  // list is returned.
  add("noto-serif-&", glyphOutline(qxoracle::glyphFonts()[3], U'&'));
  return out;
}

}  // namespace qxbench
