// Offsetting one closed subpath: the offset ring is cut at its own crossings
// into loops, and the loops that belong to the offset are kept.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "qxgeom/Containment.h"
#include "Offset_p.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {
namespace {

int signOfValue(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

bool boxBelowOne(const GeomBounds& b) {
  if (!b.valid) return true;
  return (b.maxX - b.minX) < 1 && (b.maxY - b.minY) < 1;
}

BezierSubpath loopSubpath(const std::vector<OffsetRingNode*>& loop) {
  BezierSubpath s;
  for (const OffsetRingNode* n : loop)
    appendBezierToSubpath(SubpathBuilder(s), n->segment.subSegment(n->t0, n->t1));
  closeBuiltSubpath(s);
  return s;
}

// Finds the node holding parameter t along the order starting at n; null
// when the walk comes back without finding it.
OffsetRingNode* nodeHolding(OffsetRingNode* n, double t, std::size_t limit) {
  for (std::size_t i = 0; n && i <= limit; ++i, n = n->orderNext)
    if (n->t0 <= t && t <= n->t1) return n;
  return nullptr;
}

}  // namespace

OffsetRing assembleOffsetRing(const SegmentList& prepared, double d, OffsetJoin outerJoin,
                              double miterLimit) {
  OffsetPieceRun run = offsetPiecesOfList(prepared, d);
  SegmentList& pieces = run.pieces;
  const SegmentList& sources = run.sources;
  const std::vector<std::uint8_t>& tight = run.tight;
  const std::vector<std::size_t>& owner = run.owner;
  OffsetRing ring;
  const std::size_t n = pieces.size();
  if (n == 0) return ring;
  std::vector<int> kind(n, cornerMeets);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t k1 = (k + 1) % n;
    if (owner[k] == owner[k1]) continue;
    // At a cusp the pieces' sources may be down to a point once the tight ends
    // were cut away: the whole segments meeting there tell which way it turns.
    const bool cusp = (owner[k] + 1) % prepared.size() == owner[k1] &&
                      !(cuspAhead(prepared[owner[k]], prepared[owner[k1]]) == GeomPoint{});
    kind[k] = classifyOffsetCorner(cusp ? prepared[owner[k]] : sources[k],
                                   cusp ? prepared[owner[k1]] : sources[k1], pieces[k],
                                   pieces[k1].p0, d, offsetMeetTolerance(d));
  }
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t k1 = (k + 1) % n;
    ring.push_back({pieces[k], tight[k], 0});
    if (kind[k] == cornerOuter) {
      CubicBezier offIn = ring.back().segment;
      CubicBezier& offOut = k < n - 1 ? pieces[k + 1] : ring.front().segment;
      // Whether the corner is a cusp is told by the whole segments that meet
      // there, which the pieces' sources may not reach.
      const GeomPoint ahead = (owner[k] + 1) % prepared.size() == owner[k1]
                                  ? cuspAhead(prepared[owner[k]], prepared[owner[k1]])
                                  : GeomPoint{};
      SegmentList j = buildCornerJoin(sources[k], sources[k1], offIn, offOut, d,
                                      offsetMeetTolerance(d), outerJoin, miterLimit, ahead);
      ring.back().segment = offIn;
      const int mark = (tight[k] || tight[k1]) ? 2 : 1;
      for (const CubicBezier& s : j) ring.push_back({s, 0, mark});
    } else if (kind[k] == cornerInner) {
      SegmentList j = buildCornerJoin(sources[k], sources[k1], pieces[k], pieces[k1], d,
                                      offsetMeetTolerance(d), OffsetJoin::round, 0);
      for (const CubicBezier& s : j) ring.push_back({s, 1, 1});
    }
  }
  return ring;
}

std::vector<SegmentCrossing> ringSelfIntersections(const OffsetRing& ring) {
  BezierSubpath s;
  for (const OffsetRingPiece& p : ring) appendBezierToSubpath(SubpathBuilder(s), p.segment);
  closeBuiltSubpath(s);
  return findSelfIntersections(s);
}

double segmentBoxGap(const CubicBezier& a, const CubicBezier& b) {
  GeomBounds ba = a.bounds(), bb = b.bounds();
  if (!ba.valid) ba = GeomBounds{};
  if (!bb.valid) bb = GeomBounds{};
  double gx = 0, gy = 0;
  if (bb.minX > ba.maxX) gx = bb.minX - ba.maxX;
  else if (ba.minX > bb.maxX) gx = ba.minX - bb.maxX;
  if (bb.minY > ba.maxY) gy = bb.minY - ba.maxY;
  else if (ba.minY > bb.maxY) gy = ba.minY - bb.maxY;
  return std::max(gx, gy);
}

bool isNearSourcePath(const SegmentList& source, const SegmentList& ring, double limit) {
  std::vector<double> bests;
  for (const CubicBezier& r : ring) {
    GeomPoint samples[5];
    for (int i = 0; i < 5; ++i) samples[i] = r.evaluate(0.2 * i);
    const double start = std::numeric_limits<double>::max();
    double best = start;
    for (const CubicBezier& c : source) {
      if (segmentBoxGap(r, c) > limit) continue;
      for (const GeomPoint& p : samples) {
        const double u = c.closestParameter(p);
        best = std::min(best, length(p - c.evaluate(u)));
      }
    }
    if (best < start) bests.push_back(best);
  }
  if (bests.empty()) return false;
  double sum = 0;
  for (double b : bests) sum += b;
  return limit > sum / static_cast<double>(bests.size());
}

namespace {
// Whether every point of the loop lies the distance away from the
// whole source: the points of an inward offset with round joins do. A loop
// where the ring folds back over itself lies at the distance from the
// segments it offsets but passes closer to others, and the average test
// above does not always see it.
bool loopKeepsItsDistance(const SegmentList& source, const BezierSubpath& loop, double distance) {
  // The offset pieces themselves stray by up to kOffsetFitTolerance.
  const double limit = (1 - 3 * kOffsetFitTolerance) * distance;
  for (std::size_t i = 0; i < loop.segmentCount(); ++i) {
    const CubicBezier r = loop.segment(i);
    for (int k = 0; k < 5; ++k) {
      const GeomPoint p = r.evaluate(0.2 * k + 0.1);
      for (const CubicBezier& c : source) {
        if (c.controlBoxFarFrom(p, limit)) continue;
        if (c.distanceTo(p) < limit) return false;
      }
    }
  }
  return true;
}
// The pieces of a loop whose nearness to the source tells a loop of the
// offset from one where the ring folds back over the source. A bevel's chord
// passes closer to its corner than the distance, the nearer the sharper the
// corner turns, and a loop left by a deep shrink may be mostly chords: with
// bevel joins only the offset pieces of the source's segments are measured.
SegmentList nearnessProbe(const std::vector<OffsetRingNode*>& loop, const BezierSubpath& sub,
                          OffsetJoin joinType) {
  if (joinType != OffsetJoin::bevel) return subpathToSegments(sub);
  SegmentList pieces;
  for (const OffsetRingNode* n : loop)
    if (n->mark == 0) pieces.push_back(n->segment.subSegment(n->t0, n->t1));
  return pieces;
}
}  // namespace

std::vector<SegmentList> offsetClosedSubpathByLoops(const SegmentList& source, double d,
                                                    OffsetJoin joinType, double miterLimit) {
  std::vector<SegmentList> result;
  const SegmentList prepared = splitSegmentsForOffset(openCuspJoints(
      dropShortSegments(snapShortHandles(splitAtCusps(source))), cuspOpeningReach(d)));
  // The ring is built with the joins asked for. Round joins put in for bevels
  // and straightened after the cut give the round offset's loops, which a
  // deep shrink cuts where the bevels' chords would not: the region came out
  // smaller than the bevel offset's, or empty.
  const OffsetRing ring = assembleOffsetRing(prepared, d, joinType, miterLimit);
  if (ring.empty()) return result;

  // One node per ring piece, linked in ring order both ways.
  std::vector<std::unique_ptr<OffsetRingNode>> nodes;
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto node = std::make_unique<OffsetRingNode>();
    node->segment = ring[i].segment;
    node->mark = ring[i].mark;
    nodes.push_back(std::move(node));
  }
  for (std::size_t i = 0; i < n; ++i) {
    OffsetRingNode* nx = nodes[(i + 1) % n].get();
    OffsetRingNode* pv = nodes[(i + n - 1) % n].get();
    nodes[i]->orderNext = nodes[i]->linkNext = nx;
    nodes[i]->orderPrev = nodes[i]->linkPrev = pv;
  }

  // A piece touching neither neighbour is replaced by a straight bridge.
  std::vector<int> gaps(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    if (length(nodes[i]->segment.p3 - nodes[j]->segment.p0) > 1) {
      ++gaps[i];
      ++gaps[j];
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (gaps[i] < 2) continue;
    const GeomPoint p = nodes[(i + n - 1) % n]->segment.p3, q = nodes[(i + 1) % n]->segment.p0;
    nodes[i]->segment = CubicBezier(p, p, q, q);
  }
  for (std::size_t i = 0; i < n; ++i) nodes[i]->tight = ring[i].tight;

  // Cut the ring at its crossings and rewire it into loops.
  for (const SegmentCrossing& r : ringSelfIntersections(ring)) {
    const int a = r.firstSegment, b = r.secondSegment;
    if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n)
      continue;
    if (nodes[a]->tight || nodes[b]->tight) continue;
    auto cut = [&](int piece, double t, OffsetRingNode*& h, OffsetRingNode*& p) {
      h = nodeHolding(nodes[piece].get(), t, nodes.size());
      if (!h) return false;
      if (t == 0) {
        h = h->linkPrev;
        p = h->linkNext;
      } else if (t == 1) {
        p = h->linkNext;
      } else {
        auto copy = std::make_unique<OffsetRingNode>(*h);
        p = copy.get();
        nodes.push_back(std::move(copy));
        p->linkPrev = h;
        h->linkNext = p;
        p->linkNext->linkPrev = p;
        p->orderNext->orderPrev = p;
        p->orderPrev = h;
        h->orderNext = p;
        h->t1 = t;
        p->t0 = t;
      }
      return true;
    };
    OffsetRingNode *h = nullptr, *p = nullptr, *i = nullptr, *q = nullptr;
    if (!cut(a, r.firstParameter, h, p)) continue;
    if (!cut(b, r.secondParameter, i, q)) continue;
    h->linkNext = q;
    i->linkNext = p;
    q->linkPrev = h;
    p->linkPrev = i;
  }

  // Loops in node-list order; a walk that meets a visited node ends there.
  std::vector<std::vector<OffsetRingNode*>> loops;
  for (auto& start : nodes) {
    if (start->done) continue;
    std::vector<OffsetRingNode*> loop;
    for (OffsetRingNode* x = start.get(); x && !x->done; x = x->linkNext) {
      x->done = 1;
      loop.push_back(x);
    }
    loops.push_back(std::move(loop));
  }
  for (auto& node : nodes) node->done = 0;

  const int k = signOfValue(subpathSignedArea(segmentsToSubpath(source, true)));
  const bool outward = (k == 1 && d < 0) || (k == -1 && d > 0);
  // The ring already carries the joins asked for; miters are kept as built
  // (mitering their runs again took the limit for a length and cut the
  // square end of a cusp down to a few points).
  auto emit = [&](const std::vector<OffsetRingNode*>& loop, const BezierSubpath& sub) {
    if (joinType == OffsetJoin::bevel) return replaceMarkedRunsByLines(loop.front());
    return subpathToSegments(sub);
  };

  std::vector<BezierSubpath> subs;
  for (const auto& loop : loops) subs.push_back(loopSubpath(loop));

  if (outward) {
    bool found = false;
    for (std::size_t l = 0; l < loops.size() && !found; ++l) {
      bool all = true;
      for (std::size_t m = 0; m < loops.size() && all; ++m) {
        if (m == l || boxBelowOne(subpathBounds(subs[m]))) continue;
        all = subpathContainsSubpath(subs[l], subs[m]);
      }
      if (all) {
        result.push_back(emit(loops[l], subs[l]));
        found = true;
      }
    }
    if (!found) {
      SegmentList all;
      for (const OffsetRingPiece& p : ring) all.push_back(p.segment);
      result.push_back(std::move(all));
      return result;
    }
  }

  for (std::size_t l = 0; l < loops.size(); ++l) {
    if (std::any_of(loops[l].begin(), loops[l].end(),
                    [](const OffsetRingNode* x) { return x->tight != 0; }))
      continue;
    if (boxBelowOne(subpathBounds(subs[l]))) continue;
    const int s = signOfValue(subpathSignedArea(subs[l]));
    if (outward ? s == k : s != k) continue;
    if (isNearSourcePath(source, nearnessProbe(loops[l], subs[l], joinType), 0.9 * std::fabs(d)))
      continue;
    if (!outward && joinType == OffsetJoin::round &&
        !loopKeepsItsDistance(source, subs[l], std::fabs(d)))
      continue;
    result.push_back(emit(loops[l], subs[l]));
  }

  // Of two loops kept inward where one holds the other, the outer one is not
  // the offset. Loops that overlap may each hold the other's interior point:
  // the larger is then the outer one (dropping both left nothing where a
  // deep shrink leaves a core).
  if (!outward && result.size() > 1) {
    std::vector<BezierSubpath> closed;
    std::vector<double> area;
    for (const SegmentList& r : result) {
      closed.push_back(segmentsToSubpath(r, true));
      area.push_back(std::fabs(subpathSignedArea(closed.back())));
    }
    std::vector<bool> marked(result.size(), false);
    for (std::size_t r = 0; r < result.size(); ++r)
      for (std::size_t t = 0; t < result.size() && !marked[r]; ++t) {
        if (t == r || area[r] < area[t] || (area[r] == area[t] && r < t)) continue;
        const GeomPoint ip = subpathInteriorPoint(closed[t]);
        if (closed[r].containsPoint(ip.x, ip.y) != 0) marked[r] = true;
      }
    std::vector<SegmentList> kept;
    for (std::size_t r = 0; r < result.size(); ++r)
      if (!marked[r]) kept.push_back(std::move(result[r]));
    result = std::move(kept);
  }
  return result;
}

}  // namespace qxgeom
