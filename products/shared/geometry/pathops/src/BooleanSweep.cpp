// Classification sweep of the Boolean operation: a horizontal line moves up
// over the pieces, the pieces it crosses are kept left to right, the operation
// is applied to the coverage of both operands right of each piece, and the
// pieces where the result changes are marked and joined end to end.
//
// The left-to-right order of two pieces is decided by several rules (x ranges,
// overlap, vertical separation, sampling) that together are not transitive, so
// the active pieces are kept in a plain vector: insertion finds its place by a
// hand-written binary search (well defined for any comparator) and removal
// clears a flag that the next compaction honours, with no search at all.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "Boolean_p.h"
#include "qxgeom/Polynomial.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {

namespace {

bool inList(const NodeList& l, const BooleanNode* n) { return nodeListContains(l, n); }

// Side stamps of the open-list bookkeeping: a clock that moves on in a band
// where the sweep changes sides. A node's changeStamp is the last band where
// its side changed or the side of a node in the list that has it as a
// neighbour did.
thread_local std::int64_t openClock = 0;

// Whether an open-list update of N, which is in the list, would join nothing
// that its last one did not: true when since then neither N's side changed
// nor that of a node that has N as a neighbour. An update joins an end of N
// with an end of a node M in the list, each in the other's neighbours at
// those ends and both without a partner, where their sides allow. Partners
// are only ever set and a node that left the list never comes back, so what
// the last update could not join stays out of reach unless the side of N or
// of such an M changed; and an M that joined the list since was tried
// against N by its own update (the join test is the same both ways), with
// the sides of now.
bool openStateUnchanged(const BooleanNode* n) {
  const std::int64_t when = n->openStamp;
  return when >= 0 && n->changeStamp <= when;
}
bool isFlat(const BooleanNode* n) { return n->direction == 3; }
bool hasFreeEnd(const BooleanNode* n) {
  return n->lowPartner == nullptr || n->highPartner == nullptr;
}

bool memoryLess(const BooleanNode& a, const BooleanNode& b) { return a.order < b.order; }

// Overlap partners whose marks cancel in a band: pieces that run together
// from bottom to top. A short piece that lies within the tolerance of only
// the start of a longer one (a crossing at a shallow angle, the short piece
// ending at a corner just past it) is no copy of it: cancelling there would
// give the longer piece no side in that band and a side in the next.
bool sameHeight(const BooleanNode& a, const BooleanNode& b) {
  return std::fabs(a.ymin - b.ymin) < kBooleanTolerance &&
         std::fabs(a.ymax - b.ymax) < kBooleanTolerance;
}
// Pieces that also start and end at the same x.
bool sameEnds(const BooleanNode& a, const BooleanNode& b) {
  return std::fabs(a.xAtYmin - b.xAtYmin) < kBooleanTolerance &&
         std::fabs(a.xAtYmax - b.xAtYmax) < kBooleanTolerance;
}


struct LooseEnd {
  double x, y;
  int kind;  // 1 lower end, 2 upper end
  BooleanNode* node;
};

bool yxLess(double ya, double xa, double yb, double xb) {
  if (ya != yb && std::fabs(ya - yb) > kBooleanTolerance) return ya < yb;
  return xa < xb;
}

bool endStillLoose(const LooseEnd& e) {
  return e.kind == 1 ? e.node->lowPartner == nullptr : e.node->highPartner == nullptr;
}

// Joins the two nodes: at their lower ends when those coincide, else at their
// upper ends. True when joined.
bool pairBoundaryNodes(BooleanNode* l, BooleanNode* r, double tol) {
  auto join = [&](double BooleanNode::*x, double BooleanNode::*y,
                  BooleanNode* BooleanNode::*partner) {
    if (std::fabs(l->*x - r->*x) < tol && std::fabs(l->*y - r->*y) < tol && l->side != r->side &&
        !(l->*partner) && !(r->*partner)) {
      l->*partner = r;
      r->*partner = l;
      return true;
    }
    return false;
  };
  return join(&BooleanNode::xAtYmin, &BooleanNode::ymin, &BooleanNode::lowPartner) ||
         join(&BooleanNode::xAtYmax, &BooleanNode::ymax, &BooleanNode::highPartner);
}

// The x values of a piece at a height, kept for the next comparison of the
// same piece: a piece being inserted is compared with several active ones,
// often at its own middle height.
struct XValuesMemo {
  const BooleanNode* node = nullptr;
  std::uint64_t yBits = 0;
  int count = 0;
  double x[3] = {};
};

int xValuesAtYOf(const BooleanNode& n, double y, double out[3], XValuesMemo* memo) {
  if (!memo) return xValuesAtY(n.piece, y, out);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(y);
  if (memo->node != &n || memo->yBits != bits) {
    memo->count = xValuesAtY(n.piece, y, memo->x);
    memo->node = &n;
    memo->yBits = bits;
  }
  std::copy(memo->x, memo->x + memo->count, out);
  return memo->count;
}

// The order at the middle height of two pieces by x found on each directly:
// 1 when a is left, 0 when right, -1 when the search does not tell (the two
// are not apart by more than the threshold and both error bounds).
int searchedOrder(const BooleanNode& a, const BooleanNode& b, double middle, double tolerance) {
  bool found[2];
  double x[2], e[2];
  monotoneXAtYPair(a.piece, b.piece, middle, tolerance, found, x, e);
  if (found[0] && found[1] && std::fabs(x[0] - x[1]) > 1e-5 + e[0] + e[1])
    return x[0] < x[1] ? 1 : 0;
  return -1;
}

// sampledOrder past the middle height's searches (rare: out of its code).
[[gnu::noinline]] int sampledOrderByRoots(const BooleanNode& a, const BooleanNode& b, double lo,
                                          double hi, XValuesMemo* memoA);

// Left-to-right order of two pieces by their x at sample heights of their
// common y range: 1 when a is left, 0 when right, -1 when no sample tells.
int sampledOrder(const BooleanNode& a, const BooleanNode& b, XValuesMemo* memoA) {
  const double lo = std::max(a.ymin, b.ymin), hi = std::min(a.ymax, b.ymax);
  // The middle height mostly tells. There x found on each piece directly
  // answers when the two are apart by more than the threshold and both
  // error bounds: the general solver's values would answer the same. A
  // rough search mostly does; a fine one where it does not.
  const double middle = (hi - lo) * 0.5 + lo;
  if (const int o = searchedOrder(a, b, middle, 1e-2); o >= 0) return o;
  if (const int o = searchedOrder(a, b, middle, 0.0); o >= 0) return o;
  return sampledOrderByRoots(a, b, lo, hi, memoA);
}

// The x values of pieces at heights already asked in a large classification.
// The samples below fall on the same heights for every pair of pieces with one
// y range (the cells of a grid, the pieces cut at one crossing), and a piece is
// ordered against many others: the values are those xValuesAtY gave for the
// same piece and height, kept in a table per thread that each classification
// starts afresh. A small one goes without (the look-ups would cost more than
// the few values they save).
struct XCacheEntry {
  const BooleanNode* node = nullptr;
  std::uint64_t yBits = 0;
  std::uint32_t generation = 0;
  int count = 0;
  double x[3] = {};
};
struct XCache {
  static constexpr std::size_t kSize = 4096;  // a power of two
  static constexpr int kLeastNodes = 512;
  std::vector<XCacheEntry> entries;
  std::uint32_t generation = 0;
  bool enabled = false;
};
XCache& xCache() {
  static thread_local XCache cache;
  return cache;
}
void startXCache(int nodes) {
  XCache& c = xCache();
  c.enabled = nodes >= XCache::kLeastNodes;
  if (!c.enabled) return;
  if (c.entries.empty()) c.entries.resize(XCache::kSize);
  if (++c.generation == 0) {
    std::fill(c.entries.begin(), c.entries.end(), XCacheEntry{});
    c.generation = 1;
  }
}
int cachedXValuesAtY(XCache& c, const BooleanNode& n, double y, double out[3]) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(y);
  const std::uint64_t key = (reinterpret_cast<std::uintptr_t>(&n) >> 4) * 0x9E3779B97F4A7C15ull ^
                            bits * 0xC2B2AE3D27D4EB4Full;
  XCacheEntry& e = c.entries[(key >> 32) & (XCache::kSize - 1)];
  if (e.generation != c.generation || e.node != &n || e.yBits != bits) {
    e.count = xValuesAtY(n.piece, y, e.x);
    e.node = &n;
    e.yBits = bits;
    e.generation = c.generation;
  }
  std::copy(e.x, e.x + e.count, out);
  return e.count;
}

int sampledOrderByRoots(const BooleanNode& a, const BooleanNode& b, double lo, double hi,
                        XValuesMemo* memoA) {
  XCache& cache = xCache();
  const bool cached = cache.enabled;
  for (int k = -1; k < 20; ++k) {
    const double y = k < 0 ? (hi - lo) * 0.5 + lo : lo + (hi - lo) * k / 19;
    double xa[3], xb[3];
    if ((cached ? cachedXValuesAtY(cache, a, y, xa) : xValuesAtYOf(a, y, xa, memoA)) != 1 ||
        (cached ? cachedXValuesAtY(cache, b, y, xb) : xValuesAtY(b.piece, y, xb)) != 1)
      continue;
    if (std::fabs(xa[0] - xb[0]) > 1e-5) return xa[0] < xb[0] ? 1 : 0;
  }
  return -1;
}

// Pieces whose x ranges overlap by at most 1e-6 (those that meet where
// one's largest x is the other's smallest, and pieces of the two operands
// that start at a crossing, whose places differ by rounding) lie side by
// side: at any height the left one's x exceeds the right one's by at most
// that overlap, and the x the samples find are off by their rounding only
// (below 1e-7 for control points within 1e6 of zero), against the 1e-5 by
// which samples must differ. The samples then tell that the left one is
// left, or nothing, when memory order decides: where memory order puts the
// left one first too, it is first either way, and no sample is taken
// (unless all is set).
bool sidesTouchInOrder(const BooleanNode& a, const BooleanNode& b, bool& less) {
  constexpr double kNear = 1e6, kOverlap = 1e-6;
  // A value that is not a number fails every test.
  if (!(a.pieceMinX >= -kNear && a.pieceMaxX <= kNear && b.pieceMinX >= -kNear &&
        b.pieceMaxX <= kNear))
    return false;
  if (a.pieceMaxX - b.pieceMinX <= kOverlap && memoryLess(a, b)) {
    less = true;
    return true;
  }
  if (b.pieceMaxX - a.pieceMinX <= kOverlap && memoryLess(b, a)) {
    less = false;
    return true;
  }
  return false;
}

// The order sampledOrder gives, memory order where it tells nothing.
bool sampledOrderLess(const BooleanNode& a, const BooleanNode& b, XValuesMemo* memoA, bool all) {
  bool less;
  if (!all && sidesTouchInOrder(a, b, less)) return less;
  const int o = sampledOrder(a, b, memoA);
  return o >= 0 ? o == 1 : memoryLess(a, b);
}

[[gnu::always_inline]] inline bool sweepOrderLess(const BooleanNode& a, const BooleanNode& b,
                                                  XValuesMemo* memoA, bool all = false) {
  if (a.pieceMaxX < b.pieceMinX) return true;
  if (a.pieceMinX > b.pieceMaxX) return false;
  if (inList(a.overlapPartners, &b)) {
    // Pieces within the overlap tolerance of each other that are still
    // apart keep their geometric order: a short piece that runs along
    // only the start of a longer one must not swap sides with it, or the
    // piece that continues it would order the other way in the next band.
    return sampledOrderLess(a, b, memoA, all);
  }
  if (a.ymin > b.ymax - 0.0001) {
    if (a.xAtYmin != b.xAtYmax) return a.xAtYmin < b.xAtYmax;
    return memoryLess(a, b);
  }
  if (b.ymin + 0.0001 > a.ymax) {
    if (a.xAtYmax != b.xAtYmin) return a.xAtYmax < b.xAtYmin;
    return memoryLess(a, b);
  }
  return sampledOrderLess(a, b, memoA, all);
}

// The running counts of the left-to-right pass of a band, before a place:
// per operand, falling less rising pieces and whether the number of pieces
// is odd; whether the place is inside each operand and inside the result,
// and whether a piece so far has overlap partners; how many places so far
// the pass marked. Small enough for the pass to keep in registers.
struct BandState {
  int windingA = 0, windingB = 0;
  std::uint32_t flags = 0;
  std::uint32_t marked = 0;
};
enum BandFlags : std::uint32_t {
  kOddA = 1,
  kOddB = 2,
  kInsideA = 4,
  kInsideB = 8,
  kInsideResult = 16,
  kAnyPartners = 32,
};

// What the pass of a band reads of an active piece, kept beside the active
// list so that the pass does not visit the pieces themselves.
enum PlaceBits : std::uint8_t {
  kPlaceOperandB = 1,
  kPlaceFalling = 2,
  kPlaceRising = 4,
  kPlaceHasPartners = 8,
};
// The pass of a band reads these bits by place value.
static_assert(kOddB == kOddA << 1 && kInsideB == kInsideA << 1 && kPlaceOperandB == 1 &&
              kPlaceFalling == 2 && kPlaceRising == 4 && kAnyPartners == 4 * kPlaceHasPartners);
std::uint8_t placeBits(const BooleanNode& n) {
  return static_cast<std::uint8_t>(
      (n.operand ? kPlaceOperandB : 0) | (n.direction == 1 ? kPlaceFalling : 0) |
      (n.direction == 2 ? kPlaceRising : 0) | (n.overlapPartners.empty() ? 0 : kPlaceHasPartners));
}

// The working lists of one classification, kept per thread for the next one
// (lists grown past kKeptEvents events are given back).
struct SweepLists {
  std::vector<SweepEnd> events;
  std::vector<BooleanNode*> entering;  // the pieces entering in a group
  std::vector<BooleanNode*> active;
  std::vector<std::uint8_t> activeBits;  // placeBits of each active piece
  std::vector<BooleanNode*> open;
  std::vector<BooleanNode*> boundary;
  std::vector<BooleanNode*> resided;  // the pieces whose side a band changed
  std::vector<BooleanNode*> loose;  // the open list's nodes, for the join
  std::vector<LooseEnd> ends;
  std::vector<int> marks;
  std::vector<int> rawMarks;  // the pass's marks before partners cancel
  std::vector<BandState> passState;  // the pass's counts before each place

  // The lists used as room (the ends, the entering, gathered and changed
  // pieces, the pass's counts and raw marks) keep their size for the next
  // classification: every entry it reads it writes first, except the pass's
  // counts before the first place, which it sets itself. Growing them again
  // would clear the entries each time.
  void clear() {
    active.clear();
    activeBits.clear();
    open.clear();
    loose.clear();
    ends.clear();
    marks.clear();
  }
};

constexpr std::size_t kKeptEvents = 8192;
bool keepSweepLists(const SweepLists& l) { return l.events.capacity() <= kKeptEvents; }
using SweepScratch = ThreadScratch<SweepLists, keepSweepLists>;

class Classifier {
 public:
  Classifier(const CompoundPath& a, const CompoundPath& b, std::vector<BooleanNode>& nodes,
             int count, BooleanOperation op, std::deque<BooleanNode>& extra, bool reuseLeading,
             SweepLists& lists)
      : fill_{a.fillRule, b.fillRule},
        nodes_(nodes),
        count_(count),
        op_(op),
        extra_(extra),
        active_(lists.active),
        activeBits_(lists.activeBits),
        open_(lists.open),
        boundary_(lists.boundary),
        resided_(lists.resided),
        marks_(lists.marks),
        rawMarks_(lists.rawMarks),
        passState_(lists.passState),
        lists_(lists),
        reuseLeading_(reuseLeading) {
    for (int k = 0; k < 4; ++k)
      resultBits_ |= std::uint32_t{operate((k & 1) != 0, (k & 2) != 0)} << k;
    // Room for every band: no more pieces are active at once than there are
    // nodes. The counts before the first place of the first band are zero.
    const std::size_t nodeCount = static_cast<std::size_t>(std::max(count, 0));
    if (passState_.size() < nodeCount + 1 || boundary_.size() < nodeCount) [[unlikely]]
      growBandLists(nodeCount);
    passState_[0] = BandState{};
    for (int k = 0; k < 2; ++k) {
      byWinding_[k] = fill_[k] == FillRule::nonZero ? ~0u : 0u;
      const bool keeps = fill_[k] == FillRule::nonZero || fill_[k] == FillRule::evenOdd;
      insideBit_[k] = keeps ? std::uint32_t{kInsideA} << k : 0;
    }
  }

  BooleanStatus run() {
    sweep();
    joinLooseEnds();
    return status_;
  }

 private:
  void insertActive(BooleanNode* n) {
    std::size_t lo = 0, hi = active_.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (sweepOrderLess(*n, *active_[mid], &memo_)) hi = mid;
      else lo = mid + 1;
    }
    // The list is short: its tail moves up one place entry by entry.
    const std::size_t size = active_.size();
    active_.push_back(n);
    activeBits_.push_back(0);
    BooleanNode** const list = active_.data();
    std::uint8_t* const bits = activeBits_.data();
    for (std::size_t k = size; k > lo; --k) {
      list[k] = list[k - 1];
      bits[k] = bits[k - 1];
    }
    list[lo] = n;
    bits[lo] = placeBits(*n);
    n->active = 1;
    firstChange_ = std::min(firstChange_, lo);
    tailKept_ = std::min(tailKept_, active_.size() - 1 - lo);
  }

  void compactActive() {
    BooleanNode** const list = active_.data();
    std::uint8_t* const bits = activeBits_.data();
    const std::size_t size = active_.size();
    std::size_t first = 0;
    while (first < size && list[first]->active) ++first;
    firstChange_ = std::min(firstChange_, first);
    if (first == size) return;
    // Past the first piece that left, every entry is written at the next
    // kept place and counted only when it stays (which pieces leave follows
    // no pattern).
    std::size_t kept = first, last = first;
    for (std::size_t i = first + 1; i < size; ++i) {
      BooleanNode* const n = list[i];
      const bool stays = n->active;
      list[kept] = n;
      bits[kept] = bits[i];
      kept += stays;
      last = stays ? last : i;
    }
    tailKept_ = std::min(tailKept_, size - 1 - last);
    active_.resize(kept);
    activeBits_.resize(kept);
  }

  bool operate(bool inA, bool inB) const {
    switch (op_) {
      case BooleanOperation::unite: return inA || inB;
      case BooleanOperation::intersect: return inA && inB;
      case BooleanOperation::subtract: return inA && !inB;
      case BooleanOperation::exclusiveOr: return inA != inB;
    }
    return false;
  }

  // Room in the band's lists for pieces active at once (rare: out of the
  // sweep's code; the lists keep their size for the next classification).
  [[gnu::noinline]] void growBandLists(std::size_t pieces) {
    passState_.resize(std::max(passState_.size(), pieces + 1));
    rawMarks_.resize(std::max(rawMarks_.size(), pieces + 1));
    boundary_.resize(std::max(boundary_.size(), pieces));
    resided_.resize(std::max(resided_.size(), pieces));
  }

  // Whether the pieces at places i and i + 1 run together through the band.
  bool stacked(std::size_t i) const {
    return inList(active_[i]->overlapPartners, active_[i + 1]) &&
           sameHeight(*active_[i], *active_[i + 1]);
  }

  // Pieces that run together through the band enclose nothing between them:
  // neighbours there that both change the result give up their marks (two
  // marks would make a ring of no width). Pieces of one operand do so where
  // they belong to different subpaths and are copies of each other, ends on
  // ends: a hole whose edge lies on its outline, two outlines side by side.
  // (Within one subpath, a side that runs back along itself still keeps its
  // marks: its two pieces are joined at the turn, and the walk needs them.)
  void cancelStackedMarks(std::size_t n) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const BooleanNode& l = *active_[i];
      const BooleanNode& r = *active_[i + 1];
      if (marks_[i] && marks_[i + 1] && stacked(i) &&
          (l.operand != r.operand || (l.subpath != r.subpath && sameEnds(l, r))))
        marks_[i] = marks_[i + 1] = 0;
    }
  }

  // The pass of a band reads, at each place, only the pieces left of it: up
  // to the first place where the active list changed since the last band, it
  // gives what it gave there. It starts again from that place with the
  // counts it had there; the pieces before it keep their marks, and those
  // whose side already is their mark are not visited again. Past the last
  // place that changed, the pieces are those of the last band in the same
  // order: where the pass reaches them with the counts it had there (a
  // change that adds or removes pieces of both directions of one operand),
  // it gives what it gave there too, and only the count of marked places
  // before them moves.
  void classifyBand() {
    const std::size_t n = active_.size();
    const std::size_t before = passLength_;
    const std::size_t from = reuseLeading_ ? std::min({firstChange_, before, n}) : 0;
    const std::size_t tail = reuseLeading_ ? std::min({tailKept_, n - from, before - from}) : 0;
    firstChange_ = SIZE_MAX;
    tailKept_ = SIZE_MAX;
    // One pass counts the pieces per operand and marks where the result
    // changes; the marks are thrown away when a count is odd.
    // The lists only grow: entries past those of this band and the last are
    // never read.
    BandState* const state = passState_.data();
    int* const raw = rawMarks_.data();
    int winding[2] = {state[from].windingA, state[from].windingB};
    std::uint32_t flags = state[from].flags;
    std::uint32_t marked = state[from].marked;
    // The last band's entries of the unchanged pieces at the end, moved to
    // their places in this band (where the list's size changed).
    const std::size_t middle = n - tail;
    const std::uint32_t tailFirstMark = state[before - tail].marked;
    const std::uint32_t tailEndMark = state[before].marked;
    if (tail > 0 && middle != before - tail) {
      std::memmove(state + middle, state + (before - tail), (tail + 1) * sizeof(BandState));
      std::memmove(raw + middle, raw + (before - tail), tail * sizeof(int));
    }
    // Written without branches: the operands of neighbouring pieces and the
    // marks follow no pattern a predictor could learn.
    auto pass = [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        passState_[i] = BandState{winding[0], winding[1], flags, marked};
        const std::uint32_t bits = activeBits_[i];
        const std::uint32_t op = bits & kPlaceOperandB;
        const int w = winding[op] +=
            static_cast<int>((bits >> 1) & 1) - static_cast<int>((bits >> 2) & 1);
        flags ^= std::uint32_t{kOddA} << op;
        const std::uint32_t inside = (static_cast<std::uint32_t>(w != 0) & byWinding_[op]) |
                                     ((flags >> op) & 1 & ~byWinding_[op]);
        const std::uint32_t keep = insideBit_[op];
        flags = (flags & ~keep) | (keep & (0u - inside));
        const std::uint32_t result = (resultBits_ >> ((flags / kInsideA) & 3)) & 1;
        const std::uint32_t previous = (flags / kInsideResult) & 1;
        rawMarks_[i] = static_cast<int>((result ^ previous) * (2 - result));
        marked += result ^ previous;
        flags = (flags & ~std::uint32_t{kInsideResult}) | result * kInsideResult;
        flags |= (bits & kPlaceHasPartners) * (std::uint32_t{kAnyPartners} / kPlaceHasPartners);
      }
    };
    pass(from, middle);
    const BandState& reached = passState_[middle];
    const bool tailKept = tail > 0 && reached.windingA == winding[0] &&
                          reached.windingB == winding[1] && reached.flags == flags;
    if (tailKept) {
      const std::uint32_t shift = marked - reached.marked;
      if (shift != 0)
        for (std::size_t i = middle; i <= n; ++i) passState_[i].marked += shift;
      marked = passState_[n].marked;
      flags = passState_[n].flags;
    } else {
      pass(middle, n);
      passState_[n] = BandState{winding[0], winding[1], flags, marked};
    }
    passLength_ = n;
    const bool anyPartners = (flags & kAnyPartners) != 0;
    // Places before settled keep the side that is their mark.
    const std::size_t settled = std::min(settled_, from);
    settled_ = settled;
    // The unchanged pieces at the end already have their marks as their
    // sides when the last band gathered them by those marks.
    const bool tailSettled = tailKept && tailGathered_ && !anyPartners;
    tailGathered_ = false;
    if (n % 2 || (flags & (kOddA | kOddB))) return;
    tailGathered_ = !anyPartners;
    const std::vector<int>* marks = &rawMarks_;
    if (anyPartners) {
      marks_.assign(rawMarks_.begin(), rawMarks_.begin() + static_cast<std::ptrdiff_t>(n));
      marks = &marks_;
      cancelStackedMarks(n);
    }
    // Afterwards every side is its mark; with cancelled marks the raw marks
    // no longer tell.
    settled_ = anyPartners ? 0 : n;
    const std::size_t skip = anyPartners ? 0 : settled;
    // The boundary pieces are gathered without branches into room for all
    // (the list only grows; its first count entries are this band's). The
    // settled places, their marks and the list's entries for them are those
    // of the last band that gathered: the pass counted them.
    BooleanNode** const gathered = boundary_.data();
    // The list's entries of those pieces move with them; the gathering below
    // writes one entry past its count, which is put back after it.
    const std::size_t end = tailSettled ? middle : n;
    const std::size_t tailAt = passState_[middle].marked;
    const std::size_t tailMarks = tailSettled ? tailEndMark - tailFirstMark : 0;
    if (tailMarks > 0 && tailAt != tailFirstMark)
      std::memmove(gathered + tailAt, gathered + tailFirstMark, tailMarks * sizeof(BooleanNode*));
    BooleanNode* const tailFirst = tailMarks > 0 ? gathered[tailAt] : nullptr;
    std::size_t count = passState_[skip].marked;
    bool bad = false;
    // The pieces in the open list whose side changes are gathered the same
    // way. A piece not in it joins it in this band, with an update that tries
    // every node it can join, or never: its new side needs no stamp.
    BooleanNode** const resided = resided_.data();
    std::size_t changes = 0;
    for (std::size_t i = skip; i < end; ++i) {
      BooleanNode* e = active_[i];
      const int mark = (*marks)[i];
      gathered[count] = e;
      count += mark != 0;
      const bool changed = e->side != mark;
      bad |= (mark != 0) & (e->classified != 0) & changed;
      resided[changes] = e;
      changes += changed & e->inOpenList;
      e->side = mark;
      e->classified = 1;
    }
    // A new side is stamped on its piece and on the piece's neighbours.
    if (changes > 0) {
      const std::int64_t clock = ++openClock;
      for (BooleanNode* const e : std::span(resided, changes)) {
        e->changeStamp = clock;
        for (BooleanNode* const m : e->lowNeighbours) m->changeStamp = clock;
        for (BooleanNode* const m : e->highNeighbours) m->changeStamp = clock;
      }
    }
    if (tailMarks > 0) gathered[tailAt] = tailFirst;
    count += tailMarks;
    if (count % 2 || bad) status_ = BooleanStatus::inconsistent;
    if (count % 2 == 0) {
      for (std::size_t k = 0; k + 1 < count; k += 2)
        pairBoundaryNodes(gathered[k], gathered[k + 1], kTiny);
      for (std::size_t k = 0; k < count; ++k) {
        BooleanNode* b = gathered[k];
        if (hasFreeEnd(b)) {
          // A boundary piece stays boundary over many bands; its
          // update is repeated only after something it reads changed.
          if (b->inOpenList && openStateUnchanged(b)) continue;
          addOpenBoundaryNode(open_, b);
          b->openStamp = openClock;
        } else {
          b->inOpenList = 0;
        }
      }
      if (open_.size() > 2 * openAfterCompaction_ + 64) {
        std::erase_if(open_, [](const BooleanNode* m) { return !m->inOpenList; });
        openAfterCompaction_ = open_.size();
      }
    }
  }

  void sweep() {
    std::vector<SweepEnd>& events = lists_.events;
    sortSweepEnds(nodes_, count_, events);
    // The lists' places held in registers: the stores of a flag may alias
    // any memory, the lists' own pointers too.
    BooleanNode* const nodeList = nodes_.data();
    auto nodeOf = [nodeList](const SweepEnd& e) { return nodeList + e.code / 2; };
    auto yOf = [nodeList](const SweepEnd& e) {
      const BooleanNode& n = nodeList[e.code / 2];
      return e.code & 1 ? n.ymax : n.ymin;
    };
    auto leaves = [](const SweepEnd& e) { return (e.code & 1) != 0; };
    // Room for the entering pieces of a group (each piece enters once).
    if (lists_.entering.size() < events.size()) lists_.entering.resize(events.size());
    BooleanNode** const entering = lists_.entering.data();
    const SweepEnd* const ends = events.data();
    const std::size_t endCount = events.size();
    std::size_t i = 0;
    while (i < endCount) {
      // The group's pieces that leave are taken off while its end is found;
      // those that enter with a direction are noted in order.
      std::size_t j = i;
      std::size_t entered = 0;
      bool removed = false;
      double y = yOf(ends[j]);
      do {
        BooleanNode* const n = nodeOf(ends[j]);
        if (leaves(ends[j])) {
          if (n->active) n->active = 0, removed = true;
        } else {
          entering[entered] = n;
          entered += n->direction != 3;
        }
        ++j;
        if (j == endCount) break;
        const double next = yOf(ends[j]);
        if (!(next < y + kBooleanTolerance)) break;
        y = next;
      } while (true);
      if (removed) compactActive();
      // A piece that also leaves within this group never takes part in a
      // band; it is not inserted either: its order against the others rests
      // on no common height, and as a probe of the binary search it could
      // place a piece that stays on the wrong side of its neighbours.
      const double groupTop = y;
      for (BooleanNode* const n : std::span(entering, entered))
        if (!n->active && !(n->ymax <= groupTop)) insertActive(n);
      classifyBand();
      i = j;
    }
    for (BooleanNode* n : active_) n->active = 0;
    active_.clear();
    activeBits_.clear();
  }

  BooleanNode* makeBridge(const LooseEnd& e1, const LooseEnd& e2) {
    BooleanNode br;
    br.operand = -1;
    br.subpath = -1;
    br.segment = -1;
    br.xAtYmin = e1.x;
    br.ymin = e1.y;
    br.xAtYmax = e2.x;
    br.ymax = e2.y;
    br.lowPartner = e1.node;
    br.highPartner = e2.node;
    br.side = 3;
    br.direction = 3;
    br.bridge = 1;
    br.order = static_cast<std::int32_t>(nodes_.size() + extra_.size());
    br.piece = makeStraightCubic({e1.x, e1.y}, {e2.x, e2.y});
    extra_.push_back(std::move(br));
    return &extra_.back();
  }

  // Pieces that rise by less than the tolerance (their ends moved onto
  // crossings, or a low turn of a curve, as where a circle touches another
  // from inside) enter and leave within one event group, so no band
  // classifies them. When a run of such pieces leads from one loose end to
  // the other, it is the boundary between them: a chord in its place would
  // cut off what the run bulges by, also where every piece of the run is
  // flat (a shallow stretch of a curve cut at several crossings and turns
  // rises by less than the tolerance piece by piece, not as a whole). Each
  // piece of the run is joined to its neighbours in the run; first and last
  // are set to its ends. False (and nothing joined) when no run of at most
  // kRunPieces pieces leads there.
  // The neighbours of a piece at its lower (lowEnd) or upper end. A piece
  // with a direction keeps them by its ends in y; a flat one by its
  // segment's way, start and end, whichever lies lower.
  static const NodeList& neighboursAtEnd(const BooleanNode& f, bool lowEnd) {
    if (!isFlat(&f)) return lowEnd ? f.lowNeighbours : f.highNeighbours;
    const GeomPoint start = f.piece.p0;
    const bool startIsLow = squaredLength(start - GeomPoint{f.xAtYmin, f.ymin}) <=
                            squaredLength(start - GeomPoint{f.xAtYmax, f.ymax});
    return lowEnd == startIsLow ? f.lowNeighbours : f.highNeighbours;
  }

  static bool takeUnsweptRun(const LooseEnd& e1, const LooseEnd& e2, BooleanNode*& first,
                             BooleanNode*& last) {
    // A low turn of a curve cut at a crossing and at its lowest point gives
    // three such pieces, a shallow stretch between two crossings with a
    // segment's end and a turn in it five; a longer run is not looked for.
    constexpr int kRunPieces = 8;
    BooleanNode* run[kRunPieces];
    bool meetsLow[kRunPieces];
    if (e1.node->side != 1 && e1.node->side != 2) return false;
    const NodeList* list = e1.kind == 1 ? &e1.node->lowNeighbours : &e1.node->highNeighbours;
    const NodeList& far = e2.kind == 1 ? e2.node->lowNeighbours : e2.node->highNeighbours;
    GeomPoint at{e1.x, e1.y};
    int count = 0;
    bool reached = false;
    while (!reached && count < kRunPieces) {
      BooleanNode* next = nullptr;
      for (BooleanNode* f : *list) {
        if (f->classified || f->side != 0 || f->bridge || f->lowPartner || f->highPartner) continue;
        if (std::find(run, run + count, f) != run + count) continue;
        next = f;
        break;
      }
      if (!next) return false;
      // A short piece's neighbour lists may each hold pieces of both its
      // ends (they lie within the tolerance in y): where the ends are tells
      // which one the run comes in by.
      const bool low = squaredLength(at - GeomPoint{next->xAtYmin, next->ymin}) <=
                       squaredLength(at - GeomPoint{next->xAtYmax, next->ymax});
      run[count] = next;
      meetsLow[count++] = low;
      at = low ? GeomPoint{next->xAtYmax, next->ymax} : GeomPoint{next->xAtYmin, next->ymin};
      list = &neighboursAtEnd(*next, !low);
      reached = inList(*list, e2.node) && inList(far, next);
    }
    if (!reached) return false;
    // A piece with a direction takes the side that keeps the result on one
    // side of the way round: the side of the piece before it with a
    // direction, swapped where the way turns from down to up or back.
    bool down = e1.kind == 1;
    int side = e1.node->side;
    for (int k = 0; k < count; ++k) {
      BooleanNode* f = run[k];
      BooleanNode* before = k == 0 ? e1.node : run[k - 1];
      BooleanNode* after = k + 1 == count ? e2.node : run[k + 1];
      (meetsLow[k] ? f->lowPartner : f->highPartner) = before;
      (meetsLow[k] ? f->highPartner : f->lowPartner) = after;
      if (isFlat(f)) {
        f->side = 3;
        continue;
      }
      const bool goesDown = !meetsLow[k];
      side = goesDown == down ? side : 3 - side;
      down = goesDown;
      f->side = static_cast<std::int8_t>(side);
    }
    first = run[0];
    last = run[count - 1];
    return true;
  }

  static void attach(BooleanNode* n, const LooseEnd& e, BooleanNode* bridge) {
    if (!n->lowPartner && n->xAtYmin == e.x && n->ymin == e.y) n->lowPartner = bridge;
    else if (!n->highPartner && n->xAtYmax == e.x && n->ymax == e.y) n->highPartner = bridge;
  }

  static void collectLooseEnds(const std::vector<BooleanNode*>& list, std::vector<LooseEnd>& ends) {
    for (BooleanNode* n : list) {
      if (!n->lowPartner) ends.push_back({n->xAtYmin, n->ymin, 1, n});
      if (!n->highPartner) ends.push_back({n->xAtYmax, n->ymax, 2, n});
    }
    std::sort(ends.begin(), ends.end(),
              [](const LooseEnd& p, const LooseEnd& q) { return yxLess(p.y, p.x, q.y, q.x); });
  }

  static void keepStillLoose(std::vector<LooseEnd>& ends) {
    std::erase_if(ends, [](const LooseEnd& e) { return !endStillLoose(e); });
  }

  void bridgeEnds(const std::vector<LooseEnd>& ends, bool limited) {
    // The loose ends nearest to one, nearest first: a run of unswept pieces
    // may lead to one of them rather than to the very nearest (where a curve
    // turns back in y near a crossing, the end the run reaches lies past the
    // turn, farther than the crossing's other end).
    constexpr std::size_t kRunTargets = 4;
    std::pair<double, std::size_t> near[kRunTargets];
    for (std::size_t i = 0; i < ends.size(); ++i) {
      if (!endStillLoose(ends[i])) continue;
      std::size_t found = 0;
      const double bound = limited ? 4.0 : INFINITY;
      for (std::size_t j = i + 1; j < ends.size(); ++j) {
        if (!endStillLoose(ends[j])) continue;
        // The same end of one node is never bridged to itself.
        if (ends[j].node == ends[i].node && ends[j].kind == ends[i].kind) continue;
        const double dx = ends[j].x - ends[i].x, dy = ends[j].y - ends[i].y;
        const double d = dx * dx + dy * dy;
        if (!(d < bound)) continue;
        // Insertion into the few kept, in order of distance (the first
        // found wins a tie, as the single nearest did).
        std::size_t k = std::min(found, kRunTargets - 1);
        if (found == kRunTargets && !(d < near[k].first)) continue;
        while (k > 0 && d < near[k - 1].first) {
          near[k] = near[k - 1];
          --k;
        }
        near[k] = {d, j};
        found = std::min(found + 1, kRunTargets);
      }
      if (found == 0) continue;
      BooleanNode *first = nullptr, *last = nullptr;
      std::size_t best = near[0].second;
      for (std::size_t k = 0; k < found; ++k) {
        if (takeUnsweptRun(ends[i], ends[near[k].second], first, last)) {
          best = near[k].second;
          break;
        }
      }
      if (!first) first = last = makeBridge(ends[i], ends[best]);
      attach(ends[i].node, ends[i], first);
      attach(ends[best].node, ends[best], last);
    }
  }

  void joinThroughFlat(const std::vector<LooseEnd>& ends) {
    for (const LooseEnd& e : ends) {
      BooleanNode* n = e.node;
      const NodeList& neigh = e.kind == 1 ? n->lowNeighbours : n->highNeighbours;
      BooleanNode*& nPartner = e.kind == 1 ? n->lowPartner : n->highPartner;
      for (auto it = neigh.rbegin(); it != neigh.rend(); ++it) {
        BooleanNode* f = *it;
        if (f->direction != 3) continue;
        for (int pass = 0; pass < 2; ++pass) {
          // pass 0: F's start meets N; pass 1: F's end meets N.
          const NodeList& nearList = pass == 0 ? f->lowNeighbours : f->highNeighbours;
          const NodeList& farList = pass == 0 ? f->highNeighbours : f->lowNeighbours;
          if (!inList(nearList, n)) continue;
          for (auto gt = farList.rbegin(); gt != farList.rend(); ++gt) {
            BooleanNode* g = *gt;
            if (g->side == 0) continue;
            BooleanNode** gEnd = nullptr;
            if (!g->lowPartner && inList(g->lowNeighbours, f)) gEnd = &g->lowPartner;
            else if (!g->highPartner && inList(g->highNeighbours, f)) gEnd = &g->highPartner;
            if (!gEnd) continue;
            if (nPartner || f->lowPartner || f->highPartner) continue;
            nPartner = f;
            if (pass == 0) {
              f->lowPartner = n;
              f->highPartner = g;
            } else {
              f->highPartner = n;
              f->lowPartner = g;
            }
            *gEnd = f;
            f->side = 3;
            break;
          }
        }
      }
    }
  }

  void joinLooseEnds() {
    std::vector<BooleanNode*>& list = lists_.loose;
    for (BooleanNode* n : open_)
      if (n->inOpenList) list.push_back(n);
    auto key = [](const BooleanNode* n, double& y, double& x) {
      if (n->lowPartner) y = n->ymax, x = n->xAtYmax;
      else y = n->ymin, x = n->xAtYmin;
    };
    std::stable_sort(list.begin(), list.end(), [&](const BooleanNode* p, const BooleanNode* q) {
      double yp, xp, yq, xq;
      key(p, yp, xp);
      key(q, yq, xq);
      return yxLess(yp, xp, yq, xq);
    });
    std::vector<LooseEnd>& ends = lists_.ends;
    collectLooseEnds(list, ends);
    bridgeEnds(ends, true);
    keepStillLoose(ends);
    joinThroughFlat(ends);
    keepStillLoose(ends);
    bridgeEnds(ends, false);
    for (BooleanNode* n : open_) n->inOpenList = 0;
  }

  FillRule fill_[2];
  std::vector<BooleanNode>& nodes_;
  int count_;
  BooleanOperation op_;
  XValuesMemo memo_;  // of the piece being inserted
  // The operation's result by inside A (bit 1 of the index) and inside B
  // (bit 2), one bit per index.
  std::uint32_t resultBits_ = 0;
  // Per operand (0 A, 1 B): all ones when inside follows the winding number
  // rather than the parity, and the inside bit the pass keeps (none for
  // other fill rules).
  std::uint32_t byWinding_[2] = {};
  std::uint32_t insideBit_[2] = {};
  std::deque<BooleanNode>& extra_;
  std::vector<BooleanNode*>& active_;
  std::vector<std::uint8_t>& activeBits_;
  std::vector<BooleanNode*>& open_;
  std::vector<BooleanNode*>& boundary_;
  std::vector<BooleanNode*>& resided_;
  std::vector<int>& marks_;
  std::vector<int>& rawMarks_;  // the pass's marks before partners cancel
  std::vector<BandState>& passState_;  // the pass's counts before each place
  SweepLists& lists_;
  std::size_t passLength_ = 0;  // active pieces at the last pass
  std::size_t firstChange_ = SIZE_MAX;  // first place changed since the last pass
  std::size_t tailKept_ = SIZE_MAX;  // trailing pieces unchanged since the last pass
  bool tailGathered_ = false;  // the last band gathered its pieces by their raw marks
  std::size_t settled_ = 0;  // leading places whose side is their raw mark
  bool reuseLeading_ = true;
  std::size_t openAfterCompaction_ = 0;
  BooleanStatus status_ = BooleanStatus::ok;
};

}  // namespace

bool sweepOrderLess(const BooleanNode& a, const BooleanNode& b, bool sampleAlways) {
  return sweepOrderLess(a, b, nullptr, sampleAlways);
}

namespace {
// The ends' y as whole numbers that order as the sort compares them: 0 for
// both zeros, and for a magnitude in [2^-511, 2^512) one more than its bits
// less those of 2^-511, with y's sign; doubled, plus 1 where the piece leaves.
// Ends then compare as their numbers do (enter before leave at equal y), and
// the sort, which moves ends only by what its comparisons answer, leaves them
// in the order comparing the y would. Lists with other y (not numbers,
// infinite, tiny) are sorted comparing the y.
constexpr std::uint64_t kKeyedLow = std::uint64_t{1023 - 511} << 52;  // 2^-511
constexpr std::uint64_t kKeyedSpan = std::uint64_t{1023} << 52;  // up to 2^512
}  // namespace

void sortSweepEnds(const std::vector<BooleanNode>& nodes, int count,
                   std::vector<SweepEnd>& events) {
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  events.resize(2 * n);
  SweepEnd* const out = events.data();
  bool keyed = true;
  for (std::size_t i = 0; i < n; ++i) {
    const double ys[2] = {nodes[i].ymin, nodes[i].ymax};
    for (std::uint32_t end = 0; end < 2; ++end) {
      const std::uint64_t bits = std::bit_cast<std::uint64_t>(ys[end]);
      const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
      const std::uint64_t above = magnitude - kKeyedLow;
      // Without branches: the y follow no pattern. A y out of that range
      // gets 0 (its list is sorted comparing the y); so does a zero, whose
      // above wraps round past the range.
      const bool inRange = above < kKeyedSpan;
      keyed &= (magnitude == 0) | inRange;
      const std::int64_t f = static_cast<std::int64_t>(inRange ? above + 1 : 0);
      // f negated where y is negative: (f ^ s) - s with s all ones there.
      const std::int64_t s = -static_cast<std::int64_t>(bits >> 63);
      const std::int64_t sf = (f ^ s) - s;
      const std::uint32_t code = static_cast<std::uint32_t>(2 * i) + end;
      out[2 * i + end] = SweepEnd{2 * sf + end, code};
    }
  }
  // Enter before leave at equal y, so the grouping alone decides.
  if (keyed) [[likely]] {
    std::sort(events.begin(), events.end(),
              [](const SweepEnd& p, const SweepEnd& q) { return p.key < q.key; });
    return;
  }
  std::sort(events.begin(), events.end(), [&](const SweepEnd& p, const SweepEnd& q) {
    const double yp = sweepEndY(nodes, p), yq = sweepEndY(nodes, q);
    if (yp != yq) return yp < yq;
    return (p.code & 1) < (q.code & 1);
  });
}

void addOpenBoundaryNode(std::vector<BooleanNode*>& list, BooleanNode* n) {
  // Only nodes that meet N can join it: the candidates are N's neighbours
  // that are in the list, visited in list order. Nodes leave the list by
  // their flag; the vector drops them when it is compacted.
  const bool found = n->inOpenList;
  // The candidates, each once, by the order they joined the list (no two
  // nodes in the list share a place in it: any sort gives this order). Most
  // nodes have a few neighbours: the list then lives on the stack.
  // Each candidate carries which of N's lists hold it (1 low, 2 high).
  struct Candidate {
    BooleanNode* node;
    unsigned lists;
  };
  constexpr std::size_t kOnStack = 16;
  Candidate onStack[kOnStack];
  std::vector<Candidate> onHeap;
  Candidate* candidates = onStack;
  if (n->lowNeighbours.size() + n->highNeighbours.size() > kOnStack) [[unlikely]] {
    onHeap.resize(n->lowNeighbours.size() + n->highNeighbours.size());
    candidates = onHeap.data();
  }
  std::size_t count = 0;
  // An end of N that has a partner keeps it: a node that meets N only there
  // joins nothing, and is no candidate.
  const unsigned firstList = n->lowPartner ? 2 : 1, lastList = n->highPartner ? 1 : 2;
  for (unsigned lists = firstList; lists <= lastList; ++lists)
    for (BooleanNode* m : lists == 1 ? n->lowNeighbours : n->highNeighbours) {
      if (m == n || !m->inOpenList) continue;
      // A plain loop: there are mostly none or one so far.
      std::size_t seen = 0;
      while (seen < count && candidates[seen].node != m) ++seen;
      if (seen != count) {
        candidates[seen].lists |= lists;
        continue;
      }
      std::size_t k = count++;
      for (; k > 0 && m->openSeq < candidates[k - 1].node->openSeq; --k)
        candidates[k] = candidates[k - 1];
      candidates[k] = Candidate{m, lists};
    }
  for (const Candidate& c : std::span(candidates, count)) {
    BooleanNode* const m = c.node;
    const bool nLow = (c.lists & 1) != 0, nHigh = (c.lists & 2) != 0;
    bool joined = false;
    if (!m->lowPartner && inList(m->lowNeighbours, n)) {
      if (nLow && !n->lowPartner && (isFlat(n) || isFlat(m) || n->side != m->side)) {
        m->lowPartner = n, n->lowPartner = m, joined = true;
      }
      if (nHigh && !n->highPartner && !m->lowPartner &&
          (isFlat(n) || isFlat(m) || n->side == m->side)) {
        m->lowPartner = n, n->highPartner = m, joined = true;
      }
    }
    if (!m->highPartner && inList(m->highNeighbours, n)) {
      if (nLow && !n->lowPartner && !m->highPartner &&
          (isFlat(n) || isFlat(m) || n->side == m->side)) {
        m->highPartner = n, n->lowPartner = m, joined = true;
      }
      if (nHigh && !n->highPartner && !m->highPartner &&
          (isFlat(n) || isFlat(m) || n->side != m->side)) {
        m->highPartner = n, n->highPartner = m, joined = true;
      }
    }
    if (joined && !hasFreeEnd(m)) m->inOpenList = 0;
  }
  if (!found) {
    if (hasFreeEnd(n)) {
      n->openSeq = list.empty() ? 1 : list.back()->openSeq + 1;
      list.push_back(n);
      n->inOpenList = 1;
    }
  } else if (!hasFreeEnd(n)) {
    n->inOpenList = 0;
  }
}

BooleanStatus classifyBooleanNodes(const CompoundPath& a, const CompoundPath& b,
                                   std::vector<BooleanNode>& nodes, int count,
                                   const std::vector<BooleanOverlap>&, BooleanOperation operation,
                                   std::deque<BooleanNode>& extraNodes, bool reuseLeadingMarks) {
  SweepScratch scratch;
  startXCache(count);
  Classifier c(a, b, nodes, count, operation, extraNodes, reuseLeadingMarks, scratch.value);
  return c.run();
}

}  // namespace qxgeom
