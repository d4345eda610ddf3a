// The candidate pairs of the overlap search on cut operands and the overlap
// test itself, each against an answer found another way: every pair of
// boxes that meet (all pairs tried), and stretches cut from one curve (the
// overlap known by construction).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "Boolean_p.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

// A closed ring of straight segments through the given points: each
// segment's box is that of its two anchors, exactly.
BezierSubpath polygon(const std::vector<GeomPoint>& points) {
  BezierSubpath s;
  s.closed = true;
  for (const GeomPoint& p : points) s.anchors.push_back(BezierAnchor{p, p, p, 1});
  return s;
}

CompoundPath pathOf(std::vector<BezierSubpath> subpaths) {
  CompoundPath p;
  p.subpaths = std::move(subpaths);
  return p;
}

auto pairKey(const SegmentPair& p) {
  return std::make_tuple(p.firstOperand, p.firstSubpath, p.firstSegment, p.secondOperand,
                         p.secondSubpath, p.secondSegment);
}

std::vector<SegmentPair> sorted(std::vector<SegmentPair> v) {
  std::sort(v.begin(), v.end(),
            [](const SegmentPair& p, const SegmentPair& q) { return pairKey(p) < pairKey(q); });
  return v;
}

bool samePairs(const std::vector<SegmentPair>& x, const std::vector<SegmentPair>& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (pairKey(x[i]) != pairKey(y[i])) return false;
  return true;
}

// Every two pieces whose boxes meet (edges included), each pair once: within
// an operand the piece later in the order by least x, then by place (a's
// pieces first), is the first side; between the operands a's piece is.
void pairsOfAllBoxes(const CompoundPath& a, const CompoundPath& b, std::vector<SegmentPair>& wa,
                     std::vector<SegmentPair>& wb, std::vector<SegmentPair>& ab) {
  struct Piece {
    GeomBounds box;
    int place, operand, subpath, segment;
  };
  std::vector<Piece> pieces;
  for (int op = 0; op < 2; ++op) {
    const CompoundPath& p = op == 0 ? a : b;
    for (std::size_t s = 0; s < p.subpaths.size(); ++s)
      for (std::size_t i = 0; i < p.subpaths[s].segmentCount(); ++i)
        pieces.push_back(Piece{p.subpaths[s].segment(i).bounds(), static_cast<int>(pieces.size()),
                               op, static_cast<int>(s), static_cast<int>(i)});
  }
  auto before = [](const Piece& p, const Piece& q) {
    return p.box.minX < q.box.minX || (p.box.minX == q.box.minX && p.place < q.place);
  };
  for (const Piece& p : pieces)
    for (const Piece& q : pieces) {
      if (!before(p, q)) continue;
      if (q.box.minX > p.box.maxX || p.box.minX > q.box.maxX || q.box.minY > p.box.maxY ||
          p.box.minY > q.box.maxY)
        continue;
      if (p.operand == q.operand)
        (p.operand == 0 ? wa : wb)
            .push_back(SegmentPair{0, q.subpath, q.segment, 0, p.subpath, p.segment});
      else if (p.operand == 0)
        ab.push_back(SegmentPair{0, p.subpath, p.segment, 1, q.subpath, q.segment});
      else ab.push_back(SegmentPair{0, q.subpath, q.segment, 1, p.subpath, p.segment});
    }
}

TEST(PieceSearch, PairsAreThoseOfAllMeetingBoxes) {
  struct Row {
    const char* name;
    CompoundPath a, b;
  };
  const std::vector<Row> rows = {
      // B's lowest edge lies on A's highest: the boxes meet in y at one value.
      {"edges touching in y", pathOf({polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}})}),
       pathOf({polygon({{2, 10}, {8, 10}, {8, 20}, {2, 20}})})},
      {"edges touching in x", pathOf({polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}})}),
       pathOf({polygon({{10, 3}, {20, 3}, {20, 7}, {10, 7}})})},
      {"boxes apart in y above x ranges that overlap",
       pathOf({polygon({{0, 0}, {10, 0}, {10, 1}, {0, 1}})}),
       pathOf({polygon({{1, 5}, {9, 5}, {9, 6}, {1, 6}}), polygon({{2, -6}, {8, -6}, {8, -5}})})},
      // Many pieces of both operands start at the same x: the order of
      // places settles which side of each pair is first.
      {"equal least x",
       pathOf({polygon({{0, 0}, {0, 4}, {3, 4}}), polygon({{0, 1}, {0, 2}, {2, 1}})}),
       pathOf({polygon({{0, -1}, {0, 3}, {5, 3}, {5, -1}})})},
      {"negative and positive zero", pathOf({polygon({{-0.0, -0.0}, {4, 0}, {4, 4}, {0.0, 4}})}),
       pathOf(
           {polygon({{0.0, 0.0}, {-0.0, -3}, {-2, -3}}), polygon({{-0.0, 4}, {1, 6}, {-1, 6}})})},
      // The piece starting last in x meets those before it.
      {"last piece in x meets the others", pathOf({polygon({{0, 0}, {5, 0}, {5, 5}, {0, 5}})}),
       pathOf({polygon({{5, 5}, {5, 5.5}, {6, 6}}), polygon({{-3, 2}, {5, 2}, {5, 2.5}})})},
      {"one operand empty", pathOf({polygon({{0, 0}, {3, 1}, {1, 3}})}), CompoundPath{}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<SegmentPair> wa, wb, ab, ea, eb, eab;
    ASSERT_TRUE(booleanPiecePairs(r.a, r.b, nullptr, wa, wb, ab));
    pairsOfAllBoxes(r.a, r.b, ea, eb, eab);
    EXPECT_TRUE(samePairs(sorted(wa), sorted(ea)));
    EXPECT_TRUE(samePairs(sorted(wb), sorted(eb)));
    EXPECT_TRUE(samePairs(sorted(ab), sorted(eab)));
  }
}

// The overlap test on stretches of one curve (x rising throughout, so that a
// copy moved up never meets it): the overlap is where the stretches share
// the curve, found as parameters of each.
TEST(PieceSearch, OverlapOfStretchesOfOneCurve) {
  const double tol = 0.001;
  const CubicBezier c(0, 0, 30, 60, 70, -20, 100, 40);
  const GeomPoint m = c.evaluate(0.5), e = c.p3;
  auto moved = [](const CubicBezier& s, double dx, double dy) {
    const GeomPoint d{dx, dy};
    return CubicBezier(s.p0 + d, s.p1 + d, s.p2 + d, s.p3 + d);
  };
  // A segment from p leaving the curve steeply (the curve's slope stays
  // below 2.5).
  auto leaving = [](const GeomPoint& p) {
    return CubicBezier(p, p + GeomPoint{1, 10}, p + GeomPoint{3, 20}, p + GeomPoint{5, 30});
  };
  struct Row {
    const char* name;
    CubicBezier a, b;
    // The overlap's two ends as (on a, on b), in either order; none if empty.
    std::vector<std::pair<double, double>> ends;
  };
  const std::vector<Row> rows = {
      {"stretch within", c, c.subSegment(0.2, 0.7), {{0.2, 0}, {0.7, 1}}},
      {"whole over a stretch", c.subSegment(0.2, 0.7), c, {{0, 0.2}, {1, 0.7}}},
      {"stretch within, run back", c, c.subSegment(0.2, 0.7).reversed(), {{0.2, 1}, {0.7, 0}}},
      {"staggered", c.subSegment(0, 0.6), c.subSegment(0.4, 1), {{0.4 / 0.6, 0}, {1, 0.2 / 0.6}}},
      {"staggered, run back",
       c.subSegment(0, 0.6),
       c.subSegment(0.4, 1).reversed(),
       {{0.4 / 0.6, 1}, {1, 1 - 0.2 / 0.6}}},
      {"run back whole", c, c.reversed(), {{0, 1}, {1, 0}}},
      {"moved up by twenty tolerances", c, moved(c, 0, 20 * tol), {}},
      {"moved far", c, moved(c, 0, 50), {}},
      {"leaving from the middle", c, leaving(m), {}},
      {"arriving at the middle", c, leaving(m).reversed(), {}},
      {"leaving from the end", c.subSegment(0, 0.5), leaving(m), {}},
      {"meeting end to end", c.subSegment(0, 0.5), c.subSegment(0.5, 1), {}},
      {"leaving the last end", c, leaving(e), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> tA, tB;
    const bool found = r.a.findOverlap(r.b, tol, tA, tB);
    ASSERT_EQ(found, !r.ends.empty());
    // With the chord strips handed in: the same answer and lists, to the bit.
    {
      const ChordStrips sa(r.a), sb(r.b);
      std::vector<double> uA, uB;
      EXPECT_EQ(r.a.findOverlap(r.b, tol, uA, uB, &sa, &sb), found);
      EXPECT_EQ(uA, tA);
      EXPECT_EQ(uB, tB);
    }
    if (!found) continue;
    ASSERT_EQ(tA.size(), 2u);
    ASSERT_EQ(tB.size(), 2u);
    std::vector<std::pair<double, double>> got = {{tA[0], tB[0]}, {tA[1], tB[1]}};
    std::sort(got.begin(), got.end());
    std::vector<std::pair<double, double>> want = r.ends;
    std::sort(want.begin(), want.end());
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(got[k].first, want[k].first, 1e-3) << k;
      EXPECT_NEAR(got[k].second, want[k].second, 1e-3) << k;
    }
  }
}

}  // namespace
}  // namespace qxgeom
