// The clean-ups of single paths and text frames: stray points, unneeded and redundant
// anchors, open paths that should be closed, unpainted paths and empty text. Each walks an
// art set once, in set order. With `countOnly` it changes nothing and appends one issue
// record per finding (the list is emptied first); without it, it changes the document. The
// answer is what was found or done: paths or frames for the removals and closings, anchors
// for the two point clean-ups.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"

namespace pathmend {

// One finding, as the checkup keeps and marks it.
struct CheckupIssue {
  HostArtHandle art = nullptr;
  int16_t anchorCount = 0;  // the path's anchors, 0 when the finding is not about anchors
  int32_t reserved = 0;
  std::vector<int16_t> anchors;  // the anchors to remove, or the anchor to mark
  std::vector<HostRealPoint> markers;  // document points
  std::vector<int16_t> segments;  // left empty by these clean-ups
};
using IssueList = std::vector<CheckupIssue>;

// The largest anchor count among the set's paths.
int32_t maxSegmentCount(HostArtSet set);

// The control points from anchor s to anchor e lie on the chord between the two anchors,
// in order along it, within tolerance × chord length across it and turning by at most
// 5 degrees. A chord of length 0 is not straight.
bool isStraightRun(const HostPathSegment* segments, int32_t s, int32_t e, double tolerance);

int32_t removeStrayPoints(HostArtSet set, IssueList& issues, bool countOnly);
int32_t removeUnneededPoints(bool ignoreBlends, double tolerance, HostArtSet set, IssueList& issues,
                             bool countOnly);
int32_t removeRedundantPoints(double tolerance, HostArtSet set, IssueList& issues, bool countOnly);
// The two closings set no undo text: their callers name the step.
int32_t closeFilledUnstrokedPaths(HostArtSet set, IssueList& issues, bool countOnly);
// `redundantTolerance` is the current redundant-point tolerance: ends closer than it are
// merged into one anchor.
int32_t closeBarelyOpenPaths(double tolerance, double redundantTolerance, HostArtSet set,
                             IssueList& issues, bool countOnly);
int32_t removeUnpaintedPaths(HostArtSet set, bool ignoreBlends, IssueList& issues, bool countOnly);
int32_t removeEmptyTextPaths(HostArtSet set, IssueList& issues, bool countOnly);

}  // namespace pathmend
