// What the Offset tool works on: the hit test that finds the art under the cursor and the
// art that carries (or will carry) the effect, and the cached outlines, normalised sources
// and preview outlines of those targets.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "qxgeom/Offset.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Subpath.h"
#include "vestora/offset/tools/OffsetTool.h"

namespace vestora {

namespace {

using pluginbase::artType;

// Returned by nearestPointOnSegmentLists when there is no curve to measure. It has to exceed real
// distances, so that such a result loses the "less than" comparison in selectHoverGeometry.
constexpr double kNoDistance = 9999999;

// Both indices wrap, so with four anchors k = 3 yields the closing segment from anchor 3 back to
// anchor 0. The list must not be empty, since the modulo would divide by zero, and for an open
// path the caller has to keep k below the last anchor.
CubicBezier segmentCubic(const std::vector<HostPathSegment>& segs, size_t k) {
  const HostPathSegment& a = segs[k % segs.size()];
  const HostPathSegment& z = segs[(k + 1) % segs.size()];
  return {toGeom(a.p), toGeom(a.out), toGeom(z.in), toGeom(z.p)};
}

// A failed suite call counts as no anchors, so callers that need at least two reject the path
// without separate error handling.
int32_t anchorCount(HostArtHandle path) {
  int16_t n = 0;
  return sAIPath->GetPathSegmentCount(path, &n) == 0 ? n : 0;
}

// Compares coordinates exactly and in order. The same outline started at another anchor, or
// shifted by a rounding error, counts as different.
bool sameLists(const SegmentLists& a, const SegmentLists& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].closed != b[i].closed || a[i].cubics.size() != b[i].cubics.size()) return false;
    for (size_t k = 0; k < a[i].cubics.size(); ++k) {
      const CubicBezier& x = a[i].cubics[k];
      const CubicBezier& y = b[i].cubics[k];
      if (!(x.p0 == y.p0 && x.p1 == y.p1 && x.p2 == y.p2 && x.p3 == y.p3)) return false;
    }
  }
  return true;
}

// Zero inside the box, otherwise the straight distance to its nearest edge or corner. For the box
// {0, 10, 10, 0} and the point (13, 14) the parts are 3 and 4, which gives 5.
double distanceToBox(const std::array<double, 4>& box, const GeomPoint& p) {
  // box: min x, max x, max y, min y
  const double dx = p.x < box[0] ? box[0] - p.x : (p.x > box[1] ? p.x - box[1] : 0);
  const double dy = p.y < box[3] ? box[3] - p.y : (p.y > box[2] ? p.y - box[2] : 0);
  return std::hypot(dx, dy);
}

// Values other than 0 and 2 fall back to the round join, so an unknown corner type still gives a
// usable offset.
qxgeom::OffsetJoin joinOf(int32_t cornerType) {
  switch (cornerType) {
    case 0: return qxgeom::OffsetJoin::miter;
    case 2: return qxgeom::OffsetJoin::bevel;
    default: return qxgeom::OffsetJoin::round;
  }
}

// Open subpaths bound no area and are kept out of the union in normalizeCompoundPath; this carries
// them along beside its result.
void appendOpenSubpaths(const CompoundPath& from, CompoundPath& to) {
  for (const BezierSubpath& s : from.subpaths)
    if (!s.closed) to.subpaths.push_back(s);
}

}  // namespace

// Drops the art and the flags but keeps the position, and setting b to a collapses the line
// between them to a point. The hit kind, segment, t and parameters stay behind, so a null
// targetArt is the sign that there is no target.
void OffsetHoverTarget::clear() {
  hitArt = targetArt = nullptr;
  nibwave = hollow = ownParameters = false;
  b = a;
}

// ---- Geometry of paths ----

double anchorTangentAngle(HostArtHandle path, int32_t anchor) {
  bool closed = false;
  const std::vector<HostPathSegment> segs = readPathSegments(path, closed);
  const auto n = static_cast<int32_t>(segs.size());
  if (n < 2) return 0;
  // The last anchor of an open path starts no segment, so its direction comes from the end of the
  // one before: anchor 4 of 5 uses segment 3 at t = 1. In a closed path the closing segment serves
  // instead.
  if (!closed && anchor == n - 1)
    return segmentCubic(segs, static_cast<size_t>(anchor - 1)).tangentAngleAt(1);
  return segmentCubic(segs, static_cast<size_t>(anchor)).tangentAngleAt(0);
}

// The hit goes in through t and segment, and at a corner both come back moved slightly onto one of
// the adjoining segments. findTarget passes the same object as reference and point, so reference
// must be read before point is written. A path with fewer than two anchors returns 0 and leaves
// the outputs alone.
double pathPointAndTangent(HostArtHandle path, const GeomPoint& reference, double& t,
                           int16_t& segment, GeomPoint& point) {
  bool closed = false;
  const std::vector<HostPathSegment> segs = readPathSegments(path, closed);
  const auto n = static_cast<int32_t>(segs.size());
  if (n < 2) return 0;
  // The end of a segment is the next anchor, and the modulo takes the end of a closing segment to
  // anchor 0.
  if (t == 1) {
    const int32_t next = (segment + 1) % n;
    point = toGeom(segs[static_cast<size_t>(next)].p);
    return anchorTangentAngle(path, next);
  }
  if (t != 0) {
    const CubicBezier c = segmentCubic(segs, static_cast<size_t>(segment));
    point = c.pointAt(t);
    return c.tangentAngleAt(t);
  }
  // The first anchor of an open path has no segment before it, so there is no second side to
  // choose from.
  if (segment == 0 && !closed) {
    point = toGeom(segs[0].p);
    return anchorTangentAngle(path, 0);
  }
  // A corner: the side nearer to the reference point.
  double u1 = segment - 0.0001;
  // A parameter is the segment plus t, so stepping back from anchor 0 of a closed path has to
  // wrap: with n = 4, -0.0001 becomes 3.9999, the end of the closing segment.
  if (u1 < 0) u1 += n;
  const double u2 = segment + 0.0001;
  GeomPoint p1, p2;
  double a1 = 0, a2 = 0;
  a1 = pathPointAtParameter(path, u1, p1, a1);
  a2 = pathPointAtParameter(path, u2, p2, a2);
  // Decided before point is assigned, because the two may be one object. At equal distances the
  // side after the corner wins.
  const bool first = pointDistance(p1, reference) < pointDistance(p2, reference);
  const double u = first ? u1 : u2;
  point = first ? p1 : p2;
  // Splits the parameter back into its two parts: 2.9999 gives segment 2 with t about 0.9999.
  segment = static_cast<int16_t>(std::trunc(u));
  t = u - std::trunc(u);
  return first ? a1 : a2;
}

// Works in two passes: the anchors first, which cheaply gives a good upper bound, then the curves
// that could still beat it. The direction is worked out at the end from the winning curve and its
// t, so angle is set once.
double nearestPointOnSegmentLists(BezierScratch& scratch, const SegmentLists& lists,
                                  const GeomPoint& p, GeomPoint& nearest, double& angle) {
  // With nothing to measure, nearest and angle stay as the caller set them.
  if (lists.empty() || lists.front().cubics.empty()) return kNoDistance;
  const CubicBezier* winner = &lists.front().cubics.front();
  double d = pointDistance(winner->p0, p), bestT = 0;
  nearest = winner->p0;
  const BezierList* winnerList = &lists.front();
  size_t winnerIndex = 0;
  // Moves the whole record of the best hit at once; the corner test and the final angle rely on
  // the curve, its list, its index and t belonging together.
  auto take = [&](const BezierList& list, size_t k, double t, const GeomPoint& q) {
    d = pointDistance(q, p);
    nearest = q;
    winner = &list.cubics[k];
    winnerList = &list;
    winnerIndex = k;
    bestT = t;
  };
  for (const BezierList& list : lists) {
    for (size_t k = 0; k < list.cubics.size(); ++k) {
      const CubicBezier& c = list.cubics[k];
      if (pointDistance(c.p0, p) < d) take(list, k, 0, c.p0);
      // The end of the last curve is tested in open lists alone; in a closed list that point is
      // already the start of the first curve.
      if (!list.closed && k + 1 == list.cubics.size() && pointDistance(c.p3, p) < d)
        take(list, k, 1, c.p3);
    }
  }
  for (const BezierList& list : lists) {
    for (size_t k = 0; k < list.cubics.size(); ++k) {
      const CubicBezier& c = list.cubics[k];
      // A Bezier curve lies within the bounds of its control points, so a box no nearer than the
      // best distance so far cannot hold a better point. This skips the costly nearest point
      // search.
      if (distanceToBox(c.controlBounds(), p) >= d) continue;
      bezierNearestPoint(scratch, c, p);
      // The candidates belong to the shared scratch and must be used up before the next curve is
      // solved.
      for (int i = 0; i < scratch.candidateCount; ++i) {
        const auto& cand = scratch.candidates[i];
        if (pointDistance(cand.point, p) < d) take(list, k, cand.t, cand.point);
      }
    }
  }
  // At a corner the direction comes from the side nearer to the point.
  if (bestT == 0 && !(winnerIndex == 0 && !winnerList->closed)) {
    // Reached when the winner is an anchor with a segment on both sides. The first anchor of an
    // open list is kept out, as it has no previous curve, while in a closed list index 0 wraps to
    // the last one.
    const size_t count = winnerList->cubics.size();
    const size_t prev = winnerIndex == 0 ? count - 1 : winnerIndex - 1;
    const CubicBezier& before = winnerList->cubics[prev];
    // The tangent can jump at the anchor itself, so both sides are sampled just beside it. The
    // nearest point and distance handed back are those of the sample, not of the exact anchor.
    const GeomPoint qb = before.pointAt(0.9999), qa = winner->pointAt(0.0001);
    if (pointDistance(qb, p) < pointDistance(qa, p)) {
      nearest = qb;
      angle = before.tangentAngleAt(0.9999);
      return pointDistance(qb, p);
    }
    nearest = qa;
    angle = winner->tangentAngleAt(0.0001);
    return pointDistance(qa, p);
  }
  angle = winner->tangentAngleAt(bestT);
  return d;
}

// The return value tells offsetSourceStep which route it may take. A single closed outline that
// does not cross itself is copied and yields 1 or -1; anything else has its closed subpaths united
// and yields 0. The source is read again after out has been written, so the two must be different
// objects.
int32_t normalizeCompoundPath(const CompoundPath& source, CompoundPath& out) {
  if (source.subpaths.size() == 1 && source.subpaths.front().closed &&
      qxgeom::findSelfIntersections(source.subpaths.front()).empty()) {
    out = source;
    // The sign makes a positive side mean the same direction whichever way the path runs. With
    // positive area, side 1 and distance 10, the simple offset receives -10, which is also what
    // the general route passes.
    return qxgeom::subpathSignedArea(source.subpaths.front()) > 0 ? -1 : 1;
  }
  CompoundPath closed;
  // The union has to see the source's fill rule, as that decides which overlapping regions count
  // as filled.
  closed.fillRule = source.fillRule;
  for (const BezierSubpath& s : source.subpaths)
    if (s.closed) closed.subpaths.push_back(s);
  // Stands as the result when there are no closed subpaths: an empty path that still carries the
  // fill rule.
  out = closed;
  if (!closed.subpaths.empty()) {
    CompoundPath united;
    (void)qxgeom::unionClosedSubpaths(united, closed);
    out = united;
  }
  // Has to follow the assignments to out above, which would otherwise discard the open subpaths.
  appendOpenSubpaths(source, out);
  return 0;
}

// Offsets by d on one side, with side as 1 or -1. The orientation must be the one
// normalizeCompoundPath returned for this very source, because a non-zero value promises one
// simple closed outline and the first subpath is then the only one used.
CompoundPath offsetSourceStep(const CompoundPath& source, int32_t orientation, double d,
                              int32_t side, const OffsetParams& p) {
  CompoundPath result;
  const qxgeom::OffsetJoin join = joinOf(p.cornerType);
  if (orientation != 0 && !source.subpaths.empty()) {
    qxgeom::offsetSimpleSubpath(result, source.subpaths.front(), side * d * orientation, join,
                                static_cast<double>(p.miterLimit));
    return result;
  }
  // The general route combines its rings in each case and adds the fill builder for joins other
  // than bevel. Loop handling applies here alone, since the simple route starts from an outline
  // without crossings.
  const qxgeom::OffsetFlags flags =
      join == qxgeom::OffsetJoin::bevel
          ? qxgeom::OffsetFlags::combineRings
          : qxgeom::OffsetFlags::combineRings | qxgeom::OffsetFlags::fillBuilder;
  (void)qxgeom::offsetPath(result, source, -d * side, join, static_cast<double>(p.miterLimit),
                           flags, p.loopsInvert ? qxgeom::LoopMode::invert : qxgeom::LoopMode::cut);
  return result;
}

void appendAnchorLists(const CompoundPath& path, AnchorLists& out) {
  for (const BezierSubpath& s : path.subpaths) {
    if (s.anchors.empty()) continue;
    std::vector<PathSegmentRecord> list;
    list.reserve(s.anchors.size() + 1);
    for (const qxgeom::BezierAnchor& a : s.anchors) list.push_back({a.point, a.in, a.out, 1});
    // A closed outline repeats its first anchor at the end, so whoever walks the list gets the
    // closing segment without knowing the flag. The reserve above leaves room for it.
    if (s.closed) list.push_back(list.front());
    out.push_back(std::move(list));
  }
}

// ---- Hit test and target ----

bool OffsetTool::ownHitTest(const GeomPoint& p, double tolerance, PathHit& hit) {
  // The linear search and the index take the same tolerance, exclusions and selection filter, so
  // the choice between them should not change which art may be hit.
  if (linearHitTest_)
    return hitTestDocumentPaths(*context_.scratch, p, tolerance, excluded_, prefs_.selectedOnly,
                                hit);
  return index_.hitTest(context_, p, tolerance, excluded_, prefs_.selectedOnly, hit);
}

// Tries the tool's own path test first and the host's hit test when that finds nothing usable. It
// then settles the point and direction on the path, and last resolves which art carries the
// effect. Start from a cleared target, because some flags are only raised along the way.
void OffsetTool::findTarget(const GeomPoint& p, OffsetHoverTarget& h) {
  h.a = p;
  // A t of -1 means a hit without a place on a path, such as a fill or a group, and skips the
  // tangent step below.
  h.t = -1;
  h.hitKind = 0;
  h.ownHit = false;
  h.anchorHit = 0;
  // Turns screen pixels into document units, so the reach looks the same at any zoom: at zoom 2 it
  // is half as many units as at zoom 1.
  const double tolerance = kToolHitPixels / currentZoom(*context_.view);
  PathHit hit;
  if (ownHitTest(p, tolerance, hit) && !pluginbase::isClipMaskPath(hit.art)) {
    h.ownHit = true;
    h.hitArt = hit.art;
    h.hitKind = hostart::kPath;
    h.segment = static_cast<int16_t>(hit.segment);
    h.t = hit.t;
    h.anchorHit = hit.anchor ? 1 : 0;
    h.a = hit.point;
  } else if (context_.suites.hitTest) {
    const HostHitTestSuite* hs = context_.suites.hitTest;
    const HostRealPoint at = toHost(p);
    HostHitRef ref = nullptr;
    HostBool isHit = 0;
    if (hs->HitTestEx(nullptr, &at, kToolHitPixels, kHostHitPathParts, &ref) == 0)
      hs->IsHit(ref, &isHit);
    // The second, broader search also finds fills and whole objects. The first reference is
    // released beforehand because the call overwrites it.
    if (!isHit && !prefs_.selectedOnly) {
      if (ref) hs->Release(ref);
      ref = nullptr;
      if (hs->HitTestEx(nullptr, &at, kToolHitPixels, kHostHitAll, &ref) == 0)
        hs->IsHit(ref, &isHit);
    }
    HostArtHandle art = nullptr;
    if (isHit && hs->GetArt(ref, &art) == 0 && !inList(excluded_, art)) {
      const int16_t type = artType(art);
      int32_t part = kHostHitNothing, hostSegment = 0;
      double t = 0;
      // The starting values stand if one of the getters below writes nothing.
      HostRealPoint point = at;
      hs->GetType(ref, &part);
      hs->GetSegment(ref, &hostSegment);
      hs->GetParameter(ref, &t);
      hs->GetPoint(ref, &point);
      const int32_t n = type == hostart::kPath ? anchorCount(art) : 0;
      if (type == hostart::kPath && !pluginbase::isClipMaskPath(art) &&
          !pluginbase::isGuidePath(art) && n >= 2) {
        HostBool closed = 0;
        sAIPath->GetPathClosed(art, &closed);
        if (part == kHostHitSegment) {
          h.hitArt = art, h.hitKind = hostart::kPath, h.anchorHit = 0;
          // The host's number is one above the index used here, and 0 stands for the closing
          // segment: with n = 4, host segment 2 becomes 1 and host segment 0 becomes 3.
          h.segment = static_cast<int16_t>((hostSegment != 0 ? hostSegment : n) - 1);
          h.t = t;
        } else if (part == kHostHitAnchor) {
          h.hitArt = art, h.hitKind = hostart::kPath, h.anchorHit = 1;
          h.segment = static_cast<int16_t>(hostSegment), h.t = 0;
          // The last anchor of an open path starts no segment, so it is expressed as the end of
          // the one before: with n = 5, anchor 4 becomes segment 3 at t = 1.
          if (!closed && hostSegment == n - 1) h.segment = static_cast<int16_t>(n - 2), h.t = 1;
        } else if (part == kHostHitFill) {
          h.hitArt = art, h.hitKind = hostart::kPath, h.anchorHit = 0, h.t = -1;
          h.a = toGeom(point);
        }
      } else if (type == kTextFrameArt || type == hostart::kSymbol || type == hostart::kGroup) {
        h.hitArt = art, h.hitKind = type, h.t = -1;
        h.a = toGeom(point);
      }
    }
    // Outside the hit branch, so a reference that came back without a hit is released too.
    if (ref) hs->Release(ref);
  }
  if (h.hitKind == hostart::kPath && h.t != -1 && h.hitArt)
    h.tangentAngle = pathPointAndTangent(h.hitArt, h.a, h.t, h.segment, h.a);
  resolveTarget(h);
}

// May replace the hit art as well as set the target, so hitArt is not necessarily what the cursor
// touched. ownParameters is raised here but not lowered, which is why trackCursor clears the
// target before each search.
void OffsetTool::resolveTarget(OffsetHoverTarget& h) {
  h.targetArt = nullptr;
  if (!h.hitArt) return;
  const EffectTarget t = resolveEffectTarget(h.hitArt);
  h.hitArt = t.art;
  h.targetArt = t.target;
  h.hollow = t.member;
  if (t.carried && links_.readFirstInstance && links_.readFirstInstance(h.targetArt, h.parameters))
    h.ownParameters = true;
  h.nibwave = isOrHoldsNibwaveArt(links_.effectTargets, h.targetArt);
}

// ---- Target cache ----

int32_t OffsetTool::findTargetIndex(HostArtHandle art) const {
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].art == art) return static_cast<int32_t>(i);
  return -1;
}

// Finds or adds the cache entry for the target, which must not be null. An existing entry keeps
// its own parameters. Entries are only appended until clearTargets, so the returned index holds
// until then.
int32_t OffsetTool::ensureTargetEntry(const OffsetHoverTarget& h) {
  int32_t index = findTargetIndex(h.targetArt);
  if (index < 0) {
    OffsetTargetEntry e;
    e.art = h.targetArt;
    e.keep = h.ownParameters;
    e.parameters = h.parameters;
    targets_.push_back(std::move(e));
    index = static_cast<int32_t>(targets_.size() - 1);
  }
  // Taken after the push, which may move the entries in memory.
  OffsetTargetEntry& e = targets_[static_cast<size_t>(index)];
  // Empty segment lists are the signal to rebuild; clearTargetHitGeometry and dropStaleGeometry
  // rely on it.
  if (e.segmentLists.empty()) {
    collectTargetSegmentLists(e.art, e.segmentLists);
    buildTargetGeometry(e);
  }
  e.stamp = artTimeStamp(e.art);
  return index;
}

// Walks groups recursively and turns text, symbols and other art into outline parts, which pass
// through here again. What ends up in lists comes from paths and compound paths.
void OffsetTool::collectTargetSegmentLists(HostArtHandle art, std::vector<SegmentLists>& lists) {
  const int16_t type = artType(art);
  if (type == hostart::kGroup) {
    for (HostArtHandle m : effectTargetsOf(links_.effectTargets, art))
      collectTargetSegmentLists(m, lists);
  } else if (type == hostart::kPath || type == hostart::kCompoundPath) {
    if (type == hostart::kPath && anchorCount(art) < 2) return;
    if (!pluginbase::isClipMaskPath(art)) appendPathSegmentLists(art, lists);
  } else {
    visitOutlineParts(context_.suites, links_.effectTargets, art,
                      [&](HostArtHandle part) { collectTargetSegmentLists(part, lists); });
  }
}

// Fills sources and orientations in step, so the same index in both belongs to one source. The
// combined outline exists only for two or more sources.
void OffsetTool::buildTargetGeometry(OffsetTargetEntry& e) {
  e.sources.clear();
  e.orientations.clear();
  e.combined = {};
  e.combinedOrientation = 0;
  for (const SegmentLists& lists : e.segmentLists) {
    CompoundPath source;
    appendBezierLoopsToCompoundPath(lists, source);
    source.fillRule = qxgeom::FillRule::evenOdd;
    CompoundPath normal;
    e.orientations.push_back(normalizeCompoundPath(source, normal));
    e.sources.push_back(std::move(normal));
  }
  if (e.sources.size() < 2) return;
  CompoundPath c = e.sources.front();
  for (size_t i = 1; i < e.sources.size(); ++i) {
    // Uniting a shape with an identical one would change nothing, so the boolean is spared.
    if (c.equals(e.sources[i])) continue;
    CompoundPath united;
    (void)qxgeom::booleanPaths(united, c, e.sources[i], qxgeom::BooleanOperation::unite, 2);
    c = std::move(united);
  }
  for (const CompoundPath& s : e.sources) appendOpenSubpaths(s, c);
  // Normalised again because the union may have left one simple outline, which can then take the
  // simple offset route.
  e.combinedOrientation = normalizeCompoundPath(c, e.combined);
}

// Rebuilds the cached preview from the normalised sources. The entry's stored parameters are used
// if the caller asks for them and the entry is marked keep; otherwise the panel's values apply.
// The art is recorded as previewed even when it has no entry.
void OffsetTool::buildPreview(HostArtHandle art, bool useOwnParameters) {
  previewed_ = art;
  const int32_t index = findTargetIndex(art);
  if (index < 0) return;
  OffsetTargetEntry& e = targets_[static_cast<size_t>(index)];
  e.preview.clear();
  const OffsetParams& p = useOwnParameters && e.keep ? e.parameters : panel_;
  const std::vector<double> d = distances(p);
  // Points into the entry instead of copying paths, so targets_ must not change while this list is
  // in use.
  std::vector<std::pair<const CompoundPath*, int32_t>> sources;
  if (p.groupsAsCompound && e.sources.size() >= 2 && !e.combined.subpaths.empty()) {
    sources.emplace_back(&e.combined, e.combinedOrientation);
  } else {
    for (size_t i = 0; i < e.sources.size(); ++i)
      sources.emplace_back(&e.sources[i], e.orientations[i]);
  }
  for (const auto& [source, orientation] : sources) {
    for (int32_t side : {1, -1}) {
      // The outward side comes first; the inward one follows if both sides are on. Two distances
      // on both sides give four offsets per source.
      if (side < 0 && !p.bothSides) break;
      // A zero distance shows the source outline itself instead of running the offset.
      if (p.distance == 0) {
        appendAnchorLists(*source, e.preview);
        continue;
      }
      for (double dk : d)
        appendAnchorLists(offsetSourceStep(*source, orientation, dk, side, p), e.preview);
    }
  }
}

// ---- Hover geometry ----

void OffsetTool::buildHoverOutlines(HostArtHandle art, const SegmentLists& lists,
                                    AnchorLists& out) {
  CompoundPath path;
  // With art, both the geometry and the fill rule come from the document; without it, the given
  // lists are read as even-odd.
  if (art) {
    CompoundPathReader reader{false, &path};
    appendArtToCompoundPath(art, reader);
    path.fillRule =
        pluginbase::fillsEvenOdd(art) ? qxgeom::FillRule::evenOdd : qxgeom::FillRule::nonZero;
  } else {
    appendBezierLoopsToCompoundPath(lists, path);
    path.fillRule = qxgeom::FillRule::evenOdd;
  }
  if (path.subpaths.empty()) return;
  // offsetSourceStep reads just these three settings. Corner type 1 means the round join, and 0
  // for the loops means cut.
  OffsetParams outward;
  outward.cornerType = 1;
  outward.miterLimit = 10;
  outward.loopsInvert = 0;
  CompoundPath normal;
  const int32_t orientation = normalizeCompoundPath(path, normal);
  // One unit outwards is enough: the result serves to tell which side of the path is outside, not
  // to be measured.
  appendAnchorLists(offsetSourceStep(normal, orientation, 1.0, 1, outward), out);
}

// Makes the path's entry the current one, adding it if needed. An entry emptied by
// dropStaleGeometry is refilled in place, so its index does not change.
void OffsetTool::prepareHoverGeometry(HostArtHandle path) {
  for (size_t i = 0; i < hoverGeometry_.size(); ++i) {
    OffsetHoverGeometry& g = hoverGeometry_[i];
    if (g.art != path) continue;
    if (g.outlines.empty()) {
      g.segmentLists.clear();
      readPathSegmentLists(path, g.segmentLists);
      buildHoverOutlines(path, g.segmentLists, g.outlines);
      g.stamp = artTimeStamp(path);
    }
    currentHover_ = static_cast<int32_t>(i);
    return;
  }
  OffsetHoverGeometry g;
  g.art = path;
  readPathSegmentLists(path, g.segmentLists);
  buildHoverOutlines(path, g.segmentLists, g.outlines);
  g.stamp = artTimeStamp(path);
  hoverGeometry_.push_back(std::move(g));
  currentHover_ = static_cast<int32_t>(hoverGeometry_.size() - 1);
}

// Moves the hover point onto the nearest outline of the target and makes that outline's geometry
// current. The target may be cleared at the end, so the caller has to test targetArt again.
void OffsetTool::selectHoverGeometry(OffsetHoverTarget& h, int32_t targetIndex) {
  if (targetIndex < 0 || static_cast<size_t>(targetIndex) >= targets_.size()) return;
  const OffsetTargetEntry& e = targets_[static_cast<size_t>(targetIndex)];
  HostArtHandle u = h.hitKind == hostart::kPath ? h.hitArt : nullptr;
  if (e.segmentLists.empty() || e.segmentLists.front().empty() ||
      e.segmentLists.front().front().cubics.empty())
    return;
  const CubicBezier& first = e.segmentLists.front().front().cubics.front();
  // Starting from the first anchor gives nearest and bestAngle valid values even if no list comes
  // closer.
  double best = pointDistance(first.p0, h.a), bestAngle = first.tangentAngleAt(0);
  GeomPoint nearest = first.p0;
  size_t winner = 0;
  for (size_t i = 0; i < e.segmentLists.size(); ++i) {
    GeomPoint q;
    double angle = 0;
    const double d =
        nearestPointOnSegmentLists(*context_.scratch, e.segmentLists[i], h.a, q, angle);
    if (d < best) best = d, bestAngle = angle, nearest = q, winner = i;
  }
  h.tangentAngle = bestAngle;
  const SegmentLists& lists = e.segmentLists[winner];
  currentHover_ = -1;
  for (size_t i = 0; i < hoverGeometry_.size(); ++i) {
    const OffsetHoverGeometry& g = hoverGeometry_[i];
    // Entries made for a path are matched by its handle. Those made for a group, text or symbol
    // have no handle and are matched by their outline.
    if ((g.art && g.art == u) || (!g.art && sameLists(g.segmentLists, lists))) {
      currentHover_ = static_cast<int32_t>(i);
      break;
    }
  }
  if (currentHover_ < 0) {
    OffsetHoverGeometry g;
    g.art = u;
    g.stamp = artTimeStamp(u);
    g.segmentLists = lists;
    buildHoverOutlines(nullptr, lists, g.outlines);
    hoverGeometry_.push_back(std::move(g));
    currentHover_ = static_cast<int32_t>(hoverGeometry_.size() - 1);
  }
  // A target with its own parameters is kept at whatever distance; others must be within the hit
  // reach of the outline.
  if (h.ownParameters || best <= kToolHitPixels / currentZoom(*context_.view)) h.a = nearest;
  else h.clear();
}

const OffsetHoverGeometry* OffsetTool::currentHoverGeometry() const {
  if (currentHover_ < 0 || static_cast<size_t>(currentHover_) >= hoverGeometry_.size())
    return nullptr;
  return &hoverGeometry_[static_cast<size_t>(currentHover_)];
}

// Empties just the segment lists, which makes ensureTargetEntry rebuild the sources as well. The
// preview stays.
void OffsetTool::clearTargetHitGeometry(HostArtHandle art) {
  const int32_t index = findTargetIndex(art);
  if (index >= 0) targets_[static_cast<size_t>(index)].segmentLists.clear();
}

// Reads the stored parameters back from the art. Without an instance the entry is left as it is,
// its preview included.
void OffsetTool::refreshTarget(HostArtHandle art) {
  const int32_t index = findTargetIndex(art);
  if (index < 0 || !links_.readFirstInstance) return;
  OffsetParams p;
  if (!links_.readFirstInstance(art, p)) return;
  OffsetTargetEntry& e = targets_[static_cast<size_t>(index)];
  e.parameters = p;
  e.preview.clear();
}

// Entries marked keep hold on to their previews; the others followed the panel and are built anew
// on the next hover.
void OffsetTool::clearPreviews() {
  for (OffsetTargetEntry& e : targets_)
    if (!e.keep) e.preview.clear();
}

void OffsetTool::clearTargets() {
  targets_.clear();
  hoverGeometry_.clear();
  // The index would otherwise point into the emptied list.
  currentHover_ = -1;
}

}  // namespace vestora
