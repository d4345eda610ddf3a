/*
 * Cuts selected open paths back to where visible paths cross or touch them, carrying a variable
 * stroke width along. A place on a path is one number, piece index plus parameter, so 2.25 lies a
 * quarter of the parameter range into the third piece. runTrimOpenPaths first gathers hits for
 * every candidate through a spatial index and lets decideCuts pick the outermost ones. It then
 * takes the paths one by one, writing the rescaled width profile before the shortened anchors. The
 * geometry calls leave their results in one shared context, so each result is read before the next
 * call.
 */
#include "tracewise/snapacts/TrimOpenPaths.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>

#include "host/AIError.h"
#include "host/DictionarySuites.h"
#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/geometry/PointQueries.h"
#include "tracewise/geometry/SegmentPairs.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/PaintField.h"
#include "tracewise/toolbase/PathQueries.h"

namespace tracewise::snapacts {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// Crossings this near a piece's end anchors snap onto them.
constexpr double kAnchorSnap = 0.006;
// Anchors of other paths this near a piece touch it.
constexpr double kTouchTolerance = 0.05;
// The trimmed path's bounds and its piece boxes are grown by this much.
constexpr double kBoxGrowth = 0.01;
// Hits this near a piece's ends are its anchors, not cuts.
constexpr double kEndFilter = 1e-8;
// Midpoint markers are only added over gaps wider than this.
constexpr double kProfileGap = 0.002;
// The length samples of the cut decision.
constexpr int kLengthDepth = 11;
constexpr double kLengthFlatness = 0.002;
constexpr double kWidthTolerance = 0.001;
constexpr int32_t kArraySlot = 2, kBeautifulStrokesSlot = 16;
constexpr int32_t kBoundsWithoutStroke = 2;

double distance(const GeomPoint& a, const GeomPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

GeomPoint geom(const HostRealPoint& p) { return {p.h, p.v}; }
HostRealPoint host(const GeomPoint& p) { return {p.x, p.y}; }

// Accepts top and bottom in either order and returns top as the larger y. With top 0, bottom 10
// and a growth of 0.01, the result has top 10.01 and bottom -0.01.
HostRealRect grown(HostRealRect r, double by) {
  const double lo = std::min(r.top, r.bottom), hi = std::max(r.top, r.bottom);
  return {std::min(r.left, r.right) - by, hi + by, std::max(r.left, r.right) + by, lo - by};
}

// A cubic stays inside the hull of its control points, so this box may be larger than the curve
// but never leaves part of it out.
HostRealRect controlBox(const CubicBezier& c) {
  const double l = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
  const double r = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
  const double b = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
  const double t = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
  return {l, t, r, b};
}

// Straight here means both handles sit exactly on their anchors. A line whose handles lie part way
// along it does not count, and its crossings take the solver's parameter instead of an exact
// point.
bool retracted(const CubicBezier& c) { return c.p1 == c.p0 && c.p2 == c.p3; }
bool horizontal(const CubicBezier& c) {
  return c.p0.y == c.p1.y && c.p1.y == c.p2.y && c.p2.y == c.p3.y;
}
bool vertical(const CubicBezier& c) {
  return c.p0.x == c.p1.x && c.p1.x == c.p2.x && c.p2.x == c.p3.x;
}
bool perpendicularAxisLines(const CubicBezier& a, const CubicBezier& b) {
  return retracted(a) && retracted(b) &&
         ((horizontal(a) && vertical(b)) || (vertical(a) && horizontal(b)));
}

// Where a horizontal and a vertical line cross, exactly.
GeomPoint axisCrossing(const CubicBezier& a, const CubicBezier& b) {
  // The vertical line gives x and the horizontal one gives y: a vertical at x = 3 and a horizontal
  // at y = 5 cross at (3, 5).
  return vertical(a) ? GeomPoint{a.p0.x, b.p0.y} : GeomPoint{b.p0.x, a.p0.y};
}

// Where two straight pieces cross, from the lines themselves (exactly for a horizontal and
// a vertical one); kNoCutPoint for curved or parallel pieces, whose crossing the solver's
// parameter gives.
GeomPoint straightCrossing(const CubicBezier& a, const CubicBezier& b) {
  if (perpendicularAxisLines(a, b)) return axisCrossing(a, b);
  if (!retracted(a) || !retracted(b)) return kNoCutPoint;
  const double ax = a.p3.x - a.p0.x, ay = a.p3.y - a.p0.y;
  const double bx = b.p3.x - b.p0.x, by = b.p3.y - b.p0.y;
  // The cross product of the two directions. It is zero when the lines are parallel or a piece has
  // no length, and the division below would then have no meaning.
  const double across = ax * by - ay * bx;
  if (across == 0 || !std::isfinite(across)) return kNoCutPoint;
  // The fraction along a where the lines meet. For a from (0, 0) to (10, 0) and b from (4, -2) to
  // (8, 2), across is 40 and s is (16 + 8) / 40 = 0.6, giving (6, 0).
  const double s = ((b.p0.x - a.p0.x) * by - (b.p0.y - a.p0.y) * bx) / across;
  // Written as a negated range so that NaN is rejected too. The range is tested along a alone;
  // that b is really reached follows from the hit the caller already has.
  if (!(s > 0 && s < 1)) return kNoCutPoint;
  // On an axis line the coordinate that does not change stays exact.
  return {a.p0.x == a.p3.x ? a.p0.x : a.p0.x + s * ax, a.p0.y == a.p3.y ? a.p0.y : a.p0.y + s * ay};
}

// The two lists grow together, because decideCuts takes the point for a parameter by the same
// index.
void addHit(PieceHits& h, double t, const GeomPoint& p) {
  h.parameters.push_back(t);
  h.points.push_back(p);
}

// The two crossing passes of a piece that loops over itself.
void addLoopHits(const CubicBezier& s, PieceHits& hits, twgeom::GeometryContext& context) {
  // Pieces whose ends nearly meet, or with a handle on its anchor, are left out. For the rest the
  // curve is split at an extremum and the two halves are intersected with each other, which turns
  // a self-crossing into an ordinary crossing.
  if (distance(s.p0, s.p3) <= kTouchTolerance || s.p1 == s.p0 || s.p2 == s.p3) return;
  // Turned about p0 so that p3 lies to its right on the horizontal.
  const double angle = -std::atan2(s.p3.y - s.p0.y, s.p3.x - s.p0.x);
  const double cs = std::cos(angle), sn = std::sin(angle);
  const auto turn = [&](const GeomPoint& p) {
    const double x = p.x - s.p0.x, y = p.y - s.p0.y;
    return GeomPoint{s.p0.x + x * cs - y * sn, s.p0.y + x * sn + y * cs};
  };
  // Turning the control points turns the curve without changing its parameters, so a parameter
  // found on t holds for s as well.
  const CubicBezier t(turn(s.p0), turn(s.p1), turn(s.p2), turn(s.p3));
  const std::array<double, 4> extrema = t.axisExtremaParameters();
  const auto counts = [](double u) { return u > 0 && u < 1; };
  // Of the two candidates inside the open range 0 to 1, the one nearer the middle splits the
  // curve: with 0.2 and 0.7 it is 0.7. With neither inside there is no split and no loop hit.
  const double u1 = extrema[0], u2 = extrema[1];
  double u = 0;
  if (counts(u1) && counts(u2)) u = std::fabs(u1 - 0.5) < std::fabs(u2 - 0.5) ? u1 : u2;
  else if (counts(u1)) u = u1;
  else if (counts(u2)) u = u2;
  else return;
  const auto [a, b] = t.splitAt(u);
  twgeom::intersectWith(a, b, false, context);
  const twgeom::SegmentIntersectionResults& r = context.intersections;
  // The point the two halves share is no crossing.
  for (int32_t i = 0; i < r.count && i < twgeom::kMaxSegmentCrossings; ++i) {
    const double sa = r.parametersFirst[i], rb = r.parametersSecond[i];
    if (sa > 1 - 1e-6 && rb < 1e-6) continue;
    // Each half has its own range from 0 to 1, so both parameters are mapped back to the whole
    // piece. With u = 0.4, sa = 0.5 and rb = 0.5 the loop is passed at 0.2 and 0.7. The first real
    // crossing ends the search.
    addHit(hits, u * sa, kNoCutPoint);
    addHit(hits, u + (1 - u) * rb, kNoCutPoint);
    return;
  }
}

}  // namespace

// Each piece runs from one anchor's outgoing handle to the next anchor's incoming one. Three
// anchors give two pieces when open and three when closed, the last returning to the first anchor.
// Fewer than two anchors give none.
std::vector<CubicBezier> piecesOf(const std::vector<HostPathSegment>& s, bool closed) {
  std::vector<CubicBezier> out;
  const size_t n = s.size();
  if (n < 2) return out;
  const size_t count = closed ? n : n - 1;
  for (size_t i = 0; i < count; ++i) {
    const HostPathSegment &a = s[i], &b = s[(i + 1) % n];
    out.emplace_back(geom(a.p), geom(a.out), geom(b.in), geom(b.p));
  }
  return out;
}

// Boxes that merely share an edge meet. Top and bottom may come in either order.
bool boxesMeet(const HostRealRect& a, const HostRealRect& b) {
  const auto lo = [](const HostRealRect& r) { return std::min(r.top, r.bottom); };
  const auto hi = [](const HostRealRect& r) { return std::max(r.top, r.bottom); };
  return std::max(std::min(a.left, a.right), std::min(b.left, b.right)) <=
             std::min(std::max(a.left, a.right), std::max(b.left, b.right)) &&
         std::max(lo(a), lo(b)) <= std::min(hi(a), hi(b));
}

// Finds the parameter of the place on s nearest to q, if it is closer than tol. t is written only
// when the result is true. With acceptEnds false, places at exactly 0 or 1 are passed over, which
// keeps a piece from being touched by its own anchors.
bool locatePoint(const CubicBezier& s, const GeomPoint& q, double tol, bool acceptEnds,
                 twgeom::GeometryContext& context, double& t) {
  if (acceptEnds && distance(q, s.p0) < tol) {
    t = 0;
    return true;
  }
  // A piece shrunk to about a point has no useful position along it beyond the start already
  // tested.
  if (distance(s.p1, s.p0) <= tol && distance(s.p3, s.p2) <= tol && distance(s.p3, s.p0) <= tol)
    return false;
  // The points whose tangent passes through q hold q when it lies on a curved piece; a
  // point beside a straight piece is only among the feet of its perpendiculars.
  double best = 0, bestT = -1;
  // Keeps the nearest place over both calls below; a bestT of -1 means nothing has been found yet.
  const auto consider = [&](const twgeom::PointFootResults& f) {
    for (int32_t i = 0; i < f.count && i < twgeom::kMaxPointFeet; ++i) {
      const double u = f.parameters[i];
      if (!acceptEnds && (u == 0 || u == 1)) continue;
      const double d = distance(f.points[i], q);
      if (bestT < 0 || d < best) {
        best = d;
        bestT = u;
      }
    }
  };
  // These results are consumed before the perpendicular search, since both searches report through
  // context.feet.
  twgeom::tangentPointsFrom(s, q, context);
  consider(context.feet);
  twgeom::perpendicularFeetFrom(s, q, context);
  consider(context.feet);
  if (bestT < 0 || best >= tol) return false;
  t = bestT;
  return true;
}

namespace {

// A cutting path and whether it is the trimmed path itself.
using Cutter = std::pair<const CuttingPath*, bool>;

// Tests each piece of the trimmed path against each cutter whose box comes near, adds the piece's
// own loop, and then drops hits at the piece's ends. A piece left without hits gets no entry, so
// an empty result means there is nothing to cut.
std::vector<PieceHits> hitsBy(const std::vector<CubicBezier>& pieces, const HostRealRect& bounds,
                              const std::vector<Cutter>& cutters,
                              twgeom::GeometryContext& context) {
  std::vector<PieceHits> out;
  const HostRealRect pathBox = grown(bounds, kBoxGrowth);
  for (size_t ai = 0; ai < pieces.size(); ++ai) {
    const int32_t a = static_cast<int32_t>(ai);
    const CubicBezier& s = pieces[ai];
    const HostRealRect pieceBox = grown(controlBox(s), kBoxGrowth);
    PieceHits hits;
    hits.piece = a;
    for (const auto& [cutter, self] : cutters) {
      const CuttingPath& q = *cutter;
      // A lone anchor cuts nothing. The box tests spare the solver: the first rejects a cutter
      // away from the whole path, the second one away from this piece.
      if (q.anchorCount == 1 || !boxesMeet(q.bounds, pathBox) || !boxesMeet(q.bounds, pieceBox))
        continue;
      const int32_t last = static_cast<int32_t>(q.pieces.size()) - 1;
      for (int32_t k = 0; k <= last; ++k) {
        const CubicBezier& qk = q.pieces[static_cast<size_t>(k)];
        // A piece is not solved against itself, where it would coincide along its full length;
        // addLoopHits covers self-crossings.
        if (!(self && k == a)) {
          twgeom::intersectWith(s, qk, false, context);
          const twgeom::SegmentIntersectionResults& r = context.intersections;
          for (int32_t i = 0; i < r.count && i < twgeom::kMaxSegmentCrossings; ++i) {
            double t = r.parametersFirst[i];
            const GeomPoint x = r.points[i];
            // The anchor two neighbouring pieces share.
            if (self && ((k == a + 1 && t == 1) || (k == a - 1 && t == 0))) continue;
            // A snapped parameter of 0 or 1 falls to the end filter further down, so a crossing
            // this close to an anchor of the piece makes no cut.
            if (distance(x, s.p0) < kAnchorSnap) t = 0;
            else if (distance(x, s.p3) < kAnchorSnap) t = 1;
            addHit(hits, t, straightCrossing(s, qk));
          }
        }
        // A cutter's anchor that merely touches the piece counts as a hit even without a crossing.
        // On the path itself, pieces a and a + 1 start at the ends of s, so those ends are not
        // accepted.
        double t = 0;
        if (locatePoint(s, qk.p0, kTouchTolerance, !(self && (k == a || k == a + 1)), context, t))
          addHit(hits, t, kNoCutPoint);
        // The start anchors tested above leave out the end of the last piece. On a closed cutter
        // this is the first anchor again; the repeated hit does no harm, as decideCuts looks at
        // the lowest and highest positions.
        if (k == last && locatePoint(s, qk.p3, kTouchTolerance, !(self && k == a), context, t))
          addHit(hits, t, kNoCutPoint);
      }
    }
    addLoopHits(s, hits, context);
    PieceHits kept;
    kept.piece = a;
    for (size_t i = 0; i < hits.parameters.size(); ++i) {
      const double t = hits.parameters[i];
      if (t <= kEndFilter || t >= 1 - kEndFilter) continue;
      addHit(kept, t, hits.points[i]);
    }
    if (!kept.parameters.empty()) out.push_back(std::move(kept));
  }
  return out;
}

}  // namespace

// Walks over every cutter and takes the self mark from the path. CuttingPathIndex::hitsOf narrows
// the cutters by box first, and both then go through hitsBy.
std::vector<PieceHits> collectPieceHits(const std::vector<CubicBezier>& pieces,
                                        const HostRealRect& bounds,
                                        const std::vector<CuttingPath>& cutters,
                                        twgeom::GeometryContext& context) {
  std::vector<Cutter> all;
  all.reserve(cutters.size());
  for (const CuttingPath& q : cutters) all.emplace_back(&q, q.self);
  return hitsBy(pieces, bounds, all, context);
}

// Each entry pairs a box with the path's index in paths_, so that list must keep its order once
// the tree is built.
struct CuttingPathIndex::Tree {
  using Point = bg::model::point<double, 2, bg::cs::cartesian>;
  using Box = bg::model::box<Point>;
  using Entry = std::pair<Box, size_t>;
  bgi::rtree<Entry, bgi::quadratic<16>> rtree;

  // The box type takes its smallest corner first, while a host rectangle may have top and bottom
  // either way round.
  static Box boxOf(const HostRealRect& r) {
    return Box({std::min(r.left, r.right), std::min(r.top, r.bottom)},
               {std::max(r.left, r.right), std::max(r.top, r.bottom)});
  }
};

CuttingPathIndex::CuttingPathIndex(std::vector<CuttingPath> paths)
    : paths_(std::move(paths)), tree_(std::make_unique<Tree>()) {
  std::vector<Tree::Entry> entries;
  entries.reserve(paths_.size());
  for (size_t i = 0; i < paths_.size(); ++i) {
    const HostRealRect& r = paths_[i].bounds;
    // A box that is not a box meets nothing, as in the walk over every path.
    if (!std::isfinite(r.left) || !std::isfinite(r.right) || !std::isfinite(r.top) ||
        !std::isfinite(r.bottom))
      continue;
    entries.emplace_back(Tree::boxOf(r), i);
  }
  // Building from the whole range packs the tree at once instead of inserting the entries one by
  // one.
  tree_->rtree = decltype(tree_->rtree)(entries.begin(), entries.end());
}

// Defined here because the unique_ptr can destroy Tree only where its full definition is known.
CuttingPathIndex::~CuttingPathIndex() = default;

std::vector<PieceHits> CuttingPathIndex::hitsOf(const std::vector<CubicBezier>& pieces,
                                                const HostRealRect& bounds, size_t self,
                                                twgeom::GeometryContext& context) const {
  std::vector<Tree::Entry> found;
  // The query box has the same growth as the path box in hitsBy, so the tree does not miss a path
  // that the walk would have accepted for touching the margin.
  tree_->rtree.query(bgi::intersects(Tree::boxOf(grown(bounds, kBoxGrowth))),
                     std::back_inserter(found));
  // In the order the paths were read, as the walk over every path takes them.
  std::sort(found.begin(), found.end(),
            [](const Tree::Entry& a, const Tree::Entry& b) { return a.second < b.second; });
  std::vector<Cutter> cutters;
  cutters.reserve(found.size());
  // The trimmed path is recognised by its index. With kNone no cutter is marked as the path
  // itself.
  for (const Tree::Entry& e : found) cutters.emplace_back(&paths_[e.second], e.second == self);
  return hitsBy(pieces, bounds, cutters, context);
}

TrimLengthTable buildTrimLengthTable(const std::vector<CubicBezier>& pieces) {
  TrimLengthTable table;
  for (const CubicBezier& c : pieces) {
    // Every piece starts its samples again at length 0, so its last sample is its own length and
    // the sum of those is the path's total.
    qxgeom::LengthTable samples{{0.0, 0.0}};
    double total = 0;
    qxgeom::bezierAppendLengthSamples(c, 0, 1, kLengthDepth, total, samples, kLengthFlatness);
    std::vector<HostRealPoint> points;
    points.reserve(samples.size());
    for (const auto& [t, length] : samples) points.push_back({t, length});
    table.lengths.push_back(samples.back().second);
    table.samples.push_back(std::move(points));
    table.total += samples.back().second;
  }
  return table;
}

// Length from the path's start to position h, clamped to 0 and the total. With piece lengths 10,
// 20 and 30, h = 1.5 gives 10 plus the second piece's length up to its parameter 0.5.
double lengthBefore(double h, const TrimLengthTable& table) {
  if (h <= 0) return 0;
  if (h >= static_cast<double>(table.lengths.size())) return table.total;
  const size_t k = static_cast<size_t>(std::floor(h));
  double sum = 0;
  for (size_t i = 0; i < k; ++i) sum += table.lengths[i];
  return sum + interpolatePiecewiseLinear(h - std::floor(h), table.samples[k]);
}

// Takes the lowest and highest positions and ignores those between. Hits at 0.3, 1.6 and 2.4 give
// a new start at 0.3 and a new end at 2.4; with shift just one of these is set, chosen by
// startOnShift. The hits need not be sorted.
CutDecision decideCuts(const std::vector<PieceHits>& hits, bool shift, bool startOnShift,
                       const std::vector<CubicBezier>& pieces) {
  CutDecision d;
  double lo = 0, hi = 0;
  GeomPoint loPoint = kNoCutPoint, hiPoint = kNoCutPoint;
  bool any = false;
  for (const PieceHits& h : hits)
    for (size_t i = 0; i < h.parameters.size(); ++i) {
      const double x = h.piece + h.parameters[i];
      if (!any || x < lo) {
        lo = x;
        loPoint = h.points[i];
      }
      if (!any || x > hi) {
        hi = x;
        hiPoint = h.points[i];
      }
      any = true;
    }
  if (!any) return d;
  // Hits at one place are one hit: cutting both ends there would leave nothing.
  if (lo == hi) {
    if (shift) {
      (startOnShift ? d.start : d.end) = lo;
      (startOnShift ? d.startPoint : d.endPoint) = loPoint;
      return d;
    }
    const TrimLengthTable table = buildTrimLengthTable(pieces);
    const double f = lengthBefore(lo, table);
    // A single place removes the shorter side. With a total of 100, a hit at length 30 becomes the
    // new start and one at 70 the new end; an even split becomes the new start.
    if (f <= table.total - f) {
      d.start = lo;
      d.startPoint = loPoint;
    } else {
      d.end = lo;
      d.endPoint = loPoint;
    }
    return d;
  }
  if (!shift || startOnShift) {
    d.start = lo;
    d.startPoint = loPoint;
  }
  if (!shift || !startOnShift) {
    d.end = hi;
    d.endPoint = hiPoint;
  }
  return d;
}

// Returns the open run of anchors between positions c and d, in either order; the exact points are
// swapped along with them. The old path needs at least two anchors, since a piece is looked up in
// any case.
std::vector<HostPathSegment> anchorsBetween(const std::vector<HostPathSegment>& old, double c,
                                            double d, GeomPoint exactC, GeomPoint exactD) {
  if (c > d) {
    std::swap(c, d);
    std::swap(exactC, exactD);
  }
  // For c = 0.25 and d = 2.5 this gives piece 0 at 0.25 and piece 2 at 0.5. The result is then a
  // new anchor, old anchors 1 and 2, and another new anchor.
  const int32_t e = static_cast<int32_t>(std::floor(c)), f = static_cast<int32_t>(std::floor(d));
  const double tc = c - e, td = d - f;
  const std::vector<CubicBezier> pieces = piecesOf(old, false);
  // A d on the last anchor gives an f one past the last piece. The clamp keeps that lookup in
  // range, and with td at 0 the piece it returns does not shape the result.
  const auto piece = [&](int32_t i) {
    return pieces[static_cast<size_t>(std::clamp(i, 0, static_cast<int32_t>(pieces.size()) - 1))];
  };
  const bool exactStart = tc != 0 && !isNoCutPoint(exactC);
  const bool exactEnd = td != 0 && !isNoCutPoint(exactD);
  // An exact point makes the cut piece's kept part straight from it, as in a one-end cut.
  const CubicBezier second = tc == 0      ? piece(e)
                             : exactStart ? CubicBezier(exactC, exactC, piece(e).p3, piece(e).p3)
                                          : piece(e).splitAt(tc).second;
  const CubicBezier firstEnd = td == 0    ? piece(f)
                               : exactEnd ? CubicBezier(piece(f).p0, piece(f).p0, exactD, exactD)
                                          : piece(f).splitAt(td).first;
  std::vector<HostPathSegment> out;
  // True when at least one old anchor lies strictly between the cuts. With c = 1.3 and d = 2 the
  // end is the very anchor closing piece 1, so that case is left to the single-piece code below.
  if (e != f && (td != 0 || f != e + 1)) {
    out.push_back({host(second.p0), host(second.p0), host(second.p1), 0});
    for (int32_t i = e + 1; i <= f; ++i) out.push_back(old[static_cast<size_t>(i)]);
    // The first kept anchor needs the shortened incoming handle from the division, or the
    // remaining part would change shape.
    out[1].in = host(second.p2);
    if (td != 0) {
      out.back().out = host(firstEnd.p1);
      out.push_back({host(firstEnd.p3), host(firstEnd.p2), host(firstEnd.p3), 0});
    }
    // The new last anchor has nothing after it, so its outgoing handle is drawn in. When d falls
    // on an old anchor, that handle still belonged to the piece now gone.
    out.back().out = out.back().p;
    out.front().corner = 0;
    out.back().corner = 0;
    return out;
  }
  CubicBezier one;
  if (td == 0) {
    one = second;
  } else if (tc == 0) {
    one = firstEnd;
  } else if (retracted(piece(e)) || exactStart || exactEnd) {
    // A straight piece keeps a straight part between the two cuts: handles taken from
    // either division would reach past the other cut.
    const GeomPoint from = exactStart ? exactC : piece(e).evaluate(tc);
    const GeomPoint to = exactEnd ? exactD : piece(e).evaluate(td);
    one = CubicBezier(from, from, to, to);
  } else {
    // firstEnd covers 0 to td of the piece, so tc has to be expressed within it: cuts at 0.2 and
    // 0.8 divide firstEnd at 0.25.
    one = firstEnd.splitAt(tc / td).second;
  }
  out.push_back({host(one.p0), host(one.p0), host(one.p1), 0});
  out.push_back({host(one.p3), host(one.p2), host(one.p3), 0});
  return out;
}

// Cuts at one position and keeps the part before it when keepStart is set, otherwise the part
// after it. The old path needs at least two anchors.
std::vector<HostPathSegment> anchorsAfterCut(const std::vector<HostPathSegment>& old, double x,
                                             bool keepStart, const GeomPoint& exact) {
  const std::vector<CubicBezier> pieces = piecesOf(old, false);
  const int32_t m = static_cast<int32_t>(old.size());
  // A position on the last anchor still has to name a piece. With four anchors, x = 3 becomes
  // piece 2 with t = 1.
  const int32_t k = std::clamp(static_cast<int32_t>(std::floor(x)), 0, m - 2);
  const double t = x - k;
  const CubicBezier& piece = pieces[static_cast<size_t>(k)];
  CubicBezier first, second;
  if (!isNoCutPoint(exact)) {
    first = CubicBezier(piece.p0, piece.p0, exact, exact);
    second = CubicBezier(exact, exact, piece.p3, piece.p3);
  } else {
    std::tie(first, second) = piece.splitAt(t);
  }
  std::vector<HostPathSegment> out;
  if (keepStart) {
    out.assign(old.begin(), old.begin() + k + 1);
    // The last kept anchor takes the handle of the divided piece. When t is 0 the cut is on that
    // anchor, and no further one is added.
    out.back().out = host(first.p1);
    if (t != 0) out.push_back({host(first.p3), host(first.p2), host(first.p3), 0});
    return out;
  }
  out.push_back({host(second.p0), host(second.p0), host(second.p1), 0});
  for (int32_t i = k + 1; i < m; ++i) out.push_back(old[static_cast<size_t>(i)]);
  // Anchor k + 1 exists because k is at most m - 2, so the kept tail has at least two entries.
  out[1].in = host(second.p2);
  return out;
}

// ---------------------------------------------------------------- width profiles

namespace {

// One stop of a width profile, at a fraction of the path's length. A symmetric profile carries its
// whole width in a; otherwise a and b are the two sides.
struct Marker {
  double position, a, b;
};

// A width missing from a shorter list is read as 0, as is b in a symmetric profile.
std::vector<Marker> markersOf(const WidthProfile& p) {
  std::vector<Marker> out;
  for (size_t i = 0; i < p.positions.size(); ++i)
    out.push_back({p.positions[i], i < p.a.size() ? p.a[i] : 0, i < p.b.size() ? p.b[i] : 0});
  return out;
}

Marker markerAt(double position, const WidthsAt& at) {
  const auto [a, b] = at(position);
  return {position, a, b};
}

WidthProfile profileOf(const std::vector<Marker>& markers, bool symmetric) {
  WidthProfile p;
  p.symmetric = symmetric;
  for (const Marker& m : markers) {
    p.positions.push_back(m.position);
    p.a.push_back(m.a);
    if (!symmetric) p.b.push_back(m.b);
  }
  return p;
}

// A midpoint marker between x and y when the gap is wide enough.
void addMidpoint(std::vector<Marker>& out, double x, double y, const WidthsAt& at) {
  if (y - x > kProfileGap) out.push_back(markerAt((x + y) / 2, at));
}

}  // namespace

// Keeps the markers strictly between e and f and stretches them to 0 to 1, with the widths at both
// cuts sampled through at. Positions must ascend, since the walk stops at the first beyond f, and
// f must exceed e for the division.
WidthProfile profileBetween(const WidthProfile& old, double e, double f, const WidthsAt& at) {
  const std::vector<Marker> all = markersOf(old);
  std::vector<Marker> kept;
  for (const Marker& m : all) {
    if (m.position > f) break;
    if (m.position > e && m.position < f) kept.push_back(m);
  }
  std::vector<Marker> out{markerAt(e, at)};
  // A profile of two markers ends up with two again, the sampled ends.
  if (all.size() != 2) {
    const size_t n = kept.size();
    if (n > 0) {
      addMidpoint(out, e, kept[0].position, at);
      out.push_back(kept[0]);
      // Sampled midpoints go into the gaps next to the cuts and the first and last gaps between
      // kept markers; inner ones are copied as they are. Four markers k0 to k3 become e, mid, k0,
      // mid, k1, k2, mid, k3, mid, f where the gaps are wide enough.
      if (n >= 2) {
        addMidpoint(out, kept[0].position, kept[1].position, at);
        out.push_back(kept[1]);
      }
      if (n >= 3) {
        for (size_t i = 2; i + 1 < n; ++i) out.push_back(kept[i]);
        addMidpoint(out, kept[n - 2].position, kept[n - 1].position, at);
        out.push_back(kept[n - 1]);
      }
      addMidpoint(out, kept[n - 1].position, f, at);
    } else if (f - e >= kProfileGap) {
      out.push_back(markerAt((e + f) / 2, at));
    }
  }
  out.push_back(markerAt(f, at));
  // With e = 0.2 and f = 0.8 a marker at 0.5 stays at 0.5, and one at 0.35 moves to 0.25. The ends
  // are set outright, so rounding cannot move them off 0 and 1.
  for (size_t i = 1; i + 1 < out.size(); ++i) out[i].position = (out[i].position - e) / (f - e);
  out.front().position = 0;
  out.back().position = 1;
  return profileOf(out, old.symmetric);
}

// Keeps the markers before d and divides their positions by it, so d must be above 0. Markers 0,
// 0.2 and 1 cut at 0.5 give 0, 0.1, 0.2 and 0.35, which become 0, 0.2, 0.4 and 0.7, followed by
// the sampled end at 1.
WidthProfile profileBefore(const WidthProfile& old, double d, const WidthsAt& at) {
  const std::vector<Marker> all = markersOf(old);
  std::vector<Marker> kept;
  for (const Marker& m : all) {
    if (!(m.position < d)) break;
    kept.push_back(m);
  }
  std::vector<Marker> out{kept.empty() ? markerAt(0, at) : kept[0]};
  const size_t n = kept.size();
  if (all.size() != 2) {
    if (n == 1) {
      if (d >= kProfileGap) out.push_back(markerAt(d / 2, at));
    } else if (n >= 2) {
      for (size_t i = 1; i + 1 < n; ++i) out.push_back(kept[i]);
      addMidpoint(out, kept[n - 2].position, kept[n - 1].position, at);
      out.push_back(kept[n - 1]);
      addMidpoint(out, kept[n - 1].position, d, at);
    }
  }
  for (Marker& m : out) m.position /= d;
  out.push_back(markerAt(d, at));
  out.back().position = 1;
  return profileOf(out, old.symmetric);
}

// The counterpart of profileBefore for the part after d, which must be below 1. Markers 0, 0.8 and
// 1 cut at 0.5 give 0.5, 0.65, 0.8, 0.9 and 1, which become 0, 0.3, 0.6, 0.8 and 1.
WidthProfile profileAfter(const WidthProfile& old, double d, const WidthsAt& at) {
  const std::vector<Marker> all = markersOf(old);
  std::vector<Marker> kept;
  for (const Marker& m : all)
    if (m.position > d) kept.push_back(m);
  std::vector<Marker> out{markerAt(d, at)};
  const size_t n = kept.size();
  if (all.size() != 2) {
    // The one marker left is the closing one added below, so just the middle of the gap is sampled
    // here.
    if (n == 1) {
      if (1 - d >= kProfileGap) out.push_back(markerAt((d + 1) / 2, at));
    } else if (n >= 2) {
      addMidpoint(out, d, kept[0].position, at);
      out.push_back(kept[0]);
      addMidpoint(out, kept[0].position, kept[1].position, at);
      for (size_t i = 1; i + 1 < n; ++i) out.push_back(kept[i]);
    }
  }
  out.push_back(n > 0 ? kept[n - 1] : markerAt(1, at));
  out.front().position = 0;
  // Measured back from the end, so a marker at 1 stays exactly at 1.
  for (size_t i = 1; i < out.size(); ++i) out[i].position = 1 - (1 - out[i].position) / (1 - d);
  return profileOf(out, old.symmetric);
}

// The largest full width over the markers, adding both sides when they differ: a of 1 and 2 with b
// of 3 and 1 gives 4. An empty profile gives 0.
double profileWeight(const WidthProfile& p) {
  double m = 0;
  for (size_t i = 0; i < p.a.size(); ++i)
    m = std::max(m, p.a[i] + (p.symmetric || i >= p.b.size() ? 0 : p.b[i]));
  return m;
}

// ---------------------------------------------------------------- on the document

namespace {

// The slot may hold null, so users of this pointer test it before calling through it.
const HostBeautifulStrokesSuite* strokes() {
  return static_cast<const HostBeautifulStrokesSuite*>(gHeldSuites[kBeautifulStrokesSlot]);
}
const HostArraySuite* arrays() {
  return static_cast<const HostArraySuite*>(gHeldSuites[kArraySlot]);
}

std::vector<double> realsOf(HostArrayRef a) {
  std::vector<double> out;
  if (a == nullptr || arrays() == nullptr) return out;
  const int32_t n = arrays()->Size(a);
  for (int32_t i = 0; i < n; ++i) {
    // An entry that cannot be read stays 0, which keeps the list as long as the array.
    double v = 0;
    arrays()->GetRealEntry(a, i, &v);
    out.push_back(v);
  }
  return out;
}

void release(HostArrayRef a) {
  if (a != nullptr) sAICountedObject->Release(a);
}

// The caller releases the returned array. Null means that none could be made.
HostArrayRef arrayOf(const std::vector<double>& values, double divisor) {
  HostArrayRef a = nullptr;
  if (arrays() == nullptr || arrays()->CreateArray(&a) != 0 || a == nullptr) return nullptr;
  // Appending writes past the last entry.
  for (size_t i = 0; i < values.size(); ++i)
    arrays()->SetRealEntry(a, static_cast<int32_t>(i), values[i] / divisor);
  return a;
}

std::vector<HostPathSegment> anchorsOf(HostArtHandle path, bool& closed) {
  std::vector<HostPathSegment> s = pathSegmentsOf(path);
  HostBool c = 0;
  sAIPath->GetPathClosed(path, &c);
  closed = c != 0;
  return s;
}

// The count is set before the segments so the path has the right number to write into, and the
// path is left open.
void writeAnchors(HostArtHandle path, const std::vector<HostPathSegment>& s) {
  sAIPath->SetPathSegmentCount(path, static_cast<int16_t>(s.size()));
  sAIPath->SetPathSegments(path, 0, static_cast<int16_t>(s.size()), s.data());
  sAIPath->SetPathClosed(path, 0);
}

// The returned function asks the path itself at every call, so it must be used while the old
// profile and anchors are still in place.
WidthsAt widthsOn(HostArtHandle path, bool symmetric) {
  return [path, symmetric](double fraction) {
    double total = 0, left = 0, right = 0;
    if (strokes() != nullptr)
      strokes()->GetWidthsAtDistance(path, fraction, kWidthTolerance, &total, &left, &right);
    return symmetric ? std::make_pair(total, 0.0) : std::make_pair(left, right);
  };
}

// Every visible path as a cutting path, read once, beside its art.
std::vector<CuttingPath> cuttingPaths(std::vector<HostArtHandle>& arts) {
  std::vector<CuttingPath> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectVisiblePaths(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    CuttingPath q;
    bool closed = false;
    const std::vector<HostPathSegment> s = anchorsOf(art, closed);
    q.anchorCount = static_cast<int32_t>(s.size());
    q.pieces = piecesOf(s, closed);
    sAIArt->GetArtTransformBounds(art, nullptr, kBoundsWithoutStroke, &q.bounds);
    // Paths and arts grow together, so one index names both; runTrimOpenPaths relies on this to
    // tell a path from its cutters.
    out.push_back(std::move(q));
    arts.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

struct OpenPathTrim {
  HostArtHandle path = nullptr;
  CutDecision cut;
};

}  // namespace

// Tries the centered form first, then the one with separate sides. The profile is to be used only
// after a true result, since it may be partly filled on false.
bool readWidthProfile(HostArtHandle path, WidthProfile& profile) {
  profile = {};
  if (strokes() == nullptr) return false;
  HostDictionaryRef params = nullptr;
  double weight = 0;
  HostBool accepts = 0;
  if (strokes()->GetArtStrokeParams(path, &params, &weight, &accepts) != 0 || params == nullptr)
    return false;
  int32_t source = 0;
  bool found = false;
  if (strokes()->GetWidthSource(params, &source) == 0 && source == hoststroke::kWidthProfile) {
    HostArrayRef positions = nullptr, widths = nullptr, right = nullptr;
    if (strokes()->GetCenteredWidthProfile(params, &positions, &widths) == 0 && positions &&
        widths) {
      profile.symmetric = true;
      profile.positions = realsOf(positions);
      // The host's widths are relative to the stroke weight and are kept here as absolute ones:
      // 0.5 at a weight of 4 becomes 2.
      for (double w : realsOf(widths)) profile.a.push_back(w * weight);
    } else {
      // Whatever the first call handed out is released before its variables are used again, and
      // cleared so that the release at the end does not free it twice.
      release(positions);
      release(widths);
      positions = widths = nullptr;
      if (strokes()->GetUncenteredWidthProfile(params, &positions, &widths, &right) == 0 &&
          positions && widths && right) {
        profile.symmetric = false;
        profile.positions = realsOf(positions);
        for (double w : realsOf(widths)) profile.a.push_back(w * weight);
        for (double w : realsOf(right)) profile.b.push_back(w * weight);
      }
    }
    release(positions);
    release(widths);
    release(right);
    found = !profile.positions.empty() && profile.a.size() == profile.positions.size() &&
            (profile.symmetric || profile.b.size() == profile.positions.size());
  }
  sAICountedObject->Release(params);
  return found;
}

// Returns no error when there is no suite or no stroke effect to hold a profile; the path's stroke
// is then left alone and the trim goes on.
HostErr writeWidthProfile(HostArtHandle path, const WidthProfile& profile) {
  const double m = profileWeight(profile);
  // A profile of zero widths would otherwise divide by zero.
  const double divisor = m == 0 ? 1 : m;
  if (strokes() == nullptr) return hosterr::kNoError;
  std::unique_ptr<CPaintField> field;
  try {
    field = std::make_unique<CPaintField>(path);
  } catch (const ai::Error& e) {
    // A path whose style has no stroke to open keeps what it has.
    return e.code() == hosterr::kBadParameter ? hosterr::kNoError : e.code();
  }
  // This host keeps a width profile only in a stroke effect.
  if (field->fieldInfo == nullptr || field->strokeParams == nullptr) return hosterr::kNoError;
  // Widths 1, 4 and 2 are stored as 0.25, 1 and 0.5 with a weight of 4, the reverse of what
  // readWidthProfile does.
  HostArrayRef positions = arrayOf(profile.positions, 1), a = arrayOf(profile.a, divisor),
               b = profile.symmetric ? nullptr : arrayOf(profile.b, divisor);
  HostErr err = hosterr::kNoError;
  // A failing step is caught here and turned into a code, so the arrays are released below either
  // way.
  try {
    // The widths are written relative to the weight, which becomes the profile's largest.
    field->setStrokeWeight(m);
    ai::check(strokes()->SetWidthSource(field->strokeParams, hoststroke::kWidthProfile));
    ai::check(profile.symmetric
                  ? strokes()->SetCenteredWidthProfile(field->strokeParams, positions, a)
                  : strokes()->SetUncenteredWidthProfile(field->strokeParams, positions, a, b));
    field->apply();
  } catch (const ai::Error& e) {
    err = e.code();
  }
  release(positions);
  release(a);
  release(b);
  return err;
}

// Returns false when the selection holds no open path with at least two anchors. Otherwise it
// returns true, even if nothing was cut, and a failure is reported through error.
bool runTrimOpenPaths(bool shift, const TrimSettings& settings, HostErr& error) {
  error = hosterr::kNoError;
  std::vector<HostArtHandle> candidates;
  {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getSelectedPathArtSet(set, count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
      HostBool closed = 0;
      int16_t n = 0;
      if (sAIPath->GetPathClosed(art, &closed) == 0 && !closed &&
          sAIPath->GetPathSegmentCount(art, &n) == 0 && n > 1)
        candidates.push_back(art);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  if (candidates.empty()) return false;
  // Every hit is found before any path changes, so the visible paths are read once.
  std::vector<HostArtHandle> arts;
  // Filling arts happens while the index is built, so the map below can give each art its place in
  // the index.
  const CuttingPathIndex index(cuttingPaths(arts));
  std::unordered_map<HostArtHandle, size_t> position;
  for (size_t i = 0; i < arts.size(); ++i) position.emplace(arts[i], i);
  twgeom::GeometryContext context;
  std::vector<OpenPathTrim> trims;
  for (HostArtHandle path : candidates) {
    bool closed = false;
    const std::vector<CubicBezier> pieces = piecesOf(anchorsOf(path, closed), false);
    HostRealRect bounds{};
    sAIArt->GetArtTransformBounds(path, nullptr, kBoundsWithoutStroke, &bounds);
    // A selected path that is not among the visible ones has no entry here and is handled without
    // a self cutter.
    const auto at = position.find(path);
    const std::vector<PieceHits> hits = index.hitsOf(
        pieces, bounds, at == position.end() ? CuttingPathIndex::kNone : at->second, context);
    if (hits.empty()) continue;
    trims.push_back({path, decideCuts(hits, shift, settings.startOnShift, pieces)});
  }
  for (const OpenPathTrim& t : trims) {
    bool closed = false;
    const std::vector<HostPathSegment> anchors = anchorsOf(t.path, closed);
    WidthProfile profile;
    // Without a readable profile, or with the setting off, the anchors alone are cut.
    const bool split = settings.splitProfiles && readWidthProfile(t.path, profile);
    const WidthsAt at = widthsOn(t.path, profile.symmetric);
    const double n = static_cast<double>(anchors.size());
    std::vector<HostPathSegment> cut;
    if (t.cut.start >= 0 && t.cut.end >= 0) {
      if (split) {
        const double e = pathLengthFractionAt(t.path, std::min(t.cut.start, t.cut.end));
        const double f = pathLengthFractionAt(t.path, std::max(t.cut.start, t.cut.end));
        // The new profile is computed in full before the write, as at still samples the old one.
        // Equal fractions leave no length to spread it over, so the profile is then not touched.
        if (f > e) error = writeWidthProfile(t.path, profileBetween(profile, e, f, at));
      }
      cut = anchorsBetween(anchors, t.cut.start, t.cut.end, t.cut.startPoint, t.cut.endPoint);
    } else {
      // With one cut set, a new end keeps the start of the path and a new start keeps the rest.
      const bool keepStart = t.cut.end >= 0;
      const double x = keepStart ? t.cut.end : t.cut.start;
      // Positions run from 0 to n - 1. A cut on either end leaves no part to rescale, and the test
      // of d guards the divisions by d and 1 - d.
      if (split && x > 0 && x < n - 1) {
        const double d = pathLengthFractionAt(t.path, x);
        if (d > 0 && d < 1)
          error = writeWidthProfile(t.path, keepStart ? profileBefore(profile, d, at)
                                                      : profileAfter(profile, d, at));
      }
      cut = anchorsAfterCut(anchors, x, keepStart, keepStart ? t.cut.endPoint : t.cut.startPoint);
    }
    // A failed profile write stops the run before this path's anchors change. Paths handled
    // earlier stay trimmed.
    if (error != hosterr::kNoError) return true;
    // The anchors go last because the length fractions and sampled widths above are measured on
    // the uncut path.
    writeAnchors(t.path, cut);
  }
  return true;
}

}  // namespace tracewise::snapacts
