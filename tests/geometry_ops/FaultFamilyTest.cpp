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
void expectRegion(const CompoundPath& a, const CompoundPath& b, BooleanOperation op,
                  const CompoundPath& r, int grid = 70) {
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
  EXPECT_EQ(qxtest::flatProperCrossings(qxtest::flattenPath(r, 16)), 0);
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

TEST(FaultFamilies, DISABLED_SelfCrossingNonZeroOperandsGiveSimpleRings) {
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

// ---- Tangent circles ----

// A circle inside another touching it from inside, in several directions and
// sizes: the difference is the ring between them, of area |A| - |B|.
TEST(FaultFamilies, DISABLED_InternallyTangentCirclesSubtractExactly) {
  for (double ratio : {0.5, 0.25, 0.9})
    for (double angle : {0.0, 0.7, std::numbers::pi / 2, 2.5})
      for (double k : {1.0, 1e-2, 1e4}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio) + " angle " + std::to_string(angle) +
                     " scale " + std::to_string(k));
        const double R = 50 * k, r = R * ratio;
        const CompoundPath a = pathOf({makeCircleSubpath(0, 0, R)});
        const CompoundPath b =
            pathOf({makeCircleSubpath((R - r) * std::cos(angle), (R - r) * std::sin(angle), r)});
        const double areaA = std::fabs(flatSignedArea(qxtest::flattenPath(a, kAreaSamples)));
        const double areaB = std::fabs(flatSignedArea(qxtest::flattenPath(b, kAreaSamples)));
        CompoundPath d;
        EXPECT_EQ(static_cast<int>(booleanPaths(d, a, b, BooleanOperation::subtract, 2)), 0);
        const double got = flatSignedArea(qxtest::flattenPath(d, kAreaSamples));
        EXPECT_NEAR(std::fabs(got) / (areaA - areaB), 1, 1e-5);
        expectRegion(a, b, BooleanOperation::subtract, d);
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
TEST(FaultFamilies, DISABLED_GrownCuspShapesCoverTheirBand) {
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

BezierSubpath star(int tips, double outer, double inner) {
  std::vector<GeomPoint> v;
  for (int k = 0; k < 2 * tips; ++k) {
    const double a = std::numbers::pi * k / tips, r = k % 2 ? inner : outer;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return polygon(v);
}

// Stars shrunk with bevel joins by most of their inner radius: the region
// deeper than the distance remains.
TEST(FaultFamilies, DISABLED_DeepBevelShrinksOfStarsKeepTheirCore) {
  for (int tips : {5, 8, 12})
    for (double inner : {30.0, 50.0, 70.0})
      for (double fraction : {0.5, 0.7, 0.85, 0.95}) {
        const double d = fraction * inner;
        SCOPED_TRACE(std::to_string(tips) + " tips inner " + std::to_string(inner) + " d " +
                     std::to_string(d));
        const CompoundPath src = pathOf({star(tips, 100, inner)});
        for (OffsetFlags flags : {FillBuilder | CombineRings, CombineRings}) {
          CompoundPath r;
          EXPECT_EQ(static_cast<int>(offsetPath(r, src, d, joinBevel, 4, flags, LoopModeCut)), 0);
          EXPECT_FALSE(r.subpaths.empty());
          // Deeper than the distance: kept. Nearer than the bevel's closest
          // approach across a reflex corner: gone.
          int wrong = 0;
          GeomPoint first;
          const int checked =
              distanceBandCheck(src, r, d, 0, 1.02 * d, 0.5 * d, 90, &wrong, &first, true);
          EXPECT_GT(checked, 100);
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
TEST(FaultFamilies, DISABLED_OverlappingStrokeOutlinesFillUnderBothRules) {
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
  const CompoundPath vee = pathOf({chain({CubicBezier({0, 0}, {10, 10}, {20, 20}, {30, 30}),
                                          CubicBezier({30, 30}, {20, 20}, {10, 10}, {0, 0.5})})});
  for (double w : {2.0, 6.0, 12.0}) {
    rows.push_back({"figure eight", eight, w, joinRound, capRound});
    rows.push_back({"open figure eight", openEight, w, joinRound, capRound});
    rows.push_back({"loop", loop, w, joinRound, capRound});
    rows.push_back({"cusp miter", cusp, w, joinMiter, capButt});
    rows.push_back({"cusp round", cusp, w, joinRound, capRound});
    rows.push_back({"turn-back miter", vee, w, joinMiter, capButt});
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
