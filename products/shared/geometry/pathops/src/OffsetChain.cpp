// Offsetting open chains: loops of the source chain that would not survive
// the offset are removed first, then every segment is offset, corners are
// joined, and the loops that the offset forms where it crosses itself are cut.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Offset_p.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {
namespace {

// Offsets an open chain of cubics by d and removes the loops that arise on the way. Source loops
// too small for the offset go first, one per round with a fresh crossing search; the remaining
// segments are then offset, joined at their corners and turned into a graph of nodes cut at each
// crossing. In that graph orderNext keeps the drawn order, linkNext jumps across crossings, and
// walkNext starts as the drawn order and is shortened past loops to be dropped. The graph's links
// and order numbers must be complete before the walk reads them. A separate step closes an offset
// ring at its last corner.
int signOrZero(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Wraps i into the anchor range, so with 5 anchors -1 gives segment 4 and 5 gives segment 0. The
// path must have at least one anchor, since n is the divisor.
CubicBezier segmentWrapped(const BezierSubpath& p, int i) {
  const int n = static_cast<int>(p.anchorCount());
  const int k = ((i % n) + n) % n;
  return p.segment(static_cast<std::size_t>(k));
}

double spanOf(const SegmentCrossing& r) {
  return std::fabs((r.firstSegment + r.firstParameter) - (r.secondSegment + r.secondParameter));
}

}  // namespace

// ---- Loop removal ----

bool loopSpanLess(const SegmentCrossing& x, const SegmentCrossing& y) {
  // Shortest span first, so a loop nested in another is examined before the one around it.
  return spanOf(x) < spanOf(y);
}

BezierSubpath subpathPortion(const BezierSubpath& p, int a, double ta, int b, double tb) {
  // A start behind the end is handled by taking the forward portion and reversing it; the swapped
  // call cannot swap again.
  if (a + ta > b + tb) return reverseSubpath(subpathPortion(p, b, tb, a, ta));
  BezierSubpath out;
  if (p.anchorCount() == 0) return out;
  SubpathBuilder builder(out);
  if (a == b) {
    appendBezierToSubpath(builder, segmentWrapped(p, a).subSegment(ta, tb));
    return out;
  }
  // A start at the end of a segment moves to the start of the next one, which avoids a zero-length
  // first piece. From 1 at 1 to 2 at 0.5 thus becomes the first half of segment 2, which is why a
  // == b is tested again.
  if (ta >= 1) {
    ++a;
    ta = 0;
  }
  if (a == b) {
    appendBezierToSubpath(builder, segmentWrapped(p, b).subSegment(0, tb));
    return out;
  }
  // The general case: from 1.5 to 3.25 gives the second half of segment 1, all of segment 2 and
  // the first quarter of segment 3. With tb at 0 the last piece is left out.
  appendBezierToSubpath(builder, segmentWrapped(p, a).subSegment(ta, 1));
  for (int i = a + 1; i < b; ++i) appendBezierToSubpath(builder, segmentWrapped(p, i));
  if (tb > 0) appendBezierToSubpath(builder, segmentWrapped(p, b).subSegment(0, tb));
  return out;
}

bool loopSurvivesOffset(const BezierSubpath& loop, double d) {
  const double a = subpathSignedArea(loop);
  // Opposite signs of area and distance mean that the offset widens the loop, so it stays without
  // a trial offset.
  if ((a > 0 && d < 0) || (a < 0 && d > 0)) return true;
  const GeomBounds b = subpathBounds(loop);
  const double w = b.valid ? b.maxX - b.minX : 0, h = b.valid ? b.maxY - b.minY : 0;
  // A shrinking loop loses |d| on both sides: a 10 by 6 box with |d| = 4 needs 8 and is gone,
  // while |d| = 2 needs 4 and goes on to the trial offset below.
  if (2 * std::fabs(d) > std::min(w, h)) return false;
  const int sa = signOrZero(a);
  // The trial offset decides the rest: one resulting ring that still turns the way the loop does
  // is enough.
  for (const SegmentList& ring :
       offsetClosedSubpathByLoops(subpathToSegments(loop), d, OffsetJoin::round, 100.0))
    if (signOrZero(subpathSignedArea(segmentsToSubpath(ring, true))) == sa) return true;
  return false;
}

// Each round removes or reverses one loop and searches the changed chain
// afresh; the rounds are capped so that a chain whose crossings keep coming
// back cannot run without end.
BezierSubpath removeSelfIntersectionLoops(const BezierSubpath& path, double d, LoopMode mode,
                                          int& count, bool& noCrossing) {
  BezierSubpath cur = path;
  for (int round = 0; round < kLoopRemovalMaxRounds; ++round) {
    std::vector<SegmentCrossing> records = findSelfIntersections(cur);
    if (records.empty()) {
      // count reports the crossings left in the chain: 0 here, otherwise those of the latest
      // search less the one just removed. noCrossing is decided by the first round alone, so it
      // tells whether the chain came in without crossings.
      count = 0;
      if (round == 0) noCrossing = true;
      return cur;
    }
    if (round == 0) noCrossing = false;
    std::sort(records.begin(), records.end(), loopSpanLess);
    count = static_cast<int>(records.size());
    const int s = static_cast<int>(cur.segmentCount());
    bool changed = false;
    // Stops at the first change, because the remaining records hold segment numbers and parameters
    // of the chain before it.
    for (std::size_t i = 0; i < records.size() && !changed; ++i) {
      const SegmentCrossing& r = records[i];
      const double a = r.firstSegment + r.firstParameter, b = r.secondSegment + r.secondParameter;
      bool inner = false;
      for (std::size_t j = 0; j < i && !inner; ++j) {
        const double aq = records[j].firstSegment + records[j].firstParameter;
        const double bq = records[j].secondSegment + records[j].secondParameter;
        // True when a shorter record lies inside this loop, as 2.5 to 4.1 does in 1.2 to 6.4. That
        // record was passed over without a change, so the loop around it is left as well.
        inner = a < aq && aq < b && bq < b;
      }
      if (inner || r.isOverlap) continue;
      BezierSubpath loop =
          subpathPortion(cur, r.firstSegment, r.firstParameter, r.secondSegment, r.secondParameter);
      closeBuiltSubpath(loop);
      const double area = subpathSignedArea(loop);
      if (loopSurvivesOffset(loop, d)) continue;
      const BezierSubpath before = subpathPortion(cur, 0, 0, r.firstSegment, r.firstParameter);
      const BezierSubpath after = subpathPortion(cur, r.secondSegment, r.secondParameter, s - 1, 1);
      // A loop with an area under 0.01 is cut in every mode, since reversing such a sliver gains
      // nothing.
      if (mode == LoopMode::cut || std::fabs(area) < 0.01) {
        --count;
        cur = appendSubpath(before, after);
        changed = true;
      } else if (mode == LoopMode::invert) {
        --count;
        // The loop starts and ends at the crossing, so its reverse fits between the same two
        // portions. Its area now has the sign opposite to d, so loopSurvivesOffset keeps it if the
        // next round finds the crossing again.
        cur = appendSubpath(appendSubpath(before, reverseSubpath(loop)), after);
        changed = true;
      }
    }
    if (!changed) return cur;
  }
  return cur;
}

SegmentList removeSegmentLoops(const SegmentList& segments, double d, LoopMode mode, int& count,
                               bool& noCrossing) {
  const BezierSubpath p = segmentsToSubpath(segments, false);
  return subpathToSegments(removeSelfIntersectionLoops(p, d, mode, count, noCrossing));
}

// ---- Crossing graph of an offset chain ----

OffsetNodeList buildOffsetChainGraph(const SegmentList& chain) {
  OffsetNodeList nodes;
  if (chain.empty()) return nodes;
  const std::vector<SegmentCrossing> records =
      findSelfIntersections(segmentsToSubpath(chain, false));
  // An empty list tells the caller that nothing crosses and the chain can be used as it stands.
  if (records.empty()) return nodes;
  const std::size_t m = chain.size();
  for (std::size_t j = 0; j < m; ++j) {
    auto n = std::make_unique<OffsetRingNode>();
    n->segment = chain[j];
    n->segmentIndex = static_cast<std::int32_t>(j);
    nodes.push_back(std::move(n));
  }
  for (std::size_t j = 0; j < m; ++j) {
    // Both lists are closed into rings for now, so that cutting at either end of the chain finds a
    // neighbour; they are opened again after the crossings are linked.
    nodes[j]->linkNext = nodes[j]->orderNext = nodes[(j + 1) % m].get();
    nodes[j]->linkPrev = nodes[j]->orderPrev = nodes[(j + m - 1) % m].get();
  }
  // Finds the piece of segment seg that holds t and sets a to the node arriving at that place and
  // e to the one leaving it. After a cut at 0.3, a cut at 0.7 walks on to the piece 0.3 to 1 and
  // splits that one.
  auto cut = [&](int seg, double t, OffsetRingNode*& a, OffsetRingNode*& e) {
    if (seg < 0 || static_cast<std::size_t>(seg) >= m) return false;
    OffsetRingNode* x = nodes[seg].get();
    const std::size_t limit = nodes.size();
    std::size_t i = 0;
    while (x && !(x->t0 <= t && t <= x->t1) && i++ <= limit) x = x->orderNext;
    if (!x || i > limit) return false;
    a = x;
    // At a segment's very start or end no split is needed: the existing neighbours along the links
    // already meet there.
    if (t == 0) {
      a = a->linkPrev;
      e = a->linkNext;
    } else if (t == 1) {
      e = a->linkNext;
    } else {
      auto copy = std::make_unique<OffsetRingNode>(*a);
      e = copy.get();
      // The list owns nodes through pointers, so growing it leaves the nodes in place and a, e and
      // the links stay valid.
      nodes.push_back(std::move(copy));
      e->linkNext = a->linkNext;
      e->linkNext->linkPrev = e;
      e->orderNext = a->orderNext;
      e->orderNext->orderPrev = e;
      e->orderPrev = a;
      a->orderNext = a->linkNext = e;
      a->t1 = t;
      e->t0 = t;
    }
    return true;
  };
  for (const SegmentCrossing& r : records) {
    if (r.isOverlap) continue;
    OffsetRingNode *a = nullptr, *e = nullptr, *b = nullptr, *f = nullptr;
    if (!cut(r.firstSegment, r.firstParameter, a, e)) continue;
    if (!cut(r.secondSegment, r.secondParameter, b, f)) continue;
    // Exchanges the two exits. If segments 1 and 3 of a four-segment chain cross at their middles,
    // the links run 0, first half of 1, second half of 3, while the second half of 1, segment 2
    // and the first half of 3 close into a ring of their own.
    a->linkNext = f;
    b->linkNext = e;
    f->linkPrev = a;
    e->linkPrev = b;
  }
  OffsetRingNode* first = nodes.front().get();
  if (OffsetRingNode* lp = first->linkPrev) lp->linkNext = nullptr;
  if (OffsetRingNode* op = first->orderPrev) op->orderNext = nullptr;
  first->orderPrev = nullptr;
  first->linkPrev = nullptr;
  std::int32_t order = 0;
  // Numbers the pieces in drawn order, including those added by cuts; comparing these numbers
  // tells forward jumps from backward ones.
  for (OffsetRingNode* x = first; x && x->order < 0; x = x->orderNext) x->order = order++;
  return nodes;
}

// Tells whether the walk from n to l holds no undecided forward jump that lands before l. With n
// at 10 and l at 20, an open jump from 12 to 16 gives false until node 12 is done, so inner loops
// are decided first.
bool isSimpleLoopRegion(const OffsetRingNode* n, const OffsetRingNode* l) {
  if (!n || !l || n->order > l->order) return false;
  const OffsetRingNode* w = n->walkNext;
  int steps = 0;
  for (const OffsetRingNode* x = w; x && x != l; x = x->walkNext) {
    if (++steps > (1 << 22)) return false;
    if (!x->linkNext) return false;
    if (x->linkNext != x->walkNext && x->linkNext != w && x->done == 0) {
      const int c = x->linkNext->order;
      if (n->order <= c && c < l->order && c > x->order) return false;
    }
  }
  return true;
}

// ---- Open-chain offset ----

SegmentList offsetOpenChain(const SegmentList& chainIn, double d, OffsetJoin join, double limit,
                            LoopMode mode) {
  SegmentList chain = splitSegmentsForOffset(
      openCuspJoints(dropShortSegments(prepareOpenSegments(chainIn)), cuspOpeningReach(d)));
  int loopCount = 0;
  bool simple = false;
  // simple becomes true when the source chain had no crossing at all, which later allows every
  // loop of the offset to be dropped.
  chain = removeSegmentLoops(chain, d, mode, loopCount, simple);

  OffsetPieceRun run = offsetPiecesOfList(chain, d);
  SegmentList& pieces = run.pieces;
  const SegmentList& sources = run.sources;
  const std::vector<std::uint8_t>& tight = run.tight;
  const std::vector<std::size_t>& owner = run.owner;
  const std::size_t n = pieces.size();
  SegmentList out;
  if (n == 0) return out;
  // kind[k] belongs to the corner between pieces k and k + 1. The last entry keeps cornerMeets, so
  // the joining loop does not read past the end.
  std::vector<int> kind(n, cornerMeets);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    // Pieces cut from the same source segment continue each other and need no corner.
    if (owner[k] == owner[k + 1]) continue;
    // A cusp is told, and its turn read, by the whole segments meeting there
    // (see assembleOffsetRing).
    const bool cusp = owner[k] + 1 == owner[k + 1] &&
                      !(cuspAhead(chain[owner[k]], chain[owner[k + 1]]) == GeomPoint{});
    kind[k] = classifyOffsetCorner(cusp ? chain[owner[k]] : sources[k],
                                   cusp ? chain[owner[k + 1]] : sources[k + 1], pieces[k],
                                   pieces[k + 1].p0, d, offsetMeetTolerance(d));
  }

  std::vector<std::uint8_t> outTight;
  for (std::size_t k = 0; k < n; ++k) {
    out.push_back(pieces[k]);
    outTight.push_back(tight[k]);
    const bool endCorner = k == 0 || k + 2 == n;
    if (kind[k] == cornerOuter) {
      OffsetJoin code = join;
      double lim = limit;
      if (endCorner && (tight[k] || tight[k + 1])) {
        code = joinCornerPoint;
        lim = 0;
      }
      CubicBezier offIn = out.back();
      // A cusp is told by the whole segments meeting there (see
      // assembleOffsetRing).
      const GeomPoint ahead = owner[k] + 1 == owner[k + 1]
                                  ? cuspAhead(chain[owner[k]], chain[owner[k + 1]])
                                  : GeomPoint{};
      SegmentList j = buildCornerJoin(sources[k], sources[k + 1], offIn, pieces[k + 1], d,
                                      offsetMeetTolerance(d), code, lim, ahead);
      // The join may have changed the incoming piece, so it is written back before the join's
      // segments are appended behind it.
      out.back() = offIn;
      for (const CubicBezier& s : j) {
        out.push_back(s);
        outTight.push_back(0);
      }
    } else if (kind[k] == cornerInner) {
      const OffsetJoin code = endCorner ? joinCornerPoint : OffsetJoin::bevel;
      SegmentList j = buildCornerJoin(sources[k], sources[k + 1], pieces[k], pieces[k + 1], d,
                                      offsetMeetTolerance(d), code, 0);
      for (const CubicBezier& s : j) {
        out.push_back(s);
        // Segments of inner joins are marked tight, which later condemns the loops they lie in.
        outTight.push_back(1);
      }
    }
  }

  OffsetNodeList g = buildOffsetChainGraph(out);
  if (g.empty()) return out;
  for (auto& node : g) {
    node->tight = outTight[static_cast<std::size_t>(node->segmentIndex)];
    node->walkNext = node->orderNext;
  }
  const std::size_t maxSteps = g.size() + 1;
  SegmentList result;
  OffsetRingNode* first = g.front().get();
  // The source had no loops, so each loop here comes from the offset: following the links skips
  // them all.
  if (simple) {
    std::size_t steps = 0;
    for (OffsetRingNode* x = first; x && steps++ < maxSteps; x = x->linkNext)
      result.push_back(x->segment.subSegment(x->t0, x->t1));
    return result;
  }
  bool changed = true;
  // Repeats because deciding an inner loop can make the one around it simple. Each further pass
  // needs a newly marked node, so this ends.
  while (changed) {
    changed = false;
    std::size_t steps = 0;
    for (OffsetRingNode* nd = first; nd && steps++ < maxSteps; nd = nd->orderNext) {
      OffsetRingNode* l = nd->linkNext;
      if (!l || l == nd->walkNext || nd->done || nd->order > l->order) continue;
      if (!isSimpleLoopRegion(nd, l)) continue;
      bool hasTight = false;
      std::size_t inner = 0;
      for (OffsetRingNode* x = nd->walkNext; x && x != l && inner++ < maxSteps; x = x->walkNext)
        if (x->tight) hasTight = true;
      // A loop with a tight piece is bypassed; one without stays in the walk. Both are marked
      // done, so that loops around them can be decided.
      if (hasTight) nd->walkNext = l;
      nd->done = 1;
      changed = true;
    }
  }
  std::size_t steps = 0;
  for (OffsetRingNode* x = first; x && steps < maxSteps;) {
    OffsetRingNode* last = x;
    OffsetRingNode* y = x->walkNext;
    // Joins neighbouring pieces of one segment again: 0 to 0.3 followed by 0.3 to 1 comes out as a
    // single segment.
    while (y && y->segment == x->segment && ++steps < maxSteps) {
      last = y;
      y = y->walkNext;
    }
    result.push_back(x->segment.subSegment(x->t0, last->t1));
    ++steps;
    x = y;
  }
  return result;
}

BezierSubpath offsetSubpathAsChain(const BezierSubpath& s, double d, OffsetJoin join, double limit,
                                   LoopMode mode) {
  return segmentsToSubpath(offsetOpenChain(subpathToSegments(s), d, join, limit, mode), false);
}

BezierSubpath closeOffsetRing(const BezierSubpath& r, const BezierSubpath& s, double d,
                              OffsetJoin join, double limit) {
  if (r.segmentCount() == 0 || s.segmentCount() == 0 || r.anchorCount() < 2 || s.anchorCount() < 1)
    return r;
  const std::size_t ns = s.anchorCount(), nr = r.anchorCount();
  const CubicBezier in = s.segment(ns - 1), out = s.segment(0);
  CubicBezier offIn = r.segment(nr - 2), offOut = r.segment(0);
  const int k = classifyOffsetCorner(in, out, offIn, offOut.p0, d, offsetMeetTolerance(d));
  BezierSubpath res = r;
  if (k == cornerMeets) {
    closeBuiltSubpath(res);
    return res;
  }
  // A smooth corner returns the ring as it came, without the closing step.
  if (k == cornerSmooth) return res;
  SegmentList j =
      k == cornerOuter
          ? buildCornerJoin(in, out, offIn, offOut, d, offsetMeetTolerance(d), join, limit)
          : buildRoundJoin(in, out, offIn, offOut.p0, d, offsetMeetTolerance(d));
  // Write back the possibly extended end pieces.
  res.anchors[nr - 2].point = offIn.p0;
  // The last segment lies between the last two anchors and the first between anchors 0 and 1, so
  // each control point goes back to its anchor. This must precede appending the join, which
  // continues from the last anchor.
  res.anchors[nr - 2].out = offIn.p1;
  res.anchors[nr - 1].in = offIn.p2;
  res.anchors[nr - 1].point = offIn.p3;
  res.anchors[0].point = offOut.p0;
  res.anchors[0].out = offOut.p1;
  res.anchors[1].in = offOut.p2;
  res.anchors[1].point = offOut.p3;
  for (const CubicBezier& c : j) appendBezierToSubpath(SubpathBuilder(res), c);
  closeBuiltSubpath(res);
  return res;
}

}  // namespace qxgeom
