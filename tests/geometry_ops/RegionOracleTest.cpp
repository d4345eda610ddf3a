// Booleans, offsets and strokes at the edges where they used to go wrong
// (touches, near-coincident copies, reversed holes, tiny and huge
// coordinates, cusps and hairpins), checked point by point against the
// operands' own winding numbers and against distance bands around the source.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "qxgeom/Boolean.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Outline.h"
#include "qxgeom/Subpath.h"
#include "Oracles.h"
#include "Reference.h"

using namespace qxgeom;
using qxoracle::expectedOf;
using qxoracle::nameOf;
using qxtest::FlatPath;

namespace {

CompoundPath pathOf(std::vector<BezierSubpath> subs, FillRule rule = FillRule::evenOdd) {
  CompoundPath p;
  p.subpaths = std::move(subs);
  p.fillRule = rule;
  return p;
}

BezierSubpath ellipse(double cx, double cy, double rx, double ry) {
  return transformSubpath(makeCircleSubpath(0, 0, 1), AffineMatrix{rx, 0, 0, ry, cx, cy});
}

CompoundPath transformed(const CompoundPath& p, const AffineMatrix& m) {
  CompoundPath out = p;
  for (BezierSubpath& s : out.subpaths) s = transformSubpath(s, m);
  return out;
}

GeomBounds boxOf(const std::vector<const CompoundPath*>& paths, double grow) {
  GeomBounds b;
  for (const CompoundPath* p : paths) b = mergeBounds(b, pathBounds(*p));
  b.minX -= grow;
  b.minY -= grow;
  b.maxX += grow;
  b.maxY += grow;
  return b;
}

// Compares `result` at the points of an n x n grid over the box with what
// `expected` says from the point's place against the source (inside it, and
// its distance to the source's lines). Points within `band` of the distance
// `level` or of the source itself may go either way and are left out.
struct BandCheck {
  int checked = 0;
  int wrong = 0;
  GeomPoint first;
};

BandCheck checkAgainstDistance(const FlatPath& result, const FlatPath& source,
                               const GeomBounds& box, int n, double level, double band,
                               const std::function<bool(bool, double)>& expected) {
  BandCheck c;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const GeomPoint p{box.minX + (box.maxX - box.minX) * (i + 0.5) / n,
                        box.minY + (box.maxY - box.minY) * (j + 0.5) / n};
      const double dist = qxtest::flatDistance(source, p);
      if (std::fabs(dist - level) < band || dist < band) continue;
      ++c.checked;
      if (qxtest::flatContains(result, p) != expected(qxtest::flatContains(source, p), dist) &&
          c.wrong++ == 0)
        c.first = p;
    }
  return c;
}

// ---- Booleans ----

struct BooleanRow {
  std::string name;
  CompoundPath a, b;
};

std::vector<BooleanRow> booleanRows() {
  std::vector<BooleanRow> rows;
  // A hole running the other way under non-zero fill is a hole.
  const CompoundPath holed = pathOf(
      {makeCircleSubpath(59.5, 75.25, 30), reverseSubpath(makeCircleSubpath(59.5, 75.25, 14))},
      FillRule::nonZero);
  rows.push_back({"reversed-hole-nonzero", pathOf({ellipse(35, 50, 32, 48)}), holed});
  rows.push_back({"reversed-hole-evenodd", pathOf({ellipse(35, 50, 32, 48)}),
                  pathOf(holed.subpaths, FillRule::evenOdd)});
  // A circle resting on a rectangle's top edge, at touch distances 0, 2e-15 and 1e-9.
  for (double gap : {0.0, 2e-15, 1e-9}) {
    const CompoundPath rect = pathOf({makeRectangleSubpath(0, 0, 40, 10)});
    const CompoundPath circle = pathOf({makeCircleSubpath(13.7, 16.3 + gap, 6.3)});
    rows.push_back({"circle-on-edge gap " + std::to_string(gap), rect, circle});
    // The same touch at coordinates near 1e5 and 1e6 and near 1e-4.
    for (double k : {1e4, 1e5, 1e-4}) {
      const AffineMatrix m{k, 0, 0, k, 0, 0};
      rows.push_back({"circle-on-edge gap " + std::to_string(gap) + " scale " + std::to_string(k),
                      transformed(rect, m), transformed(circle, m)});
    }
  }
  // Near-coincident copies of a closed path of three cubics that crosses itself.
  {
    BezierSubpath knot;
    appendBezierToSubpath(SubpathBuilder(knot), CubicBezier({0, 0}, {60, 90}, {100, 60}, {100, 0}));
    appendBezierToSubpath(SubpathBuilder(knot),
                          CubicBezier({100, 0}, {100, 80}, {20, 100}, {50, 90}));
    appendBezierToSubpath(SubpathBuilder(knot), CubicBezier({50, 90}, {90, 60}, {-20, 30}, {0, 0}));
    closeBuiltSubpath(knot);
    const CompoundPath a = pathOf({knot});
    const double c = std::cos(1e-7), s = std::sin(1e-7);
    rows.push_back({"knot rotated 1e-7", a, transformed(a, AffineMatrix{c, s, -s, c, 0, 0})});
    rows.push_back({"knot moved 1e-9", a, transformed(a, AffineMatrix{1, 0, 0, 1, 1e-9, 1e-9})});
    rows.push_back(
        {"knot moved 1e-9 nonzero", pathOf({knot}, FillRule::nonZero),
         transformed(pathOf({knot}, FillRule::nonZero), AffineMatrix{1, 0, 0, 1, 1e-9, 0})});
  }
  // An operand against an exact copy of itself, at a few points across and
  // at a hundred: the result is the operand's region in rings that do not
  // cross.
  {
    const CompoundPath ringAndBar =
        pathOf({makeCircleSubpath(50, 50, 40), reverseSubpath(makeCircleSubpath(50, 50, 20)),
                makeRectangleSubpath(0, 45, 100, 10)});
    for (double k : {0.05, 1.0}) {
      const CompoundPath p = transformed(ringAndBar, AffineMatrix{k, 0, 0, k, 0, 0});
      rows.push_back({"ring and bar copy scale " + std::to_string(k), p, p});
    }
  }
  // Stars with many tips against a turned copy.
  for (int tips : {79, 200, 400}) {
    BezierSubpath st;
    for (int k = 0; k < 2 * tips; ++k) {
      const double a0 = std::numbers::pi * k / tips, a1 = std::numbers::pi * (k + 1) / tips;
      const double r0 = k % 2 ? 80 : 100, r1 = k % 2 ? 100 : 80;
      const GeomPoint p{r0 * std::cos(a0), r0 * std::sin(a0)},
          q{r1 * std::cos(a1), r1 * std::sin(a1)};
      appendBezierToSubpath(SubpathBuilder(st), CubicBezier(p, p, q, q));
    }
    closeBuiltSubpath(st);
    const double t = std::numbers::pi / tips / 3, h = std::numbers::pi / tips;
    rows.push_back({"star " + std::to_string(tips), pathOf({st}),
                    transformed(pathOf({st}), AffineMatrix{std::cos(t), std::sin(t), -std::sin(t),
                                                           std::cos(t), 3, 2})});
    rows.push_back({"star " + std::to_string(tips) + " half a tip turned", pathOf({st}),
                    transformed(pathOf({st}), AffineMatrix{std::cos(h), std::sin(h), -std::sin(h),
                                                           std::cos(h), 0, 0})});
  }
  // A circle touching a rectangle's edge from inside.
  rows.push_back({"circle-inside-touching", pathOf({makeRectangleSubpath(0, 0, 40, 20)}),
                  pathOf({makeCircleSubpath(20, 8, 8)})});
  return rows;
}

TEST(RegionOracle, BooleansAgreeWithTheOperandsWinding) {
  for (const BooleanRow& row : booleanRows()) {
    for (BooleanOperation op :
         {BooleanOperation::unite, BooleanOperation::intersect, BooleanOperation::subtract}) {
      SCOPED_TRACE(row.name + " " + nameOf(op));
      CompoundPath r;
      const BooleanStatus st = booleanPaths(r, row.a, row.b, op, 2);
      EXPECT_EQ(static_cast<int>(st), 0);
      const FlatPath fa = qxtest::flattenPath(row.a), fb = qxtest::flattenPath(row.b),
                     fr = qxtest::flattenPath(r);
      const GeomBounds box = boxOf({&row.a, &row.b}, 0);
      const double size = std::max(box.maxX - box.minX, box.maxY - box.minY);
      const qxtest::GridCheck g = qxtest::checkRegionOnGrid(
          fr,
          [&](const GeomPoint& p) {
            return expectedOf(op, qxtest::flatContains(fa, p), qxtest::flatContains(fb, p));
          },
          {&fa, &fb}, box, 60, size * 2e-3);
      EXPECT_GT(g.checked, 1000);
      EXPECT_EQ(g.wrong, 0) << "first at " << g.firstWrong.x << ", " << g.firstWrong.y;
      // The result's rings neither cross themselves nor each other.
      EXPECT_EQ(qxtest::flatProperCrossings(qxtest::flattenPath(r, 16)), 0);
    }
  }
}

// ---- Offsets ----

BezierSubpath polygon(std::initializer_list<GeomPoint> pts) {
  BezierSubpath s;
  const std::vector<GeomPoint> v(pts);
  for (std::size_t k = 0; k < v.size(); ++k) {
    const GeomPoint a = v[k], b = v[(k + 1) % v.size()];
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(a, a, b, b));
  }
  closeBuiltSubpath(s);
  return s;
}

BezierSubpath star(int tips, double cx, double cy, double outer, double inner) {
  BezierSubpath s;
  std::vector<GeomPoint> v;
  for (int k = 0; k < 2 * tips; ++k) {
    const double a = std::numbers::pi * k / tips, r = k % 2 ? inner : outer;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  for (std::size_t k = 0; k < v.size(); ++k) {
    const GeomPoint a = v[k], b = v[(k + 1) % v.size()];
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(a, a, b, b));
  }
  closeBuiltSubpath(s);
  return s;
}

struct OffsetRow {
  std::string name;
  CompoundPath path;  // outer rings counter-clockwise, holes clockwise
  double d;  // positive shrinks the filled region
};

std::vector<OffsetRow> offsetRows() {
  std::vector<OffsetRow> rows;
  // A closed path with a cusp: two arcs meeting tangentially at the top.
  {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {60, 0}, {60, 60}, {0, 80}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 80}, {-60, 60}, {-60, 0}, {0, 0}));
    closeBuiltSubpath(s);
    // The top is a cusp only if both segments arrive along the same line.
    rows.push_back({"cusp outward", pathOf({s}), -10.4});
  }
  {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {40, 0}, {10, 50}, {0, 80}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 80}, {-10, 50}, {-40, 0}, {0, 0}));
    closeBuiltSubpath(s);
    rows.push_back({"sharp tip outward", pathOf({s}), -10.4});
  }
  {
    // A segment with a cusp at its middle, closed by an arc below.
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {60, 60}, {0, 60}, {60, 0}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({60, 0}, {60, -60}, {0, -60}, {0, 0}));
    closeBuiltSubpath(s);
    if (subpathSignedArea(s) < 0) s = reverseSubpath(s);
    rows.push_back({"cusp in a segment outward", pathOf({s}), -10.4});
    rows.push_back({"cusp in a segment inward", pathOf({s}), 5});
  }
  for (double inner : {60.0, 50.0, 40.0})
    rows.push_back(
        {"star inward " + std::to_string(inner), pathOf({star(10, 0, 0, 100, inner)}), 35});
  const BezierSubpath outer = makeRectangleSubpath(0, 0, 100, 100);
  const BezierSubpath hole = reverseSubpath(makeRectangleSubpath(30, 30, 40, 40));
  rows.push_back({"frame shrunk", pathOf({outer, hole}), 10});
  rows.push_back({"frame grown", pathOf({outer, hole}), -10});
  rows.push_back({"frame with island grown",
                  pathOf({outer, hole, makeRectangleSubpath(45, 45, 10, 10)}), -10});
  rows.push_back(
      {"frame with island shrunk", pathOf({outer, hole, makeRectangleSubpath(42, 42, 16, 16)}), 3});
  // Shapes about 1e-3 across.
  for (double k : {1e-3, 1.0, 64.0}) {
    const AffineMatrix m{k, 0, 0, k, 0, 0};
    rows.push_back({"circle grown scale " + std::to_string(k),
                    pathOf({transformSubpath(makeCircleSubpath(0, 0, 1), m)}), -0.2 * k});
    rows.push_back({"circle shrunk scale " + std::to_string(k),
                    pathOf({transformSubpath(makeCircleSubpath(0, 0, 1), m)}), 0.2 * k});
    rows.push_back({"star grown scale " + std::to_string(k),
                    pathOf({transformSubpath(star(5, 0, 0, 1, 0.5), m)}), -0.1 * k});
  }
  return rows;
}

// Offsets the row with the join by both builders and compares the result on a
// grid around the source: points farther than `band` from the distance
// `level` belong to the result exactly when expected (inside the source,
// distance to it) says so.
void expectOffsetBand(const OffsetRow& row, OffsetJoin join, double grow, double level, double band,
                      const std::function<bool(bool, double)>& expected) {
  for (OffsetFlags flags :
       {OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetFlags::combineRings}) {
    SCOPED_TRACE(row.name +
                 (hasFlag(flags, OffsetFlags::fillBuilder) ? " fill builder" : " loop builder"));
    CompoundPath r;
    const BooleanStatus st = offsetPath(r, row.path, row.d, join, 4, flags, LoopMode::cut);
    EXPECT_EQ(static_cast<int>(st), 0);
    const FlatPath fs = qxtest::flattenPath(row.path), fr = qxtest::flattenPath(r);
    const GeomBounds box = boxOf({&row.path}, grow);
    const BandCheck c = checkAgainstDistance(fr, fs, box, 70, level, band, expected);
    EXPECT_GT(c.checked, 1000);
    EXPECT_EQ(c.wrong, 0) << "first at " << c.first.x << ", " << c.first.y;
  }
}

TEST(RegionOracle, RoundOffsetsLieAtTheirDistance) {
  for (const OffsetRow& row : offsetRows()) {
    const double ad = std::fabs(row.d);
    expectOffsetBand(row, OffsetJoin::round, 1.5 * ad, ad, 0.02 * ad, [&](bool in, double dist) {
      return row.d > 0 ? in && dist > ad : in || dist < ad;
    });
  }
}

// A miter or bevel offset outward keeps the whole source inside it; its
// corners may cut the band around the source where the turn exceeds the
// miter limit (a bevel at a cusp down to the cusp point), never the source
// itself.
TEST(RegionOracle, OutwardMiterAndBevelOffsetsKeepTheSource) {
  for (const OffsetRow& row : offsetRows()) {
    if (row.d > 0) continue;
    for (OffsetJoin join : {OffsetJoin::miter, OffsetJoin::bevel}) {
      SCOPED_TRACE(row.name + (join == OffsetJoin::miter ? " miter" : " bevel"));
      const double ad = std::fabs(row.d);
      CompoundPath r;
      const OffsetFlags flags = join == OffsetJoin::bevel
                                    ? OffsetFlags::combineRings
                                    : OffsetFlags::fillBuilder | OffsetFlags::combineRings;
      const BooleanStatus st = offsetPath(r, row.path, row.d, join, 4, flags, LoopMode::cut);
      EXPECT_EQ(static_cast<int>(st), 0);
      const FlatPath fs = qxtest::flattenPath(row.path), fr = qxtest::flattenPath(r);
      int missing = 0;
      GeomPoint first;
      const GeomBounds box = boxOf({&row.path}, 1.5 * ad);
      for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; ++j) {
          const GeomPoint p{box.minX + (box.maxX - box.minX) * (i + 0.5) / 60,
                            box.minY + (box.maxY - box.minY) * (j + 0.5) / 60};
          if (!qxtest::flatContains(fs, p) || qxtest::flatDistance(fs, p) < 0.02 * ad) continue;
          if (!qxtest::flatContains(fr, p) && missing++ == 0) first = p;
        }
      EXPECT_EQ(missing, 0) << "first at " << first.x << ", " << first.y;
    }
  }
}

// Offsets by less than a point: the ends of the offset pieces at a corner
// lie less than a tenth of a point apart (an octagon's corners turn by 45
// degrees; the octagon is large enough to be offset at its own size), and
// must still be joined (outward) or trimmed (inward) rather than closed by
// moving an end, which put the offset up to a third of d off.
TEST(RegionOracle, SmallOffsetsKeepTheirDistanceAtCorners) {
  std::vector<GeomPoint> corners;
  for (int k = 0; k < 8; ++k)
    corners.push_back(
        {100 * std::cos(std::numbers::pi * k / 4), 100 * std::sin(std::numbers::pi * k / 4)});
  BezierSubpath octagon;
  for (std::size_t k = 0; k < corners.size(); ++k)
    appendBezierToSubpath(
        SubpathBuilder(octagon),
        CubicBezier(corners[k], corners[k], corners[(k + 1) % 8], corners[(k + 1) % 8]));
  closeBuiltSubpath(octagon);
  const CompoundPath source = pathOf({octagon});
  const FlatPath fs = qxtest::flattenPath(source);
  for (double d : {0.1, -0.1, 0.05, -0.05, 0.5})
    for (OffsetFlags flags :
         {OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetFlags::combineRings}) {
      SCOPED_TRACE(std::to_string(d) +
                   (hasFlag(flags, OffsetFlags::fillBuilder) ? " fill builder" : " loop builder"));
      CompoundPath r;
      EXPECT_EQ(
          static_cast<int>(offsetPath(r, source, d, OffsetJoin::round, 4, flags, LoopMode::cut)),
          0);
      ASSERT_FALSE(r.subpaths.empty());
      double worst = 0;
      for (const FlatPath::Line& line : qxtest::flattenPath(r, 32).lines)
        for (const GeomPoint& p : line.points)
          worst = std::max(worst, std::fabs(qxtest::flatDistance(fs, p) - std::fabs(d)));
      EXPECT_LT(worst, 0.01 * std::fabs(d));
    }
}

// At a cusp the miter would run off to infinity and its bevel would pass
// through the cusp point: the offset ends square there, |d| beyond the tip,
// so an outward miter offset of a path whose only corner is a cusp covers its
// whole distance band and reaches no farther than the square's corners.
TEST(RegionOracle, OutwardMiterOffsetsEndSquareAtACusp) {
  for (const OffsetRow& row : offsetRows()) {
    if (row.d > 0 || row.name.find("cusp") == std::string::npos) continue;
    // Points nearer than d must be covered and points beyond the square's
    // corners (√2·d) must not; those in between may go either way.
    const double ad = std::fabs(row.d), level = (1 + std::sqrt(2.0)) / 2 * ad;
    expectOffsetBand(row, OffsetJoin::miter, 2 * ad, level, level - ad + 0.02 * ad,
                     [&](bool in, double dist) { return in || dist < level; });
  }
}

// ---- Strokes ----

struct StrokeRow {
  std::string name;
  CompoundPath path;
  double width;
};

BezierSubpath chain(std::initializer_list<CubicBezier> segs, bool closed = false) {
  BezierSubpath s;
  for (const CubicBezier& c : segs) appendBezierToSubpath(SubpathBuilder(s), c);
  if (closed) closeBuiltSubpath(s);
  return s;
}

std::vector<StrokeRow> strokeRows() {
  std::vector<StrokeRow> rows;
  rows.push_back({"closed bow-tie", pathOf({polygon({{0, 0}, {20, 20}, {20, 0}, {0, 20}})}), 2});
  const CompoundPath hairpins = pathOf({chain({CubicBezier({0, 0}, {10, 0}, {20, 0}, {30, 0}),
                                               CubicBezier({30, 0}, {20, 1}, {10, 2}, {0, 3}),
                                               CubicBezier({0, 3}, {10, 4}, {20, 5}, {30, 6})})});
  rows.push_back({"hairpins", hairpins, 4});
  rows.push_back(
      {"hairpins scale 1e-3", transformed(hairpins, AffineMatrix{1e-3, 0, 0, 1e-3, 0, 0}), 4e-3});
  rows.push_back({"open loop overlapping itself",
                  pathOf({chain({CubicBezier({0, 0}, {60, 40}, {-20, 40}, {40, 0})})}), 6});
  rows.push_back(
      {"open cusp", pathOf({chain({CubicBezier({0, 0}, {40, 30}, {0, 30}, {40, 0})})}), 6});
  rows.push_back({"closed figure eight",
                  pathOf({chain({CubicBezier({0, 0}, {30, 30}, {30, -30}, {0, 0}),
                                 CubicBezier({0, 0}, {-30, 30}, {-30, -30}, {0, 0})},
                                true)}),
                  3});
  return rows;
}

TEST(RegionOracle, RoundStrokesCoverTheirBand) {
  for (const StrokeRow& row : strokeRows()) {
    SCOPED_TRACE(row.name);
    const double h = row.width / 2;
    BooleanStatus st = BooleanStatus::failed;
    const CompoundPath r =
        strokeOutlinePath(row.path, row.width, OffsetJoin::round, capRound, 4, &st);
    EXPECT_EQ(static_cast<int>(st), 0);
    const FlatPath fs = qxtest::flattenPath(row.path), fr = qxtest::flattenPath(r);
    const GeomBounds box = boxOf({&row.path}, 1.5 * h);
    const BandCheck c = checkAgainstDistance(fr, fs, box, 80, h, 0.03 * h,
                                             [&](bool, double dist) { return dist < h; });
    EXPECT_GT(c.checked, 1000);
    EXPECT_EQ(c.wrong, 0) << "first at " << c.first.x << ", " << c.first.y;
  }
}

}  // namespace
