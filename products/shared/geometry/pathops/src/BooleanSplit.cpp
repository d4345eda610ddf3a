// Cutting the operands of a Boolean operation at their crossings (with the
// fix-up table that says where each crossing went), and the walk that turns a
// closed chain of boundary pieces into one result subpath.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

#include "Boolean_p.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {

namespace {

auto fixUpKey(const BooleanFixUp& f) {
  return std::make_tuple(f.operand, f.subpath, f.segment, f.parameter);
}

// Whether two segments hold the same eight coordinates bit for bit (a
// negative zero differs from zero): every computation gives the same on both.
bool sameBits(const CubicBezier& x, const CubicBezier& y) {
  const double a[8] = {x.p0.x, x.p0.y, x.p1.x, x.p1.y, x.p2.x, x.p2.y, x.p3.x, x.p3.y};
  const double b[8] = {y.p0.x, y.p0.y, y.p1.x, y.p1.y, y.p2.x, y.p2.y, y.p3.x, y.p3.y};
  return std::memcmp(a, b, sizeof a) == 0;
}

// std::sort on a list of at most 16 values: the insertion sort it then
// does, step for step (the same order whatever the values, NaNs included).
void sortFewLikeStd(double* first, double* last) {
  if (first == last) return;
  for (double* i = first + 1; i != last; ++i) {
    const double v = *i;
    if (v < *first) {
      std::copy_backward(first, i, i + 1);
      *first = v;
    } else {
      double* j = i;
      while (v < *(j - 1)) {
        *j = *(j - 1);
        --j;
      }
      *j = v;
    }
  }
}
[[gnu::noinline]] void sortCuts(double* first, double* last) {
  if (last - first <= 16) sortFewLikeStd(first, last);
  else std::sort(first, last);
}

// The rare steps of cutOperand, out of its loop.
[[gnu::cold, gnu::noinline]] void resizeSubpaths(CompoundPath& out, std::size_t n) {
  out.subpaths.resize(n);
}
[[gnu::cold, gnu::noinline]] void resizeSourceLists(std::vector<std::vector<int>>& source,
                                                    std::size_t n) {
  source.resize(n);
}
// Appends to a list whose room was reserved: the growth, which then never
// runs, is kept out of the loops.
template <typename T>
[[gnu::cold, gnu::noinline]] void growList(std::vector<T>& v) {
  v.reserve(2 * v.capacity() + 16);
}
template <typename T>
inline void pushWithRoom(std::vector<T>& v, const T& x) {
  if (v.size() == v.capacity()) [[unlikely]]
    growList(v);
  if (v.size() >= v.capacity()) __builtin_unreachable();
  v.push_back(x);
}
[[gnu::cold, gnu::noinline]] void giveBackPath(CompoundPath& p) { p = CompoundPath(); }
// Room for the cut places of a segment with many records, kept per thread.
[[gnu::cold, gnu::noinline]] double* manyCuts(std::size_t n) {
  static thread_local std::vector<double> cuts;
  if (cuts.size() < n) cuts.resize(n);
  return cuts.data();
}

// A crossing record (not an overlap) of a segment, met by the cut.
struct CutCrossing {
  int subpath = 0, segment = 0;
  const PathCrossing* record = nullptr;
};

// source, when given, receives per subpath of the cut path the segment of the
// uncut one that each cut segment repeats bit for bit, or -1. at receives for
// each uncut segment (subpath by subpath) where its entries start in fix, and
// one more entry: where the operand's entries end. crossings receives the
// records that are not overlaps in table order, and shaped whether the table
// holds a list for each segment of the path and no more. inUnit tells whether
// every cut place lies in [0, 1]: each segment's entries then go up strictly
// (the places sorted, equal ones taken once, those below 1, then 1).
bool cutOperand(const CrossingTable& table, CompoundPath& path, int operand,
                std::vector<BooleanFixUp>& fix, std::vector<std::vector<int>>* source,
                std::vector<std::uint32_t>& at, std::vector<CutCrossing>& crossings, bool& shaped,
                bool& inUnit) {
  crossings.clear();
  bool unit = true;
  shaped = table.size() == path.subpaths.size();
  if (source && source->size() != path.subpaths.size())
    resizeSourceLists(*source, path.subpaths.size());
  // The cut path is built in a path kept per thread, whose lists keep their
  // room, and changes places with the uncut one at the end (given back past
  // 4096 anchors).
  static thread_local CompoundPath spare[2];
  CompoundPath& out = spare[operand & 1];
  out.fillRule = path.fillRule;
  if (out.subpaths.size() != path.subpaths.size()) resizeSubpaths(out, path.subpaths.size());
  // The most pieces subpath s is cut into: each record cuts at most twice.
  auto piecesOf = [&](std::size_t s) {
    std::size_t n = path.subpaths[s].segmentCount();
    for (const std::vector<PathCrossing>& recs : table[s]) n += 2 * recs.size();
    return n;
  };
  std::size_t allPieces = 0, allSegments = 0;
  for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
    allPieces += piecesOf(s);
    allSegments += path.subpaths[s].segmentCount();
  }
  // Two entries for each piece at most, and one start for each segment and
  // the end.
  fix.reserve(fix.size() + 2 * allPieces);
  // The entries filed so far, counted as they are appended (fix.size()
  // without its division by the entry size).
  std::uint32_t filed = static_cast<std::uint32_t>(fix.size());
  auto addFix = [&fix, &filed](const BooleanFixUp& e) {
    pushWithRoom(fix, e);
    ++filed;
  };
  at.resize(allSegments + 1);
  std::uint32_t* atNext = at.data();
  for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
    const BezierSubpath& sp = path.subpaths[s];
    BezierSubpath& ns = out.subpaths[s];
    ns.anchors.clear();
    ns.closed = false;
    const std::size_t room = piecesOf(s) + 1;  // the builder holds one anchor more
    ns.anchors.reserve(room);
    // The claims of the cut segments, written in place; the list ends at the
    // cut path's segment count.
    int* src = nullptr;
    if (source) {
      (*source)[s].assign(room, -1);
      src = (*source)[s].data();
    }
    int j = 0;
    // The uncut subpath and its records do not change while the cut one is
    // built: read once.
    const std::size_t segments = sp.segmentCount();
    const std::vector<std::vector<PathCrossing>>& rows = table[s];
    shaped &= rows.size() == segments;
    for (std::size_t i = 0; i < segments; ++i) {
      *atNext++ = filed;
      const CubicBezier seg = sp.segment(i);
      const std::vector<PathCrossing>& recs = rows[i];
      const int si = static_cast<int>(s), ii = static_cast<int>(i);
      if (recs.empty()) {
        if (src) src[j] = ii;
        appendBezierToSubpath(SubpathBuilder(ns), seg);
        addFix({operand, si, ii, 0, operand, si, j, 0});
        addFix({operand, si, ii, 1, operand, si, j, 1});
        ++j;
        continue;
      }
      double few[18];
      const std::size_t most = 2 + 2 * recs.size();
      double* const cuts = most <= std::size(few) ? few : manyCuts(most);
      std::size_t nc = 0;
      cuts[nc++] = 0;
      for (const PathCrossing& r : recs) {
        cuts[nc++] = r.firstParameter;
        unit &= (r.firstParameter >= 0) & (r.firstParameter <= 1);
        if (r.kind == kindOverlap) {
          cuts[nc++] = r.firstOtherEnd;
          unit &= (r.firstOtherEnd >= 0) & (r.firstOtherEnd <= 1);
        } else {
          pushWithRoom(crossings, CutCrossing{si, ii, &r});
        }
      }
      cuts[nc++] = 1;
      sortCuts(cuts, cuts + nc);
      // Cut only at its ends, the segment stays one piece.
      if (src && cuts[0] == 0 && cuts[nc - 1] == 1 &&
          std::all_of(cuts, cuts + nc, [](double c) { return c == 0 || c == 1; }))
        src[j] = ii;
      int last = j;
      for (std::size_t k = 0; k + 1 < nc; ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        if (a == b) continue;
        appendBezierToSubpath(SubpathBuilder(ns), seg.subSegment(a, b));
        if (a < 1) addFix({operand, si, ii, a, operand, si, j, 0});
        last = j;
        ++j;
      }
      addFix({operand, si, ii, 1, operand, si, last, 1});
    }
    closeBuiltSubpath(ns);
    if (source) {
      // A segment left whole may still have been touched up by the building
      // (a handle snapped onto its anchor, the closing anchor): the claim
      // holds only where the bits agree.
      std::vector<int>& list = (*source)[s];
      list.resize(ns.segmentCount(), -1);
      for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k] >= 0 && !sameBits(ns.segment(k), sp.segment(static_cast<std::size_t>(list[k]))))
          list[k] = -1;
    }
  }
  *atNext = filed;
  inUnit = unit;
  std::swap(path, out);
  std::size_t room = 0;
  for (const BezierSubpath& sp : out.subpaths) room += sp.anchors.capacity();
  if (room > 4096) giveBackPath(out);
  return true;
}

}  // namespace

// fixUpKey(a) < fixUpKey(b), compared field by field as the tuple compares
// (the parameter, last, by < alone), without making the tuples.
bool fixUpLess(const BooleanFixUp& a, const BooleanFixUp& b) {
  if (a.operand != b.operand) return a.operand < b.operand;
  if (a.subpath != b.subpath) return a.subpath < b.subpath;
  if (a.segment != b.segment) return a.segment < b.segment;
  return a.parameter < b.parameter;
}

const BooleanFixUp* findBooleanFixUp(const std::vector<BooleanFixUp>& table, int operand,
                                     int subpath, int segment, double parameter) {
  if (table.empty()) return nullptr;
  const auto key = std::make_tuple(operand, subpath, segment, parameter);
  std::size_t low = 0, high = table.size() - 1;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const auto mk = fixUpKey(table[mid]);
    if (mk < key) low = mid + 1;
    else if (key < mk) high = mid;
    else return &table[mid];
  }
  const BooleanFixUp& f = table[(low + high) / 2];
  return fixUpKey(f) == key ? &f : nullptr;
}

namespace {
// The crossing tables and lists of the last search on this thread, kept for
// the next one with their room; a collector grown past 8192 records and
// segment lists is given back.
bool keepCollector(const CrossingCollector& c) { return c.room() <= 8192; }
using CollectorScratch = ThreadScratch<CrossingCollector, keepCollector>;
}  // namespace

namespace {
// The fix-up table, where each uncut segment's entries start in it (per
// operand), and the place in those lists of each subpath's first segment.
struct SplitLists {
  std::vector<BooleanFixUp> fix;
  std::vector<std::uint32_t> fixAt[2];
  std::vector<std::size_t> firstSegment[2];
  std::vector<CutCrossing> crossings[2];
};
SplitLists& splitLists() {
  static thread_local SplitLists lists;
  return lists;
}
// A table not as built, sorted for the search (rare: out of line).
[[gnu::cold, gnu::noinline]] void sortFixUps(std::vector<BooleanFixUp>& fix) {
  if (!std::is_sorted(fix.begin(), fix.end(), fixUpLess))
    std::stable_sort(fix.begin(), fix.end(), fixUpLess);
}
}  // namespace

bool splitBooleanOperands(CompoundPath& a, CompoundPath& b, std::vector<BooleanVertex>& vertices,
                          const std::vector<SegmentPair>* withinA,
                          const std::vector<SegmentPair>* withinB,
                          const std::vector<SegmentPair>* betweenBA, BooleanReuse* reuse) {
  CollectorScratch scratch;
  CrossingCollector& collector = scratch.value;
  collectBooleanIntersections(collector, a, withinA);
  collectBooleanIntersections(collector, b, withinB, betweenBA);
  // The lists of the cut, kept per thread with their room (found once).
  SplitLists& lists = splitLists();
  // Given back past 16384 entries.
  std::vector<BooleanFixUp>& fix = lists.fix;
  fix.clear();
  if (fix.capacity() > 16384) [[unlikely]]
    fix.shrink_to_fit();
  // Two entries for each piece at most, each record cutting at most twice.
  // A vertex for each record at most (overlaps give none).
  std::size_t records = 0;
  {
    std::size_t room = 0;
    for (int op = 0; op < 2; ++op)
      for (const auto& sub : collector.tables[op])
        for (const std::vector<PathCrossing>& recs : sub) {
          room += 2 + 4 * recs.size();
          records += recs.size();
        }
    fix.reserve(room);
    vertices.reserve(vertices.size() + records);
  }
  // Where each uncut segment's entries start, per operand, and the place in
  // those lists of each subpath's first segment (kept per thread with their
  // room).
  std::vector<std::uint32_t>* const fixAt = lists.fixAt;
  std::vector<std::size_t>* const firstSegment = lists.firstSegment;
  for (int op = 0; op < 2; ++op) {
    if (fixAt[op].capacity() > 16384) [[unlikely]]
      fixAt[op] = {};
    if (firstSegment[op].capacity() > 16384) [[unlikely]]
      firstSegment[op] = {};
    const CrossingTable& t = collector.tables[op];
    firstSegment[op].resize(t.size() + 1);
    std::size_t n = 0;
    for (std::size_t s = 0; s < t.size(); ++s) {
      firstSegment[op][s] = n;
      n += t[s].size();
    }
    firstSegment[op].back() = n;
  }
  std::vector<CutCrossing>* const crossings = lists.crossings;
  bool shaped[2], inUnit[2];
  for (int op = 0; op < 2; ++op) {
    if (crossings[op].capacity() > 16384) [[unlikely]]
      crossings[op] = {};
    crossings[op].reserve(records);
  }
  cutOperand(collector.tables[0], a, 0, fix, reuse ? &reuse->sourceSegment[0] : nullptr, fixAt[0],
             crossings[0], shaped[0], inUnit[0]);
  cutOperand(collector.tables[1], b, 1, fix, reuse ? &reuse->sourceSegment[1] : nullptr, fixAt[1],
             crossings[1], shaped[1], inUnit[1]);
  if (reuse)
    for (int op = 0; op < 2; ++op) reuse->within[op] = std::move(collector.withinOutcomes[op]);
  // Entries are appended in key order only within an operand run where the
  // cut parameters ascend; a sort keeps the lookup sound when equal cut
  // parameters produced no segment. A table whose keys ascend strictly is
  // as built: a segment's entries are those cutOperand filed for it, each
  // parameter once, and the entry of a parameter (not a NaN) is found among
  // them without a search over the table. With every cut place in [0, 1]
  // the keys ascend strictly without a look at them: each segment's entries
  // go up, and segments, subpaths and operands follow one another in order.
  const bool asBuilt =
      fixAt[0].size() == firstSegment[0].back() + 1 &&
      fixAt[1].size() == firstSegment[1].back() + 1 &&
      ((inUnit[0] && inUnit[1]) ||
       std::adjacent_find(fix.begin(), fix.end(), [](const BooleanFixUp& p, const BooleanFixUp& q) {
         return !fixUpLess(p, q);
       }) == fix.end());
  if (!asBuilt) [[unlikely]]
    sortFixUps(fix);
  auto find = [&](int op, int subpath, int segment, double parameter) -> const BooleanFixUp* {
    const bool filed = asBuilt && !std::isnan(parameter) && (op == 0 || op == 1) && subpath >= 0 &&
                       segment >= 0 &&
                       static_cast<std::size_t>(subpath) + 1 < firstSegment[op].size();
    if (!filed) return findBooleanFixUp(fix, op, subpath, segment, parameter);
    const std::size_t s = static_cast<std::size_t>(subpath);
    const std::size_t k = firstSegment[op][s] + static_cast<std::size_t>(segment);
    if (k >= firstSegment[op][s + 1]) return nullptr;
    for (std::uint32_t e = fixAt[op][k]; e < fixAt[op][k + 1]; ++e)
      if (fix[e].parameter == parameter) return &fix[e];
    return nullptr;
  };
  auto addVertex = [&](int op, int s, int i, const PathCrossing& r) {
    const BooleanFixUp* e1 = find(op, s, i, r.firstParameter);
    const BooleanFixUp* e2 =
        find(r.secondOperand, r.secondSubpath, r.secondSegment, r.secondParameter);
    if (!e1 || !e2) return false;
    pushWithRoom(vertices,
                 BooleanVertex{op, e2->newOperand, e1->newSubpath, e2->newSubpath, e1->newSegment,
                               e2->newSegment, e1->endParameter, e2->endParameter});
    return true;
  };
  for (int op = 0; op < 2; ++op) {
    // The records the cut met, in table order; the whole table when it has
    // lists the cut did not read (rare: out of the common path).
    if (shaped[op]) [[likely]] {
      for (const CutCrossing& c : crossings[op])
        if (!addVertex(op, c.subpath, c.segment, *c.record)) return false;
      continue;
    }
    const CrossingTable& t = collector.tables[op];
    for (std::size_t s = 0; s < t.size(); ++s)
      for (std::size_t i = 0; i < t[s].size(); ++i)
        for (const PathCrossing& r : t[s][i]) {
          if (r.kind == kindOverlap) continue;
          if (!addVertex(op, int(s), int(i), r)) return false;
        }
  }
  return true;
}

namespace {
bool canStart(const BooleanNode& n) {
  return (n.side != 0) & (n.direction != 3) & (n.lowPartner != nullptr);
}
}  // namespace

BooleanStartOrder orderBooleanStarts(std::vector<BooleanNode>& nodes, int count) {
  BooleanStartOrder order;
  orderBooleanStarts(nodes, count, order);
  return order;
}

void orderBooleanStarts(std::vector<BooleanNode>& nodes, int count, BooleanStartOrder& order) {
  order.nodes.clear();
  order.next = 0;
  // Every node written, the next one over it unless it can start (which
  // nodes can follows no pattern).
  order.nodes.resize(static_cast<std::size_t>(std::max(count, 0)));
  BooleanNode** const out = order.nodes.data();
  std::size_t kept = 0;
  bool anyNaN = false;
  for (int i = 0; i < count; ++i) {
    BooleanNode& n = nodes[i];
    const bool can = canStart(n);
    anyNaN |= can & std::isnan(n.ymin);
    out[kept] = &n;
    kept += can;
  }
  order.nodes.resize(kept);
  order.usable = !anyNaN;
  // The first smallest ymin in array order: by ymin, then by place in the
  // array (the candidates' addresses ascend with it).
  if (order.usable)
    std::sort(order.nodes.begin(), order.nodes.end(),
              [](const BooleanNode* p, const BooleanNode* q) {
                return p->ymin < q->ymin || (p->ymin == q->ymin && p < q);
              });
}

BezierSubpath extractBooleanSubpath(std::vector<BooleanNode>& nodes, int count,
                                    const CompoundPath& a, const CompoundPath& b, int& error) {
  BooleanStartOrder scan;
  return extractBooleanSubpath(nodes, count, a, b, error, scan);
}

BezierSubpath extractBooleanSubpath(std::vector<BooleanNode>& nodes, int count,
                                    const CompoundPath& a, const CompoundPath& b, int& error,
                                    BooleanStartOrder& starts) {
  BezierSubpath result;
  BooleanNode* start = nullptr;
  if (starts.usable) {
    // Side, direction and partners are fixed once classified; only the
    // used marks change, and only from 0 to 1.
    while (starts.next < starts.nodes.size() && starts.nodes[starts.next]->used) ++starts.next;
    if (starts.next < starts.nodes.size()) start = starts.nodes[starts.next];
  } else {
    for (int i = 0; i < count; ++i) {
      BooleanNode& n = nodes[i];
      if (n.side == 0 || n.used || n.direction == 3 || !n.lowPartner) continue;
      if (!start || n.ymin < start->ymin) start = &n;
    }
  }
  if (!start) return result;
  {
    BooleanNode* p = start->lowPartner;
    const double d = (p->xAtYmax - start->xAtYmax) * (start->ymin - start->ymax) -
                     (start->xAtYmin - start->xAtYmax) * (p->ymax - start->ymax);
    if (std::fabs(d) >= kDirectionEpsilon && d > 0 && p->direction != 3) start = p;
  }
  int h = start->side == 1 ? 1 : 2;
  const long limit = 2L * count + 2;
  // Scratch list reused across calls (one per result subpath).
  static thread_local std::vector<BooleanNode*> walk;
  walk.clear();
  BooleanNode* cur = start;
  BooleanNode* prev = nullptr;
  long steps = 0;
  while (true) {
    if (++steps > limit) {
      error = -1;
      break;
    }
    BooleanNode* exit;
    if (cur->direction == h) {
      exit = h == 1 ? cur->lowPartner : cur->highPartner;
    } else if (cur->direction != 3) {
      cur->reversed = 1;
      exit = h == 1 ? cur->lowPartner : cur->highPartner;
    } else if (prev && prev->direction == 3) {
      // Within a run of flat pieces each may be met at either end: the one
      // left by is the way round it is drawn.
      cur->reversed = h == 1;
      exit = h == 1 ? cur->lowPartner : cur->highPartner;
    } else if (cur->lowPartner == prev) {
      h = 2;
      exit = cur->highPartner;
    } else {
      cur->reversed = 1;
      h = 1;
      exit = cur->lowPartner;
    }
    if (!exit) {
      error = -1;
      return BezierSubpath{};
    }
    if (exit->lowPartner == cur) h = (exit->highPartner == cur && h == 2) ? 1 : 2;
    else h = 1;
    walk.push_back(cur);
    prev = cur;
    cur = exit;
    if (cur->used) error = -1;
    if (cur == start) break;
  }
  // Do not begin inside a segment's run of pieces.
  // All three compared at once (whether a neighbour in the walk is of the
  // same segment follows no pattern).
  auto sameSeg = [](const BooleanNode* p, const BooleanNode* q) {
    return (p->operand == q->operand) & (p->subpath == q->subpath) & (p->segment == q->segment);
  };
  if (walk.size() > 1 && !walk.front()->bridge && walk.front()->direction != 3 &&
      sameSeg(walk.front(), walk.back())) {
    std::size_t k = 0;
    while (k < walk.size() && sameSeg(walk[k], walk.front())) ++k;
    if (k < walk.size())
      std::rotate(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(k), walk.end());
  }
  // A segment per group at most, and the builder holds one anchor more.
  result.anchors.reserve(walk.size() + 1);
  std::size_t i = 0;
  long groups = 0;
  std::optional<GeomPoint> drawnEnd;
  while (i < walk.size()) {
    if (++groups > limit) {
      error = -1;
      break;
    }
    BooleanNode* n = walk[i];
    CubicBezier seg;
    if (n->direction == 3 && n->bridge) {
      seg = makeStraightCubic({n->xAtYmin, n->ymin}, {n->xAtYmax, n->ymax});
      if (n->reversed) seg.reverse();
      ++i;
    } else if (n->direction == 3) {
      // A flat piece of an operand is drawn as the curve it is (a shallow
      // stretch may bulge by up to the tolerance, and a run of them by more),
      // not as its chord. Its neighbours are kept by its segment's way, its
      // ends by y: it is drawn from the end where the ring stands.
      seg = n->piece;
      if (drawnEnd ? squaredLength(seg.p3 - *drawnEnd) < squaredLength(seg.p0 - *drawnEnd)
                   : (seg.p3.y < seg.p0.y) != n->reversed)
        seg.reverse();
      ++i;
    } else {
      double t0 = n->t0, t1 = n->t1;
      std::size_t k = i + 1;
      while (k < walk.size() && walk[k]->direction != 3 && sameSeg(walk[k], n)) {
        t0 = std::min(t0, walk[k]->t0);
        t1 = std::max(t1, walk[k]->t1);
        ++k;
      }
      if (k == i + 1) {
        // A group of one piece: the piece is that part of its segment, made
        // by the same call (or the segment itself) when the nodes were made.
        seg = n->piece;
      } else {
        const CompoundPath& op = n->operand == 0 ? a : b;
        seg = op.subpaths[n->subpath].segment(n->segment);
        // subSegment(0, 1) is the segment itself: taken without the call.
        if (!((t0 == 0) & (t1 == 1))) seg = seg.subSegment(t0, t1);
      }
      if (n->reversed) seg.reverse();
      i = k;
    }
    appendBezierToSubpath(SubpathBuilder(result), seg);
    drawnEnd = seg.p3;
  }
  for (BooleanNode* n : walk) n->used = 1;
  closeBuiltSubpath(result);
  return result;
}

}  // namespace qxgeom
