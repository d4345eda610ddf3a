// Anchor and handle tidying on paths held in memory.
#include "pathmend/pathops/PathTidying.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <iterator>
#include <limits>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Plane.h"

namespace pathmend {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

using RTreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using RTreeBox = bg::model::box<RTreePoint>;
using RTreeValue = std::pair<RTreeBox, int32_t>;

// The tree wants the smallest corner first, so bottom has to be the smaller y.
RTreeBox toRTreeBox(const TidyBox& b) {
  return RTreeBox(RTreePoint(b.left, b.bottom), RTreePoint(b.right, b.top));
}

// Exact equality decides whether a handle is retracted, so code that retracts one must copy the
// anchor's coordinates and not compute them.
bool sameXY(double ax, double ay, double bx, double by) { return ax == bx && ay == by; }
bool inOnAnchor(const SegmentRecord& s) { return sameXY(s.inX, s.inY, s.x, s.y); }
bool outOnAnchor(const SegmentRecord& s) { return sameXY(s.outX, s.outY, s.x, s.y); }

HostRealPoint anchorOf(const SegmentRecord& s) { return {s.x, s.y}; }
HostRealPoint inOf(const SegmentRecord& s) { return {s.inX, s.inY}; }
HostRealPoint outOf(const SegmentRecord& s) { return {s.outX, s.outY}; }

// The anchor with both handles moved to (x, y), each coordinate only where it differs.
void moveAnchorTo(SegmentRecord& s, double x, double y) {
  if (s.x != x) {
    const double dx = x - s.x;
    s.x = x;
    s.inX += dx;
    s.outX += dx;
  }
  if (s.y != y) {
    const double dy = y - s.y;
    s.y = y;
    s.inY += dy;
    s.outY += dy;
  }
}

// std::atan2 answers -π..π; the negative half is moved up so that angles lie in 0..2π. Two equal
// points give 0.
double angleOf(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += kTwoPi;
  return a;
}

// The angle between two directions (0..2π each), 0..π.
double foldedDifference(double a, double b) {
  double t = std::fabs(a - b);
  // Directions on either side of 0 are close: 0.1 and 6.2 differ by 6.1, which folds to about
  // 0.18.
  if (t > kPi) t = kTwoPi - t;
  return t;
}

// A path's findings: reported when counting, else its changed segments taken.
void finishPath(TidyPath& path, std::vector<SegmentRecord>&& segments, TidyFinding&& finding,
                bool counting, std::vector<TidyFinding>& findings) {
  // A path without findings is left alone and its changed flag isn't set. While counting, the
  // edited segments are dropped and the path stays as it was.
  if (finding.anchors.empty()) return;
  if (counting) {
    findings.push_back(std::move(finding));
  } else {
    path.segments = std::move(segments);
    path.changed = true;
  }
}

}  // namespace

// ---- boxes and the candidate index

TidyBox anchorBox(const std::vector<SegmentRecord>& segments) {
  // Anchors that are no numbers (or infinite) are never found by a search: the box holds the
  // others, and a path without any has no box (NaN).
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  TidyBox b{kNaN, kNaN, kNaN, kNaN};
  bool any = false;
  for (const SegmentRecord& s : segments) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) continue;
    if (!any) {
      // The first finite anchor sets all four sides. Starting from the NaN box with min and max
      // would not give a dependable result.
      b = {s.x, s.y, s.x, s.y};
      any = true;
      continue;
    }
    b.left = (std::min)(b.left, s.x);
    b.right = (std::max)(b.right, s.x);
    b.bottom = (std::min)(b.bottom, s.y);
    b.top = (std::max)(b.top, s.y);
  }
  return b;
}

TidyBox anchorBox(const TidyPath& path) { return anchorBox(path.segments); }

bool isValidBox(const TidyBox& b) {
  // Comparisons with NaN are false, so the box of a path without finite anchors fails here. A
  // single anchor gives a box of no size, which is valid.
  return b.left <= b.right && b.bottom <= b.top && std::isfinite(b.left) &&
         std::isfinite(b.right) && std::isfinite(b.bottom) && std::isfinite(b.top);
}

TidyBox grownBox(const TidyBox& box, double by) {
  return {box.left - by, box.bottom - by, box.right + by, box.top + by};
}

bool boxesMeet(const TidyBox& a, const TidyBox& b) {
  // Boxes that merely touch do meet, and a NaN side makes the answer false.
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Holds one loose box per entered path together with the path's number. The R* tree keeps up to 16
// items in a node.
struct SetBoundsIndex::Tree {
  bgi::rtree<RTreeValue, bgi::rstar<16>> tree;
};

namespace {

// The box the tree keeps for a path: a hundredth of its size and at least 0.05 larger on
// every side.
TidyBox looseBoxOf(const TidyBox& b) {
  // The slack lets a path move a little without a change to the tree: a box 200 wide gets 2 on
  // every side, one 1 wide gets 0.05.
  const double slack = (std::max)(0.05, 0.01 * (std::max)(b.right - b.left, b.top - b.bottom));
  return grownBox(b, slack);
}

bool holds(const TidyBox& outer, const TidyBox& inner) {
  return outer.left <= inner.left && outer.bottom <= inner.bottom && inner.right <= outer.right &&
         inner.top <= outer.top;
}

}  // namespace

// boxes_ holds the exact boxes and inTree_ says which paths a query may return. entry_ and
// looseBoxes_ describe what the tree itself stores, which may lag behind. The present list must be
// as long as the boxes.
SetBoundsIndex::SetBoundsIndex(std::vector<TidyBox> boxes, const std::vector<bool>& present,
                               CandidateSearch search)
    : boxes_(std::move(boxes)), inTree_(present) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) inTree_[i] = inTree_[i] && isValidBox(boxes_[i]);
  // Without a tree, queries go through all boxes in turn and the two tree arrays stay empty.
  if (search == CandidateSearch::walk) return;
  tree_ = std::make_unique<Tree>();
  looseBoxes_.resize(boxes_.size());
  entry_ = inTree_;
  std::vector<RTreeValue> values;
  values.reserve(boxes_.size());
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    // Paths without a valid box get a useless loose box here, which is harmless to the search
    // because entry_ keeps them out of the tree.
    looseBoxes_[i] = looseBoxOf(boxes_[i]);
    if (entry_[i]) values.emplace_back(toRTreeBox(looseBoxes_[i]), static_cast<int32_t>(i));
  }
  // Packed at once: the bulk load builds a better tree than inserting one by one.
  tree_->tree = bgi::rtree<RTreeValue, bgi::rstar<16>>(values);
}

namespace {
std::vector<TidyBox> anchorBoxes(const std::vector<TidyPath>& paths) {
  std::vector<TidyBox> out;
  out.reserve(paths.size());
  for (const TidyPath& p : paths) out.push_back(anchorBox(p));
  return out;
}
}  // namespace

// Every path starts as present; those without a finite anchor drop out in the constructor this one
// calls.
SetBoundsIndex::SetBoundsIndex(const std::vector<TidyPath>& paths, CandidateSearch search)
    : SetBoundsIndex(anchorBoxes(paths), std::vector<bool>(paths.size(), true), search) {}

// Defined here, where Tree is a complete type, as destroying the owned tree requires.
SetBoundsIndex::~SetBoundsIndex() = default;

// Gives the present paths numbered from or higher whose exact boxes meet the given one, in
// ascending order. Both kinds of search give the same list, so callers can build on its order.
void SetBoundsIndex::query(const TidyBox& box, int32_t from, std::vector<int32_t>& out) const {
  out.clear();
  // A box around a point that is no number, or a grown box that is no longer one, meets
  // nothing (the walk's comparisons say so as well).
  if (!isValidBox(box)) return;
  if (!tree_) {
    for (std::size_t i = static_cast<std::size_t>((std::max)(from, 0)); i < boxes_.size(); ++i)
      if (inTree_[i] && boxesMeet(boxes_[i], box)) out.push_back(static_cast<int32_t>(i));
    return;
  }
  // The tree's boxes hold the exact ones: what it answers is tested against those. Its
  // intersects holds for boxes that only touch, as the walk's test does.
  tree_->tree.query(bgi::intersects(toRTreeBox(box)) &&
                        bgi::satisfies([from](const RTreeValue& v) { return v.second >= from; }),
                    boost::make_function_output_iterator([&](const RTreeValue& v) {
                      const std::size_t i = static_cast<std::size_t>(v.second);
                      if (inTree_[i] && boxesMeet(boxes_[i], box)) out.push_back(v.second);
                    }));
  // The tree yields its hits in an order of its own. Sorting makes them match the walk, and
  // callers that settle ties by order depend on it.
  std::sort(out.begin(), out.end());
}

// Must be called whenever a path's anchors move, or queries go on using the old box. The exact box
// and the presence are stored first, so they hold even when the tree is left alone.
void SetBoundsIndex::update(int32_t path, const TidyBox& box, bool present) {
  const std::size_t i = static_cast<std::size_t>(path);
  boxes_[i] = box;
  present = present && isValidBox(box);
  inTree_[i] = present;
  // A path that left keeps its entry (the queries pass over it); one that still fits its
  // entry's box keeps that.
  if (!tree_ || !present || (entry_[i] && holds(looseBoxes_[i], box))) return;
  // The tree removes by value, so the old loose box is needed for this and may be overwritten only
  // afterwards. That keeps one entry per path.
  if (entry_[i]) tree_->tree.remove(RTreeValue(toRTreeBox(looseBoxes_[i]), path));
  looseBoxes_[i] = looseBoxOf(box);
  entry_[i] = true;
  tree_->tree.insert(RTreeValue(toRTreeBox(looseBoxes_[i]), path));
}

const TidyBox& SetBoundsIndex::box(int32_t path) const {
  // This is the exact box, not the loose one, and it may be NaN for a path without finite anchors.
  return boxes_[static_cast<std::size_t>(path)];
}

// ---- visited anchors

VisitedAnchors::VisitedAnchors(const std::vector<TidyPath>& paths) : marks_(paths.size()) {}

bool VisitedAnchors::isPointVisited(int32_t path, int32_t anchor) const {
  const auto& m = marks_[static_cast<std::size_t>(path)];
  // The marks grow on demand, so an anchor past the end of the list has simply not been visited.
  return static_cast<std::size_t>(anchor) < m.size() && m[static_cast<std::size_t>(anchor)];
}

void VisitedAnchors::markPointVisited(int32_t path, int32_t anchor) {
  auto& m = marks_[static_cast<std::size_t>(path)];
  // Enlarging fills the new places with false, so anchors below this one stay unvisited.
  if (m.size() <= static_cast<std::size_t>(anchor)) m.resize(static_cast<std::size_t>(anchor) + 1);
  m[static_cast<std::size_t>(anchor)] = true;
}

// ---- close points

void findClosePoints(double tolerance, double scale, const HostRealPoint& point,
                     const std::vector<int32_t>& candidates, const std::vector<TidyPath>& paths,
                     const SetBoundsIndex& index, ClosePointGroup& group, int32_t own,
                     const std::vector<SegmentRecord>* ownSegments) {
  // Collects, path by path, the anchors nearer to the point than the tolerance. If the point is
  // itself an anchor of a candidate, it is found too, at distance 0. The group is replaced, not
  // added to.
  group.clear();
  const double grow = tolerance / scale;
  for (const int32_t u : candidates) {
    // A caller in the middle of changing a path passes its working segments here, and both the box
    // and the anchors are then taken from them instead of from the stored path.
    const bool isOwn = u == own && ownSegments != nullptr;
    const TidyBox box = grownBox(isOwn ? anchorBox(*ownSegments) : index.box(u), grow);
    // A cheap test before every anchor is measured. Written as a negated whole, it also passes
    // over paths whose box is NaN.
    if (!(point.h >= box.left && point.h <= box.right && point.v >= box.bottom &&
          point.v <= box.top))
      continue;
    const std::vector<SegmentRecord>& segments =
        isOwn ? *ownSegments : paths[static_cast<std::size_t>(u)].segments;
    ClosePointEntry entry;
    entry.path = u;
    for (std::size_t a = 0; a < segments.size(); ++a) {
      const double d = std::hypot(segments[a].x - point.h, segments[a].y - point.v);
      // The comparison is strict and in scaled units: with tolerance 1 and scale 2, an anchor 0.4
      // away counts as 0.8 and is taken, one 0.5 away is not.
      if (tolerance > d * scale) entry.anchors.push_back(static_cast<int16_t>(a));
    }
    if (!entry.anchors.empty()) group.push_back(std::move(entry));
  }
}

int32_t alignClosePointsIn(std::vector<TidyPath>& paths, double tolerance, double scale,
                           bool counting, std::vector<TidyFinding>& findings,
                           const TidyProgress& progress, CandidateSearch search) {
  // Moves each group of close anchors to their mean. Paths take their turns in order, and a turn
  // looks at its own path and later ones. The current path's moves gather in a buffer until its
  // turn ends, while other paths are changed at once. The result counts the anchors in the groups
  // that were not already coincident.
  findings.clear();
  SetBoundsIndex index(paths, search);
  VisitedAnchors visited(paths);
  const int32_t total = static_cast<int32_t>(paths.size());
  int32_t result = 0;
  std::vector<int32_t> candidates;
  ClosePointGroup group;
  std::vector<SegmentRecord> buffer;
  for (int32_t m = 0; m < total; ++m) {
    // Cancelling ends the work between paths: those already done keep their changes, and the count
    // so far is returned.
    if (progress.cancelled && progress.cancelled()) break;
    TidyPath& pm = paths[static_cast<std::size_t>(m)];
    buffer = pm.segments;
    // One query serves all anchors of the path, since its box grown by the tolerance covers
    // whatever can be close to any of them.
    index.query(grownBox(index.box(m), tolerance / scale), m, candidates);
    TidyFinding finding;
    finding.path = m;
    for (int32_t v = 0; v < static_cast<int32_t>(buffer.size()); ++v) {
      if (visited.isPointVisited(m, v)) continue;
      // Unvisited anchors of m have not moved in the buffer.
      const HostRealPoint at = anchorOf(pm.segments[static_cast<std::size_t>(v)]);
      findClosePoints(tolerance, scale, at, candidates, paths, index, group);
      // The anchor found just itself. An empty group, as a zero tolerance gives, passes this line
      // and ends at the comparison of equal and count.
      if (group.size() == 1 && group[0].anchors.size() == 1) continue;
      visited.markPointVisited(m, v);
      // The sum starts with the anchor itself, which is why the loop leaves it out when it comes
      // up in the group.
      double sumX = at.h, sumY = at.v;
      int32_t count = 1, equal = 1;
      for (const ClosePointEntry& e : group) {
        for (const int16_t a : e.anchors) {
          if (e.path == m && a == v) continue;
          // m's anchors as they stood when its turn began.
          const SegmentRecord& s =
              paths[static_cast<std::size_t>(e.path)].segments[static_cast<std::size_t>(a)];
          sumX += s.x, sumY += s.y;
          ++count;
          if (sameXY(s.x, s.y, at.h, at.v)) ++equal;
          visited.markPointVisited(e.path, a);
        }
      }
      // All of them share one place already, so there is nothing to move or count. Their marks
      // stay, which spares them a turn of their own.
      if (equal == count) continue;
      // Anchors at x = 0, 1 and 5 all go to x = 2 and add 3 to the result.
      const double cx = sumX / count, cy = sumY / count;
      result += count;
      // Only the anchor that led to the group is reported, not its other members, so a finding can
      // list fewer anchors than were counted.
      finding.anchors.push_back(static_cast<int16_t>(v));
      moveAnchorTo(buffer[static_cast<std::size_t>(v)], cx, cy);
      for (const ClosePointEntry& e : group) {
        for (const int16_t a : e.anchors) {
          if (e.path == m) {
            // The path's own members move in the buffer. Its stored segments have to stay still,
            // because the next anchors are searched for and averaged from them.
            if (a != v) moveAnchorTo(buffer[static_cast<std::size_t>(a)], cx, cy);
            continue;
          }
          if (counting) continue;
          TidyPath& other = paths[static_cast<std::size_t>(e.path)];
          SegmentRecord& s = other.segments[static_cast<std::size_t>(a)];
          if (sameXY(s.x, s.y, cx, cy)) continue;
          moveAnchorTo(s, cx, cy);
          other.changed = true;
          // Later searches test against this box, in this turn as well as in the following ones.
          index.update(e.path, anchorBox(other));
        }
      }
    }
    if (!finding.anchors.empty()) {
      if (counting) {
        findings.push_back(std::move(finding));
      } else {
        // The turn's moves go into the path together, and its box follows so that the index agrees
        // with the anchors.
        pm.segments = buffer;
        pm.changed = true;
        index.update(m, anchorBox(pm));
      }
    }
    if (progress.update) progress.update(m + 1, total);
  }
  return result;
}

// ---- axis alignment

int nearAxisOfSegment(const SegmentRecord& from, const SegmentRecord& to, double tol) {
  // Answers 1 for a line near the horizontal, 2 for one near the vertical and 0 otherwise.
  // Segments with a handle, without length or already exactly on an axis give 0. The tolerance is
  // in radians: at 0.05, the line from (0, 0) to (100, 2) leans by 0.02 and gives 1.
  if (!outOnAnchor(from) || !inOnAnchor(to) || sameXY(from.x, from.y, to.x, to.y)) return 0;
  const double p = angleOf(to.x - from.x, to.y - from.y);
  // A horizontal line may point along 0, just below 2π, or along π, so all three are tried.
  if (to.y != from.y && (tol > p || tol > kTwoPi - p || tol > std::fabs(kPi - p))) return 1;
  if (to.x != from.x && (tol > std::fabs(kHalfPi - p) || tol > std::fabs(3 * kHalfPi - p)))
    return 2;
  return 0;
}

namespace {

// The segments a path's survey and alignment look at: all of a closed path's, all but the
// last anchor's of an open one.
int32_t examinedSegments(const TidyPath& p) {
  const int32_t n = static_cast<int32_t>(p.segments.size());
  // This also keeps callers from taking a remainder by zero for a path without anchors.
  if (n < 2) return 0;
  return p.closed ? n : n - 1;
}

}  // namespace

int32_t axisAlignPathsIn(std::vector<TidyPath>& paths, double tol, double coincident, double scale,
                         bool counting, std::vector<TidyFinding>& findings,
                         CandidateSearch search) {
  // First surveys the paths for lines near an axis, then works through those found, straightening
  // each line and dragging coincident anchors along. A path that gets dragged joins the work. The
  // result is the number of paths found by the survey, so paths drawn in later aren't included.
  findings.clear();
  const int32_t total = static_cast<int32_t>(paths.size());
  std::vector<int32_t> pending;
  std::vector<bool> isPending(paths.size(), false);
  for (int32_t p = 0; p < total; ++p) {
    const TidyPath& path = paths[static_cast<std::size_t>(p)];
    const int32_t n = static_cast<int32_t>(path.segments.size());
    TidyFinding finding;
    finding.path = p;
    for (int32_t i = 0; i < examinedSegments(path); ++i) {
      if (nearAxisOfSegment(path.segments[static_cast<std::size_t>(i)],
                            path.segments[static_cast<std::size_t>((i + 1) % n)], tol) != 0)
        finding.segments.push_back(static_cast<int16_t>(i));
    }
    if (finding.segments.empty()) continue;
    pending.push_back(p);
    isPending[static_cast<std::size_t>(p)] = true;
    if (counting) findings.push_back(std::move(finding));
  }
  const int32_t result = static_cast<int32_t>(pending.size());
  if (counting) return result;

  SetBoundsIndex index(paths, search);
  VisitedAnchors visited(paths);
  std::vector<int32_t> candidates;
  ClosePointGroup aroundI, aroundJ;
  std::vector<SegmentRecord> buffer;
  // The list does run out: a path is added only when a line was straightened, and every
  // straightened line marks at least one anchor that was not marked before. isPending keeps a path
  // from being listed twice.
  while (!pending.empty()) {
    const int32_t p = pending.back();
    pending.pop_back();
    isPending[static_cast<std::size_t>(p)] = false;
    TidyPath& path = paths[static_cast<std::size_t>(p)];
    // Lines are aligned in this buffer, and findClosePoints is given it as the path's own
    // segments, so each line sees the results of the ones before it.
    buffer = path.segments;
    // The document keeps the path as taken until its buffer goes back: its candidates are
    // found with that box, not with the box of the anchors aligned so far. The box is grown
    // by the coincident distance: a path that goes on from just past an end of this one meets
    // it there without their boxes touching, and must be dragged along all the same.
    const TidyBox taken = grownBox(anchorBox(path), coincident / scale);
    const int32_t n = static_cast<int32_t>(buffer.size());
    bool aligned = false;
    // Members of a group moved onto (tx, ty) with both handles; the anchors i and j of
    // this path are the segment's own.
    auto drag = [&](const ClosePointGroup& group, int32_t i, int32_t j, double tx, double ty) {
      for (const ClosePointEntry& e : group) {
        for (const int16_t a : e.anchors) {
          // Anchors i and j are set by the alignment itself. Dragging j with i's group would spoil
          // the position that is still to be read from it.
          if (e.path == p && (a == i || a == j)) continue;
          if (e.path == p) {
            moveAnchorTo(buffer[static_cast<std::size_t>(a)], tx, ty);
          } else {
            TidyPath& other = paths[static_cast<std::size_t>(e.path)];
            SegmentRecord& s = other.segments[static_cast<std::size_t>(a)];
            if (!sameXY(s.x, s.y, tx, ty)) {
              moveAnchorTo(s, tx, ty);
              other.changed = true;
              index.update(e.path, anchorBox(other));
              if (!isPending[static_cast<std::size_t>(e.path)]) {
                // Moving one anchor can leave a line of the other path slightly tilted, so that
                // path is looked at again.
                pending.push_back(e.path);
                isPending[static_cast<std::size_t>(e.path)] = true;
              }
            }
          }
          // Marked even if it was already in place: the anchor now belongs to an aligned line, and
          // later lines have to adjust to it.
          visited.markPointVisited(e.path, a);
        }
      }
    };
    for (int32_t i = 0; i < examinedSegments(path); ++i) {
      const int32_t j = (i + 1) % n;
      SegmentRecord& si = buffer[static_cast<std::size_t>(i)];
      SegmentRecord& sj = buffer[static_cast<std::size_t>(j)];
      const int axis = nearAxisOfSegment(si, sj, tol);
      if (axis == 0) continue;
      const bool fi = visited.isPointVisited(p, i), fj = visited.isPointVisited(p, j);
      // Both ends are held by earlier alignments, so moving either would undo one of them.
      if (fi && fj) continue;
      // Both groups before anything moves.
      index.query(taken, 0, candidates);
      aroundI.clear();
      aroundJ.clear();
      if (!candidates.empty()) {
        findClosePoints(coincident, scale, anchorOf(si), candidates, paths, index, aroundI, p,
                        &buffer);
        findClosePoints(coincident, scale, anchorOf(sj), candidates, paths, index, aroundJ, p,
                        &buffer);
      }
      if (axis == 1) {
        // A fixed anchor decides the height, otherwise the two share it: y = 10 and y = 12 meet at
        // 11, but if the first is fixed both go to 10.
        const double ty = fi ? si.y : fj ? sj.y : (si.y + sj.y) / 2;
        // The handle away from the line moves by the same amount as the anchor, so it must be
        // shifted before si.y changes. The one on the line was retracted and is set to the same
        // value, which keeps it exactly on the anchor without rounding.
        si.inY += ty - si.y;
        si.y = ty;
        si.outY = ty;
        visited.markPointVisited(p, i);
        // Members of the group take over both coordinates, so anchors that were merely close to
        // this one now coincide with it.
        drag(aroundI, i, j, si.x, ty);
        sj.outY += ty - sj.y;
        sj.y = ty;
        sj.inY = ty;
        visited.markPointVisited(p, j);
        drag(aroundJ, i, j, sj.x, ty);
      } else {
        // The same steps with x and y exchanged.
        const double tx = fi ? si.x : fj ? sj.x : (si.x + sj.x) / 2;
        si.inX += tx - si.x;
        si.x = tx;
        si.outX = tx;
        visited.markPointVisited(p, i);
        drag(aroundI, i, j, tx, si.y);
        sj.outX += tx - sj.x;
        sj.x = tx;
        sj.inX = tx;
        visited.markPointVisited(p, j);
        drag(aroundJ, i, j, tx, sj.y);
      }
      aligned = true;
    }
    if (aligned) {
      // Until here the stored path and its box were the old ones; now both change together.
      path.segments = buffer;
      path.changed = true;
      index.update(p, anchorBox(path));
    }
  }
  return result;
}

// ---- short handles

int32_t retractShortHandlesIn(std::vector<TidyPath>& paths, double tolerance, double scale,
                              bool counting, std::vector<TidyFinding>& findings) {
  // Pulls back each handle whose scaled length lies above zero and below the tolerance. The result
  // counts handles, not anchors.
  findings.clear();
  int32_t result = 0;
  for (std::size_t p = 0; p < paths.size(); ++p) {
    TidyPath& path = paths[p];
    std::vector<SegmentRecord> buffer = path.segments;
    TidyFinding finding;
    finding.path = static_cast<int32_t>(p);
    for (std::size_t a = 0; a < buffer.size(); ++a) {
      SegmentRecord& s = buffer[a];
      auto retract = [&](double& hx, double& hy) {
        const double h = std::hypot(hx - s.x, hy - s.y);
        // The first part leaves out handles that are already retracted. With tolerance 1 and scale
        // 2, a length of 0.4 is retracted and one of 0.6 stays.
        if (!(h > 0 && tolerance > h * scale)) return;
        // Anchors and handles run in parallel, so an anchor with two short handles is listed
        // twice. The handle's place is noted before it is overwritten.
        finding.anchors.push_back(static_cast<int16_t>(a));
        finding.handles.push_back({hx, hy});
        ++result;
        hx = s.x;
        hy = s.y;
      };
      retract(s.inX, s.inY);
      retract(s.outX, s.outY);
    }
    finishPath(path, std::move(buffer), std::move(finding), counting, findings);
  }
  return result;
}

// ---- unnecessary handles

bool handleAlongChord(const HostRealPoint& p0, const HostRealPoint& p1, const HostRealPoint& p2,
                      const HostRealPoint& p3, double tolerance) {
  // Ends this close together give no direction to measure the handle against.
  if (std::hypot(p3.h - p0.h, p3.v - p0.v) < 1e-8) return false;
  qxgeom::CubicBezier c({p0.h, p0.v}, {p1.h, p1.v}, {p2.h, p2.v}, {p3.h, p3.v});
  qxgeom::GeomPoint target;
  qxgeom::bezierAlignToHorizontal(c.p0, c.p3, target, c);
  // From here on the chord is read as running along the x axis from p0 to p3. A handle that points
  // backwards or reaches past the far end shapes more than a plain line would.
  if (c.p1.x < c.p0.x || c.p1.x > c.p3.x) return false;
  const double e = angleOf(c.p1.x - c.p0.x, c.p1.y - c.p0.y);
  // A handle just below the chord has an angle near 2π, hence the second test. With tolerance
  // 0.01, a handle 30 along and 0.2 off leans by about 0.007 and passes; 1 off gives 0.033 and
  // fails.
  return tolerance > e || tolerance > std::fabs(e - kTwoPi);
}

namespace {

// The two-way test of the handle h of anchor a on the segment to anchor b, whose own handle
// toward a is hb: the segment taken from a must pass; unless hb lies on b, so must the
// segment taken from b.
bool handleAddsNothing(const SegmentRecord& a, const HostRealPoint& h, const SegmentRecord& b,
                       const HostRealPoint& hb, double tolerance) {
  // Both handles must lie along the chord because they bend the segment together: if the other one
  // stands off, taking this one away would still change the curve.
  if (!handleAlongChord(anchorOf(a), h, hb, anchorOf(b), tolerance)) return false;
  if (sameXY(hb.h, hb.v, b.x, b.y)) return true;
  return handleAlongChord(anchorOf(b), hb, h, anchorOf(a), tolerance);
}

}  // namespace

bool inHandleUnnecessary(const std::vector<SegmentRecord>& s, bool closed, int32_t a,
                         double tolerance) {
  const int32_t n = static_cast<int32_t>(s.size());
  const SegmentRecord& at = s[static_cast<std::size_t>(a)];
  if (inOnAnchor(at)) return false;
  // No segment leads to the first anchor of an open path; removeUnnecessaryHandlesIn deals with
  // this handle separately.
  if (a == 0 && !closed) return false;
  const SegmentRecord& prev = s[static_cast<std::size_t>(a == 0 ? n - 1 : a - 1)];
  return handleAddsNothing(at, inOf(at), prev, outOf(prev), tolerance);
}

bool outHandleUnnecessary(const std::vector<SegmentRecord>& s, bool closed, int32_t a,
                          double tolerance) {
  const int32_t n = static_cast<int32_t>(s.size());
  const SegmentRecord& at = s[static_cast<std::size_t>(a)];
  if (outOnAnchor(at)) return false;
  // Likewise, no segment follows an open path's last anchor.
  if (a == n - 1 && !closed) return false;
  const SegmentRecord& next = s[static_cast<std::size_t>(a == n - 1 ? 0 : a + 1)];
  return handleAddsNothing(at, outOf(at), next, inOf(next), tolerance);
}

int32_t removeUnnecessaryHandlesIn(std::vector<TidyPath>& paths, double tolerance, bool counting,
                                   std::vector<TidyFinding>& findings) {
  // Goes through the anchors in order and retracts handles in a working copy. Each test sees the
  // handles already taken: on a straight line the first anchor's handle goes first, and the second
  // anchor's then has to pass in one direction only.
  findings.clear();
  int32_t result = 0;
  for (std::size_t p = 0; p < paths.size(); ++p) {
    TidyPath& path = paths[p];
    const int32_t n = static_cast<int32_t>(path.segments.size());
    if (n < 2) continue;
    std::vector<SegmentRecord> s = path.segments;
    TidyFinding finding;
    finding.path = static_cast<int32_t>(p);
    auto take = [&](int32_t a, bool in) {
      SegmentRecord& r = s[static_cast<std::size_t>(a)];
      // The handle is recorded before it is put on the anchor, since its old place is what a
      // finding reports.
      finding.anchors.push_back(static_cast<int16_t>(a));
      finding.handles.push_back(in ? inOf(r) : outOf(r));
      ++result;
      if (in) r.inX = r.x, r.inY = r.y;
      else r.outX = r.x, r.outY = r.y;
    };
    // The outer handles of an open path's ends shape nothing.
    auto endHandle = [&](int32_t a, bool in) {
      const SegmentRecord& r = s[static_cast<std::size_t>(a)];
      if (in ? inOnAnchor(r) : outOnAnchor(r)) return false;
      // On an open path such a handle goes whatever its direction and the tolerance; on a closed
      // one it borders a real segment and has to pass the usual test.
      if (!path.closed) return true;
      return in ? inHandleUnnecessary(s, true, a, tolerance)
                : outHandleUnnecessary(s, true, a, tolerance);
    };
    for (int32_t j = 0; j < n; ++j) {
      if (j == 0) {
        if (endHandle(0, true)) take(0, true);
        if (outHandleUnnecessary(s, path.closed, 0, tolerance)) take(0, false);
      } else if (j == n - 1) {
        if (endHandle(j, false)) take(j, false);
        if (inHandleUnnecessary(s, path.closed, j, tolerance)) take(j, true);
      } else {
        if (inHandleUnnecessary(s, path.closed, j, tolerance)) take(j, true);
        if (outHandleUnnecessary(s, path.closed, j, tolerance)) take(j, false);
      }
    }
    finishPath(path, std::move(s), std::move(finding), counting, findings);
  }
  return result;
}

// ---- point types

int32_t modifyPointTypesIn(std::vector<TidyPath>& paths, double tolerance, bool counting,
                           std::vector<TidyFinding>& findings) {
  // Makes the corner flags agree with the handles. An anchor with two handles in nearly one line
  // becomes smooth, one with a clear bend becomes a corner, and so does one with a retracted
  // handle. The tolerance is an angle in radians.
  findings.clear();
  int32_t result = 0;
  for (std::size_t p = 0; p < paths.size(); ++p) {
    TidyPath& path = paths[p];
    const int32_t n = static_cast<int32_t>(path.segments.size());
    // An open path of two anchors has nothing but ends, which are left as they are.
    if (n < 2 || (n == 2 && !path.closed)) continue;
    std::vector<SegmentRecord> s = path.segments;
    TidyFinding finding;
    finding.path = static_cast<int32_t>(p);
    for (int32_t a = 0; a < n; ++a) {
      if (!path.closed && (a == 0 || a == n - 1)) continue;
      SegmentRecord& r = s[static_cast<std::size_t>(a)];
      bool counted = false;
      if (!inOnAnchor(r) && !outOnAnchor(r)) {
        const double o = angleOf(r.inX - r.x, r.inY - r.y);
        const double m = angleOf(r.outX - r.x, r.outY - r.y);
        // Handles in one line point in opposite directions and differ by π, so the bend is what is
        // missing from that: an in handle at π and an out handle at 0.1 bend by 0.1.
        const double bend = kPi - foldedDifference(o, m);
        // An anchor already smooth keeps its handles even if they are slightly bent; straightening
        // goes together with clearing the corner flag.
        if (bend < tolerance && r.corner) {
          // Both handles are set at right angles to the mean direction, each on the side it was
          // on. With o = π and m = 0.1 the mean is about 1.62, so the handles go to about 3.19 and
          // 0.05, each turned by 0.05.
          const double u = (o + m) / 2;
          const double inAngle = o > u ? u + kHalfPi : u - kHalfPi;
          const double outAngle = o > u ? u - kHalfPi : u + kHalfPi;
          // The lengths are measured before any handle is written, so turning keeps them.
          const double inLength = std::hypot(r.inX - r.x, r.inY - r.y);
          const double outLength = std::hypot(r.outX - r.x, r.outY - r.y);
          r.inX = r.x + inLength * std::cos(inAngle);
          r.inY = r.y + inLength * std::sin(inAngle);
          r.outX = r.x + outLength * std::cos(outAngle);
          r.outY = r.y + outLength * std::sin(outAngle);
          r.corner = false;
          counted = true;
        } else if (!(bend < tolerance) && !r.corner) {
          r.corner = true;
          counted = true;
        }
      } else if (!r.corner) {
        // With a handle missing there is no common line to be smooth along.
        r.corner = true;
        counted = true;
      }
      if (counted) {
        ++result;
        finding.anchors.push_back(static_cast<int16_t>(a));
      }
    }
    // The handle moves and flags reach the path here, and only when not counting.
    finishPath(path, std::move(s), std::move(finding), counting, findings);
  }
  return result;
}

}  // namespace pathmend
