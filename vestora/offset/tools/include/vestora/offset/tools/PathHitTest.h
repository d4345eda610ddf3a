// The tools' own hit test over paths: anchors first, then segments, the nearest within a
// tolerance winning. The same test runs over an art set in its order (the plain walk)
// or over the paths of a spatial index of the document (PathHitIndex), which answers
// exactly what the walk over the selected paths, then over the unselected visible ones,
// would answer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vestora/offset/tools/ToolContext.h"

namespace vestora {

// A hit on a path: the art, the segment that holds the point and the parameter on it
// (an anchor is t 0 of its segment, the last anchor of an open path t 1 of the segment
// before it).
struct PathHit {
  HostArtHandle art = nullptr;
  int32_t segment = -1;
  double t = 0;
  bool anchor = false;
  GeomPoint point;
};

// The search over several paths: the best distance so far and whether an anchor was hit
// (after which segments of later paths are not tested).
struct PathHitSearch {
  double best = 99999;
  bool anchorHit = false;
  PathHit hit;
};

// Whether a path may be hit at all: not excluded, not locked or under locked art, not a
// guide, and at least two anchors.
bool isHittablePath(HostArtHandle art, const ArtList& excluded);
// Tests one path (bounds already read) against the point and improves `search`.
void hitTestPathArt(BezierScratch& scratch, HostArtHandle art, const HostRealRect& bounds,
                    const GeomPoint& p, double tolerance, PathHitSearch& search);
// The walk over an art set in its order; answers whether a path was hit.
bool hitTestPathSet(BezierScratch& scratch, HostArtSet set, const GeomPoint& p, double tolerance,
                    const ArtList& excluded, PathHit& hit);

// The paths of the current document in an R-tree of their bounds, rebuilt when a layer's
// time stamp (the art and its descendants) or visibility changes. A query visits the
// paths whose bounds, grown by the tolerance, hold the point, in document order, and
// applies the walk's tests to them: first the selected paths, then (unless
// `selectedOnly`) the visible unselected ones.
class PathHitIndex {
 public:
  PathHitIndex();
  ~PathHitIndex();
  PathHitIndex(const PathHitIndex&) = delete;
  PathHitIndex& operator=(const PathHitIndex&) = delete;

  bool hitTest(const ToolContext& context, const GeomPoint& p, double tolerance,
               const ArtList& excluded, bool selectedOnly, PathHit& hit);
  // Forgets the paths; the next query rebuilds the index.
  void clear();
  size_t size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The plain form of the same answer: the walk over the selected paths, then over the
// unselected visible ones.
bool hitTestDocumentPaths(BezierScratch& scratch, const GeomPoint& p, double tolerance,
                          const ArtList& excluded, bool selectedOnly, PathHit& hit);

}  // namespace vestora
