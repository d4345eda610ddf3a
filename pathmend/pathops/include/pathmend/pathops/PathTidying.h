// Tidying of anchors and handles on segment lists: close anchors moved onto their centroid,
// nearly level or plumb straight segments made exactly so, short and unnecessary handles
// retracted, and corner flags made to agree with the handles. The work runs on the paths of
// a set held in memory (`TidyPaths`, in set order); the host's side reads them before and
// writes the changed ones after (PathTidyingRun.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pathmend/cleanup/PathSegments.h"

namespace pathmend {

struct TidyBox {
  double left = 0, bottom = 0, right = 0, top = 0;  // y up
};

struct TidyPath {
  std::vector<SegmentRecord> segments;
  bool closed = false;
  bool changed = false;  // written by the operation (the host's copy must follow)
};

// One path's findings, as the checkup's issue record holds them.
struct TidyFinding {
  int32_t path = 0;  // index in the set
  std::vector<int16_t> anchors;
  std::vector<HostRealPoint> handles;
  std::vector<int16_t> segments;
};

// How candidates are found: the R-tree, or a walk over every path's box (the plain form the
// tree answers like, kept for comparing the two).
enum class CandidateSearch { rtree, walk };

// The candidate search over the bounds of an art set's paths held in memory: one R-tree of
// boxes keyed by set index (the tools' `qxshared::PathBoundsIndex` walks the document
// instead). Queries answer in set order; a path's entry follows every write.
class SetBoundsIndex {
 public:
  // One box per path; paths without anchors (`present` false) have no entry.
  SetBoundsIndex(std::vector<TidyBox> boxes, const std::vector<bool>& present,
                 CandidateSearch search = CandidateSearch::rtree);
  // The anchor boxes of the paths.
  explicit SetBoundsIndex(const std::vector<TidyPath>& paths,
                          CandidateSearch search = CandidateSearch::rtree);
  ~SetBoundsIndex();
  SetBoundsIndex(const SetBoundsIndex&) = delete;
  SetBoundsIndex& operator=(const SetBoundsIndex&) = delete;

  // The paths whose boxes meet `box` (edges touching count), with index at least `from`,
  // ascending.
  void query(const TidyBox& box, int32_t from, std::vector<int32_t>& out) const;
  // The path's box changed (or it lost its entry: `present` false).
  void update(int32_t path, const TidyBox& box, bool present = true);
  const TidyBox& box(int32_t path) const;

 private:
  struct Tree;
  std::vector<TidyBox> boxes_;  // the exact boxes the queries compare
  std::vector<bool> inTree_;  // the path takes part
  // The tree holds each path under a box a little larger than its own, so that the small
  // moves of these operations leave the tree as it is (inserting is the costly part).
  std::vector<TidyBox> looseBoxes_;
  std::vector<bool> entry_;
  std::unique_ptr<Tree> tree_;  // null for the walk
};

// The box of a path's finite anchors (NaN for a path without any).
TidyBox anchorBox(const TidyPath& path);
TidyBox anchorBox(const std::vector<SegmentRecord>& segments);
// Finite, and not turned inside out.
bool isValidBox(const TidyBox& box);
TidyBox grownBox(const TidyBox& box, double by);
bool boxesMeet(const TidyBox& a, const TidyBox& b);

// The (path, anchor) pairs already grouped in one run.
class VisitedAnchors {
 public:
  explicit VisitedAnchors(const std::vector<TidyPath>& paths);
  bool isPointVisited(int32_t path, int32_t anchor) const;
  void markPointVisited(int32_t path, int32_t anchor);

 private:
  std::vector<std::vector<bool>> marks_;
};

struct ClosePointEntry {
  int32_t path = 0;
  std::vector<int16_t> anchors;
};
using ClosePointGroup = std::vector<ClosePointEntry>;

// For each candidate (ascending set indices) whose box grown by tolerance / scale holds the
// point (edges included): every anchor whose distance d to the point has
// tolerance > d × scale, in anchor order. `own` and `ownSegments` stand in for one path's
// segments (a path whose changes are still in its buffer).
void findClosePoints(double tolerance, double scale, const HostRealPoint& point,
                     const std::vector<int32_t>& candidates, const std::vector<TidyPath>& paths,
                     const SetBoundsIndex& index, ClosePointGroup& group, int32_t own = -1,
                     const std::vector<SegmentRecord>* ownSegments = nullptr);

struct TidyProgress {
  std::function<bool()> cancelled;  // asked before each path; may be empty
  std::function<void(int32_t done, int32_t total)> update;  // may be empty
};

// Align Close Points: the anchors moved onto the centroids of their groups (counted when
// counting, nothing written then). Findings: per path, the anchors whose groups changed.
int32_t alignClosePointsIn(std::vector<TidyPath>& paths, double tolerance, double scale,
                           bool counting, std::vector<TidyFinding>& findings,
                           const TidyProgress& progress = {},
                           CandidateSearch search = CandidateSearch::rtree);

// Axis-Align Paths: the number of paths with a nearly level or plumb straight segment.
// Findings (counting): per path, the indices of those segments.
int32_t axisAlignPathsIn(std::vector<TidyPath>& paths, double angleTolerance,
                         double coincidentDistance, double scale, bool counting,
                         std::vector<TidyFinding>& findings,
                         CandidateSearch search = CandidateSearch::rtree);
// The straight segment from anchor i to the next (both handles on their anchors, not all
// four points one) lies within the tolerance of the horizontal (1) or the vertical (2);
// 0 otherwise.
int nearAxisOfSegment(const SegmentRecord& from, const SegmentRecord& to, double angleTolerance);

// Retract Short Handles: handles off their anchors shorter than tolerance / scale.
int32_t retractShortHandlesIn(std::vector<TidyPath>& paths, double tolerance, double scale,
                              bool counting, std::vector<TidyFinding>& findings);

// The handle p1 of the cubic p0 p1 p2 p3 points along its chord within the angle tolerance
// without reaching past its end (a chord below 1e-8 never).
bool handleAlongChord(const HostRealPoint& p0, const HostRealPoint& p1, const HostRealPoint& p2,
                      const HostRealPoint& p3, double tolerance);
// Whether anchor a's in (out) handle adds nothing to the segment before (after) it.
bool inHandleUnnecessary(const std::vector<SegmentRecord>& segments, bool closed, int32_t a,
                         double tolerance);
bool outHandleUnnecessary(const std::vector<SegmentRecord>& segments, bool closed, int32_t a,
                          double tolerance);
int32_t removeUnnecessaryHandlesIn(std::vector<TidyPath>& paths, double angleTolerance,
                                   bool counting, std::vector<TidyFinding>& findings);

// Modify Point Types: the anchors whose corner flag (and for new smooth anchors, whose
// handle directions) change.
int32_t modifyPointTypesIn(std::vector<TidyPath>& paths, double angleTolerance, bool counting,
                           std::vector<TidyFinding>& findings);

}  // namespace pathmend
