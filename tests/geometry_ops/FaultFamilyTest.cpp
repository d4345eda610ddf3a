// Families of operands where the path operations used to go wrong: Booleans
// at large coordinates, of self-crossing non-zero operands and of tangent
// circles; offsets at cusps and deep inward bevel offsets of stars; stroke
// outlines that overlap themselves. Each result is checked against the
// operands' own flattened outlines (winding numbers, distances, areas).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Outline.h"
#include "qxgeom/Subpath.h"
#include "Reference.h"

using namespace qxgeom;
using qxtest::FlatPath;

namespace {

CompoundPath pathOf(std::vector<BezierSubpath> subs, FillRule rule = FillRule::evenOdd) {
  CompoundPath p;
  p.subpaths = std::move(subs);
  p.fillRule = rule;
  return p;
}

CompoundPath transformed(const CompoundPath& p, const AffineMatrix& m) {
  CompoundPath out = p;
  for (BezierSubpath& s : out.subpaths) s = transformSubpath(s, m);
  return out;
}

CompoundPath merged(const CompoundPath& p, const CompoundPath& q) {
  CompoundPath out = p;
  out.subpaths.insert(out.subpaths.end(), q.subpaths.begin(), q.subpaths.end());
  return out;
}

// The signed area of the closed lines (shoelace on the flattened outline).
double flatSignedArea(const FlatPath& f) {
  double a = 0;
  for (const FlatPath::Line& l : f.lines) {
    if (!l.closed) continue;
    const std::size_t m = l.points.size();
    for (std::size_t i = 0; i < m; ++i) {
      const GeomPoint p = l.points[i], q = l.points[(i + 1) % m];
      a += p.x * q.y - p.y * q.x;
    }
  }
  return a / 2;
}

GeomBounds grown(const GeomBounds& b, double g) {
  return {true, b.minX - g, b.minY - g, b.maxX + g, b.maxY + g};
}

bool expectedOf(BooleanOperation op, bool inA, bool inB) {
  switch (op) {
    case BooleanOperation::unite: return inA || inB;
    case BooleanOperation::intersect: return inA && inB;
    case BooleanOperation::subtract: return inA && !inB;
    case BooleanOperation::exclusiveOr: return inA != inB;
  }
  return false;
}

const char* nameOf(BooleanOperation op) {
  switch (op) {
    case BooleanOperation::unite: return "union";
    case BooleanOperation::intersect: return "intersection";
    case BooleanOperation::subtract: return "difference";
    case BooleanOperation::exclusiveOr: return "exclusive or";
  }
  return "?";
}

// Samples per segment of the flattened outlines the areas are measured on:
// the chords of a quarter-circle cubic then lose less than 1e-6 of its area,
// and a result and its operands lose nearly the same share.
constexpr int kAreaSamples = 512;

// Point by point against the operands' winding, and the result's rings
// neither crossing themselves nor each other (so their signed areas add up
// to the region's area).
// Polylines of two curves that touch each other cross near the touch however
// finely they are sampled; there the signed area of the rings stands in for
// their simplicity (crossing rings cancel part of their area).
void expectRegion(const CompoundPath& a, const CompoundPath& b, BooleanOperation op,
                  const CompoundPath& r, bool polylinesMayCross = false, int grid = 70) {
  const FlatPath fa = qxtest::flattenPath(a), fb = qxtest::flattenPath(b),
                 fr = qxtest::flattenPath(r);
  const GeomBounds box = mergeBounds(pathBounds(a), pathBounds(b));
  const double size = std::max(box.maxX - box.minX, box.maxY - box.minY);
  const qxtest::GridCheck g = qxtest::checkRegionOnGrid(
      fr,
      [&](const GeomPoint& p) {
        return expectedOf(op, qxtest::flatContains(fa, p), qxtest::flatContains(fb, p));
      },
      {&fa, &fb}, box, grid, size * 2e-3);
  EXPECT_GT(g.checked, grid * grid / 4);
  EXPECT_EQ(g.wrong, 0) << "first at " << g.firstWrong.x << ", " << g.firstWrong.y;
  if (!polylinesMayCross) EXPECT_EQ(qxtest::flatProperCrossings(qxtest::flattenPath(r, 16)), 0);
}

// ---- Booleans at large coordinates ----

// A circle inside a rectangle touching one of its sides (from inside), at
// scales where an absolute tolerance is far below the coordinates' rounding
// step: the intersection is the circle, the difference the rest.
TEST(FaultFamilies, TouchingCircleAndRectangleKeepTheirAreaAtLargeScale) {
  struct Touch {
    const char* side;
    double cx, cy;
  };
  // The rectangle is 40 by 20 and the circle's radius 8.
  const Touch touches[] = {
      {"bottom", 13.7, 8}, {"top", 21.3, 12}, {"left", 8, 10.5}, {"right", 32, 9.25}};
  for (double k : {1e4, 1e5, 1e6})
    for (double far : {0.0, 3.0}) {
      for (const Touch& t : touches) {
        SCOPED_TRACE(std::string(t.side) + " scale " + std::to_string(k) + " moved " +
                     std::to_string(far));
        const AffineMatrix m{k, 0, 0, k, far * k, -far * k};
        const CompoundPath rect = transformed(pathOf({makeRectangleSubpath(0, 0, 40, 20)}), m);
        const CompoundPath circle = transformed(pathOf({makeCircleSubpath(t.cx, t.cy, 8)}), m);
        const double areaRect = std::fabs(flatSignedArea(qxtest::flattenPath(rect, 1)));
        const double areaCircle =
            std::fabs(flatSignedArea(qxtest::flattenPath(circle, kAreaSamples)));
        for (BooleanOperation op :
             {BooleanOperation::intersect, BooleanOperation::subtract, BooleanOperation::unite}) {
          SCOPED_TRACE(nameOf(op));
          CompoundPath r;
          EXPECT_EQ(static_cast<int>(booleanPaths(r, rect, circle, op, 2)), 0);
          const double want = op == BooleanOperation::intersect  ? areaCircle
                              : op == BooleanOperation::subtract ? areaRect - areaCircle
                                                                 : areaRect;
          const double got = std::fabs(flatSignedArea(qxtest::flattenPath(r, kAreaSamples)));
          EXPECT_NEAR(got / want, 1, 1e-5);
        }
      }
    }
}

// Glyph outlines enlarged to a million times their size: the region and ring
// simplicity hold as they do at the glyphs' own size.
TEST(FaultFamilies, GlyphBooleansHoldAtLargeScale) {
  const std::pair<char32_t, char32_t> pairs[] = {{U'a', U'g'}, {U'B', U'8'}, {U'@', U'&'}};
  for (const auto& [ca, cb] : pairs)
    for (double k : {1e3, 1e6}) {
      const AffineMatrix m{k, 0, 0, k, 0, 0};
      const CompoundPath a = transformed(qxbench::glyphOutline(ca), m);
      const CompoundPath b = transformed(qxbench::glyphOutline(cb, 137.5, 91.25), m);
      for (BooleanOperation op :
           {BooleanOperation::intersect, BooleanOperation::subtract, BooleanOperation::unite}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(ca)) + "/" +
                     std::to_string(static_cast<int>(cb)) + " scale " + std::to_string(k) + " " +
                     nameOf(op));
        CompoundPath r;
        EXPECT_EQ(static_cast<int>(booleanPaths(r, a, b, op, 2)), 0);
        expectRegion(a, b, op, r);
      }
    }
}

// ---- Self-crossing non-zero operands ----

BezierSubpath polygon(const std::vector<GeomPoint>& v) {
  BezierSubpath s;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const GeomPoint a = v[k], b = v[(k + 1) % v.size()];
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(a, a, b, b));
  }
  closeBuiltSubpath(s);
  return s;
}

// A star polygon {n/k}: its edges cross each other, and under the non-zero
// rule its middle is filled.
BezierSubpath starPolygon(int n, int k, double cx, double cy, double r) {
  std::vector<GeomPoint> v;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i * k / n + 0.3;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygon(v);
}

TEST(FaultFamilies, SelfCrossingNonZeroOperandsGiveSimpleRings) {
  struct Row {
    std::string name;
    CompoundPath a, b;
  };
  std::vector<Row> rows;
  // Overlapping glyphs in one operand.
  for (const auto& [g, h] : {std::pair{U'Q', U'g'}, std::pair{U'R', U'g'}, std::pair{U'@', U'O'}}) {
    const CompoundPath a = merged(qxbench::glyphOutline(g), qxbench::glyphOutline(h, 180, 120));
    rows.push_back({"glyphs " + std::to_string(static_cast<int>(g)) + "+" +
                        std::to_string(static_cast<int>(h)),
                    a, pathOf({makeRectangleSubpath(100, -150, 500, 600)})});
    rows.push_back({"glyphs " + std::to_string(static_cast<int>(g)) + "+" +
                        std::to_string(static_cast<int>(h)) + " against a glyph",
                    a, qxbench::glyphOutline(U'e', 260, 40)});
  }
  // Star polygons under non-zero, against a circle and against each other.
  for (const auto& [n, k] : {std::pair{5, 2}, std::pair{7, 3}, std::pair{8, 3}}) {
    const std::string name = "star {" + std::to_string(n) + "/" + std::to_string(k) + "}";
    const CompoundPath s = pathOf({starPolygon(n, k, 0, 0, 100)}, FillRule::nonZero);
    rows.push_back({name + " and circle", s, pathOf({makeCircleSubpath(40, 10, 45)})});
    rows.push_back(
        {name + " and turned copy", s, pathOf({starPolygon(n, k, 17, -9, 90)}, FillRule::nonZero)});
  }
  for (const Row& row : rows)
    for (BooleanOperation op :
         {BooleanOperation::unite, BooleanOperation::intersect, BooleanOperation::subtract}) {
      SCOPED_TRACE(row.name + " " + nameOf(op));
      CompoundPath r;
      EXPECT_EQ(static_cast<int>(booleanPaths(r, row.a, row.b, op, 2)), 0);
      expectRegion(row.a, row.b, op, r);
    }
}

// ---- Tangent operands ----

double areaOf(const CompoundPath& p) {
  return std::fabs(flatSignedArea(qxtest::flattenPath(p, kAreaSamples)));
}

// A circle inside another touching it from inside, in several directions and
// sizes. The cubic circles are not exact, so the smaller may poke out of the
// larger by a sliver: the areas are checked by the identities
// |A \ B| + |A ∩ B| = |A| and |A ∪ B| + |A ∩ B| = |A| + |B|, each side
// measured on flattened outlines, rather than by |A| - |B|.
TEST(FaultFamilies, InternallyTangentCirclesKeepTheAreaIdentities) {
  for (double ratio : {0.5, 0.25, 0.9})
    for (double angle : {0.0, 0.7, std::numbers::pi / 2, 2.5})
      for (double k : {1.0, 1e-2, 1e4}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio) + " angle " + std::to_string(angle) +
                     " scale " + std::to_string(k));
        const double R = 50 * k, r = R * ratio;
        const CompoundPath a = pathOf({makeCircleSubpath(0, 0, R)});
        const CompoundPath b =
            pathOf({makeCircleSubpath((R - r) * std::cos(angle), (R - r) * std::sin(angle), r)});
        CompoundPath d, i, u;
        EXPECT_EQ(static_cast<int>(booleanPaths(d, a, b, BooleanOperation::subtract, 2)), 0);
        EXPECT_EQ(static_cast<int>(booleanPaths(i, a, b, BooleanOperation::intersect, 2)), 0);
        EXPECT_EQ(static_cast<int>(booleanPaths(u, a, b, BooleanOperation::unite, 2)), 0);
        const double areaA = areaOf(a), areaB = areaOf(b);
        // A millionth of the larger circle's area: a hundredth of what a band
        // of kBooleanTolerance along both outlines may move.
        const double tolerance = 1e-5 * areaA;
        EXPECT_NEAR(areaOf(d) + areaOf(i), areaA, tolerance);
        EXPECT_NEAR(areaOf(u) + areaOf(i), areaA + areaB, tolerance);
        expectRegion(a, b, BooleanOperation::subtract, d, true);
      }
}

// ---- Offsets ----

double distanceBandCheck(const CompoundPath& source, const CompoundPath& result, double d,
                         double grow, double bandIn, double bandOut, int n, int* wrong,
                         GeomPoint* first, bool inward) {
  (void)d;
  const FlatPath fs = qxtest::flattenPath(source), fr = qxtest::flattenPath(result);
  const GeomBounds box = grown(pathBounds(source), grow);
  int checked = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const GeomPoint p{box.minX + (box.maxX - box.minX) * (i + 0.5) / n,
                        box.minY + (box.maxY - box.minY) * (j + 0.5) / n};
      const bool in = qxtest::flatContains(fs, p);
      const double dist = qxtest::flatDistance(fs, p);
      bool want;
      if (inward) {
        if (!in || dist < bandOut) want = false;
        else if (dist > bandIn) want = true;
        else continue;
      } else {
        if (in || dist < bandIn) want = true;
        else if (dist > bandOut) want = false;
        else continue;
      }
      ++checked;
      if (qxtest::flatContains(fr, p) != want && (*wrong)++ == 0) *first = p;
    }
  return checked;
}

// Closed shapes whose outline has a cusp, grown by small and large
// distances with round and miter joins: every point nearer than the distance
// is covered.
TEST(FaultFamilies, GrownCuspShapesCoverTheirBand) {
  std::vector<std::pair<std::string, BezierSubpath>> shapes;
  {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {60, 0}, {60, 60}, {0, 80}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 80}, {-60, 60}, {-60, 0}, {0, 0}));
    closeBuiltSubpath(s);
    shapes.push_back({"tangent arcs", s});
  }
  {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {60, 60}, {0, 60}, {60, 0}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({60, 0}, {60, -60}, {0, -60}, {0, 0}));
    closeBuiltSubpath(s);
    if (subpathSignedArea(s) < 0) s = reverseSubpath(s);
    shapes.push_back({"cusp in a segment", s});
  }
  {
    // An inward cusp: two arcs meeting tangentially from inside (a heart).
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {50, 40}, {50, 90}, {0, 60}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 60}, {-50, 90}, {-50, 40}, {0, 0}));
    closeBuiltSubpath(s);
    if (subpathSignedArea(s) < 0) s = reverseSubpath(s);
    shapes.push_back({"heart", s});
  }
  for (const auto& [name, s] : shapes)
    for (double ad : {0.5, 3.0, 10.4, 30.0})
      for (OffsetJoin join : {joinRound, joinMiter})
        for (OffsetFlags flags : {FillBuilder | CombineRings, CombineRings}) {
          SCOPED_TRACE(name + " d " + std::to_string(ad) +
                       (join == joinRound ? " round" : " miter") +
                       (flags & FillBuilder ? " fill builder" : " loop builder"));
          const CompoundPath src = pathOf({s});
          CompoundPath r;
          EXPECT_EQ(static_cast<int>(offsetPath(r, src, -ad, join, 4, flags, LoopModeCut)), 0);
          // Nearer than the distance: covered. Farther than the miter's
          // square end at a cusp (√2·d) for miter joins, or the distance for
          // round ones: not covered.
          const double outer = join == joinRound ? 1.02 * ad : 1.45 * ad;
          int wrong = 0;
          GeomPoint first;
          const int checked =
              distanceBandCheck(src, r, ad, 2 * ad, 0.98 * ad, outer, 80, &wrong, &first, false);
          EXPECT_GT(checked, 1000);
          EXPECT_EQ(wrong, 0) << "first at " << first.x << ", " << first.y;
        }
}

std::vector<GeomPoint> starCorners(int tips, double outer, double inner) {
  std::vector<GeomPoint> v;
  for (int k = 0; k < 2 * tips; ++k) {
    const double a = std::numbers::pi * k / tips, r = k % 2 ? inner : outer;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

// Whether p lies in a counter-clockwise polygon shrunk by d with bevel joins:
// inside it, outside the band of depth d along every edge and outside the
// triangle each bevel cuts off at a reflex corner (the corner and the ends
// of its two edges' offsets).
bool inBevelShrink(const std::vector<GeomPoint>& v, double d, const GeomPoint& p) {
  const std::size_t n = v.size();
  int wn = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const GeomPoint a = v[i], b = v[(i + 1) % n];
    const double side = cross(b - a, p - a);
    if (a.y <= p.y && b.y > p.y && side > 0) ++wn;
    if (a.y > p.y && b.y <= p.y && side < 0) --wn;
  }
  if (wn == 0) return false;
  auto unit = [](const GeomPoint& e) { return e / std::hypot(e.x, e.y); };
  for (std::size_t i = 0; i < n; ++i) {
    const GeomPoint a = v[i], b = v[(i + 1) % n];
    const GeomPoint t = unit(b - a), inward = rot(t);
    const double along = dot(p - a, t), depth = dot(p - a, inward);
    if (along >= 0 && along <= std::hypot(b.x - a.x, b.y - a.y) && depth >= 0 && depth < d)
      return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const GeomPoint a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
    const GeomPoint t1 = unit(b - a), t2 = unit(c - b);
    if (cross(t1, t2) >= 0) continue;  // a convex corner needs no join inward
    const GeomPoint q1 = b + rot(t1) * d, q2 = b + rot(t2) * d;
    const double s1 = cross(q1 - b, p - b), s2 = cross(q2 - q1, p - q1), s3 = cross(b - q2, p - q2);
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return false;
  }
  return true;
}

// Stars shrunk with bevel joins by up to most of their inner radius, against
// the exact region of the bevel offset of a polygon: the region left by a
// deep shrink is the bevels' polygon, much larger than the round offset's
// core (and it came out empty or as that core).
TEST(FaultFamilies, DeepBevelShrinksOfStarsGiveTheBevelRegion) {
  for (int tips : {5, 8, 12})
    for (double inner : {30.0, 50.0, 70.0})
      for (double fraction : {0.3, 0.5, 0.7, 0.85}) {
        const double d = fraction * inner;
        SCOPED_TRACE(std::to_string(tips) + " tips inner " + std::to_string(inner) + " d " +
                     std::to_string(d));
        const std::vector<GeomPoint> corners = starCorners(tips, 100, inner);
        const CompoundPath src = pathOf({polygon(corners)});
        for (OffsetFlags flags : {FillBuilder | CombineRings, CombineRings}) {
          SCOPED_TRACE(flags & FillBuilder ? "fill builder" : "loop builder");
          CompoundPath r;
          EXPECT_EQ(static_cast<int>(offsetPath(r, src, d, joinBevel, 4, flags, LoopModeCut)), 0);
          const FlatPath fr = qxtest::flattenPath(r);
          // The region shrinks as d grows: what the shrink by 1.01·d keeps is
          // in, what the shrink by 0.99·d drops is out, and the points in
          // between lie within a hundredth of d of the exact outline.
          int wrong = 0, inside = 0;
          GeomPoint first;
          constexpr int n = 100;
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
              const GeomPoint p{-100 + 200.0 * (i + 0.5) / n, -100 + 200.0 * (j + 0.5) / n};
              const bool in = inBevelShrink(corners, 1.01 * d, p);
              if (!in && inBevelShrink(corners, 0.99 * d, p)) continue;
              inside += in;
              if (qxtest::flatContains(fr, p) != in && wrong++ == 0) first = p;
            }
          EXPECT_GT(inside, 0);
          EXPECT_EQ(wrong, 0) << "first at " << first.x << ", " << first.y;
        }
      }
}

// ---- Stroke outlines ----

BezierSubpath chain(std::initializer_list<CubicBezier> segs) {
  BezierSubpath s;
  for (const CubicBezier& c : segs) appendBezierToSubpath(SubpathBuilder(s), c);
  return s;
}

// An outline is one region wherever the stroke covers, under either rule.
TEST(FaultFamilies, OverlappingStrokeOutlinesFillUnderBothRules) {
  struct Row {
    std::string name;
    CompoundPath path;
    double width;
    OffsetJoin join;
    StrokeCap cap;
  };
  std::vector<Row> rows;
  const CompoundPath eight = pathOf({chain({CubicBezier({0, 0}, {30, 30}, {30, -30}, {0, 0}),
                                            CubicBezier({0, 0}, {-30, 30}, {-30, -30}, {0, 0})})});
  const CompoundPath openEight =
      pathOf({chain({CubicBezier({5, 5}, {30, 30}, {30, -30}, {0, 0}),
                     CubicBezier({0, 0}, {-30, 30}, {-30, -30}, {-5, 5})})});
  const CompoundPath loop = pathOf({chain({CubicBezier({0, 0}, {60, 40}, {-20, 40}, {40, 0})})});
  const CompoundPath cusp = pathOf({chain({CubicBezier({0, 0}, {40, 30}, {0, 30}, {40, 0})})});
  for (double w : {2.0, 6.0, 12.0}) {
    rows.push_back({"figure eight", eight, w, joinRound, capRound});
    rows.push_back({"open figure eight", openEight, w, joinRound, capRound});
    rows.push_back({"loop", loop, w, joinRound, capRound});
    rows.push_back({"cusp miter", cusp, w, joinMiter, capRound});
    rows.push_back({"cusp round", cusp, w, joinRound, capRound});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + " width " + std::to_string(row.width));
    const double h = row.width / 2;
    BooleanStatus st = BooleanStatus::failed;
    const CompoundPath r = strokeOutlinePath(row.path, row.width, row.join, row.cap, 4, &st);
    EXPECT_EQ(static_cast<int>(st), 0);
    const FlatPath fs = qxtest::flattenPath(row.path);
    for (FillRule rule : {FillRule::evenOdd, FillRule::nonZero}) {
      SCOPED_TRACE(rule == FillRule::evenOdd ? "even-odd" : "non-zero");
      FlatPath fr = qxtest::flattenPath(r);
      fr.rule = rule;
      const GeomBounds box = grown(pathBounds(row.path), 2 * h);
      int wrong = 0, checked = 0;
      GeomPoint first;
      for (int i = 0; i < 80; ++i)
        for (int j = 0; j < 80; ++j) {
          const GeomPoint p{box.minX + (box.maxX - box.minX) * (i + 0.5) / 80,
                            box.minY + (box.maxY - box.minY) * (j + 0.5) / 80};
          // Points well inside the stroke's band are covered whatever the
          // joins and caps do.
          if (qxtest::flatDistance(fs, p) > 0.97 * h) continue;
          ++checked;
          if (!qxtest::flatContains(fr, p) && wrong++ == 0) first = p;
        }
      EXPECT_GT(checked, 200);
      EXPECT_EQ(wrong, 0) << "first at " << first.x << ", " << first.y;
    }
    EXPECT_EQ(qxtest::flatProperCrossings(qxtest::flattenPath(r, 16)), 0);
  }
}

}  // namespace
