// Crossing tables of the Boolean operation: every place where a segment of a
// registered path meets a segment of the same or an earlier path, stored from
// both sides and sorted along each segment.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "Boolean_p.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Plane.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Tolerances.h"
#include "qxgeom/TwoLanes.h"

namespace qxgeom {

namespace {

// A table shaped like the path with empty lists, in a table kept from an
// earlier search, whose lists keep their room.
[[gnu::noinline]] void shapeEmptyTable(CrossingTable& t, const CompoundPath& path) {
  t.resize(path.subpaths.size());
  for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
    t[s].resize(path.subpaths[s].segmentCount());
    for (std::vector<PathCrossing>& list : t[s]) list.clear();
  }
}

PathCrossing makeRecord(const SegmentPair& p, double ta, double tb, int kind) {
  PathCrossing r;
  r.firstSubpath = p.firstSubpath;
  r.firstSegment = p.firstSegment;
  r.secondSubpath = p.secondSubpath;
  r.secondSegment = p.secondSegment;
  r.firstParameter = ta;
  r.secondParameter = tb;
  r.kind = kind;
  return r;
}

// Appends a record: one copy of the code for every place that files one.
[[gnu::noinline]] void pushRecord(std::vector<PathCrossing>& out, const SegmentPair& p, double ta,
                                  double tb, int kind) {
  out.push_back(makeRecord(p, ta, tb, kind));
}

// The overlap of the pair from a0, b0 to a1, b1 (findOverlap's lists).
[[gnu::noinline]] void pushOverlap(std::vector<PathCrossing>& out, const SegmentPair& p, double a0,
                                   double a1, double b0, double b1) {
  PathCrossing r = makeRecord(p, a0, b0, kindOverlap);
  r.isOverlap = 1;
  r.firstOtherEnd = a1;
  r.secondOtherEnd = b1;
  out.push_back(r);
}

// The searches of a list of segment pairs run one kind at a time over all
// the pairs still open (the quick tests, the overlap test, the ends and near
// touches, the crossings), so that each search's code stays in the
// instruction cache from one pair to the next instead of all of them taking
// turns. What they find is kept with the pair's place in the list and then
// filed pair by pair, in the order a search of one pair after the other
// gives.
struct FoundPlace {
  std::uint32_t pair;
  int kind;
  double ta, tb;
};
struct FoundOverlap {
  std::uint32_t pair;
  double a0, a1, b0, b1;
};
struct PairSearchLists {
  std::vector<std::uint32_t> open;  // pairs the quick tests leave
  std::vector<std::uint32_t> live;  // of those, the ones without an overlap
  std::vector<FoundOverlap> overlaps;
  // What the overlap test left on its lists (the near touches come after).
  std::vector<FoundPlace> leftovers;
  std::vector<FoundPlace> touches;  // ends on the other segment, near touches
  std::vector<FoundPlace> crossings;
  // The chord strips of both sides of each live pair, in the order of live
  // (the overlap test's, kept for the end and near-touch tests).
  struct BothStrips {
    ChordStrips a, b;
  };
  std::vector<BothStrips> strips;
  std::vector<double> l1, l2;  // parameter lists of the searches

  void clear() {
    open.clear();
    live.clear();
    strips.clear();
    overlaps.clear();
    leftovers.clear();
    touches.clear();
    crossings.clear();
  }
};
// Room past a few thousand pairs is given back.
[[gnu::cold, gnu::noinline]] void releaseRoom(PairSearchLists& lists) { lists = PairSearchLists(); }
// Kept per thread with their room (the searches call nothing that searches
// pairs).
PairSearchLists& pairSearchLists() {
  thread_local PairSearchLists lists;
  lists.clear();
  if (lists.open.capacity() > 4096 || lists.touches.capacity() > 4096 ||
      lists.crossings.capacity() > 4096 || lists.strips.capacity() > 4096) [[unlikely]]
    releaseRoom(lists);
  return lists;
}

// Appending to the lists, out of line: one copy of the code for each list
// type instead of one per place.
[[gnu::noinline]] void addPair(std::vector<std::uint32_t>& list, std::uint32_t i) {
  list.push_back(i);
}
[[gnu::noinline]] void addPlace(std::vector<FoundPlace>& list, std::uint32_t i, int kind, double ta,
                                double tb) {
  list.push_back({i, kind, ta, tb});
}
[[gnu::noinline]] void addStrips(std::vector<PairSearchLists::BothStrips>& list,
                                 const ChordStrips& a, const ChordStrips& b) {
  list.push_back({a, b});
}
[[gnu::noinline]] void addOverlap(std::vector<FoundOverlap>& list, std::uint32_t i,
                                  const std::vector<double>& l1, const std::vector<double>& l2) {
  list.push_back({i, l1[0], l1[1], l2[0], l2[1]});
}
// The overlap test left what it found on l1, l2 without an overlap: kept
// for the pair's near touches, in front of them.
[[gnu::noinline]] void keepLeftovers(PairSearchLists& s, std::uint32_t i) {
  for (std::size_t k = 0; k < s.l1.size(); ++k)
    addPlace(s.leftovers, i, kindNearTouch, s.l1[k], s.l2[k]);
}
// Takes the near touches of pair i: the leftovers of its overlap test, then
// the ones findNearTouches appended to l1, l2 (their count).
[[gnu::noinline]] void takeNearTouches(PairSearchLists& s, std::uint32_t i,
                                       std::size_t& nextLeftover, int count) {
  for (; nextLeftover < s.leftovers.size() && s.leftovers[nextLeftover].pair == i; ++nextLeftover)
    addPlace(s.touches, i, kindNearTouch, s.leftovers[nextLeftover].ta,
             s.leftovers[nextLeftover].tb);
  for (int k = 0; k < count; ++k) addPlace(s.touches, i, kindNearTouch, s.l1[k], s.l2[k]);
}

// Which of the four ends (b.p0, b.p3 on a, then a.p0, a.p3 on b: bits 0 to
// 3) lie within gap of the other segment's control box, by the comparisons
// of CubicBezier::controlBoxFarFrom, with each box made once and x and y
// side by side.
unsigned endsNearControlBoxes(const CubicBezier& a, const CubicBezier& b, double gap);

// The ends of each segment of pair i that lie on the other one (within
// kTiny), in the order b.p0 and b.p3 on a, then a.p0 and a.p3 on b.
[[gnu::noinline]] void findEndsOnOther(std::vector<FoundPlace>& out, std::uint32_t i,
                                       const CubicBezier& a, const CubicBezier& b,
                                       const ChordStrips& stripsA, const ChordStrips& stripsB) {
  // Far beyond the control box or a chord strip the closest point cannot
  // come within kTiny (twice leaves room for rounding). Most pairs have no
  // end near the other's box.
  const unsigned near = endsNearControlBoxes(a, b, 2 * kTiny);
  if (near == 0) return;
  const CubicBezier* seg[2] = {&a, &b};
  const ChordStrips* strips[2] = {&stripsA, &stripsB};
  const GeomPoint ends[4] = {b.p0, b.p3, a.p0, a.p3};
#pragma GCC unroll 1
  for (int k = 0; k < 4; ++k) {
    if (!(near >> k & 1)) continue;
    const CubicBezier& s = *seg[k >> 1];
    const GeomPoint& q = ends[k];
    if (strips[k >> 1]->farFrom(&q, 1, 2 * kTiny) || s.piecesFarFrom(q, 2 * kTiny)) continue;
    const double t = s.closestParameter(q);
    if (!(distanceBetween(s.evaluate(t), q) < kTiny)) continue;
    const double end = k & 1;
    if (k < 2) addPlace(out, i, kindEndOnSegment, t, end);
    else addPlace(out, i, kindEndOnSegment, end, t);
  }
}

// Files what the searches found, pair by pair: the overlap, or the ends,
// near touches and crossings.
[[gnu::noinline]] void fileFound(const std::vector<SegmentPair>& pairs, const PairSearchLists& s,
                                 std::vector<PathCrossing>& out) {
  std::size_t io = 0, it = 0, ic = 0;
  for (;;) {
    std::uint32_t i = UINT32_MAX;
    if (io < s.overlaps.size()) i = s.overlaps[io].pair;
    if (it < s.touches.size()) i = std::min(i, s.touches[it].pair);
    if (ic < s.crossings.size()) i = std::min(i, s.crossings[ic].pair);
    if (i == UINT32_MAX) return;
    const SegmentPair& p = pairs[i];
    if (io < s.overlaps.size() && s.overlaps[io].pair == i) {
      const FoundOverlap& o = s.overlaps[io++];
      pushOverlap(out, p, o.a0, o.a1, o.b0, o.b1);
    }
    for (; it < s.touches.size() && s.touches[it].pair == i; ++it)
      pushRecord(out, p, s.touches[it].ta, s.touches[it].tb, s.touches[it].kind);
    for (; ic < s.crossings.size() && s.crossings[ic].pair == i; ++ic)
      pushRecord(out, p, s.crossings[ic].ta, s.crossings[ic].tb, kindCrossing);
  }
}

// The order std::sort gives the records by their first parameter: the
// standard library sorts up to sixteen records by this insertion sort alone
// (written out here, the same steps), longer lists by std::sort itself. One
// copy of the code for every list that is sorted.
[[gnu::cold, gnu::noinline]] void sortLongList(PathCrossing* first, PathCrossing* last) {
  std::sort(first, last, crossingParameterLess);
}
[[gnu::noinline]] void sortByParameter(PathCrossing* first, PathCrossing* last) {
  if (last - first > 16) [[unlikely]] {
    sortLongList(first, last);
    return;
  }
  if (first == last) return;
  for (PathCrossing* i = first + 1; i != last; ++i) {
    const PathCrossing v = *i;
    if (v.firstParameter < first->firstParameter) {
      std::move_backward(first, i, i + 1);
      *first = v;
      continue;
    }
    PathCrossing* j = i;
    for (; v.firstParameter < (j - 1)->firstParameter; --j) *j = *(j - 1);
    *j = v;
  }
}

[[gnu::noinline]] void sortLists(CrossingTable& t) {
  for (auto& sub : t)
    for (auto& list : sub)
      if (list.size() > 1) sortByParameter(list.data(), list.data() + list.size());
}

// Files r under its first side in firstTable, then from the other side under
// its second side in secondTable.
[[gnu::noinline]] void fileBothSides(CrossingTable& firstTable, CrossingTable& secondTable,
                                     const PathCrossing& r) {
  firstTable[r.firstSubpath][r.firstSegment].push_back(r);
  secondTable[r.secondSubpath][r.secondSegment].push_back(swapCrossingSides(r));
}

// The apart test keeps a point of x in the low half of a TwoLanes and the
// matching point of y in the high: each projection is the same product and
// sum per half as dot gives.
// Whether the control points of x and y lie more than gap apart along one of
// the axes (tried in order). Control hulls hold their curves, so the curves
// are as far apart. A value that is not a number ends the search: nothing is
// shown apart. The gap is asked of gapOf only where the points lie apart at
// all along an axis, and then once.
enum class Apart { yes, no, stop };
template <std::size_t N, class GapOf>
Apart apartAlong(const CubicBezier& x, const CubicBezier& y, const GapOf& gapOf,
                 const std::array<GeomPoint, N>& axes) {
  double gap = 0;
  bool haveGap = false;
  for (const GeomPoint& axis : axes) {
    const double len2 = dot(axis, axis);
    if (!(len2 > 0)) continue;
    const TwoLanes ax = {axis.x, axis.x}, ay = {axis.y, axis.y};
    auto along = [&](const GeomPoint& p, const GeomPoint& q) {
      return ax * TwoLanes{p.x, q.x} + ay * TwoLanes{p.y, q.y};
    };
    const TwoLanes u0 = along(x.p0, y.p0), u1 = along(x.p1, y.p1), u2 = along(x.p2, y.p2),
                   u3 = along(x.p3, y.p3);
    // A value that is not a number anywhere along the axis stops the search
    // whatever the others are: asked once, after all eight. Their sum is a
    // number when none of them is not one; only when it is not (one is not,
    // or infinities cancel) are they asked one by one.
    const TwoLanes sum = (u0 + u1) + (u2 + u3);
    const double total = sum[0] + sum[1];
    if (!(total == total)) [[unlikely]] {
      const auto numbers = (u0 == u0) & (u1 == u1) & (u2 == u2) & (u3 == u3);
      if (!(numbers[0] & numbers[1])) return Apart::stop;
    }
    TwoLanes lo = u0, hi = u0;
    lo = u1 < lo ? u1 : lo, hi = u1 > hi ? u1 : hi;
    lo = u2 < lo ? u2 : lo, hi = u2 > hi ? u2 : hi;
    lo = u3 < lo ? u3 : lo, hi = u3 > hi ? u3 : hi;
    const double loX = lo[0], hiX = hi[0], loY = lo[1], hiY = hi[1];
    // More than gap·|axis| apart, compared squared.
    const double d = fmaxInline(loY - hiX, loX - hiY);
    if (!(d > 0)) continue;
    if (!haveGap) gap = gapOf(), haveGap = true;
    if (d * d > gap * gap * len2) return Apart::yes;
  }
  return Apart::no;
}

template <std::size_t N, class GapOf>
bool apartAlongSome(const CubicBezier& x, const CubicBezier& y, const GapOf& gapOf,
                    const std::array<GeomPoint, N>& axes) {
  return apartAlong(x, y, gapOf, axes) == Apart::yes;
}
// A gap already at hand.
struct GivenGap {
  double gap;
  double operator()() const { return gap; }
};

// The same along the given extra axis first, then the box axes and the
// chords and chord normals of both. The extra axis mostly decides alone, so
// the others are made only when it does not.
// (The other axes apart, so that the first one is asked where the caller
// is.)
[[gnu::noinline]] bool apartAlongBoxAndChords(const CubicBezier& x, const CubicBezier& y,
                                              double gap) {
  const GeomPoint cx = x.p3 - x.p0, cy = y.p3 - y.p0;
  return apartAlongSome(x, y, GivenGap{gap},
                        std::array<GeomPoint, 6>{GeomPoint{1, 0}, GeomPoint{0, 1},
                                                 GeomPoint{-cx.y, cx.x}, cx, GeomPoint{-cy.y, cy.x},
                                                 cy});
}
[[gnu::noinline]] bool controlPointsApart(const CubicBezier& x, const CubicBezier& y, double gap,
                                          const GeomPoint& extra) {
  const Apart first = apartAlong(x, y, GivenGap{gap}, std::array<GeomPoint, 1>{extra});
  if (first != Apart::no) return first == Apart::yes;
  return apartAlongBoxAndChords(x, y, gap);
}

// The two halves of CubicBezier::splitAt, each alone and the same to the
// bit: the joint test takes one half of each segment.
GeomPoint splitMix(const GeomPoint& a, const GeomPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
CubicBezier firstPartOf(const CubicBezier& c, double t) {
  const GeomPoint q01 = splitMix(c.p0, c.p1, t), q12 = splitMix(c.p1, c.p2, t),
                  q23 = splitMix(c.p2, c.p3, t);
  const GeomPoint r0 = splitMix(q01, q12, t), r1 = splitMix(q12, q23, t);
  return CubicBezier(c.p0, q01, r0, splitMix(r0, r1, t));
}
CubicBezier secondPartOf(const CubicBezier& c, double t) {
  const GeomPoint q01 = splitMix(c.p0, c.p1, t), q12 = splitMix(c.p1, c.p2, t),
                  q23 = splitMix(c.p2, c.p3, t);
  const GeomPoint r0 = splitMix(q01, q12, t), r1 = splitMix(q12, q23, t);
  return CubicBezier(splitMix(r0, r1, t), r1, q23, c.p3);
}

}  // namespace

namespace {
// segmentPairSize with both coordinates of a point in one register: the same
// comparisons per coordinate, and the largest side and magnitude taken in
// the order std::max takes its list (so the same value also where one is
// not a number).
TwoLanes pairOf(const GeomPoint& p) { return TwoLanes{p.x, p.y}; }
TwoLanes lowerOf(TwoLanes u, TwoLanes v) { return u < v ? u : v; }
TwoLanes upperOf(TwoLanes u, TwoLanes v) { return u > v ? u : v; }
double largerOf(double m, double x) { return m < x ? x : m; }
// The boxes of a's and b's control points, a coordinate a half.
struct PairBoxes {
  TwoLanes loA, hiA, loB, hiB;
};
PairBoxes boxesOf(const CubicBezier& a, const CubicBezier& b) {
  const TwoLanes a0 = pairOf(a.p0), a1 = pairOf(a.p1), a2 = pairOf(a.p2), a3 = pairOf(a.p3);
  const TwoLanes b0 = pairOf(b.p0), b1 = pairOf(b.p1), b2 = pairOf(b.p2), b3 = pairOf(b.p3);
  return {lowerOf(lowerOf(a0, a1), lowerOf(a2, a3)), upperOf(upperOf(a0, a1), upperOf(a2, a3)),
          lowerOf(lowerOf(b0, b1), lowerOf(b2, b3)), upperOf(upperOf(b0, b1), upperOf(b2, b3))};
}
unsigned endsNearControlBoxes(const CubicBezier& a, const CubicBezier& b, double gap) {
  const PairBoxes x = boxesOf(a, b);
  const TwoLanes g = {gap, gap};
  // Far from a box: beyond gap past its low side or past its high side, in
  // x or in y.
  auto near = [&](const GeomPoint& p, TwoLanes lo, TwoLanes hi) {
    const TwoLanes q = pairOf(p);
    const TwoLaneMask far = (lo - q > g) | (q - hi > g);
    return (far[0] | far[1]) == 0;
  };
  return unsigned(near(b.p0, x.loA, x.hiA)) | unsigned(near(b.p3, x.loA, x.hiA)) << 1 |
         unsigned(near(a.p0, x.loB, x.hiB)) << 2 | unsigned(near(a.p3, x.loB, x.hiB)) << 3;
}

// The largest side of the two boxes.
double largestSideOf(const PairBoxes& x) {
  const TwoLanes sideA = x.hiA - x.loA, sideB = x.hiB - x.loB;
  double extent = sideA[0];
  extent = largerOf(extent, sideA[1]);
  extent = largerOf(extent, sideB[0]);
  return largerOf(extent, sideB[1]);
}
// The largest magnitude of a coordinate of the two boxes: that of the
// control points where none is not a number.
double largestMagnitudeOf(const PairBoxes& x) {
  const TwoLaneMask noSign = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
  auto magnitudes = [&](TwoLanes v) { return (TwoLanes)((TwoLaneMask)v & noSign); };
  const TwoLanes m = upperOf(upperOf(magnitudes(x.loA), magnitudes(x.hiA)),
                             upperOf(magnitudes(x.loB), magnitudes(x.hiB)));
  return m[0] > m[1] ? m[0] : m[1];
}
SegmentPairSize pairSizeByPairs(const CubicBezier& a, const CubicBezier& b) {
  const PairBoxes x = boxesOf(a, b);
  const double extent = largestSideOf(x);
  // Magnitudes in the rectangles' order: left, right, top, bottom.
  double magnitude = std::fabs(x.loA[0]);
  magnitude = largerOf(magnitude, std::fabs(x.hiA[0]));
  magnitude = largerOf(magnitude, std::fabs(x.hiA[1]));
  magnitude = largerOf(magnitude, std::fabs(x.loA[1]));
  magnitude = largerOf(magnitude, std::fabs(x.loB[0]));
  magnitude = largerOf(magnitude, std::fabs(x.hiB[0]));
  magnitude = largerOf(magnitude, std::fabs(x.hiB[1]));
  magnitude = largerOf(magnitude, std::fabs(x.loB[1]));
  return {extent, magnitude};
}
}  // namespace

namespace {
// The axis across the bisector of the two chords at the shared anchor: the
// one that separates the segments of a corner.
// (Both chords' lengths and their inverses at once, one per half: the same
// values as length and a division give.)
GeomPoint jointAxis(const CubicBezier& a, const CubicBezier& b) {
  const GeomPoint toA = a.p0 - a.p3, toB = b.p3 - b.p0;
  const TwoLanes x = {toA.x, toB.x}, y = {toA.y, toB.y};
  const TwoLanes squares = x * x + y * y;
  const TwoLanes lengths = {std::sqrt(squares[0]), std::sqrt(squares[1])};
  if (!(lengths[0] > 0 && lengths[1] > 0)) return GeomPoint{0, 0};
  const TwoLanes inverses = TwoLanes{1, 1} / lengths;
  return toA * inverses[0] - toB * inverses[1];
}

// The joint test cuts each segment a little inside the joint filter's
// margins, so that what lies beyond them is dropped by the filter with room
// to spare.
constexpr double kJointCut = kJointMargin * 5 / 6;

// A quick yes of the joint test for finite segments of moderate size
// (magnitude: the largest coordinate of either): the projections onto the
// joint axis of the cut pieces' control points are taken as the cut of the
// projected control points (one coordinate instead of two), which differs
// from the projection of the cut points by far less than slack. Each
// separation, less that room on both sides, still more than gap along the
// axis means that the test's own values show it too (rounding is monotone);
// anything else is left to the test. a's values in the low half of each
// pair, b's in the high.
[[gnu::always_inline]] inline bool jointApartByProjection(const CubicBezier& a,
                                                          const CubicBezier& b, double gap,
                                                          const GeomPoint& axis, double magnitude,
                                                          double* least = nullptr) {
  const double len2 = dot(axis, axis);
  if (!(len2 > 0) || !(magnitude < 1e100)) return false;
  const TwoLanes ax = {axis.x, axis.x}, ay = {axis.y, axis.y};
  auto along = [&](const GeomPoint& p, const GeomPoint& q) {
    return ax * TwoLanes{p.x, q.x} + ay * TwoLanes{p.y, q.y};
  };
  const TwoLanes u0 = along(a.p0, b.p0), u1 = along(a.p1, b.p1), u2 = along(a.p2, b.p2),
                 u3 = along(a.p3, b.p3);
  // Values that are not numbers or not finite: left to the test.
  const TwoLanes sum = u0 + u1 + u2 + u3;
  if (!std::isfinite(sum[0] + sum[1])) return false;
  // a up to 1 - kJointCut and b from kJointCut, split the same way.
  const TwoLanes t = {1 - kJointCut, kJointCut};
  auto mix = [&](TwoLanes x, TwoLanes y) { return x + (y - x) * t; };
  const TwoLanes u01 = mix(u0, u1), u12 = mix(u1, u2), u23 = mix(u2, u3);
  const TwoLanes u012 = mix(u01, u12), u123 = mix(u12, u23), u0123 = mix(u012, u123);
  // The cut pieces: a's first part {u0, u01, u012, u0123} (low halves), b's
  // second part {u0123, u123, u23, u3} (high halves).
  const TwoLanes c0 = {u0[0], u0123[1]}, c1 = {u01[0], u123[1]}, c2 = {u012[0], u23[1]},
                 c3 = {u0123[0], u3[1]};
  const TwoLanes loCut = lowerOf(lowerOf(c0, c1), lowerOf(c2, c3));
  const TwoLanes hiCut = upperOf(upperOf(c0, c1), upperOf(c2, c3));
  const TwoLanes loWhole = lowerOf(lowerOf(u0, u1), lowerOf(u2, u3));
  const TwoLanes hiWhole = upperOf(upperOf(u0, u1), upperOf(u2, u3));
  // The cut a against the whole b, the whole a against the cut b.
  const TwoLanes loOther = {loWhole[1], loWhole[0]}, hiOther = {hiWhole[1], hiWhole[0]};
  const double slack = 512 * DBL_EPSILON * (std::fabs(axis.x) + std::fabs(axis.y)) * magnitude;
  const TwoLanes room = {4 * slack, 4 * slack};
  const TwoLanes d = upperOf(loOther - hiCut, loCut - hiOther) - room;
  const double needed = gap * gap * len2;
  if (d[0] > 0 && d[1] > 0 && d[0] * d[0] > needed && d[1] * d[1] > needed) return true;
  if (least && d[0] > 0 && d[1] > 0) *least = d[0] < d[1] ? d[0] : d[1];
  return false;
}

// The largest magnitude of a coordinate of a's and b's control points (of
// the finite ones: a value that is not a number may be passed over).
double largestCoordinate(const CubicBezier& a, const CubicBezier& b) {
  const TwoLaneMask noSign = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
  auto magnitudes = [&](const GeomPoint& p, const GeomPoint& q) {
    const TwoLanes ax = (TwoLanes)((TwoLaneMask)TwoLanes{p.x, q.x} & noSign);
    const TwoLanes ay = (TwoLanes)((TwoLaneMask)TwoLanes{p.y, q.y} & noSign);
    return upperOf(ax, ay);
  };
  const TwoLanes m = upperOf(upperOf(magnitudes(a.p0, b.p0), magnitudes(a.p1, b.p1)),
                             upperOf(magnitudes(a.p2, b.p2), magnitudes(a.p3, b.p3)));
  return m[0] > m[1] ? m[0] : m[1];
}

// The joint test along the given axis first, then the others.
bool meetOnlyAtJointAlong(const CubicBezier& a, const CubicBezier& b, double gap,
                          const GeomPoint& axis) {
  return controlPointsApart(firstPartOf(a, 1 - kJointCut), b, gap, axis) &&
         controlPointsApart(a, secondPartOf(b, kJointCut), gap, axis);
}

// What follows a quick no of the joint test (out of line: most pairs get
// their yes there): the quick yes again with the test's own gap where that
// is less than the quick one (the separation may still be more than it),
// then the test with that gap.
template <class FullGap>
[[gnu::noinline]] bool meetOnlyAtJointAfterQuick(const CubicBezier& a, const CubicBezier& b,
                                                 const GeomPoint& axis, double least,
                                                 const FullGap& fullGap) {
  const double gap = fullGap();
  if (least > 0 && least * least > gap * gap * dot(axis, axis)) return true;
  return meetOnlyAtJointAlong(a, b, gap, axis);
}

// The joint test of a ending where b starts: the quick yes with quickGap
// (no smaller than the gap of the test), then the quick yes with the gap
// fullGap gives (asked only then), then the test with that gap.
template <class FullGap>
bool meetOnlyAtJointQuickFirst(const CubicBezier& a, const CubicBezier& b, double quickGap,
                               double magnitude, const FullGap& fullGap) {
  if (!(a.p3 == b.p0)) return false;
  const GeomPoint axis = jointAxis(a, b);
  double least = 0;
  if (jointApartByProjection(a, b, quickGap, axis, magnitude, &least)) return true;
  return meetOnlyAtJointAfterQuick(a, b, axis, least, fullGap);
}

double gapOfSize(const SegmentPairSize& size) {
  return 2 * std::max(kBooleanTolerance, kCrossingGap * size.extent) +
         64 * DBL_EPSILON * size.magnitude;
}
// Two curves side by side, measured along a's chord (tau) and across it (nu): `d` the
// control points of their difference (its part across lies between their least and largest
// and must keep one sign) and `c` the second curve, run the way the first runs (it must
// advance along tau at least at speed m and move across it at most at speed k: bounds from
// its derivative's control points). For parameters s and u, e = |s - u|: across, the two
// are at least `across - k e` apart; along, at least `m e - along`. The larger of the two is
// least where they meet, which bounds the distance from below: `bound`. False when the
// difference does not keep one side or c does not advance.
struct SideBySide {
  double across = 0, along = 0, m = 0, bound = 0;
};
bool sideBySide(const GeomPoint* d, int n, const GeomPoint c[4], GeomPoint tau, GeomPoint nu,
                SideBySide& out) {
  double acrossLow = INFINITY, acrossHigh = -INFINITY, along = 0;
  for (int i = 0; i < n; ++i) {
    const double across = dot(d[i], nu);
    acrossLow = std::min(acrossLow, across);
    acrossHigh = std::max(acrossHigh, across);
    along = std::max(along, std::fabs(dot(d[i], tau)));
  }
  const double across = acrossLow > 0 ? acrossLow : acrossHigh < 0 ? -acrossHigh : 0;
  if (!(across > 0)) return false;
  double m = INFINITY, k = 0;
  for (int i = 0; i < 3; ++i) {
    const GeomPoint v = (c[i + 1] - c[i]) * 3;
    m = std::min(m, dot(v, tau));
    k = std::max(k, std::fabs(dot(v, nu)));
  }
  if (!(m > 0)) return false;
  out = {across, along, m, (across * m - k * along) / (k + m)};
  return true;
}
}  // namespace

bool meetOnlyAtJointInFull(const CubicBezier& a, const CubicBezier& b, double gap) {
  if (!(a.p3 == b.p0)) return false;
  return meetOnlyAtJointAlong(a, b, gap, jointAxis(a, b));
}

bool meetOnlyAtJoint(const CubicBezier& a, const CubicBezier& b, double gap) {
  return meetOnlyAtJointQuickFirst(a, b, gap, largestCoordinate(a, b), [gap] { return gap; });
}

namespace {
// apartSideBySide with the gap asked of gapOf only where the bound is
// positive at all (the margin it must pass is not negative, so a bound
// that is not positive says no whatever the gap).
template <class GapOf>
bool apartSideBySideWith(const CubicBezier& a, const CubicBezier& b, const GapOf& gapOf) {
  // Measured along a's chord (tau) and across it (nu), both of a's chord
  // length: every figure below is that length times the true one.
  const GeomPoint tau = a.p3 - a.p0;
  const GeomPoint nu{-tau.y, tau.x};
  const double length2 = tau.x * tau.x + tau.y * tau.y;
  if (!(length2 > 0) || !std::isfinite(length2)) return false;
  // b run the way a runs, so that the differences pair up like points.
  const bool reversed = dot(b.p3 - b.p0, tau) < 0;
  const GeomPoint c[4] = {reversed ? b.p3 : b.p0, reversed ? b.p2 : b.p1, reversed ? b.p1 : b.p2,
                          reversed ? b.p0 : b.p3};
  const GeomPoint d[4] = {a.p0 - c[0], a.p1 - c[1], a.p2 - c[2], a.p3 - c[3]};
  SideBySide f;
  if (!sideBySide(d, 4, c, tau, nu, f)) return false;
  if (!(f.bound > 0)) return false;
  const double gap = gapOf();
  // A margin for the rounding of the figures above.
  return f.bound > gap * std::sqrt(length2) * (1 + 1e-9) + 64 * DBL_EPSILON * (f.across + f.along);
}
}  // namespace

bool apartSideBySide(const CubicBezier& a, const CubicBezier& b, double gap) {
  return apartSideBySideWith(a, b, GivenGap{gap});
}

// How much of each side at the joint each search of a pair needs: a's last
// and b's first stretch of parameter for the overlap test, for the near-touch
// search and for the crossing search (each no longer than the one before).
// A search known to report nothing but places within the margins on its
// ends is left out: the near touches, or the crossings of two curved ends
// (the bound that shows it holds for the search of curved segments only).
struct JointEnds {
  double overlapA = 1, overlapB = 1, touchA = 1, touchB = 1, crossA = 1, crossB = 1;
  bool touchesConfined = false, crossingsConfined = false;
};

bool jointEndsFindNothingShort(const CubicBezier& a, const CubicBezier& b, const JointEnds& e) {
  // The searches on those ends alone: any overlap, or any place short of the
  // joint filter's margins, and the full search must decide.
  auto endOf = [&](double lastA, double firstB) {
    return std::pair{lastA < 1 ? secondPartOf(a, 1 - lastA) : a,
                     firstB < 1 ? firstPartOf(b, firstB) : b};
  };
  static thread_local std::vector<double> l1, l2;
  l1.clear();
  l2.clear();
  {
    const auto [endOfA, startOfB] = endOf(e.overlapA, e.overlapB);
    if (endOfA.findOverlap(startOfB, kBooleanTolerance, l1, l2) || !l1.empty()) return false;
  }
  auto nearJoint = [](double sa, double sb, double lastA, double firstB) {
    return 1 - lastA + lastA * sa >= 1 - kJointCut && firstB * sb <= kJointCut;
  };
  // Places confined to the joint filter's margins need no search.
  auto withinMargins = [](double lastA, double firstB) {
    return lastA <= kJointCut && firstB <= kJointCut;
  };
  if (!withinMargins(e.touchA, e.touchB) && !e.touchesConfined) {
    const auto [endOfA, startOfB] = endOf(e.touchA, e.touchB);
    const int nt = findNearTouches(endOfA, startOfB, kBooleanTolerance, l1, l2);
    for (int i = 0; i < nt; ++i)
      if (!nearJoint(l1[i], l2[i], e.touchA, e.touchB)) return false;
  }
  if (withinMargins(e.crossA, e.crossB)) return true;
  const auto [endOfA, startOfB] = endOf(e.crossA, e.crossB);
  if (e.crossingsConfined && !endOfA.handlesRetracted() && !startOfB.handlesRetracted())
    return true;
  l1.clear();
  l2.clear();
  const int nc = findSegmentCrossings(endOfA, startOfB, l1, l2);
  for (int i = 0; i < nc; ++i)
    if (!nearJoint(l1[i], l2[i], e.crossA, e.crossB)) return false;
  return true;
}

bool wedgeMeetsOnlyNearJoint(const CubicBezier& a, const CubicBezier& b, double gap) {
  if (!(a.p3 == b.p0)) return false;
  // b run backwards as c, so that c ends where a ends: D(t) = a(t) - c(t)
  // vanishes at t = 1 and is (1 - t) E(t), E a quadratic with the control
  // points D_0, 3/2 D_1, 3 D_2.
  const GeomPoint tau = a.p3 - a.p0;
  const GeomPoint nu{-tau.y, tau.x};
  const double length2 = tau.x * tau.x + tau.y * tau.y;
  if (!(length2 > 0) || !std::isfinite(length2)) return false;
  const GeomPoint c[4] = {b.p3, b.p2, b.p1, b.p0};
  const GeomPoint e[3] = {a.p0 - c[0], (a.p1 - c[1]) * 1.5, (a.p2 - c[2]) * 3};
  SideBySide f;
  if (!sideBySide(e, 3, c, tau, nu, f)) return false;
  // As for two curves side by side, with the difference shrinking towards
  // the joint: a(s) and c(u) lie at least beta (1 - s) apart. So only a's
  // last `nearA` of parameter comes within the gap of b, and then only b's
  // first `nearB` (further along, the two part along the chord).
  const double beta = f.bound, across = f.across, along = f.along, m = f.m;
  if (!(beta > 0)) return false;
  const double chord = std::sqrt(length2);
  auto nearEnds = [&](double within, double& lastA, double& firstB) {
    const double scaled = within * chord * (1 + 1e-9) + 64 * DBL_EPSILON * (across + along + chord);
    lastA = std::min(1.0, scaled / beta * 1.01 + 1e-12);
    firstB = std::min(1.0, (lastA + (scaled + along * lastA) / m) * 1.01 + 1e-12);
  };
  JointEnds ends;
  nearEnds(gap, ends.overlapA, ends.overlapB);
  // The near-touch search keeps only places whose points lie within the
  // tolerance of each other (half the gap), and the crossing search of two
  // curved segments only those within `limit` (the pair's own figure, far
  // less): their places lie on shorter ends still. Each bound holds, so the
  // shorter ends are searched.
  const auto [extent, magnitude] = segmentPairSize(a, b);
  const double rounding = 64 * DBL_EPSILON * magnitude;
  nearEnds(1.25 * kBooleanTolerance + rounding, ends.touchA, ends.touchB);
  ends.touchA = std::min(ends.touchA, ends.overlapA);
  ends.touchB = std::min(ends.touchB, ends.overlapB);
  ends.crossA = ends.touchA, ends.crossB = ends.touchB;
  const bool curved = !a.handlesRetracted() && !b.handlesRetracted();
  if (curved) {
    double lastA = 1, firstB = 1;
    nearEnds(2 * (kCrossingGap * extent + rounding), lastA, firstB);
    ends.crossA = std::min(ends.crossA, lastA);
    ends.crossB = std::min(ends.crossB, firstB);
  }
  // Ends too long a part of the sides for the reduced searches to be worth
  // it: left to the full search unless some search is left with short ends.
  auto isShort = [](double lastA, double firstB) { return lastA < 0.25 && firstB < 0.25; };
  if (!isShort(ends.overlapA, ends.overlapB) && !isShort(ends.touchA, ends.touchB) &&
      !isShort(ends.crossA, ends.crossB))
    return false;
  return jointEndsFindNothingShort(a, b, ends);
}

bool shortSideMeetsOnlyNearJoint(const CubicBezier& a, const CubicBezier& b, double gap) {
  if (!(a.p3 == b.p0)) return false;
  const GeomPoint joint = a.p3;
  auto reach = [&](const CubicBezier& c) {
    return std::max(std::max(length(c.p0 - joint), length(c.p1 - joint)),
                    std::max(length(c.p2 - joint), length(c.p3 - joint)));
  };
  const double reachA = reach(a), reachB = reach(b);
  const bool aShort = reachA <= reachB;
  const CubicBezier& longer = aShort ? b : a;
  // The longer one, run from the joint, must move away from it along its
  // chord at least at speed m: past parameter `away` it lies farther from
  // the joint than the short one's reach and the gap together.
  const GeomPoint tau = aShort ? longer.p3 - longer.p0 : longer.p0 - longer.p3;
  const double chord = std::sqrt(dot(tau, tau));
  if (!(chord > 0) || !std::isfinite(chord)) return false;
  const GeomPoint c[4] = {aShort ? longer.p0 : longer.p3, aShort ? longer.p1 : longer.p2,
                          aShort ? longer.p2 : longer.p1, aShort ? longer.p3 : longer.p0};
  double m = INFINITY;
  for (int i = 0; i < 3; ++i) m = std::min(m, dot((c[i + 1] - c[i]) * 3, tau));
  if (!(m > 0)) return false;
  // A short one within a few gaps of the joint may lie within the overlap
  // tolerance of the long one as a whole: left to the full search.
  const double shortReach = aShort ? reachA : reachB;
  if (!(shortReach > 4 * gap)) return false;
  const double away = ((shortReach + gap) * chord / m) * 1.01 + 1e-12;
  if (!(away < 0.25)) return false;
  const double nearA = aShort ? 1.0 : away, nearB = aShort ? away : 1.0;
  return jointEndsFindNothingShort(a, b, JointEnds{nearA, nearB, nearA, nearB, nearA, nearB});
}

namespace {
// A little less than the cut: a place confined to it lies short of the cut
// by a sixty-fourth of it, far more than the rounding of its parameter.
constexpr double kConfinedStretch = kJointCut * (1 - 1.0 / 64);
// Whether the cubic with the Bernstein coefficients w (w[3] at the joint)
// keeps above `above` over [0, 1 - stretch], by the coefficients of that
// part.
bool aboveUpTo(const double w[4], double above, double stretch) {
  const double t = 1 - stretch;
  const double w01 = w[0] + (w[1] - w[0]) * t, w12 = w[1] + (w[2] - w[1]) * t,
               w23 = w[2] + (w[3] - w[2]) * t;
  const double w012 = w01 + (w12 - w01) * t, w123 = w12 + (w23 - w12) * t;
  const double w0123 = w012 + (w123 - w012) * t;
  return std::min(std::min(w[0], w01), std::min(w012, w0123)) > above;
}
// The shortest of the stretches kJointCut / 2 · 2^k (up to a quarter) over
// whose rest the cubic keeps above `above`; 1 when none does.
double stretchAbove(const double w[4], double above) {
  for (double stretch = kJointCut / 2; stretch < 0.25; stretch *= 2)
    if (aboveUpTo(w, above, stretch)) return stretch;
  return 1;
}
}  // namespace

namespace {
// The tangent line test; `confine`: searches that the distances they report
// within confine to the margins are left out.
bool tangentLineTest(const CubicBezier& a, const CubicBezier& b, double gap, bool confine) {
  if (!(a.p3 == b.p0)) return false;
  const GeomPoint joint = a.p3;
  const double magnitude = largestCoordinate(a, b);
  if (!(magnitude < 1e100)) return false;
  // Both run towards the joint: b from its far end.
  const GeomPoint pa[4] = {a.p0, a.p1, a.p2, a.p3}, pb[4] = {b.p3, b.p2, b.p1, b.p0};
  // The direction in which each arrives at the joint (its last control
  // point apart from the joint).
  auto arrival = [&](const GeomPoint p[4]) {
    for (int i = 2; i >= 0; --i)
      if (!(p[i] == joint)) return joint - p[i];
    return GeomPoint{0, 0};
  };
  for (const GeomPoint d : {arrival(pa), arrival(pb)}) {
    const double size = std::fabs(d.x) + std::fabs(d.y);
    if (!(size > 0) || !std::isfinite(size)) continue;
    // Distances across the line through the joint along d, times |d|: the
    // two differ by at most |d| times the distance of the points.
    const GeomPoint nu{-d.y, d.x};
    double alpha[4], gamma[4];
    for (int i = 0; i < 4; ++i) {
      alpha[i] = dot(pa[i] - joint, nu);
      gamma[i] = dot(pb[i] - joint, nu);
    }
    if (alpha[0] + alpha[1] + alpha[2] < 0)
      for (int i = 0; i < 4; ++i) alpha[i] = -alpha[i], gamma[i] = -gamma[i];
    // Room for the rounding of every figure here.
    const double room = 512 * DBL_EPSILON * size * magnitude;
    const double apart = gap * std::sqrt(dot(nu, nu)) * (1 + 1e-9) + room;
    // a lies across the line at least aLow, b at most gHigh (as true values).
    const double aLow = std::min(std::min(alpha[0], alpha[1]), std::min(alpha[2], alpha[3])) - room;
    const double gHigh =
        std::max(std::max(gamma[0], gamma[1]), std::max(gamma[2], gamma[3])) + room;
    if (!(gHigh < apart && aLow > -apart)) continue;
    // Where a lies farther across than b ever does by the gap, it is beyond
    // the gap from all of b; where b lies farther back than a ever does by
    // the gap, likewise.
    const double nearA = stretchAbove(alpha, apart + gHigh);
    const double negated[4] = {-gamma[0], -gamma[1], -gamma[2], -gamma[3]};
    const double nearB = stretchAbove(negated, apart - aLow);
    if (nearA <= kJointCut && nearB <= kJointCut) return true;
    if (!(nearA < 0.25 && nearB < 0.25)) continue;
    JointEnds ends{nearA, nearB, nearA, nearB, nearA, nearB};
    // The near-touch and crossing searches report only places whose points
    // lie within their own, smaller distances of each other (the tolerance;
    // for curved segments the crossing limit of the searched ends' size,
    // made here as the search makes it): where that distance confines both
    // sides to a little less than the cut at the joint, whatever they report
    // lies within the margins with room to spare for the rounding of its
    // parameters.
    const double rounding = 64 * DBL_EPSILON * magnitude;
    auto confined = [&](double within) {
      const double close = within * std::sqrt(dot(nu, nu)) * (1 + 1e-9) + room;
      return aboveUpTo(alpha, close + gHigh, kConfinedStretch) &&
             aboveUpTo(negated, close - aLow, kConfinedStretch);
    };
    if (confine) {
      ends.touchesConfined = confined(kBooleanTolerance * (1 + 1e-9) + rounding);
      const auto [extent, magnitudeOfEnds] =
          segmentPairSize(secondPartOf(a, 1 - nearA), firstPartOf(b, nearB));
      const double limit = kCrossingGap * extent + 64 * DBL_EPSILON * magnitudeOfEnds;
      ends.crossingsConfined = confined(limit * (1 + 1e-9) + rounding);
    }
    return jointEndsFindNothingShort(a, b, ends);
  }
  return false;
}
}  // namespace

bool tangentLineMeetsOnlyNearJoint(const CubicBezier& a, const CubicBezier& b, double gap) {
  return tangentLineTest(a, b, gap, true);
}

bool tangentLineMeetsOnlyNearJointInFull(const CubicBezier& a, const CubicBezier& b, double gap) {
  return tangentLineTest(a, b, gap, false);
}

bool halvesMeetOnlyAtJoints(const CubicBezier& a, const CubicBezier& b, double gap) {
  if (!(a.p3 == b.p0 && b.p3 == a.p0)) return false;
  // Each cut in two: the halves at each joint, and the halves away from both.
  const CubicBezier a1 = firstPartOf(a, 0.5), a2 = secondPartOf(a, 0.5);
  const CubicBezier b1 = firstPartOf(b, 0.5), b2 = secondPartOf(b, 0.5);
  auto atJoint = [gap](const CubicBezier& x, const CubicBezier& y) {
    return meetOnlyAtJoint(x, y, gap) || tangentLineMeetsOnlyNearJoint(x, y, gap) ||
           wedgeMeetsOnlyNearJoint(x, y, gap) || shortSideMeetsOnlyNearJoint(x, y, gap);
  };
  auto apart = [gap](const CubicBezier& x, const CubicBezier& y) {
    const GeomPoint between = (y.p0 + y.p3) * 0.5 - (x.p0 + x.p3) * 0.5;
    return controlPointsApart(x, y, gap, between) || apartSideBySide(x, y, gap);
  };
  if (!(apart(a1, b1) && apart(a2, b2) && atJoint(a2, b1) && atJoint(b2, a1))) return false;
  // Sharing both ends, thin rings of two can be taken by the overlap test
  // for one curve run both ways: it is asked of the whole pair, as the full
  // search asks it.
  static thread_local std::vector<double> l1, l2;
  l1.clear();
  l2.clear();
  return !a.findOverlap(b, kBooleanTolerance, l1, l2) && l1.empty();
}

bool segmentsApartInFull(const CubicBezier& a, const CubicBezier& b) {
  // Candidate pairs have overlapping boxes, so the box axes cannot separate
  // them: the line between the chords' middles and the chord normals.
  const GeomPoint between = (b.p0 + b.p3) * 0.5 - (a.p0 + a.p3) * 0.5;
  const GeomPoint ca = a.p3 - a.p0, cb = b.p3 - b.p0;
  // The gap only where some axis shows the control points apart at all.
  if (apartAlongSome(
          a, b, [&] { return jointSearchGap(a, b); },
          std::array<GeomPoint, 3>{between, GeomPoint{-ca.y, ca.x}, GeomPoint{-cb.y, cb.x}}))
    return true;
  // Two curves running side by side a hair apart (a thin loop's two sides,
  // a curve and a moved copy): no hull parts them until they are cut finer
  // than the hair, but their difference does.
  return apartSideBySideWith(a, b, [&] { return jointSearchGap(a, b); });
}

bool segmentsApart(const CubicBezier& a, const CubicBezier& b) {
  // An end of each within half the tolerance of the other in x and in y
  // (pieces cut where the paths cross): along any axis the two lie closer
  // than the gap, which is at least twice the tolerance (and grows with the
  // coordinates as their rounding does).
  // The four pairs of ends at once, without a branch per pair (most pairs
  // have none): each half holds a's end against b's start, then its end.
  const TwoLanes near = {kBooleanTolerance / 2, kBooleanTolerance / 2};
  const TwoLanes bx = {b.p0.x, b.p3.x}, by = {b.p0.y, b.p3.y};
  auto within = [&](const GeomPoint& p) {
    const TwoLanes dx = TwoLanes{p.x, p.x} - bx, dy = TwoLanes{p.y, p.y} - by;
    return (dx <= near) & (-dx <= near) & (dy <= near) & (-dy <= near);
  };
  const auto any = within(a.p0) | within(a.p3);
  if ((any[0] | any[1]) != 0) return false;
  return segmentsApartInFull(a, b);
}

double jointSearchGap(const CubicBezier& a, const CubicBezier& b) {
  return gapOfSize(pairSizeByPairs(a, b));
}

PathCrossing swapCrossingSides(const PathCrossing& r) {
  PathCrossing s = r;
  std::swap(s.firstOperand, s.secondOperand);
  std::swap(s.firstSubpath, s.secondSubpath);
  std::swap(s.firstSegment, s.secondSegment);
  std::swap(s.firstParameter, s.secondParameter);
  std::swap(s.firstOtherEnd, s.secondOtherEnd);
  return s;
}

bool crossingParameterLess(const PathCrossing& a, const PathCrossing& b) {
  return a.firstParameter < b.firstParameter;
}

void appendIntersectionsBetweenPaths(const CompoundPath& n, const CompoundPath& e,
                                     const std::vector<SegmentPair>* given,
                                     std::vector<PathCrossing>& out) {
  std::vector<SegmentPair> own;
  if (!given) candidatePairsBetweenPaths(n, e, own);
  const std::vector<SegmentPair>& pairs = given ? *given : own;
  PairSearchLists& s = pairSearchLists();
  auto segmentsOf = [&](std::uint32_t i) {
    const SegmentPair& p = pairs[i];
    return std::pair{n.subpaths[p.firstSubpath].segment(p.firstSegment),
                     e.subpaths[p.secondSubpath].segment(p.secondSegment)};
  };
  for (std::uint32_t i = 0; i < pairs.size(); ++i) {
    const auto [a, b] = segmentsOf(i);
    if (!segmentsApart(a, b)) addPair(s.open, i);
  }
  std::vector<double>& l1 = s.l1;
  std::vector<double>& l2 = s.l2;
  for (const std::uint32_t i : s.open) {
    const auto [a, b] = segmentsOf(i);
    // The chord strips of both, for the overlap, end and near-touch tests.
    const ChordStrips stripsA(a), stripsB(b);
    if (a.findOverlap(b, kBooleanTolerance, l1, l2, &stripsA, &stripsB)) {
      addOverlap(s.overlaps, i, l1, l2);
      continue;
    }
    addPair(s.live, i);
    addStrips(s.strips, stripsA, stripsB);
    if (!l1.empty()) keepLeftovers(s, i);
  }
  std::size_t nextLeftover = 0;
  for (std::size_t k = 0; k < s.live.size(); ++k) {
    const std::uint32_t i = s.live[k];
    const auto [a, b] = segmentsOf(i);
    const ChordStrips& stripsA = s.strips[k].a;
    const ChordStrips& stripsB = s.strips[k].b;
    // End points of one segment lying on the other.
    findEndsOnOther(s.touches, i, a, b, stripsA, stripsB);
    l1.clear();
    l2.clear();
    const int nt = findNearTouches(a, b, kBooleanTolerance, l1, l2, stripsA, stripsB);
    takeNearTouches(s, i, nextLeftover, nt);
  }
  for (const std::uint32_t i : s.live) {
    const auto [a, b] = segmentsOf(i);
    l1.clear();
    l2.clear();
    const int nc = findSegmentCrossings(a, b, l1, l2);
    for (int k = 0; k < nc; ++k) addPlace(s.crossings, i, kindCrossing, l1[k], l2[k]);
  }
  fileFound(pairs, s, out);
}

namespace {
// The joint test of a ending where b starts with the pair's gap made from
// the largest side of its boxes and its largest coordinate (out of line:
// most pairs need only the coordinate).
[[gnu::noinline]] bool meetOnlyAtJointBySides(const CubicBezier& a, const CubicBezier& b,
                                              double magnitude, double extent) {
  const double gap = gapOfSize(SegmentPairSize{extent, magnitude});
  return meetOnlyAtJointQuickFirst(a, b, gap, magnitude, [gap] { return gap; });
}
}  // namespace

bool jointOnlyContact(const CompoundPath& path, const SegmentPair& p, const CubicBezier& a,
                      const CubicBezier& b) {
  if (p.firstSubpath != p.secondSubpath) return false;
  const int m =
      static_cast<int>(path.subpaths[static_cast<std::size_t>(p.firstSubpath)].segmentCount());
  // Two segments of a shorter ring share both their anchors.
  if (m < 3) return false;
  // Whether segment j follows segment i in the ring (both of its places).
  auto follows = [m](int i, int j) { return j == (i + 1 == m ? 0 : i + 1); };
  const bool aThenB = follows(p.firstSegment, p.secondSegment);
  if (!aThenB && !follows(p.secondSegment, p.firstSegment)) return false;
  const CubicBezier& first = aThenB ? a : b;
  const CubicBezier& second = aThenB ? b : a;
  // No side of the pair's box is longer than twice its largest coordinate:
  // below a coordinate of a few hundred the crossing search's distance
  // stays under the tolerance on every side, and the pair's gap is the one
  // of that size. Further out the gap depends on the sides.
  // The coordinate is taken from the boxes, which give the sides too (a
  // control point that is not a number makes the test say no whatever
  // the gap).
  const PairBoxes boxes = boxesOf(first, second);
  const double magnitude = largestMagnitudeOf(boxes);
  if (kCrossingGap * (2 * magnitude) <= kBooleanTolerance) {
    const double gap = gapOfSize(SegmentPairSize{2 * magnitude, magnitude});
    return meetOnlyAtJointQuickFirst(first, second, gap, magnitude, [gap] { return gap; });
  }
  return meetOnlyAtJointBySides(first, second, magnitude, largestSideOf(boxes));
}

bool jointEndsOnlyContact(const CompoundPath& path, const SegmentPair& p, const CubicBezier& a,
                          const CubicBezier& b) {
  if (p.firstSubpath != p.secondSubpath) return false;
  const int m =
      static_cast<int>(path.subpaths[static_cast<std::size_t>(p.firstSubpath)].segmentCount());
  if (m < 3) return false;
  auto follows = [m](int i, int j) { return j == (i + 1 == m ? 0 : i + 1); };
  const bool aThenB = follows(p.firstSegment, p.secondSegment);
  if (!aThenB && !follows(p.secondSegment, p.firstSegment)) return false;
  const CubicBezier& first = aThenB ? a : b;
  const CubicBezier& second = aThenB ? b : a;
  const double gap = jointSearchGap(a, b);
  return tangentLineMeetsOnlyNearJoint(first, second, gap) ||
         wedgeMeetsOnlyNearJoint(first, second, gap) ||
         shortSideMeetsOnlyNearJoint(first, second, gap);
}

bool twoSegmentRingJointsOnlyContact(const CompoundPath& path, const SegmentPair& p,
                                     const CubicBezier& a, const CubicBezier& b) {
  if (p.firstSubpath != p.secondSubpath || p.firstSegment == p.secondSegment) return false;
  if (path.subpaths[static_cast<std::size_t>(p.firstSubpath)].segmentCount() != 2) return false;
  return halvesMeetOnlyAtJoints(a, b, jointSearchGap(a, b));
}

WithinPairOutcomes& WithinPairOutcomes::operator=(WithinPairOutcomes&& o) noexcept {
  if (o.list.empty() && o.firstOfSubpath.empty() && o.start.empty()) {
    clear();
    return *this;
  }
  list.swap(o.list);
  firstOfSubpath.swap(o.firstOfSubpath);
  start.swap(o.start);
  return *this;
}

void WithinPairOutcomes::clear() noexcept {
  if (list.capacity() > 4096 || start.capacity() > 4096) [[unlikely]] {
    list = {}, firstOfSubpath = {}, start = {};
    return;
  }
  list.clear();
  firstOfSubpath.clear();
  start.clear();
}

void WithinPairOutcomes::group(const CompoundPath& path) {
  firstOfSubpath.resize(path.subpaths.size() + 1);
  std::size_t total = 0;
  for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
    firstOfSubpath[s] = total;
    total += path.subpaths[s].segmentCount();
  }
  firstOfSubpath.back() = total;
  start.assign(total + 1, 0);
  // A counting sort by the first side's place (pairs of the path's own
  // segments only).
  for (const WithinPairOutcome& o : list)
    ++start[firstOfSubpath[static_cast<std::size_t>(o.firstSubpath)] +
            static_cast<std::size_t>(o.firstSegment) + 1];
  for (std::size_t i = 1; i <= total; ++i) start[i] += start[i - 1];
  // The grouped list, kept per thread, and the old one change places. Each
  // entry of start moves on to the end of its group as the group is filled,
  // and then back by one place.
  static thread_local std::vector<WithinPairOutcome> grouped;
  if (grouped.capacity() > 16384) grouped = {};  // room given back
  grouped.resize(list.size());
  for (const WithinPairOutcome& o : list)
    grouped[start[firstOfSubpath[static_cast<std::size_t>(o.firstSubpath)] +
                  static_cast<std::size_t>(o.firstSegment)]++] = o;
  for (std::size_t i = total; i > 0; --i) start[i] = start[i - 1];
  start[0] = 0;
  list.swap(grouped);
}

const WithinPairOutcome* WithinPairOutcomes::find(int firstSubpath, int firstSegment,
                                                  int secondSubpath, int secondSegment) const {
  const std::size_t s = static_cast<std::size_t>(firstSubpath);
  if (firstSubpath < 0 || firstSegment < 0 || s + 1 >= firstOfSubpath.size()) return nullptr;
  const std::size_t at = firstOfSubpath[s] + static_cast<std::size_t>(firstSegment);
  if (at >= firstOfSubpath[s + 1]) return nullptr;
  for (std::size_t k = start[at]; k < start[at + 1]; ++k)
    if (list[k].secondSubpath == secondSubpath && list[k].secondSegment == secondSegment)
      return &list[k];
  return nullptr;
}

void appendSelfIntersectionsOfPath(const CompoundPath& n, const std::vector<SegmentPair>* selfPairs,
                                   std::vector<WithinPairOutcome>* outcomes,
                                   std::vector<PathCrossing>& out) {
  std::vector<SegmentPair> own;
  if (!selfPairs) candidatePairsWithinPath(n, own);
  const std::vector<SegmentPair>& pairs = selfPairs ? *selfPairs : own;
  PairSearchLists& s = pairSearchLists();
  auto segmentsOf = [&](std::uint32_t i) {
    const SegmentPair& p = pairs[i];
    return std::pair{n.subpaths[p.firstSubpath].segment(p.firstSegment),
                     n.subpaths[p.secondSubpath].segment(p.secondSegment)};
  };
  // The outcome of pair i is entry first + i.
  const std::size_t first = outcomes ? outcomes->size() : 0;
  if (outcomes) {
    outcomes->reserve(first + pairs.size());
    for (const SegmentPair& p : pairs)
      outcomes->push_back(
          WithinPairOutcome{p.firstSubpath, p.firstSegment, p.secondSubpath, p.secondSegment});
  }
  for (std::uint32_t i = 0; i < pairs.size(); ++i) {
    const auto [a, b] = segmentsOf(i);
    if (!jointOnlyContact(n, pairs[i], a, b) && !segmentsApart(a, b) &&
        !jointEndsOnlyContact(n, pairs[i], a, b) &&
        !twoSegmentRingJointsOnlyContact(n, pairs[i], a, b))
      addPair(s.open, i);
  }
  std::vector<double>& l1 = s.l1;
  std::vector<double>& l2 = s.l2;
  for (const std::uint32_t i : s.open) {
    const auto [a, b] = segmentsOf(i);
    WithinPairOutcome* seen = outcomes ? &(*outcomes)[first + i] : nullptr;
    if (a.findOverlap(b, kBooleanTolerance, l1, l2)) {
      if (seen) {
        seen->kind = 2;
        seen->first[0] = l1[0], seen->first[1] = l1[1];
        seen->second[0] = l2[0], seen->second[1] = l2[1];
      }
      addOverlap(s.overlaps, i, l1, l2);
      continue;
    }
    if (seen) seen->kind = 1;
    addPair(s.live, i);
    if (!l1.empty()) keepLeftovers(s, i);
  }
  std::size_t nextLeftover = 0;
  for (const std::uint32_t i : s.live) {
    const auto [a, b] = segmentsOf(i);
    l1.clear();
    l2.clear();
    const int nt = findNearTouches(a, b, kBooleanTolerance, l1, l2);
    takeNearTouches(s, i, nextLeftover, nt);
  }
  for (const std::uint32_t i : s.live) {
    const SegmentPair& p = pairs[i];
    const auto [a, b] = segmentsOf(i);
    l1.clear();
    l2.clear();
    const int nc = findSegmentCrossings(a, b, l1, l2);
    const bool sameSubpath = p.firstSubpath == p.secondSubpath;
    const int m = static_cast<int>(n.subpaths[p.firstSubpath].segmentCount());
    const bool secondAfterFirst = sameSubpath && (p.firstSegment + 1) % m == p.secondSegment;
    const bool firstAfterSecond = sameSubpath && (p.secondSegment + 1) % m == p.firstSegment;
    for (int k = 0; k < nc; ++k) {
      if (secondAfterFirst && l1[k] == 1 && l2[k] == 0) continue;
      if (firstAfterSecond && l1[k] == 0 && l2[k] == 1) continue;
      addPlace(s.crossings, i, kindCrossing, l1[k], l2[k]);
    }
  }
  fileFound(pairs, s, out);
  for (std::size_t s = 0; s < n.subpaths.size(); ++s) {
    const BezierSubpath& sp = n.subpaths[s];
    for (std::size_t j = 0; j < sp.segmentCount(); ++j) {
      const CubicBezier seg = sp.segment(j);
      double prm[2] = {0, 0};
      if (seg.classify(prm) != 4) continue;
      const double a = std::min(prm[0], prm[1]), b = std::max(prm[0], prm[1]);
      if (!(a >= 0 && b <= 1)) continue;
      SegmentPair p{0, int(s), int(j), 0, int(s), int(j)};
      pushRecord(out, p, a, b, kindCrossing);
      pushRecord(out, p, b, a, kindCrossing);
    }
  }
}

namespace {
// Whether r, filed under segment c of a ring of m segments, is a crossing at
// the joint of c and its neighbour (rounding leaves such places near the ends).
// In a ring of one or two segments the neighbour follows c at one joint and
// precedes it at the other: both joints are tried, so that a record and its
// copy filed from the other side are judged alike (one kept without the other
// names a cut place that side never makes).
bool atJoint(const PathCrossing& r, std::size_t s, std::size_t c, int m) {
  if (r.secondSubpath != int(s) || m <= 0) return false;
  const bool endOfC = (int(c) + 1) % m == r.secondSegment && r.firstParameter >= 0.997 &&
                      r.secondParameter <= 0.003;
  const bool startOfC = (r.secondSegment + 1) % m == int(c) && r.firstParameter <= 0.003 &&
                        r.secondParameter >= 0.997;
  return endOfC || startOfC;
}
}  // namespace

void dropJointCrossings(CrossingTable& table, const CompoundPath& path) {
  for (std::size_t s = 0; s < table.size(); ++s) {
    const int m = static_cast<int>(path.subpaths[s].segmentCount());
    for (std::size_t c = 0; c < table[s].size(); ++c) {
      std::vector<PathCrossing>& list = table[s][c];
      std::size_t kept = 0;
      for (std::size_t k = 0; k < list.size(); ++k)
        if (!atJoint(list[k], s, c, m)) {
          if (kept != k) list[kept] = list[k];
          ++kept;
        }
      list.resize(kept);
    }
  }
}

void CrossingCollector::clear() {
  paths.clear();
  for (WithinPairOutcomes& o : withinOutcomes) o.clear();
  records.clear();
  grouped.clear();
}

std::size_t CrossingCollector::room() const {
  std::size_t n = records.capacity() + grouped.capacity() + groupStart.capacity();
  for (const CrossingTable& t : tables)
    for (const auto& sub : t) {
      n += sub.size();
      for (const auto& list : sub) n += list.capacity();
    }
  return n;
}

void collectBooleanIntersections(CrossingCollector& collector, const CompoundPath& n,
                                 const std::vector<SegmentPair>* selfPairs,
                                 const std::vector<SegmentPair>* firstPairs) {
  collector.paths.push_back(&n);
  const int p = static_cast<int>(collector.paths.size());
  if (collector.withinOutcomes.size() < static_cast<std::size_t>(p))
    collector.withinOutcomes.emplace_back();
  WithinPairOutcomes& outcomes = collector.withinOutcomes[static_cast<std::size_t>(p - 1)];
  outcomes.clear();
  // The path's own crossings go straight into its table: filed from both
  // sides, sorted along each segment, the joint crossings dropped.
  if (collector.tables.size() < static_cast<std::size_t>(p)) collector.tables.emplace_back();
  CrossingTable& own = collector.tables[static_cast<std::size_t>(p - 1)];
  shapeEmptyTable(own, n);
  std::vector<PathCrossing>& recs = collector.records;
  recs.clear();
  appendSelfIntersectionsOfPath(n, selfPairs, &outcomes.list, recs);
  for (PathCrossing& r : recs) {
    r.firstOperand = r.secondOperand = p - 1;
    fileBothSides(own, own, r);
  }
  sortLists(own);
  dropJointCrossings(own, n);
  outcomes.group(n);
  for (int k = 0; k + 1 < p; ++k) {
    recs.clear();
    appendIntersectionsBetweenPaths(n, *collector.paths[k], k == 0 ? firstPairs : nullptr, recs);
    // The records by the new path's segment, each segment's in the order
    // found and then sorted along it (as a table of the path's segments
    // holds them), filed from both sides in that order.
    std::vector<std::size_t>& at = collector.groupStart;
    at.assign(outcomes.firstOfSubpath.back() + 1, 0);
    auto place = [&](const PathCrossing& r) {
      return outcomes.firstOfSubpath[static_cast<std::size_t>(r.firstSubpath)] +
             static_cast<std::size_t>(r.firstSegment);
    };
    for (const PathCrossing& r : recs) ++at[place(r) + 1];
    for (std::size_t i = 1; i < at.size(); ++i) at[i] += at[i - 1];
    std::vector<PathCrossing>& grouped = collector.grouped;
    grouped.resize(recs.size());
    for (const PathCrossing& r : recs) grouped[at[place(r)]++] = r;
    // Each entry now holds where the next group starts.
    std::size_t from = 0;
    for (std::size_t g = 0; g + 1 < at.size(); ++g) {
      if (at[g] - from > 1) sortByParameter(grouped.data() + from, grouped.data() + at[g]);
      from = at[g];
    }
    for (PathCrossing& r : grouped) {
      r.firstOperand = p - 1;
      r.secondOperand = k;
      fileBothSides(collector.tables[p - 1], collector.tables[k], r);
    }
    sortLists(collector.tables[k]);
  }
  sortLists(collector.tables[p - 1]);
}

}  // namespace qxgeom
