/*
 * Finds the anchor, segment midpoint or curve point of a path nearest to a given point within a
 * tolerance. PathHitFinder narrows the paths with a bounds index, or walks the document's art sets
 * when there is no layer suite; both routes end in hitTestArtsNear, which runs testPath over a
 * list while one Search carries the best distance from path to path. Selected paths are tried
 * first as a separate list, so a hit there ends the search. HostPathGeometry separately answers
 * geometry questions about host paths by id.
 */
#include "tracewise/toolbase/PathHits.h"

#include <cmath>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/geometry/PointQueries.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"

namespace tracewise {

namespace {

// No hit yet: farther than any tolerance the tools use.
constexpr double kNoHitDistance = 99999;

using twgeom::GeomPoint;

GeomPoint geom(const HostRealPoint& p) { return {p.h, p.v}; }
bool same(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }
double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

bool editableGuides() {
  HostBool on = 0;
  return sAIPreference != nullptr &&
         sAIPreference->GetBooleanPreference(nullptr, "editableGuides", &on) == 0 && on != 0;
}

// An empty list stands for a failed read as well as for a path without anchors, and closed is then
// false.
std::vector<HostPathSegment> readSegments(HostArtHandle path, bool& closed) {
  int16_t n = 0;
  HostBool c = 0;
  closed = false;
  if (sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return {};
  std::vector<HostPathSegment> segs(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, segs.data()) != 0) return {};
  sAIPath->GetPathClosed(path, &c);
  closed = c != 0;
  return segs;
}

// The walk's state over one set: the best distance and whether an anchor was hit (after
// which, with anchors preferred, later paths compete with their anchors only).
struct Search {
  double best = kNoHitDistance;
  bool anchorHit = false;
};

// Tests one path in three stages: anchors, then midpoints of straight segments, then the curves. A
// candidate replaces hit when it is strictly nearer than s.best, so on a tie the earlier find
// stays.
void testPath(HostArtHandle art, const HostRealPoint& p, double tol, const PathHitOptions& o,
              bool guidesEditable, twgeom::GeometryContext& context, Search& s, PathHit& hit) {
  if (pluginbase::artType(art) != hostart::kPath || pluginbase::isArtOrAncestorLocked(art)) return;
  if (o.skipLockedGuides && pluginbase::isGuidePath(art) && !guidesEditable) return;
  HostRealRect b{};
  if (sAIArt->GetArtTransformBounds(art, nullptr, qxshared::kPathHitBoundsFlags, &b) != 0) return;
  // The cheap box test comes before the segments are read, which spares distant paths the costly
  // work.
  if (!qxshared::containsGrown(b, p.h, p.v, tol)) return;
  bool closed = false;
  const std::vector<HostPathSegment> segs = readSegments(art, closed);
  const auto n = static_cast<int32_t>(segs.size());
  if (n == 0) return;
  for (int32_t i = 0; i < n; ++i) {
    const double d = distance(segs[static_cast<size_t>(i)].p, p);
    if (d < tol && d < s.best) {
      hit = {art,
             hitkind::kAnchor,
             false,
             static_cast<int16_t>(i),
             false,
             0,
             segs[static_cast<size_t>(i)].p};
      // No segment starts at the last anchor of an open path, so it is reported as the end of the
      // one before: with 4 anchors, anchor 3 becomes segment 2 at t = 1. A lone anchor keeps index
      // 0 and t = 0.
      if (!closed && n > 1 && i == n - 1) hit.segmentIndex = static_cast<int16_t>(n - 2), hit.t = 1;
      s.best = d;
      if (o.preferAnchors) s.anchorHit = true;
    }
  }
  // Without preferAnchors the flag stays false, and midpoints and curves go on to compete with the
  // anchor by distance.
  if (s.anchorHit) return;
  const int32_t cubics = closed ? n : n - 1;
  bool midpointHit = false;
  if (o.includeMidpoints)
    for (int32_t i = 0; i < cubics; ++i) {
      const HostPathSegment& a = segs[static_cast<size_t>(i)];
      const HostPathSegment& z = segs[static_cast<size_t>((i + 1) % n)];
      // A midpoint exists for straight segments with some length: both facing handles retracted
      // and the two anchors apart.
      if (!same(a.p, a.out) || !same(z.in, z.p) || same(a.p, z.p)) continue;
      const HostRealPoint m{(a.p.h + z.p.h) / 2, (a.p.v + z.p.v) / 2};
      const double d = distance(m, p);
      if (d < tol && d < s.best) {
        hit = {art, hitkind::kMidpoint, false, static_cast<int16_t>(i), false, 0.5, m};
        s.best = d;
        midpointHit = true;
      }
    }
  // The flag is local, so a midpoint holds off the curve test for this path alone; later paths may
  // still win with a nearer curve point.
  if (midpointHit && o.preferAnchors) return;
  for (int32_t i = 0; i < cubics; ++i) {
    const HostPathSegment& a = segs[static_cast<size_t>(i)];
    const HostPathSegment& z = segs[static_cast<size_t>((i + 1) % n)];
    const twgeom::CubicBezier c(geom(a.p), geom(a.out), geom(z.in), geom(z.p));
    const auto box = c.controlBounds();  // min x, max x, max y, min y
    // A cubic lies within the box of its control points, so a point farther than tol outside that
    // box cannot be near enough to the curve.
    if (p.h < box[0] - tol || p.h > box[1] + tol || p.v < box[3] - tol || p.v > box[2] + tol)
      continue;
    // A negative t means no point of this curve was found within the tolerance.
    double t = -1;
    if (o.preferAnchors && distance(a.p, p) < tol) {
      t = 0;
    } else {
      twgeom::perpendicularFeetFrom(c, geom(p), context);
      // Starting at tol makes the loop both apply the tolerance and pick the nearest foot of a
      // perpendicular.
      double nearest = tol;
      for (int32_t k = 0; k < context.feet.count; ++k) {
        const double u = context.feet.parameters[k];
        // Without preferAnchors the ends at 0 and 1 do not count as segment hits; they belong to
        // the anchor test above.
        if (!o.preferAnchors && !(u > 0 && u < 1)) continue;
        const GeomPoint q = c.pointAt(u);
        const double d = std::hypot(q.x - p.h, q.y - p.v);
        if (d < nearest) nearest = d, t = u;
      }
    }
    if (t < 0) continue;
    const GeomPoint q = c.pointAt(t);
    const double d = std::hypot(q.x - p.h, q.y - p.v);
    // Being within tolerance is not enough: s.best may come from another path or an earlier stage.
    if (d < s.best) {
      hit = {art, hitkind::kSegment, false, static_cast<int16_t>(i), false, t, {q.x, q.y}};
      s.best = d;
    }
  }
}

// Copies the set into a vector and disposes of it here, so callers hold no host set. A null set
// gives an empty list.
std::vector<HostArtHandle> members(void (*collect)(HostArtSet&, size_t&)) {
  HostArtSet set = nullptr;
  size_t count = 0;
  collect(set, count);
  std::vector<HostArtHandle> arts;
  if (set == nullptr) return arts;
  sAIArtSet->CountArtSet(set, &count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0) arts.push_back(a);
  }
  sAIArtSet->DisposeArtSet(&set);
  return arts;
}

const HostLayerSuite* layerSuite() {
  return static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]);
}

}  // namespace

// The result is built in found and copied out on success, so a miss leaves the caller's hit
// untouched. The guide preference is read once for the whole list, and not at all unless locked
// guides are to be skipped.
bool hitTestArtsNear(const std::vector<HostArtHandle>& arts, const HostRealPoint& p,
                     double tolerance, const PathHitOptions& options,
                     twgeom::GeometryContext& context, PathHit& hit) {
  const bool guides = options.skipLockedGuides && editableGuides();
  Search s;
  PathHit found;
  for (HostArtHandle art : arts) testPath(art, p, tolerance, options, guides, context, s, found);
  if (found.path == nullptr) return false;
  found.fromTolerance = true;
  hit = found;
  return true;
}

// Selection outranks distance: at a tolerance of 4, a selected path 3 away wins over an unselected
// one 0.5 away.
bool findPathHitByWalk(const HostRealPoint& p, double tolerance, const PathHitOptions& options,
                       twgeom::GeometryContext& context, PathHit& hit) {
  if (hitTestArtsNear(members(pluginbase::getSelectedPathArtSet), p, tolerance, options, context,
                      hit))
    return true;
  return hitTestArtsNear(members(pluginbase::collectUnselectedVisiblePaths), p, tolerance, options,
                         context, hit);
}

// Turns screen pixels into document units: 4 pixels at zoom 2 are a tolerance of 2. The zoom must
// not be zero.
bool PathHitFinder::find(const TracewiseNeoPlugin& plugin, double pixels, const HostRealPoint& p,
                         const PathHitOptions& options, PathHit& hit) {
  return findWithin(pixels / currentViewZoom(plugin), p, options, hit);
}

// Gives selected paths the same precedence as the walk does. The buffers found_ and pass_ and the
// geometry context are members reused from call to call, so one finder must not run two searches
// at once.
bool PathHitFinder::findWithin(double tolerance, const HostRealPoint& p,
                               const PathHitOptions& options, PathHit& hit) {
  const HostLayerSuite* layers = layerSuite();
  // Without the layer suite the index cannot tell when the document changed.
  if (layers == nullptr) return findPathHitByWalk(p, tolerance, options, context_, hit);
  index_.query(*layers, p.h, p.v, tolerance, found_);
  for (int pass = 0; pass < 2; ++pass) {
    pass_.clear();
    for (const qxshared::PathBoundsIndex::Candidate& c : found_) {
      // Selection is read from the host at search time, not taken from the index entry.
      const bool selected = pluginbase::hasUserAttribute(c.art, hostart::kSelected);
      if (pass == 0 ? selected : !selected && !pluginbase::isArtOrAncestorHidden(c.art))
        pass_.push_back(c.art);
    }
    if (hitTestArtsNear(pass_, p, tolerance, options, context_, hit)) return true;
  }
  return false;
}

// A failed host call reads as 0 anchors, which bezier below relies on to avoid a remainder by
// zero.
int HostPathGeometry::anchorCount(twgeom::PathId path) const {
  int16_t n = 0;
  return sAIPath->GetPathSegmentCount(artOf(path), &n) == 0 ? n : 0;
}

bool HostPathGeometry::isClosed(twgeom::PathId path) const {
  HostBool closed = 0;
  return sAIPath->GetPathClosed(artOf(path), &closed) == 0 && closed != 0;
}

// Indices wrap, so on a closed path of 4 anchors segment 3 runs from anchor 3 back to anchor 0. An
// open path gets the same closing cubic if asked, so callers must keep to its real segments; a
// negative segment is not handled.
twgeom::CubicBezier HostPathGeometry::bezier(twgeom::PathId path, int segment) const {
  const int n = anchorCount(path);
  HostPathSegment a{}, z{};
  if (n == 0) return {};
  sAIPath->GetPathSegments(artOf(path), static_cast<int16_t>(segment % n), 1, &a);
  sAIPath->GetPathSegments(artOf(path), static_cast<int16_t>((segment + 1) % n), 1, &z);
  return {geom(a.p), geom(a.out), geom(z.in), geom(z.p)};
}

}  // namespace tracewise
