// Working records of the Boolean operations: the node graph of y-monotone
// pieces, the classification sweep, cutting at crossings and the extraction of
// result subpaths. Private to the path operations library; the entry points
// are in qxgeom/boolean.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "CrossingTable_p.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// ---- Working values kept per thread ----

// A working value kept per thread for the next operation with the capacity
// it grew to: getting fresh lists from the system and giving them back costs
// a good part of a small operation. An operation that starts while another
// one on the thread holds the value builds its own, and a value that keep()
// finds grown too large is given back. T::clear() empties the value.
template <typename T, bool (*keep)(const T&)>
class ThreadScratch {
 public:
  // The thread's value is used in place: no fresh value is made (an empty
  // double-ended queue already asks the system for memory).
  ThreadScratch() : held_(!inUse()), value(held_ ? spare() : makeOwn(own_)) {
    if (held_) inUse() = true;
  }
  ~ThreadScratch() {
    if (!held_) [[unlikely]] {
      dropOwn(own_);
      return;
    }
    value.clear();
    if (!keep(value)) [[unlikely]]
      giveBack(value);
    inUse() = false;
  }
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;

 private:
  static T& spare() {
    thread_local T v;
    return v;
  }
  static bool& inUse() {
    thread_local bool b = false;
    return b;
  }
  // The rare steps, out of the callers' code.
  [[gnu::cold, gnu::noinline]] static T& makeOwn(T*& own) {
    own = new T();
    return *own;
  }
  [[gnu::cold, gnu::noinline]] static void dropOwn(T* own) { delete own; }
  [[gnu::cold, gnu::noinline]] static void giveBack(T& v) { v = T(); }
  T* own_ = nullptr;
  bool held_;

 public:
  T& value;
};

// ---- Node graph ----

struct BooleanNode;

// A node's list of other nodes, oldest first. Most lists hold one to three
// entries: they live in the node itself, and only longer ones on the heap
// (the heap list then takes the place of the entries: lists only grow).
class NodeList {
 public:
  NodeList() = default;
  NodeList(const NodeList& o) { copyFrom(o); }
  NodeList(NodeList&& o) noexcept : size_(o.size_), slots_(o.slots_) { o.size_ = 0; }
  NodeList& operator=(const NodeList& o) {
    if (this == &o) return *this;
    release();
    copyFrom(o);
    return *this;
  }
  NodeList& operator=(NodeList&& o) noexcept {
    if (this == &o) return *this;
    release();
    size_ = o.size_;
    slots_ = o.slots_;
    o.size_ = 0;
    return *this;
  }
  ~NodeList() { release(); }

  void push_back(BooleanNode* n) {
    if (size_ < kInline) [[likely]] {
      slots_.inline_[size_++] = n;
      return;
    }
    pushOnHeap(n);
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  BooleanNode* const* begin() const { return onHeap() ? slots_.heap_->data() : slots_.inline_; }
  BooleanNode* const* end() const { return begin() + size_; }
  auto rbegin() const { return std::reverse_iterator<BooleanNode* const*>(end()); }
  auto rend() const { return std::reverse_iterator<BooleanNode* const*>(begin()); }

 private:
  static constexpr std::uint32_t kInline = 3;
  bool onHeap() const { return size_ > kInline; }
  // The entries past the inline ones (rare: out of the callers' code).
  [[gnu::cold, gnu::noinline]] void pushOnHeap(BooleanNode* n);
  void release() {
    if (onHeap()) delete slots_.heap_;
    size_ = 0;
  }
  void copyFrom(const NodeList& o) {
    size_ = o.size_;
    if (o.onHeap()) slots_.heap_ = new std::vector<BooleanNode*>(*o.slots_.heap_);
    else slots_ = o.slots_;
  }

  std::uint32_t size_ = 0;
  // The entries while they fit, then the list on the heap (a pointer, to
  // keep nodes small: the sweep visits many of them).
  union Slots {
    BooleanNode* inline_[kInline] = {};
    std::vector<BooleanNode*>* heap_;
  } slots_;
};

// The fields are ordered so that the node packs without holes: small
// fields first, then the doubles, pointers and stamps, the lists and the
// piece. The sweep writes a fresh node for every piece of every call: each
// byte less is less memory written and read back.
struct BooleanNode {
  // Provided (not defaulted): a node made in a list then gets only the values
  // below, without the whole node being zeroed first.
  BooleanNode() {}
  // A piece of the operands' segments as the node list makes it: each value
  // stored once.
  BooleanNode(int operand_, int subpath_, int segment_, std::int8_t direction_, std::int32_t order_,
              double t0_, double t1_, double ymin_, double ymax_, double xAtYmin_, double xAtYmax_,
              double pieceMinX_, double pieceMaxX_, const CubicBezier& piece_)
      : operand(operand_),
        subpath(subpath_),
        segment(segment_),
        direction(direction_),
        order(order_),
        t0(t0_),
        t1(t1_),
        ymin(ymin_),
        ymax(ymax_),
        xAtYmin(xAtYmin_),
        xAtYmax(xAtYmax_),
        pieceMinX(pieceMinX_),
        pieceMaxX(pieceMaxX_),
        piece(piece_) {}

  int operand = 0;
  int subpath = 0;
  int segment = 0;
  std::int8_t direction = 3;  // 1 falling, 2 rising, 3 flat
  std::int8_t side =
      0;  // 0 none, 1 result at greater x, 2 result at smaller x, 3 flat or bridge taken
  std::int8_t classified = 0;
  bool used = false;
  bool reversed = false;
  bool bridge = false;
  // Working flags of the sweep.
  bool active = false;
  bool inOpenList = false;
  // Memory order: array index, bridges after the array (a node array never
  // holds 2^31 nodes).
  std::int32_t order = 0;
  double t0 = 0, t1 = 1;
  double ymin = 0, ymax = 0;
  double xAtYmin = 0, xAtYmax = 0;
  BooleanNode* lowPartner = nullptr;
  BooleanNode* highPartner = nullptr;

  // Working data of one operation (the fields the sweep reads for every
  // active piece first, near the ones above).
  double pieceMinX = 0, pieceMaxX = 0;
  std::int64_t openSeq = 0;
  // When the sweep last changed this node's partners, side or open-list
  // membership, and when it last updated the open list for it.
  std::int64_t changeStamp = 0;
  std::int64_t openStamp = -1;

  // Lists are kept oldest first; the newest entry is the back.
  NodeList lowNeighbours;
  NodeList highNeighbours;
  NodeList overlapPartners;
  CubicBezier piece;
};
static_assert(sizeof(NodeList) == 32 && sizeof(BooleanNode) == 288);

struct BooleanSide {
  int operand = 0;
  int subpath = 0;
  int segment = 0;
  double start = 0;
  double end = 0;
};

struct BooleanOverlap {
  BooleanSide first;
  BooleanSide second;
};

struct BooleanVertex {
  int operandA = 0, operandB = 0;
  int subpathA = 0, subpathB = 0;
  int segmentA = 0, segmentB = 0;
  double tA = 0, tB = 0;
};

// Parameters in (0, 1) where the segment's y turns, ascending (0 to 2).
int yTurnParameters(const CubicBezier& s, double out[2]);
// The x values where the segment meets the horizontal line at y, ascending (0 to 3).
int xValuesAtY(const CubicBezier& s, double y, double out[3]);
// On a y-monotone piece, the x at a height well inside its y range, within
// error of the single value xValuesAtY gives there (error 0: that value);
// false when not sure of that. The search stops at steps that move x less
// than the tolerance: a larger one answers sooner with a larger error.
bool monotoneXAtY(const CubicBezier& s, double y, double tolerance, double& x, double& error);
// monotoneXAtY of two pieces at one height, both searches at once: found[k],
// x[k] and error[k] are what monotoneXAtY answers for piece k (x[k] and
// error[k] only meaningful where found[k]).
void monotoneXAtYPair(const CubicBezier& s0, const CubicBezier& s1, double y, double tolerance,
                      bool found[2], double x[2], double error[2]);

// True when the segment's control polygon is certainly not shorter than
// kBooleanTolerance, as measured by controlPolygonLength; false when that
// takes measuring.
bool clearlyNotShort(const CubicBezier& s);
// Room for the pieces of path's segments: enough unless rounding finds a
// turn in a segment whose control points' y run one way (the nodes' vector
// then grows).
std::size_t booleanNodeRoom(const CompoundPath& path);
// Appends the y-monotone pieces of path's segments as nodes of the operand
// (each with its array index as its order); returns how many. starts, when
// given, receives for each segment of the path (subpath by subpath) the index
// of its first node, or of the next node when it has none, and one more
// entry: the end of the operand's nodes.
int appendBooleanNodes(const CompoundPath& path, int operand, std::vector<BooleanNode>& nodes,
                       std::vector<int>* starts = nullptr);
// What the crossing search of splitBooleanOperands leaves for the overlap
// search on the cut operands: per operand, for each subpath of the cut path,
// the segment of the uncut path that each cut segment repeats bit for bit (or
// -1); what the overlap test answered for the pairs within each uncut path;
// and the exact boxes of the uncut segments (per operand, subpath and
// segment; empty when not at hand).
struct BooleanReuse {
  std::vector<std::vector<int>> sourceSegment[2];
  WithinPairOutcomes within[2];
  std::vector<std::vector<GeomBounds>> boxes[2];

  // Empties every list, keeping the room of the per-subpath ones (a value
  // kept per thread serves the next operation without asking for memory).
  void clear();
  // How much room the per-subpath lists hold.
  std::size_t room() const;
};
// The candidate pairs within a, within b and between them (a first), the pairs
// candidatePairsOfTwoPaths gives, up to their order: boxes that touch or
// overlap, within a path the box that starts later in its sweep (by x, then
// by place, a's segments first) as the first side. Boxes of segments the cut
// left as they were come from reuse when given. False, with the lists
// unfinished, when some box is not finite.
bool booleanPiecePairs(const CompoundPath& a, const CompoundPath& b, const BooleanReuse* reuse,
                       std::vector<SegmentPair>& withinA, std::vector<SegmentPair>& withinB,
                       std::vector<SegmentPair>& between);
// The overlap list of the cut operands a and b. reuse, when given, carries
// what the crossing search already answered for segments the cut left as they
// were; the list is the same with or without it.
std::vector<BooleanOverlap> findBooleanOverlaps(const CompoundPath& a, const CompoundPath& b,
                                                const BooleanReuse* reuse = nullptr);
bool overlapLess(const BooleanOverlap& a, const BooleanOverlap& b);
// startsA and startsB, when given, are what appendBooleanNodes gave for a and
// b (a segment's nodes are then found without a search).
void linkBooleanNodes(std::vector<BooleanNode>& nodes, int countA, int countB,
                      const CompoundPath& a, const CompoundPath& b,
                      const std::vector<BooleanVertex>& vertices,
                      const std::vector<BooleanOverlap>& overlaps,
                      const std::vector<int>* startsA = nullptr,
                      const std::vector<int>* startsB = nullptr);
int previousInRing(const std::vector<BooleanNode>& nodes, int count, int i);
int nextInRing(const std::vector<BooleanNode>& nodes, int count, int i);
int findFirstNodeOfSegment(const std::vector<BooleanNode>& nodes, int count, int operand,
                           int subpath, int segment);
int findLastNodeOfSegment(const std::vector<BooleanNode>& nodes, int count, int operand,
                          int subpath, int segment);
inline bool nodeListContains(const NodeList& list, const BooleanNode* n) {
  // Most lists hold one to three entries: a plain loop.
  BooleanNode* const* p = list.begin();
  for (std::size_t i = 0, size = list.size(); i < size; ++i)
    if (p[i] == n) return true;
  return false;
}
inline bool nodeListContains(const std::vector<BooleanNode*>& list, const BooleanNode* n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// ---- Classification sweep ----

// sampleAlways: pieces side by side whose x ranges overlap by at most 1e-6
// are sampled too, where memory order would give the same answer.
bool sweepOrderLess(const BooleanNode& a, const BooleanNode& b, bool sampleAlways = false);
// An end of a piece for the sweep: the piece's index times two plus 0 where it
// enters or 1 where it leaves, and a sort key (see sortSweepEnds).
struct SweepEnd {
  std::int64_t key;
  std::uint32_t code;
};
inline double sweepEndY(const std::vector<BooleanNode>& nodes, const SweepEnd& e) {
  const BooleanNode& n = nodes[e.code / 2];
  return e.code & 1 ? n.ymax : n.ymin;
}
// The ends of the first count nodes by y, entering before leaving ends at equal
// y, and ends that compare equal in the order std::sort leaves them in when it
// compares their y and kind (from the list of ends node by node, entering end
// first).
void sortSweepEnds(const std::vector<BooleanNode>& nodes, int count, std::vector<SweepEnd>& events);
// reuseLeadingMarks: each band takes the marks of the pieces before the first
// place where the active list changed from the band before, instead of
// counting them again (the same marks; false counts every band in full).
BooleanStatus classifyBooleanNodes(const CompoundPath& a, const CompoundPath& b,
                                   std::vector<BooleanNode>& nodes, int count,
                                   const std::vector<BooleanOverlap>& overlaps,
                                   BooleanOperation operation, std::deque<BooleanNode>& extraNodes,
                                   bool reuseLeadingMarks = true);
void addOpenBoundaryNode(std::vector<BooleanNode*>& list, BooleanNode* n);

// ---- Cutting and extraction ----

struct BooleanFixUp {
  int operand = 0, subpath = 0, segment = 0;
  double parameter = 0;
  int newOperand = 0, newSubpath = 0, newSegment = 0;
  double endParameter = 0;
};

bool fixUpLess(const BooleanFixUp& a, const BooleanFixUp& b);
const BooleanFixUp* findBooleanFixUp(const std::vector<BooleanFixUp>& table, int operand,
                                     int subpath, int segment, double parameter);
// Cuts A and B at their crossings; false when a crossing has no fix-up entry.
// withinA, withinB and betweenBA, when given, are the candidate pairs within
// A, within B and between B and A (B first). reuse, when given, is filled for
// findBooleanOverlaps (its boxes are left as the caller set them).
bool splitBooleanOperands(CompoundPath& a, CompoundPath& b, std::vector<BooleanVertex>& vertices,
                          const std::vector<SegmentPair>* withinA = nullptr,
                          const std::vector<SegmentPair>* withinB = nullptr,
                          const std::vector<SegmentPair>* betweenBA = nullptr,
                          BooleanReuse* reuse = nullptr);
BezierSubpath extractBooleanSubpath(std::vector<BooleanNode>& nodes, int count,
                                    const CompoundPath& a, const CompoundPath& b, int& error);
// Start candidates of the extraction in the order it takes them: the nodes
// that can start a walk, by ymin and then array order. Built once after the
// classification; the cursor passes nodes as they become used.
struct BooleanStartOrder {
  std::vector<BooleanNode*> nodes;
  std::size_t next = 0;
  bool usable = false;  // false when some ymin is not a number: scan instead
};
BooleanStartOrder orderBooleanStarts(std::vector<BooleanNode>& nodes, int count);
// The same into order, whose list keeps its room.
void orderBooleanStarts(std::vector<BooleanNode>& nodes, int count, BooleanStartOrder& order);
BezierSubpath extractBooleanSubpath(std::vector<BooleanNode>& nodes, int count,
                                    const CompoundPath& a, const CompoundPath& b, int& error,
                                    BooleanStartOrder& starts);

// ---- Working scale ----

// The power of two by which operands less than `below` points across are
// enlarged to between 64 and 128 points, and those more than `above` across
// reduced to at most `above`, before a computation with absolute tolerances
// (1 for those between), and the exact scaling by it.
double workingScale(const CompoundPath& a, const CompoundPath& b, double below = 1,
                    double above = INFINITY);
// Operands wider than this are worked on at most this wide. Up to here an
// absolute tolerance of kBooleanTolerance holds (glyphs at 1000 units per em
// and the blobs and shapes of everyday drawings are narrower, and their
// results stay as they were); glyph pairs worked on at four times this size
// already lost a ten-thousandth of an intersection's area.
inline constexpr double kBooleanWorkingExtent = 4096;
void scaleInPlace(CompoundPath& p, double s);
// Takes out of the closed subpaths of path each straight side followed by a
// straight side back to where it started (within tol), both sides; subpaths
// left enclosing nothing go. True when something changed.
bool removeStraightSpikes(CompoundPath& path, double tol);
// True when some segment of b was moved. between, when given, are the
// candidate pairs between a and b (candidatePairsBetweenPaths).
bool snapNearCoincidentSegments(const CompoundPath& a, CompoundPath& b,
                                const std::vector<SegmentPair>* between = nullptr);

}  // namespace qxgeom
