// Where the cursor meets a path: the tools' own tolerance search over the document's
// paths (anchors, midpoints of straight segments, then the nearest curve point), and the
// kernel's path-geometry interface over host paths, so that the kernel's path searches
// run on the document.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "products/shared/PathBoundsIndex.h"
#include "tracewise/geometry/GeometryContext.h"
#include "tracewise/geometry/TangentCircle.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// What a located point is.
namespace hitkind {
inline constexpr int32_t kSegment = 0, kAnchor = 1, kMidpoint = 2, kComputed = 3;
}

// A location on a path. The last anchor of an open path is its last segment at t = 1.
struct PathHit {
  HostArtHandle path = nullptr;  // null: no hit
  int32_t kind = hitkind::kSegment;
  bool fromTolerance = false;  // found by the tools' own tolerance search
  int16_t segmentIndex = 0;
  bool corner = false;
  double t = 0;
  HostRealPoint point{};
};

// The options of a search.
struct PathHitOptions {
  bool preferAnchors = true;
  bool includeMidpoints = true;
  bool skipLockedGuides = false;
};

// The walk over a list of paths in its order with the tolerance in artwork units; true when
// a path was hit. `context` takes the feet of the curve test.
bool hitTestArtsNear(const std::vector<HostArtHandle>& arts, const HostRealPoint& p,
                     double tolerance, const PathHitOptions& options,
                     twgeom::GeometryContext& context, PathHit& hit);

// The plain search: the walk over the selected paths, then over the visible unselected
// ones (tolerance in artwork units).
bool findPathHitByWalk(const HostRealPoint& p, double tolerance, const PathHitOptions& options,
                       twgeom::GeometryContext& context, PathHit& hit);

// The same answers from the paths of an R-tree of the document kept current on its
// changes.
class PathHitFinder {
 public:
  // `pixels` of tolerance at the current view's zoom.
  bool find(const TracewiseNeoPlugin& plugin, double pixels, const HostRealPoint& p,
            const PathHitOptions& options, PathHit& hit);
  // The tolerance in artwork units.
  bool findWithin(double tolerance, const HostRealPoint& p, const PathHitOptions& options,
                  PathHit& hit);
  twgeom::GeometryContext& context() { return context_; }
  qxshared::PathBoundsIndex& index() { return index_; }

 private:
  twgeom::GeometryContext context_;
  qxshared::PathBoundsIndex index_;
  std::vector<qxshared::PathBoundsIndex::Candidate> found_;
  std::vector<HostArtHandle> pass_;
};

// The kernel's view of host paths: a path id is the art handle.
class HostPathGeometry : public twgeom::PathGeometry {
 public:
  int anchorCount(twgeom::PathId path) const override;
  bool isClosed(twgeom::PathId path) const override;
  twgeom::CubicBezier bezier(twgeom::PathId path, int segment) const override;

  static twgeom::PathId idOf(HostArtHandle art) { return reinterpret_cast<twgeom::PathId>(art); }
  static HostArtHandle artOf(twgeom::PathId id) { return reinterpret_cast<HostArtHandle>(id); }
};

}  // namespace tracewise
