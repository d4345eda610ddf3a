#include "qxgeom/SegmentPairs.h"
#include "qxgeom/TwoLanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Polynomial.h"

namespace qxgeom {

namespace {
struct ActiveLess {
  bool operator()(const SweepEvent& a, const SweepEvent& b) const {
    if (a.maxY != b.maxY) return a.maxY < b.maxY;
    if (a.operand != b.operand) return a.operand < b.operand;
    if (a.subpath != b.subpath) return a.subpath < b.subpath;
    return a.segment < b.segment;
  }
};

// The exact bounding box of one segment: the sweep starts it at minX and
// ends it at maxX. Boxes are listed by operand, subpath and segment, so that
// their place in the list orders them as those three do.
struct SweepBox {
  double minX, maxX, minY, maxY;
  std::int32_t segment, subpath, operand;
};

void addSegments(const BezierSubpath& s, int subpath, int operand, std::vector<SweepBox>& boxes) {
  const std::size_t m = s.segmentCount();
  for (std::size_t i = 0; i < m; ++i) {
    const GeomBounds b = s.segment(i).bounds();
    boxes.push_back(
        SweepBox{b.minX, b.maxX, b.minY, b.maxY, static_cast<std::int32_t>(i), subpath, operand});
  }
}

// The boxes of a's segments (operand 0), then of b's (operand 1), when given.
void addPaths(const CompoundPath& a, const CompoundPath* b, std::vector<SweepBox>& boxes) {
  boxes.reserve(a.segmentCount() + (b ? b->segmentCount() : 0));
  for (std::size_t i = 0; i < a.subpaths.size(); ++i)
    addSegments(a.subpaths[i], static_cast<int>(i), 0, boxes);
  if (b)
    for (std::size_t i = 0; i < b->subpaths.size(); ++i)
      addSegments(b->subpaths[i], static_cast<int>(i), 1, boxes);
}

// The lists one sweep fills: pairs of boxes of the same operand go to
// within[operand] (as operand 0, the path swept alone; none when null), the
// others to between, the box of operand 0 first.
struct PairLists {
  std::vector<SegmentPair>* within[2];
  std::vector<SegmentPair>* between;
};

[[gnu::noinline]] void addPair(std::vector<SegmentPair>& list, const SegmentPair& p) {
  list.push_back(p);
}

// Files the pair of the new box e and the active box n, whose y ranges
// touch: within one path the new box is the first side, the active one the
// second.
void filePair(const SweepBox& e, const SweepBox& n, const PairLists& lists) {
  if (n.operand == e.operand) {
    if (std::vector<SegmentPair>* within = lists.within[e.operand != 0])
      addPair(*within, SegmentPair{0, e.subpath, e.segment, 0, n.subpath, n.segment});
    return;
  }
  const SweepBox& first = n.operand == 0 ? n : e;
  const SweepBox& second = (&first == &e) ? n : e;
  addPair(*lists.between, SegmentPair{first.operand, first.subpath, first.segment, second.operand,
                                      second.subpath, second.segment});
}
// The new box e meets the active box n where their y ranges touch.
void visit(const SweepBox& e, const SweepBox& n, const PairLists& lists) {
  if (e.minY > n.maxY || n.minY > e.maxY) return;
  filePair(e, n, lists);
}

// One end of a box: x, then start (1) before end (2), then the place in the
// list of events (each box's start then end, box by box), which is 2·box
// for a start and 2·box + 1 for an end.
struct SweepKey {
  double x;
  std::int32_t type;
  std::uint32_t index;
};
// An active box: its maxY, then its place in the box list (the order of
// maxY, operand, subpath, segment).
struct ActiveBox {
  double maxY;
  std::uint32_t box;
};
bool activeLess(const ActiveBox& p, const ActiveBox& q) {
  return p.maxY < q.maxY || (p.maxY == q.maxY && p.box < q.box);
}

// The working lists of the sweep, kept per thread with their room (the
// sweep calls nothing that sweeps); lists of more than kKeptEvents events
// are given back.
struct SweepLists {
  static constexpr std::size_t kKeptEvents = 8192;
  std::vector<SweepKey> keys;
  std::vector<ActiveBox> active;
  std::vector<SweepBox> boxes;

  void release() {
    if (keys.capacity() > kKeptEvents || active.capacity() > kKeptEvents ||
        boxes.capacity() > kKeptEvents) [[unlikely]]
      giveBack(*this);
  }
  [[gnu::cold, gnu::noinline]] static void giveBack(SweepLists& lists) { lists = SweepLists(); }
};
SweepLists& sweepLists() {
  thread_local SweepLists lists;
  return lists;
}

[[gnu::noinline]] void sortKeys(std::vector<SweepKey>& keys) {
  std::sort(keys.begin(), keys.end(), [](const SweepKey& p, const SweepKey& q) {
    if (p.x != q.x) return p.x < q.x;
    if (p.type != q.type) return p.type < q.type;
    return p.index < q.index;
  });
}

// A box with a coordinate that is not a number: the events sorted stably by
// x and kind, the active boxes in an ordered set with its own behaviour on
// values that do not compare.
[[gnu::cold, gnu::noinline]] void sweepNotFinite(const std::vector<SweepBox>& boxes,
                                                 const PairLists& lists) {
  std::vector<SweepEvent> events;
  events.reserve(2 * boxes.size());
  for (const SweepBox& b : boxes) {
    SweepEvent e;
    e.segment = b.segment;
    e.subpath = b.subpath;
    e.operand = b.operand;
    e.minY = b.minY;
    e.maxY = b.maxY;
    e.type = 1;
    e.x = b.minX;
    events.push_back(e);
    e.type = 2;
    e.x = b.maxX;
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(), lessByKeyThenTag<SweepEvent>);
  auto boxOf = [](const SweepEvent& e) {
    return SweepBox{0, 0, e.minY, e.maxY, e.segment, e.subpath, e.operand};
  };
  std::set<SweepEvent, ActiveLess> active;
  for (const SweepEvent& e : events) {
    if (e.type == 2) {
      active.erase(e);
      continue;
    }
    for (const SweepEvent& n : active) visit(boxOf(e), boxOf(n), lists);
    active.insert(e);
  }
}

// Up to kFewBoxes finite boxes, without the event list and its sort: the
// same visits in the same order as the sweep below. A box is active at the
// start of e when it starts before e (by x, then by place: starts at one x
// come in list order) and does not end before e's x (at one x, starts come
// before ends). The boxes are taken by start, each met with the live ones:
// those started before it that end at or after its minX; one that ends
// before that is dropped for good (later starts lie no further left). e
// meets the live boxes whose y range touches its own, in the active list's
// order, maxY and then place. The tests on the boxes' values are made
// without branching on their answers.
constexpr std::size_t kFewBoxes = 256;

// Room in list for count more pairs (the growth out of the sweep's code),
// and a pair appended where there is room.
[[gnu::noinline]] void growPairs(std::vector<SegmentPair>& list, std::size_t count) {
  list.reserve(std::max(2 * list.capacity(), list.size() + count));
}
void roomForPairs(std::vector<SegmentPair>& list, std::size_t count) {
  if (list.capacity() - list.size() < count) [[unlikely]]
    growPairs(list, count);
}
void pushPair(std::vector<SegmentPair>& list, const SegmentPair& p) {
  if (list.size() >= list.capacity()) __builtin_unreachable();
  list.push_back(p);
}

// The boxes of sweepFew by start (their values one list each) and its live
// and met lists by operand.
// Two doubles side by side in one register, and a comparison's answer per
// half.

struct FewSweep {
  const double *minX, *maxX, *minY, *maxY;
  // Each box's least y and its greatest y negated: a box's y range touches
  // [eMinY, eMaxY] where both halves are at most those of {eMaxY, -eMinY}
  // (the boxes are finite), one comparison for both sides.
  const TwoLanes* y;
  const std::uint32_t* order;
  const std::int32_t *subpath, *segment;
  std::uint32_t live[2][kFewBoxes], met[2][kFewBoxes];
  std::uint32_t liveCount[2];

  // Drops the boxes of one operand's live list that end before eMinX and
  // keeps in met those left whose y range touches [eMinY, eMaxY]. Returns
  // their count.
  std::uint32_t meetLive(int side, double eMinX, double eMinY, double eMaxY) {
    std::uint32_t* ls = live[side];
    std::uint32_t* ms = met[side];
    std::uint32_t kept = 0, count = 0;
    const TwoLanes turned = {eMaxY, -eMinY};
    for (std::uint32_t i = 0, m = liveCount[side]; i < m; ++i) {
      const std::uint32_t q = ls[i];
      const bool active = !(maxX[q] < eMinX);
      ls[kept] = q;
      kept += static_cast<std::uint32_t>(active);
      ms[count] = q;
      const TwoLaneMask meet = y[q] <= turned;
      count += static_cast<std::uint32_t>(active) & static_cast<std::uint32_t>(meet[0] & meet[1]);
    }
    liveCount[side] = kept;
    return count;
  }
  // The active list's order: maxY, then place in the box list.
  void orderMet(int side, std::uint32_t count) {
    std::uint32_t* m = met[side];
    for (std::uint32_t i = 1; i < count; ++i) {
      const std::uint32_t q = m[i];
      const ActiveBox me{maxY[q], order[q]};
      std::uint32_t at = i;
      for (; at > 0 && activeLess(me, ActiveBox{maxY[m[at - 1]], order[m[at - 1]]}); --at)
        m[at] = m[at - 1];
      m[at] = q;
    }
  }
  // The box k (of operand kSame) meets the live boxes and files its pairs:
  // within one path the new box is the first side, the active one the
  // second; between the paths the box of operand 0 is first.
  template <int kSame>
  void meet(std::uint32_t k, const PairLists& lists) {
    constexpr int kOther = kSame ^ 1;
    const double eMinX = minX[k], eMinY = minY[k], eMaxY = maxY[k];
    const std::uint32_t same = meetLive(kSame, eMinX, eMinY, eMaxY);
    live[kSame][liveCount[kSame]++] = k;
    const std::uint32_t other = meetLive(kOther, eMinX, eMinY, eMaxY);
    if (same > 0) {
      if (std::vector<SegmentPair>* within = lists.within[kSame]) {
        orderMet(kSame, same);
        roomForPairs(*within, same);
        for (std::uint32_t i = 0; i < same; ++i) {
          const std::uint32_t q = met[kSame][i];
          pushPair(*within, SegmentPair{0, subpath[k], segment[k], 0, subpath[q], segment[q]});
        }
      }
    }
    if (other > 0) {
      orderMet(kOther, other);
      std::vector<SegmentPair>& between = *lists.between;
      roomForPairs(between, other);
      for (std::uint32_t i = 0; i < other; ++i) {
        const std::uint32_t q = met[kOther][i];
        const std::uint32_t f = kSame == 0 ? k : q, g = kSame == 0 ? q : k;
        pushPair(between, SegmentPair{0, subpath[f], segment[f], 1, subpath[g], segment[g]});
      }
    }
  }
};

void sweepFew(const std::vector<SweepBox>& boxes, const PairLists& lists, bool* tiedAcross) {
  const std::uint32_t n = static_cast<std::uint32_t>(boxes.size());
  // The places of the boxes by start: minX, then place. Stable sorts, so
  // that equal values keep the list's order (and -0 and 0 are equal to them
  // as to the sweep's sort): up to 32 boxes by insertion alone (fewer steps
  // than merging runs of that size), more in runs of eight by insertion, then
  // merged, each step taking the right run's head only when it is smaller,
  // without a branch on the answer.
  struct Start {
    double x;
    std::uint32_t box;
  };
  constexpr std::uint32_t kRun = 8, kOneRun = 32;
  const std::uint32_t run = n <= kOneRun ? std::max(n, 1u) : kRun;
  Start runs[2][kFewBoxes];
  for (std::uint32_t i = 0; i < n; ++i) {
    const Start s{boxes[i].minX, i};
    std::uint32_t j = i;
    for (const std::uint32_t first = i - i % run; j > first && s.x < runs[0][j - 1].x; --j)
      runs[0][j] = runs[0][j - 1];
    runs[0][j] = s;
  }
  int from = 0;
  for (std::uint32_t width = run; width < n; width *= 2, from ^= 1) {
    const Start* in = runs[from];
    Start* out = runs[from ^ 1];
    for (std::uint32_t lo = 0; lo < n; lo += 2 * width) {
      const std::uint32_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      std::uint32_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        const std::uint32_t right = in[j].x < in[i].x;
        out[k++] = in[i + (j - i) * right];
        j += right;
        i += right ^ 1;
      }
      while (i < mid) out[k++] = in[i++];
      while (j < hi) out[k++] = in[j++];
    }
  }
  std::uint32_t order[kFewBoxes];
  double minX[kFewBoxes];
  for (std::uint32_t k = 0; k < n; ++k) order[k] = runs[from][k].box, minX[k] = runs[from][k].x;
  // The rest of each box in that order, one list per value.
  double maxX[kFewBoxes], minY[kFewBoxes], maxY[kFewBoxes];
  TwoLanes y[kFewBoxes];
  std::int32_t operand[kFewBoxes], subpath[kFewBoxes], segment[kFewBoxes];
  bool tied = false;
  for (std::uint32_t k = 0; k < n; ++k) {
    const SweepBox& b = boxes[order[k]];
    maxX[k] = b.maxX, minY[k] = b.minY, maxY[k] = b.maxY, operand[k] = b.operand;
    y[k] = TwoLanes{b.minY, -b.maxY};
    subpath[k] = b.subpath, segment[k] = b.segment;
    // Equal starts are neighbours in this order.
    if (k > 0) tied |= (minX[k] == minX[k - 1]) & (operand[k] != operand[k - 1]);
  }
  // The live boxes (by start) of each operand, and those of them that e
  // meets. A pair within one operand goes to that operand's list and a pair
  // across to the list between: each list receives its pairs in the active
  // list's order restricted to the boxes of its operand, so the boxes met of
  // each operand are ordered on their own.
  FewSweep w;
  w.maxX = maxX, w.minY = minY, w.maxY = maxY, w.y = y, w.order = order, w.subpath = subpath;
  w.segment = segment, w.minX = minX, w.liveCount[0] = w.liveCount[1] = 0;
  for (std::uint32_t k = 0; k < n; ++k) {
    if (operand[k] == 0) w.meet<0>(k, lists);
    else w.meet<1>(k, lists);
  }
  if (tiedAcross) *tiedAcross = tied;
}

// Sweeps the boxes along x: each box meets every box active at its start
// whose y range touches its own. Returns false, having listed nothing, when
// finiteOnly is set and a box has a coordinate that is not finite.
// tiedAcross, when given, is set when a start of a box of operand 0 and one
// of operand 1 share their x: the sweep with the operands' places exchanged
// would then take them in the other order. Ends that share their x may come
// in either order: all of them follow the starts at that x, so the boxes
// active at every start are the same.
bool sweep(const std::vector<SweepBox>& boxes, bool finiteOnly, const PairLists& lists,
           bool* tiedAcross = nullptr) {
  bool finite = true;
  for (const SweepBox& b : boxes)
    if (!std::isfinite(b.minX) || !std::isfinite(b.maxX) || !std::isfinite(b.minY) ||
        !std::isfinite(b.maxY))
      finite = false;
  if (!finite) [[unlikely]] {
    if (finiteOnly) return false;
    sweepNotFinite(boxes, lists);
    return true;
  }
  if (boxes.size() <= kFewBoxes) {
    sweepFew(boxes, lists, tiedAcross);
    return true;
  }
  SweepLists& sl = sweepLists();
  // The stable order of the events by x, then type, then place in the
  // event list: the keys sorted by value, with the place as the last key.
  std::vector<SweepKey>& keys = sl.keys;
  keys.resize(2 * boxes.size());
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    keys[2 * i] = {boxes[i].minX, 1, 2 * i};
    keys[2 * i + 1] = {boxes[i].maxX, 2, 2 * i + 1};
  }
  sortKeys(keys);
  if (tiedAcross) {
    *tiedAcross = false;
    for (std::size_t i = 1; i < keys.size(); ++i)
      if (keys[i].x == keys[i - 1].x && keys[i].type == 1 && keys[i - 1].type == 1 &&
          boxes[keys[i].index >> 1].operand != boxes[keys[i - 1].index >> 1].operand)
        *tiedAcross = true;
  }
  // The active boxes as a sorted list. A start visits, in list order, only
  // the boxes whose maxY reaches its minY: the ones before them would all
  // be skipped.
  std::vector<ActiveBox>& active = sl.active;
  active.clear();
  active.reserve(boxes.size());
  for (const SweepKey& k : keys) {
    const std::uint32_t i = k.index >> 1;
    const SweepBox& e = boxes[i];
    const ActiveBox me{e.maxY, i};
    const auto at = std::lower_bound(active.begin(), active.end(), me, activeLess);
    if (k.type == 2) {
      if (at != active.end() && !activeLess(me, *at)) active.erase(at);
      continue;
    }
    for (auto it = std::lower_bound(active.begin(), active.end(), e.minY,
                                    [](const ActiveBox&p, double minY) { return p.maxY < minY; });
         it != active.end(); ++it)
      visit(e, boxes[it->box], lists);
    if (at == active.end() || activeLess(me, *at)) active.insert(at, me);
  }
  sl.release();
  return true;
}

// Room for the pairs of a path of n segments: each segment touches its two
// neighbours, and a few more where the path comes back near itself.
void reserveForPairs(std::vector<SegmentPair>* list, std::size_t n) {
  if (list) list->reserve(list->size() + 2 * n);
}

// The boxes of one sweep, in the thread's kept list.
std::vector<SweepBox>& sweepBoxes() {
  std::vector<SweepBox>& boxes = sweepLists().boxes;
  boxes.clear();
  return boxes;
}
}  // namespace

void candidatePairsBetweenSubpaths(const BezierSubpath& a, const BezierSubpath& b,
                                   std::vector<SegmentPair>& out) {
  std::vector<SweepBox>& boxes = sweepBoxes();
  addSegments(a, 0, 0, boxes);
  addSegments(b, 0, 1, boxes);
  sweep(boxes, false, PairLists{{nullptr, nullptr}, &out});
}

void candidatePairsWithinSubpath(const BezierSubpath& s, std::vector<SegmentPair>& out) {
  std::vector<SweepBox>& boxes = sweepBoxes();
  addSegments(s, 0, 0, boxes);
  sweep(boxes, false, PairLists{{&out, nullptr}, nullptr});
}

void candidatePairsBetweenPaths(const CompoundPath& a, const CompoundPath& b,
                                std::vector<SegmentPair>& out) {
  std::vector<SweepBox>& boxes = sweepBoxes();
  addPaths(a, &b, boxes);
  sweep(boxes, false, PairLists{{nullptr, nullptr}, &out});
}

void candidatePairsOfTwoPaths(const CompoundPath& a, const CompoundPath& b,
                              std::vector<SegmentPair>* withinA, std::vector<SegmentPair>* withinB,
                              std::vector<SegmentPair>& between,
                              std::vector<SegmentPair>* betweenBA, std::vector<GeomBounds>* boxes) {
  std::vector<SweepBox>& list = sweepBoxes();
  addPaths(a, &b, list);
  reserveForPairs(withinA, a.segmentCount());
  reserveForPairs(withinB, b.segmentCount());
  reserveForPairs(&between, a.segmentCount() + b.segmentCount());
  reserveForPairs(betweenBA, a.segmentCount() + b.segmentCount());
  if (boxes) {
    boxes->clear();
    boxes->reserve(list.size());
    for (const SweepBox& x : list)
      boxes->push_back(GeomBounds{true, x.minX, x.minY, x.maxX, x.maxY});
  }
  // Restricted to the boxes of one path, the order of the events and of the
  // active boxes is that of a sweep over that path alone (positions keep
  // their order, operand is a leading key), so each list comes out as its
  // own sweep gives it. Boxes that do not compare take the separate sweeps.
  bool tied = true;
  if (!sweep(list, true, PairLists{{withinA, withinB}, &between}, &tied)) {
    if (withinA) candidatePairsWithinPath(a, *withinA);
    if (withinB) candidatePairsWithinPath(b, *withinB);
    candidatePairsBetweenPaths(a, b, between);
  }
  if (!betweenBA) return;
  // With b's boxes placed first the starts keep their order unless a start
  // of each operand shares its x (ends that share an x follow every start
  // there in either order, so no start's active boxes change); a start is
  // paired here only with boxes of the other operand, whose order among
  // themselves is the same either way. So the list is the same pairs, sides
  // exchanged, in order.
  if (tied) {
    candidatePairsBetweenPaths(b, a, *betweenBA);
    return;
  }
  for (const SegmentPair& p : between)
    betweenBA->push_back(
        SegmentPair{0, p.secondSubpath, p.secondSegment, 1, p.firstSubpath, p.firstSegment});
}

void candidatePairsWithinPath(const CompoundPath& p, std::vector<SegmentPair>& out) {
  std::vector<SweepBox>& boxes = sweepBoxes();
  addPaths(p, nullptr, boxes);
  sweep(boxes, false, PairLists{{&out, nullptr}, nullptr});
}

}  // namespace qxgeom
