// Entry points of the Boolean operations: rotation of the operands off the
// axes, circle snapping, the pipeline, the sliver filter and the wrappers.
#include <algorithm>
#include <cmath>

#include "Boolean_p.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Containment.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/Tolerances.h"
#include "qxgeom/TwoLanes.h"

namespace qxgeom {

namespace {
// An anchor turned about the origin (sine s, cosine c), a corner.
BezierAnchor turnedAnchor(const BezierAnchor& an, double s, double c) {
  auto rot = [&](const GeomPoint& p) { return GeomPoint{p.x * c - p.y * s, p.x * s + p.y * c}; };
  return BezierAnchor{rot(an.in), rot(an.point), rot(an.out), true};
}
// An anchor of a closed subpath turned as the builder joins rotated
// segments: a corner, its in handle snapped to it.
BezierAnchor rotatedAnchor(const BezierAnchor& an, double s, double c) {
  BezierAnchor r = turnedAnchor(an, s, c);
  snapInHandle(r);
  return r;
}

// out made of one closed subpath for each closed subpath of path, with as
// many anchors (theirs still to be written), and path's fill rule; out's
// lists keep their room.
void closedShapeInto(const CompoundPath& path, CompoundPath& out) {
  out.fillRule = path.fillRule;
  std::size_t closed = 0;
  for (const BezierSubpath& sp : path.subpaths) closed += sp.closed;
  out.subpaths.resize(closed);
  std::size_t k = 0;
  for (const BezierSubpath& sp : path.subpaths) {
    if (!sp.closed) continue;
    BezierSubpath& ns = out.subpaths[k++];
    ns.closed = true;
    ns.anchors.resize(sp.anchors.size());
  }
}

// rotatePath on a path whose subpaths are all closed, in place.
void rotateClosedPathInPlace(CompoundPath& path, double angle) {
  const double s = std::sin(angle), c = std::cos(angle);
  for (BezierSubpath& sp : path.subpaths)
    for (BezierAnchor& an : sp.anchors) an = rotatedAnchor(an, s, c);
}
}  // namespace

namespace {
// rotatePath into out, whose lists keep their room; the path scaled by the
// power of two `scale` first, when given.
void rotatePathInto(const CompoundPath& path, double angle, CompoundPath& out, double scale = 1) {
  const double s = std::sin(angle), c = std::cos(angle);
  closedShapeInto(path, out);
  // The rotated segments of each closed subpath joined by the builder.
  std::size_t k = 0;
  for (const BezierSubpath& sp : path.subpaths) {
    if (!sp.closed) continue;
    BezierAnchor* const turned = out.subpaths[k++].anchors.data();
    const std::size_t n = sp.anchors.size();
    if (scale == 1)
      for (std::size_t i = 0; i < n; ++i) turned[i] = rotatedAnchor(sp.anchors[i], s, c);
    else
      for (std::size_t i = 0; i < n; ++i) {
        const BezierAnchor& an = sp.anchors[i];
        turned[i] = rotatedAnchor(
            BezierAnchor{an.in * scale, an.point * scale, an.out * scale, an.corner}, s, c);
      }
  }
}

// Whether p.equals(q) can hold: it matches subpaths of the same anchor count
// one to one, so both have as many subpaths and anchors.
bool mayEqual(const CompoundPath& p, const CompoundPath& q) {
  if (p.subpaths.size() != q.subpaths.size()) return false;
  std::size_t n = 0;
  for (const BezierSubpath& sp : p.subpaths) n += sp.anchors.size();
  for (const BezierSubpath& sp : q.subpaths) n -= sp.anchors.size();
  return n == 0;
}
bool samePath(const CompoundPath& p, const CompoundPath& q) {
  return mayEqual(p, q) && p.equals(q);
}
}  // namespace

CompoundPath rotatePath(const CompoundPath& path, double angle) {
  CompoundPath out;
  rotatePathInto(path, angle, out);
  return out;
}

CompoundPath snapNearCircles(const CompoundPath& path) {
  CompoundPath out;
  out.fillRule = path.fillRule;
  for (const BezierSubpath& sp : path.subpaths) {
    GeomPoint centre;
    double r = 0;
    if (sp.isNearCircle(&centre, &r)) {
      BezierSubpath c = makeCircleSubpath(centre.x, centre.y, r);
      if (subpathSignedArea(sp) < 0) c = reverseSubpath(c);
      out.subpaths.push_back(std::move(c));
    } else {
      out.subpaths.push_back(sp);
    }
  }
  return out;
}

namespace {
bool hasArea(const CompoundPath& p) {
  for (const BezierSubpath& sp : p.subpaths)
    if (sp.closed && subpathSignedArea(sp) != 0) return true;
  return false;
}

}  // namespace

// The operation's tolerances (kBooleanTolerance for touches, overlaps and flat
// pieces, pieces shorter than that left out) are absolute, and a near touch
// becomes a place where the outlines meet: at a few points across, moving the
// outlines by a thousandth of a point there bends whole pieces by a thousandth
// of the drawing's size (a glyph of one point lost a fifth of a percent of its
// area). Operands narrower than `below` are therefore worked on enlarged by a
// power of two to between 64 and 128 points across, which is exact, and the
// result is brought back by the same factor. Operands wider than `above` are
// worked on reduced by a power of two to between above / 2 and above: there
// the absolute tolerances become relative to the operands' size, as the
// rounding of their coordinates is.
namespace {
// The box of the operands' control points, subpath by subpath, as
// workingScale merges them.
struct ControlExtent {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  void add(const GeomBounds& g) {
    minX = std::fmin(minX, g.minX);
    minY = std::fmin(minY, g.minY);
    maxX = std::fmax(maxX, g.maxX);
    maxY = std::fmax(maxY, g.maxY);
  }
};
double scaleOfExtent(const ControlExtent& box, double below, double above);
}  // namespace

double workingScale(const CompoundPath& a, const CompoundPath& b, double below, double above) {
  ControlExtent box;
  for (const CompoundPath* p : {&a, &b})
    for (const BezierSubpath& sp : p->subpaths) {
      if (sp.anchors.empty()) continue;
      box.add(subpathControlBounds(sp));
    }
  return scaleOfExtent(box, below, above);
}

namespace {
double scaleOfExtent(const ControlExtent& box, double below, double above) {
  const double extent = std::fmax(box.maxX - box.minX, box.maxY - box.minY);
  int e = 0;
  if (extent > above && std::isfinite(extent)) {
    int top = 0;
    std::frexp(extent, &e);  // extent in [2^(e-1), 2^e)
    std::frexp(above, &top);  // above in [2^(top-1), 2^top)
    return std::ldexp(1.0, top - 1 - e);
  }
  if (!(extent > 0 && extent < below)) return 1;
  std::frexp(extent, &e);  // extent in [2^(e-1), 2^e)
  return std::ldexp(1.0, std::min(7 - e, 1000));  // a finite factor even for subnormal extents
}

// Coordinates whose products with the turn's sine and cosine, and their
// differences and sums, stay normal numbers (or zero) at any power of two
// between 2^-64 and 2^64 times their size: the turn of the coordinates times
// such a power is then the turn times that power, to the bit. Two at a time,
// all bits of a half set where it holds (not a number and infinities fail).
TwoLaneMask scalesExactly(const GeomPoint& p) {
  const TwoLaneMask magnitude = reinterpret_cast<TwoLaneMask>(TwoLanes{p.x, p.y}) &
                                TwoLaneMask{0x7fffffffffffffffll, 0x7fffffffffffffffll};
  const TwoLanes m = reinterpret_cast<TwoLanes>(magnitude);
  return ((m >= 0x1p-700) & (m <= 0x1p700)) | (m == 0);
}
constexpr double kLeastExactScale = 0x1p-64, kGreatestExactScale = 0x1p64;

// The operands turned as rotatePathInto turns them (their closed subpaths),
// into a and b, without the snap of the in handles; returns the working scale
// of the snapped anchors (a snapped in handle lies on its point, so the snap
// leaves their box as it is). exact tells whether every coordinate scales
// exactly (scalesExactly).
double turnMeasured(const CompoundPath& first, const CompoundPath& second, double angle,
                    double below, double above, CompoundPath& a, CompoundPath& b, bool& exact) {
  const double s = std::sin(angle), c = std::cos(angle);
  // includePoint's steps on a box that holds a point already, in line.
  auto include = [](GeomBounds& g, const GeomPoint& p) {
    g.minX = std::min(g.minX, p.x);
    g.minY = std::min(g.minY, p.y);
    g.maxX = std::max(g.maxX, p.x);
    g.maxY = std::max(g.maxY, p.y);
  };
  ControlExtent box;
  TwoLaneMask scales = {-1, -1};
  const CompoundPath* const paths[2] = {&first, &second};
  CompoundPath* const outs[2] = {&a, &b};
  for (int k = 0; k < 2; ++k) {
    const CompoundPath& path = *paths[k];
    CompoundPath& out = *outs[k];
    closedShapeInto(path, out);
    std::size_t at = 0;
    for (const BezierSubpath& sp : path.subpaths) {
      if (!sp.closed) continue;
      BezierAnchor* const turned = out.subpaths[at++].anchors.data();
      const std::size_t n = sp.anchors.size();
      for (std::size_t i = 0; i < n; ++i) {
        const BezierAnchor& an = sp.anchors[i];
        scales &= scalesExactly(an.in) & scalesExactly(an.point) & scalesExactly(an.out);
        turned[i] = turnedAnchor(an, s, c);
      }
      if (n == 0) continue;
      // The box from the turned anchors as stored (their turn made once),
      // started at the first point (taken in again, it changes nothing).
      const GeomPoint& p0 = turned[0].in;
      GeomBounds g{true, p0.x, p0.y, p0.x, p0.y};
      for (std::size_t i = 0; i < n; ++i) {
        include(g, turned[i].in);
        include(g, turned[i].point);
        include(g, turned[i].out);
      }
      box.add(g);
    }
  }
  exact = (scales[0] & scales[1]) != 0;
  return scaleOfExtent(box, below, above);
}

// The turned anchors of turnMeasured times the power of two scale (1
// included), their in handles then snapped as rotatedAnchor snaps them.
void scaleAndSnap(CompoundPath& p, double scale) {
  for (BezierSubpath& sp : p.subpaths)
    for (BezierAnchor& an : sp.anchors) {
      if (scale != 1) {
        an.in = an.in * scale;
        an.point = an.point * scale;
        an.out = an.out * scale;
      }
      snapInHandle(an);
    }
}
}  // namespace

void scaleInPlace(CompoundPath& p, double s) {
  for (BezierSubpath& sp : p.subpaths)
    for (BezierAnchor& an : sp.anchors) {
      an.in = an.in * s;
      an.point = an.point * s;
      an.out = an.out * s;
    }
}

// Segments of the second operand that run within kBooleanTolerance of a
// segment of the first along their whole length, ends near ends, become exact
// copies of it (either way round). Near-coincident copies otherwise cross
// each other, and each other's own crossings, in clusters of places closer
// than the tolerance, which the node graph cannot order; exact copies are
// overlaps, which it handles. Exact copies and everything else are untouched.
bool snapNearCoincidentSegments(const CompoundPath& a, CompoundPath& b,
                                const std::vector<SegmentPair>* between) {
  std::vector<SegmentPair> own;
  if (!between) candidatePairsBetweenPaths(a, b, own);
  const std::vector<SegmentPair>& pairs = between ? *between : own;
  bool moved = false;
  std::vector<double> tA, tB;
  auto spans = [](const std::vector<double>& t) {
    return t.size() == 2 && std::min(t[0], t[1]) <= kTiny && std::max(t[0], t[1]) >= 1 - kTiny;
  };
  for (const SegmentPair& p : pairs) {
    const bool aFirst = p.firstOperand == 0;
    const int subA = aFirst ? p.firstSubpath : p.secondSubpath,
              segA = aFirst ? p.firstSegment : p.secondSegment;
    const int subB = aFirst ? p.secondSubpath : p.firstSubpath,
              segB = aFirst ? p.secondSegment : p.firstSegment;
    BezierSubpath& sb = b.subpaths[static_cast<std::size_t>(subB)];
    const CubicBezier ca =
        a.subpaths[static_cast<std::size_t>(subA)].segment(static_cast<std::size_t>(segA));
    const CubicBezier cb = sb.segment(static_cast<std::size_t>(segB));
    if (cb == ca || cb == ca.reversed()) continue;
    const bool forward =
        length(cb.p0 - ca.p0) <= kBooleanTolerance && length(cb.p3 - ca.p3) <= kBooleanTolerance;
    const bool backward =
        length(cb.p0 - ca.p3) <= kBooleanTolerance && length(cb.p3 - ca.p0) <= kBooleanTolerance;
    if (!forward && !backward) continue;
    if (!ca.findOverlap(cb, kBooleanTolerance, tA, tB) || !spans(tA) || !spans(tB)) continue;
    const CubicBezier target = forward ? ca : ca.reversed();
    const std::size_t i = static_cast<std::size_t>(segB), j = (i + 1) % sb.anchors.size();
    sb.anchors[i].point = target.p0;
    sb.anchors[i].out = target.p1;
    sb.anchors[j].in = target.p2;
    sb.anchors[j].point = target.p3;
    moved = true;
  }
  return moved;
}

namespace {
// The node vector and the bridge list of the last operation on this thread,
// kept for the next one (for operands of a few dozen segments, a fresh node
// vector of a few hundred kilobytes costs a good part of the operation); a
// node vector grown past 4096 nodes is given back.
constexpr std::size_t kKeptNodes = 4096;
bool keepNodes(const std::vector<BooleanNode>& v) { return v.capacity() <= kKeptNodes; }
bool keepBridges(const std::deque<BooleanNode>&) { return true; }
using NodeScratch = ThreadScratch<std::vector<BooleanNode>, keepNodes>;
using BridgeScratch = ThreadScratch<std::deque<BooleanNode>, keepBridges>;

// The candidate pair lists, segment boxes and crossing places of the last
// operation on this thread, kept for the next one with their room (lists
// grown past 16384 entries are given back).
struct PairLists {
  std::vector<SegmentPair> withinA, withinB, between, betweenBA;
  std::vector<GeomBounds> boxes;
  std::vector<BooleanVertex> vertices;
  std::vector<int> nodeStarts[2];  // of the operands' segments (appendBooleanNodes)

  void clear() {
    withinA.clear();
    withinB.clear();
    between.clear();
    betweenBA.clear();
    boxes.clear();
    vertices.clear();
    nodeStarts[0].clear();
    nodeStarts[1].clear();
  }
};
bool keepPairLists(const PairLists& l) {
  return std::max({l.withinA.capacity(), l.withinB.capacity(), l.between.capacity(),
                   l.betweenBA.capacity(), l.boxes.capacity(), l.vertices.capacity(),
                   l.nodeStarts[0].capacity(), l.nodeStarts[1].capacity()}) <= 16384;
}
using PairScratch = ThreadScratch<PairLists, keepPairLists>;
// What the crossing search leaves for the overlap search, and the start
// order of the extraction, kept the same way.
bool keepReuse(const BooleanReuse& r) { return r.room() <= 16384; }
using ReuseScratch = ThreadScratch<BooleanReuse, keepReuse>;
struct StartList : BooleanStartOrder {
  void clear() { nodes.clear(); }
};
bool keepStarts(const StartList& s) { return s.nodes.capacity() <= 4096; }
using StartScratch = ThreadScratch<StartList, keepStarts>;
// The turned operands (cut in place), kept the same way with the room of
// their lists; past 4096 anchors they are given back.
struct OperandPaths {
  CompoundPath a, b;
  void clear() {}  // every list is refilled before use
};
bool keepOperands(const OperandPaths& o) {
  std::size_t n = 0;
  for (const CompoundPath* p : {&o.a, &o.b})
    for (const BezierSubpath& sp : p->subpaths) n += sp.anchors.capacity();
  return n <= 4096;
}
using OperandScratch = ThreadScratch<OperandPaths, keepOperands>;

// The steps of booleanPaths that most calls leave out, out of its code.
[[gnu::cold, gnu::noinline]] void snapCirclesOfBoth(CompoundPath& a, CompoundPath& b) {
  a = snapNearCircles(a);
  b = snapNearCircles(b);
}
[[gnu::cold, gnu::noinline]] void scaleBoth(CompoundPath& a, CompoundPath& b, double scale) {
  scaleInPlace(a, scale);
  scaleInPlace(b, scale);
}
[[gnu::cold, gnu::noinline]] void pairsAfterSnap(const CompoundPath& a, const CompoundPath& b,
                                                 std::vector<SegmentPair>& withinB,
                                                 std::vector<SegmentPair>& betweenBA) {
  withinB.clear();
  candidatePairsWithinPath(b, withinB);
  betweenBA.clear();
  candidatePairsBetweenPaths(b, a, betweenBA);
}
// The operands scaled, then turned, into a and b.
[[gnu::cold, gnu::noinline]] void rotateScaledInto(const CompoundPath& first,
                                                   const CompoundPath& second, double scale,
                                                   CompoundPath& a, CompoundPath& b) {
  rotatePathInto(first, 0.1, a, scale);
  rotatePathInto(second, 0.1, b, scale);
}
[[gnu::cold, gnu::noinline]] void clearPath(CompoundPath& p) { p = CompoundPath{}; }
[[gnu::cold, gnu::noinline]] void finishOpenResult(CompoundPath& result) {
  result = rotatePath(result, -0.1);
}
[[gnu::cold, gnu::noinline]] void snapCirclesOfResult(CompoundPath& result) {
  result = snapNearCircles(result);
}
[[gnu::noinline]] void addResultSubpath(CompoundPath& result, BezierSubpath&& sp) {
  result.subpaths.push_back(std::move(sp));
}
}  // namespace

BooleanStatus booleanPaths(CompoundPath& result, const CompoundPath& first,
                           const CompoundPath& second, BooleanOperation operation,
                           BooleanOptions options) {
  // The exclusive or is both differences side by side. Taken in one walk, each
  // place where the outlines cross keeps all four of its edges, and a walk
  // that went straight on there made rings crossing themselves or each other;
  // the two differences share no interior, so their rings only touch.
  if (operation == BooleanOperation::exclusiveOr) {
    CompoundPath other;
    const BooleanStatus s1 =
        booleanPaths(result, first, second, BooleanOperation::subtract, options);
    const BooleanStatus s2 =
        booleanPaths(other, second, first, BooleanOperation::subtract, options);
    for (BezierSubpath& sp : other.subpaths) result.subpaths.push_back(std::move(sp));
    return worseStatus(s1, s2);
  }
  result.subpaths.clear();
  result.fillRule = FillRule::evenOdd;
  OperandScratch operands;
  CompoundPath& a = operands.value.a;
  CompoundPath& b = operands.value.b;
  // The turn snaps in handles within kTiny of their points: without snapped
  // circles (their test is in the caller's units) it is taken at the working
  // size, so that a drawing a power of two larger or smaller gives the same
  // result, scaled (at a ten-millionth of a point across every in handle
  // was snapped and the blobs came out other shapes). That size is found
  // from the operands turned at the caller's size; without snapped circles
  // their box is measured without making them, and they are made once, at
  // the working size.
  double scale = 1;
  if (options & kBooleanSnapCircles) {
    rotatePathInto(first, 0.1, a);
    rotatePathInto(second, 0.1, b);
    snapCirclesOfBoth(a, b);
    scale = workingScale(a, b, kBooleanWorkingFloor, kBooleanWorkingExtent);
    if (scale != 1) scaleBoth(a, b, scale);
  } else {
    // Turned once: the turn of coordinates times a power of two is the turn
    // times that power while every value stays a normal number.
    bool exact = false;
    scale =
        turnMeasured(first, second, 0.1, kBooleanWorkingFloor, kBooleanWorkingExtent, a, b, exact);
    if (scale == 1 || (exact && scale >= kLeastExactScale && scale <= kGreatestExactScale)) {
      scaleAndSnap(a, scale);
      scaleAndSnap(b, scale);
    } else {
      rotateScaledInto(first, second, scale, a, b);
    }
  }
  // Straight spikes enclose nothing; taken out, no pieces of them coincide.
  removeStraightSpikes(a, kBooleanTolerance);
  removeStraightSpikes(b, kBooleanTolerance);
  // One sweep gives the candidate pairs of the snap and those within each
  // operand for the crossing search; a snap that moves a segment of B
  // changes the pairs within B.
  PairScratch lists;
  std::vector<SegmentPair>&withinA = lists.value.withinA, &withinB = lists.value.withinB,
  &between = lists.value.between, &betweenBA = lists.value.betweenBA;
  std::vector<GeomBounds>& boxes = lists.value.boxes;
  candidatePairsOfTwoPaths(a, b, &withinA, &withinB, between, &betweenBA, &boxes);
  // The boxes by operand and subpath, for the overlap search on the cut
  // operands (those of B only while no segment of it moved).
  ReuseScratch reuseScratch;
  BooleanReuse& reuse = reuseScratch.value;
  {
    std::size_t at = 0;
    for (int op = 0; op < 2; ++op) {
      const CompoundPath& p = op == 0 ? a : b;
      reuse.boxes[op].resize(p.subpaths.size());
      for (std::size_t s = 0; s < p.subpaths.size(); ++s) {
        const std::size_t m = p.subpaths[s].segmentCount();
        reuse.boxes[op][s].assign(boxes.begin() + static_cast<std::ptrdiff_t>(at),
                                  boxes.begin() + static_cast<std::ptrdiff_t>(at + m));
        at += m;
      }
    }
  }
  if (snapNearCoincidentSegments(a, b, &between)) {
    reuse.boxes[1].clear();
    pairsAfterSnap(a, b, withinB, betweenBA);
  }
  // Operands that are one path (or became one by the snap) fill one region:
  // every segment overlaps its copy, and at small sizes the node graph can
  // join such overlaps into rings that cross themselves. The region of the
  // first alone is the union and the intersection; nothing is left of the
  // difference and the exclusive or.
  if (!a.subpaths.empty() && samePath(a, b)) {
    if (operation == BooleanOperation::subtract || operation == BooleanOperation::exclusiveOr)
      return BooleanStatus::ok;
    if (operation == BooleanOperation::unite || operation == BooleanOperation::intersect) {
      operation = BooleanOperation::unite;
      clearPath(b);
    }
  }
  std::vector<BooleanVertex>& vertices = lists.value.vertices;
  const bool bKept = !b.subpaths.empty();
  if (!bKept) reuse.boxes[1].clear();
  if (!splitBooleanOperands(a, b, vertices, &withinA, bKept ? &withinB : nullptr,
                            bKept ? &betweenBA : nullptr, &reuse))
    return BooleanStatus::failed;
  const std::vector<BooleanOverlap> overlaps = findBooleanOverlaps(a, b, &reuse);
  NodeScratch scratch;
  std::vector<BooleanNode>& nodes = scratch.value;
  // A segment gives at most three pieces: the node vector kept from the last
  // operation mostly has room already, and the count is then not needed. It
  // is given that room where it stays small enough to be kept, so that the
  // next operation of the size finds it; larger, it gets the count.
  const std::size_t mostNodes = 3 * (a.segmentCount() + b.segmentCount());
  if (nodes.capacity() < mostNodes)
    nodes.reserve(mostNodes <= kKeptNodes ? mostNodes : booleanNodeRoom(a) + booleanNodeRoom(b));
  std::vector<int>* nodeStarts = lists.value.nodeStarts;
  const int countA = appendBooleanNodes(a, 0, nodes, &nodeStarts[0]);
  const int countB = appendBooleanNodes(b, 1, nodes, &nodeStarts[1]);
  const int count = countA + countB;
  linkBooleanNodes(nodes, countA, countB, a, b, vertices, overlaps, &nodeStarts[0], &nodeStarts[1]);
  BridgeScratch bridges;
  std::deque<BooleanNode>& extra = bridges.value;
  BooleanStatus st = classifyBooleanNodes(a, b, nodes, count, overlaps, operation, extra);
  StartScratch startScratch;
  BooleanStartOrder& starts = startScratch.value;
  orderBooleanStarts(nodes, count, starts);
  while (true) {
    int error = 0;
    BezierSubpath sp = extractBooleanSubpath(nodes, count, a, b, error, starts);
    if (sp.segmentCount() == 0) break;
    const double area = std::fabs(subpathSignedArea(sp));
    if (!(options & kBooleanDropSlivers) || area >= kSliverArea * scale * scale)
      addResultSubpath(result, std::move(sp));
    if (error) {
      st = BooleanStatus::failed;
      break;
    }
  }
  // A union of operands with area never comes out empty without saying so.
  if (st == BooleanStatus::ok && operation == BooleanOperation::unite && result.subpaths.empty() &&
      (hasArea(a) || hasArea(b)) && !(options & kBooleanDropSlivers))
    st = BooleanStatus::failed;
  // The extraction builds closed subpaths only: turned back where they are,
  // at the working size.
  if (std::all_of(result.subpaths.begin(), result.subpaths.end(),
                  [](const BezierSubpath& sp) { return sp.closed; }))
    rotateClosedPathInPlace(result, -0.1);
  else finishOpenResult(result);
  if (scale != 1) scaleInPlace(result, 1 / scale);
  result.fillRule = FillRule::evenOdd;
  if (options & kBooleanSnapCircles) snapCirclesOfResult(result);
  return st;
}

BooleanStatus intersectPaths(CompoundPath& result, const CompoundPath& first,
                             const CompoundPath& second) {
  if (samePath(first, second)) {
    result = first;
    return BooleanStatus::ok;
  }
  return booleanPaths(result, first, second, BooleanOperation::intersect, 2);
}

BooleanStatus subtractPaths(CompoundPath& result, const CompoundPath& first,
                            const CompoundPath& second, BooleanOptions options) {
  if (samePath(first, second)) {
    result = CompoundPath{};
    return BooleanStatus::ok;
  }
  return booleanPaths(result, first, second, BooleanOperation::subtract, options);
}

BooleanStatus unitePaths(CompoundPath& result, const CompoundPath& first,
                         const CompoundPath& second, BooleanOptions options) {
  if (samePath(first, second)) {
    result = first;
    return BooleanStatus::ok;
  }
  return booleanPaths(result, first, second, BooleanOperation::unite, options);
}

BooleanStatus unionClosedSubpaths(CompoundPath& result, const CompoundPath& path) {
  BooleanStatus status = BooleanStatus::ok;
  CompoundPath closed;
  closed.fillRule = path.fillRule;
  for (const BezierSubpath& sp : path.subpaths)
    if (sp.closed) closed.subpaths.push_back(sp);
  CompoundPath out = closed;
  if (!closed.subpaths.empty()) {
    CompoundPath empty;
    if (!closed.equals(empty))
      status = booleanPaths(out, closed, empty, BooleanOperation::unite, 2);
  }
  for (const BezierSubpath& sp : path.subpaths)
    if (!sp.closed) out.subpaths.push_back(sp);
  result = std::move(out);
  return status;
}

}  // namespace qxgeom
