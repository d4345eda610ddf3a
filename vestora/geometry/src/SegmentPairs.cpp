#include "qxgeom/SegmentPairs.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

void addSegments(const BezierSubpath& s, int subpath, int operand,
                 std::vector<SweepEvent>& events) {
  const std::size_t m = s.segmentCount();
  events.reserve(events.size() + 2 * m);
  for (std::size_t i = 0; i < m; ++i) {
    GeomBounds b = s.segment(i).bounds();
    SweepEvent e;
    e.segment = static_cast<int>(i);
    e.subpath = subpath;
    e.operand = operand;
    e.minY = b.minY;
    e.maxY = b.maxY;
    e.type = 1;
    e.x = b.minX;
    events.push_back(e);
    e.type = 2;
    e.x = b.maxX;
    events.push_back(e);
  }
}

void visitActive(const SweepEvent& e, const SweepEvent& n, bool twoOperands,
                 std::vector<SegmentPair>& out) {
  if (e.minY > n.maxY || n.minY > e.maxY) return;
  if (twoOperands && n.operand == e.operand) return;
  const SweepEvent& first = (twoOperands && n.operand == 0) ? n : e;
  const SweepEvent& second = (&first == &e) ? n : e;
  out.push_back(SegmentPair{first.operand, first.subpath, first.segment, second.operand,
                            second.subpath, second.segment});
}

// The lists of one sweep over the boxes of two paths: the pairs within each
// path as a sweep over that path alone lists them, and the pairs between them.
struct PairLists {
  std::vector<SegmentPair>* within[2];
  std::vector<SegmentPair>* between;
};

void visitBoth(const SweepEvent& e, const SweepEvent& n, PairLists& lists) {
  if (e.minY > n.maxY || n.minY > e.maxY) return;
  if (n.operand == e.operand) {
    // Within one path the new box is the first side, the active one the
    // second, both as operand 0 (the path swept alone).
    if (lists.within[e.operand])
      lists.within[e.operand]->push_back(
          SegmentPair{0, e.subpath, e.segment, 0, n.subpath, n.segment});
    return;
  }
  const SweepEvent& first = n.operand == 0 ? n : e;
  const SweepEvent& second = (&first == &e) ? n : e;
  lists.between->push_back(SegmentPair{first.operand, first.subpath, first.segment, second.operand,
                                       second.subpath, second.segment});
}

struct SweepKey {
  double x;
  std::int32_t type;
  std::uint32_t index;
};

// The working lists of the sweep, kept per thread with their room (the
// sweep calls nothing that sweeps); lists of more than kKeptEvents events
// are given back.
struct SweepLists {
  static constexpr std::size_t kKeptEvents = 8192;
  std::vector<SweepKey> keys;
  std::vector<SweepEvent> sorted;
  std::vector<SweepEvent> active;

  void release() {
    if (keys.capacity() > kKeptEvents || sorted.capacity() > kKeptEvents ||
        active.capacity() > kKeptEvents)
      *this = SweepLists();
  }
};
SweepLists& sweepLists() {
  thread_local SweepLists lists;
  return lists;
}

// tiedAcross, when given, is set when a start (or an end) of a box of operand
// 0 and one of operand 1 share their x: the sweep with the operands' places
// exchanged would then take them in the other order.
template <typename Visit>
bool sweep(std::vector<SweepEvent>& events, bool finiteOnly, Visit&& visit,
           bool* tiedAcross = nullptr) {
  bool finite = true;
  for (const SweepEvent& e : events)
    if (!std::isfinite(e.x) || !std::isfinite(e.minY) || !std::isfinite(e.maxY)) finite = false;
  if (finiteOnly && !finite) return false;
  SweepLists& lists = sweepLists();
  if (finite) {
    // The stable order by x, then type, then position in the list: the
    // keys sorted by value, with the position as the last key.
    std::vector<SweepKey>& keys = lists.keys;
    keys.resize(events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
      keys[i] = {events[i].x, events[i].type, static_cast<std::uint32_t>(i)};
    std::sort(keys.begin(), keys.end(), [](const SweepKey& p, const SweepKey& q) {
      if (p.x != q.x) return p.x < q.x;
      if (p.type != q.type) return p.type < q.type;
      return p.index < q.index;
    });
    // The sorted events change places with the given ones, whose room the
    // next sweep takes.
    std::vector<SweepEvent>& sorted = lists.sorted;
    sorted.clear();
    sorted.reserve(events.size());
    for (const SweepKey& k : keys) sorted.push_back(events[k.index]);
    events.swap(sorted);
    if (tiedAcross) {
      *tiedAcross = false;
      for (std::size_t i = 1; i < events.size(); ++i)
        if (events[i].x == events[i - 1].x && events[i].type == events[i - 1].type &&
            events[i].operand != events[i - 1].operand)
          *tiedAcross = true;
    }
  } else {
    // Stable: stays well-defined when a coordinate is not a number.
    std::stable_sort(events.begin(), events.end(), lessByKeyThenTag<SweepEvent>);
  }
  if (!finite) {
    // The ordered set's own behaviour on values that do not compare.
    std::set<SweepEvent, ActiveLess> active;
    for (const SweepEvent& e : events) {
      if (e.type == 2) {
        active.erase(e);
        continue;
      }
      for (const SweepEvent& n : active) visit(e, n);
      active.insert(e);
    }
    return true;
  }
  // The same active set as a sorted vector. A start event visits, in set
  // order, only the boxes whose maxY reaches its minY: the ones before them
  // would all be skipped.
  std::vector<SweepEvent>& active = lists.active;
  active.clear();
  active.reserve(events.size() / 2);
  const ActiveLess less;
  for (const SweepEvent& e : events) {
    const auto at = std::lower_bound(active.begin(), active.end(), e, less);
    if (e.type == 2) {
      if (at != active.end() && !less(e, *at)) active.erase(at);
      continue;
    }
    SweepEvent probe;
    probe.maxY = e.minY;
    probe.operand = probe.subpath = probe.segment = std::numeric_limits<std::int32_t>::min();
    for (auto it = std::lower_bound(active.begin(), active.end(), probe, less); it != active.end();
         ++it)
      visit(e, *it);
    if (at == active.end() || less(e, *at)) active.insert(at, e);
  }
  lists.release();
  return true;
}

// Room for the pairs of a path of n segments: each segment touches its two
// neighbours, and a few more where the path comes back near itself.
void reserveForPairs(std::vector<SegmentPair>* list, std::size_t n) {
  if (list) list->reserve(list->size() + 2 * n);
}

void sweep(std::vector<SweepEvent>& events, bool twoOperands, std::vector<SegmentPair>& out) {
  sweep(events, false,
        [&](const SweepEvent& e, const SweepEvent& n) { visitActive(e, n, twoOperands, out); });
}
}  // namespace

void candidatePairsBetweenSubpaths(const BezierSubpath& a, const BezierSubpath& b,
                                   std::vector<SegmentPair>& out) {
  std::vector<SweepEvent> events;
  addSegments(a, 0, 0, events);
  addSegments(b, 0, 1, events);
  sweep(events, true, out);
}

void candidatePairsWithinSubpath(const BezierSubpath& s, std::vector<SegmentPair>& out) {
  std::vector<SweepEvent> events;
  addSegments(s, 0, 0, events);
  sweep(events, false, out);
}

void candidatePairsBetweenPaths(const CompoundPath& a, const CompoundPath& b,
                                std::vector<SegmentPair>& out) {
  std::vector<SweepEvent> events;
  for (std::size_t i = 0; i < a.subpaths.size(); ++i)
    addSegments(a.subpaths[i], static_cast<int>(i), 0, events);
  for (std::size_t i = 0; i < b.subpaths.size(); ++i)
    addSegments(b.subpaths[i], static_cast<int>(i), 1, events);
  sweep(events, true, out);
}

void candidatePairsOfTwoPaths(const CompoundPath& a, const CompoundPath& b,
                              std::vector<SegmentPair>* withinA, std::vector<SegmentPair>* withinB,
                              std::vector<SegmentPair>& between,
                              std::vector<SegmentPair>* betweenBA, std::vector<GeomBounds>* boxes) {
  std::vector<SweepEvent> events;
  events.reserve(2 * (a.segmentCount() + b.segmentCount()));
  reserveForPairs(withinA, a.segmentCount());
  reserveForPairs(withinB, b.segmentCount());
  reserveForPairs(&between, a.segmentCount() + b.segmentCount());
  reserveForPairs(betweenBA, a.segmentCount() + b.segmentCount());
  for (std::size_t i = 0; i < a.subpaths.size(); ++i)
    addSegments(a.subpaths[i], static_cast<int>(i), 0, events);
  for (std::size_t i = 0; i < b.subpaths.size(); ++i)
    addSegments(b.subpaths[i], static_cast<int>(i), 1, events);
  if (boxes) {
    // Each segment added a start event and then an end event.
    boxes->clear();
    boxes->reserve(events.size() / 2);
    for (std::size_t i = 0; i + 1 < events.size(); i += 2)
      boxes->push_back(
          GeomBounds{true, events[i].x, events[i].minY, events[i + 1].x, events[i].maxY});
  }
  // Restricted to the boxes of one path, the order of the events and of the
  // active boxes is that of a sweep over that path alone (positions keep
  // their order, operand is a leading key), so each list comes out as its
  // own sweep gives it. Boxes that do not compare take the separate sweeps.
  PairLists lists{{withinA, withinB}, &between};
  bool tied = true;
  if (!sweep(
          events, true, [&](const SweepEvent& e, const SweepEvent& n) { visitBoth(e, n, lists); },
          &tied)) {
    if (withinA) candidatePairsWithinPath(a, *withinA);
    if (withinB) candidatePairsWithinPath(b, *withinB);
    candidatePairsBetweenPaths(a, b, between);
  }
  if (!betweenBA) return;
  // With b's boxes placed first the events keep their order unless an event
  // of each operand shares its x and kind; a start event is paired only with
  // boxes of the other operand, whose order among themselves is the same
  // either way. So the list is the same pairs, sides exchanged, in order.
  if (tied) {
    candidatePairsBetweenPaths(b, a, *betweenBA);
    return;
  }
  for (const SegmentPair& p : between)
    betweenBA->push_back(
        SegmentPair{0, p.secondSubpath, p.secondSegment, 1, p.firstSubpath, p.firstSegment});
}

void candidatePairsWithinPath(const CompoundPath& p, std::vector<SegmentPair>& out) {
  std::vector<SweepEvent> events;
  for (std::size_t i = 0; i < p.subpaths.size(); ++i)
    addSegments(p.subpaths[i], static_cast<int>(i), 0, events);
  sweep(events, false, out);
}

}  // namespace qxgeom
