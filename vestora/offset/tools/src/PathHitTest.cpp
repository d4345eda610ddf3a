/*
 * Finds the path under a point and reports the art, segment, curve parameter and nearest point,
 * and whether an anchor was hit. Candidates come either from a walk over art sets or from the
 * bounds index behind PathHitIndex. Both routes filter with isHittablePath and then pass one
 * PathHitSearch through hitTestPathArt, which keeps the nearest hit so far. In document-wide tests
 * selected paths are tried first, and unselected ones only when no selected path was hit and
 * selectedOnly is off.
 */
#include "vestora/offset/tools/PathHitTest.h"

#include <algorithm>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PathBoundsIndex.h"

namespace vestora {

namespace {

using qxshared::kPathHitBoundsFlags;

bool containsGrown(const HostRealRect& b, const GeomPoint& p, double tolerance) {
  return qxshared::containsGrown(b, p.x, p.y, tolerance);
}

// Copies the handles out so that the set can be disposed afterwards. Members that cannot be read
// are skipped, so the result may be shorter than the count.
std::vector<HostArtHandle> setMembers(HostArtSet set) {
  size_t count = 0;
  sAIArtSet->CountArtSet(set, &count);
  std::vector<HostArtHandle> arts;
  arts.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0) arts.push_back(a);
  }
  return arts;
}

bool testArts(BezierScratch& scratch, const std::vector<HostArtHandle>& arts, const GeomPoint& p,
              double tolerance, const ArtList& excluded, PathHit& hit) {
  // One search spans all the arts, so the nearest hit wins whatever the order. The caller's hit is
  // written only on success.
  PathHitSearch search;
  for (HostArtHandle art : arts) {
    if (!isHittablePath(art, excluded)) continue;
    HostRealRect b{};
    if (sAIArt->GetArtTransformBounds(art, nullptr, kPathHitBoundsFlags, &b) != 0) continue;
    // A cheap rejection by bounds before the path's segments are read.
    if (!containsGrown(b, p, tolerance)) continue;
    hitTestPathArt(scratch, art, b, p, tolerance, search);
  }
  if (!search.hit.art) return false;
  hit = search.hit;
  return true;
}

// The collectors' own walk: the art set made, its members taken, the set disposed.
template <class Collect>
std::vector<HostArtHandle> collected(Collect collect) {
  // Stays null if the collector makes no set, which gives an empty list and nothing to dispose.
  HostArtSet set = nullptr;
  size_t count = 0;
  collect(set, count);
  std::vector<HostArtHandle> arts = set ? setMembers(set) : std::vector<HostArtHandle>{};
  if (set) sAIArtSet->DisposeArtSet(&set);
  return arts;
}

}  // namespace

// Locked art counts through its ancestors too. At least two anchors are required because a single
// one has no segment to report.
bool isHittablePath(HostArtHandle art, const ArtList& excluded) {
  if (pluginbase::artType(art) != hostart::kPath || inList(excluded, art)) return false;
  if (pluginbase::isArtOrAncestorLocked(art) || pluginbase::isGuidePath(art)) return false;
  int16_t n = 0;
  return sAIPath->GetPathSegmentCount(art, &n) == 0 && n >= 2;
}

// The bounds parameter is unused here: callers narrow the candidates by bounds beforehand. Anchors
// are tested before curves, so a point close to both on one path reports the anchor.
void hitTestPathArt(BezierScratch& scratch, HostArtHandle art, const HostRealRect&,
                    const GeomPoint& p, double tolerance, PathHitSearch& search) {
  bool closed = false;
  const std::vector<HostPathSegment> segs = readPathSegments(art, closed);
  const auto n = static_cast<int32_t>(segs.size());
  if (n < 2) return;
  for (int32_t i = 0; i < n; ++i) {
    const GeomPoint a = toGeom(segs[static_cast<size_t>(i)].p);
    const double d = pointDistance(a, p);
    // Both comparisons are strict: an anchor exactly at the tolerance misses, and on a tie the
    // earlier hit stays.
    if (d < tolerance && d < search.best) {
      search.best = d;
      search.hit = {art, i, 0, true, a};
      // No segment starts at the last anchor of an open path, so the hit becomes the end of the
      // one before: with 4 anchors, anchor 3 is reported as segment 2 at t = 1.
      if (!closed && i == n - 1) search.hit.segment = n - 2, search.hit.t = 1;
      search.anchorHit = true;
    }
  }
  // The flag lives in the shared search, so after an anchor hit on one path later paths are tested
  // by their anchors only.
  if (search.anchorHit) return;
  // A closed path has one more cubic, from the last anchor to the first; the modulo below wraps to
  // it, so with n = 4, j = 3 ends at anchor 0.
  const int32_t cubics = closed ? n : n - 1;
  for (int32_t j = 0; j < cubics; ++j) {
    const HostPathSegment& a = segs[static_cast<size_t>(j)];
    const HostPathSegment& z = segs[static_cast<size_t>((j + 1) % n)];
    const CubicBezier c(toGeom(a.p), toGeom(a.out), toGeom(z.in), toGeom(z.p));
    const auto box = c.controlBounds();  // min x, max x, max y, min y
    // A cubic lies within the bounds of its control points, so a point outside that box by more
    // than the tolerance cannot hit, and the costlier test is skipped.
    if (p.x < box[0] - tolerance || p.x > box[1] + tolerance || p.y < box[3] - tolerance ||
        p.y > box[2] + tolerance)
      continue;
    if (!bezierHitTest(scratch, c, p, tolerance)) continue;
    const double t = scratch.candidates[0].t;
    const GeomPoint q = c.pointAt(t);
    const double d = pointDistance(q, p);
    if (d < search.best) {
      search.best = d;
      search.hit = {art, j, t, false, q};
    }
  }
}

bool hitTestPathSet(BezierScratch& scratch, HostArtSet set, const GeomPoint& p, double tolerance,
                    const ArtList& excluded, PathHit& hit) {
  return testArts(scratch, setMembers(set), p, tolerance, excluded, hit);
}

bool hitTestDocumentPaths(BezierScratch& scratch, const GeomPoint& p, double tolerance,
                          const ArtList& excluded, bool selectedOnly, PathHit& hit) {
  // A selected path within tolerance wins even if an unselected one is nearer, because the second
  // walk then never runs.
  if (testArts(scratch, collected(pluginbase::getSelectedPathArtSet), p, tolerance, excluded, hit))
    return true;
  if (selectedOnly) return false;
  return testArts(scratch, collected(pluginbase::collectUnselectedVisiblePaths), p, tolerance,
                  excluded, hit);
}

// ---- The index ----

struct PathHitIndex::Impl {
  qxshared::PathBoundsIndex index;
  // Kept between calls so that its storage can be reused from one hit test to the next.
  std::vector<qxshared::PathBoundsIndex::Candidate> found;
};

PathHitIndex::PathHitIndex() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PathHitIndex::~PathHitIndex() = default;

void PathHitIndex::clear() { impl_->index.clear(); }

size_t PathHitIndex::size() const { return impl_->index.size(); }

bool PathHitIndex::hitTest(const ToolContext& context, const GeomPoint& p, double tolerance,
                           const ArtList& excluded, bool selectedOnly, PathHit& hit) {
  // Without the layer suite the index cannot tell when the document changed.
  if (!context.suites.layer)
    return hitTestDocumentPaths(*context.scratch, p, tolerance, excluded, selectedOnly, hit);
  Impl& m = *impl_;
  m.index.query(*context.suites.layer, p.x, p.y, tolerance, m.found);
  // The two walks of hitTestDocumentPaths over the candidates only.
  for (int pass = 0; pass < (selectedOnly ? 1 : 2); ++pass) {
    // Starts afresh in each pass, so the distance found in one cannot affect the other.
    PathHitSearch search;
    for (const qxshared::PathBoundsIndex::Candidate& c : m.found) {
      const bool selected = pluginbase::hasUserAttribute(c.art, hostart::kSelected);
      // Pass 0 takes selected paths only, pass 1 unselected paths that are not hidden. Selection
      // is read from the art at this moment rather than from the index.
      if (pass == 0 ? !selected : (selected || pluginbase::isArtOrAncestorHidden(c.art))) continue;
      if (!isHittablePath(c.art, excluded)) continue;
      hitTestPathArt(*context.scratch, c.art, c.bounds, p, tolerance, search);
    }
    if (search.hit.art) {
      hit = search.hit;
      return true;
    }
  }
  return false;
}

}  // namespace vestora
