/*
 * Converts between the host's path art and the geometry types: anchors with in and out handles, or
 * lists of cubic segments. One group of functions reads host paths into compound paths, segment
 * lists or records, another rebuilds subpaths from cubics, and the rest measure art. Plain paths
 * and compound paths are handled, other art mostly yields nothing, and placed or raster art only
 * gives its corner outline.
 */
#include "vestora/helpers/PathConversion.h"

#include <algorithm>
#include <cmath>

#include "host/AIError.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/helpers/ArtCollection.h"

namespace vestora {

namespace {

// A handle this close to its anchor in both coordinates is the anchor: keeps the
// rounding of a split from leaving a handle a hair away from its point.
constexpr double kSnapToPoint = 1.0 / (1 << 23);

GeomPoint toPoint(const HostRealPoint& p) { return {p.h, p.v}; }

CubicBezier toCubic(const HostRealBezier& b) {
  return {toPoint(b.p0), toPoint(b.p1), toPoint(b.p2), toPoint(b.p3)};
}

void snapOnto(GeomPoint& handle, const GeomPoint& point) {
  // Both coordinates must be close; a handle near in x alone keeps its exact position.
  if (std::fabs(handle.x - point.x) < kSnapToPoint && std::fabs(handle.y - point.y) < kSnapToPoint)
    handle = point;
}

int16_t segmentCount(HostArtHandle path) {
  int16_t count = 0;
  // A failed read counts as an empty path, so callers need no error branch of their own.
  if (sAIPath->GetPathSegmentCount(path, &count) != 0) return 0;
  return count;
}

// The caller chooses the answer for a failed read: getPathBeziers assumes closed, the other
// callers assume open.
bool pathClosed(HostArtHandle path, bool ifUnknown) {
  HostBool closed = ifUnknown ? 1 : 0;
  if (sAIPath->GetPathClosed(path, &closed) != 0) return ifUnknown;
  return closed != 0;
}

// Number of cubic segments of a path of n anchors.
int16_t cubicCount(int16_t anchors, bool closed) {
  // Four anchors give four cubics when closed and three when open; a single anchor gives none even
  // when closed.
  if (anchors < 2) return 0;
  return closed ? anchors : static_cast<int16_t>(anchors - 1);
}

// The cubic of segment i as the host gives it.
CubicBezier pathCubic(HostArtHandle path, int16_t i) {
  HostRealBezier b{};
  sAIPath->GetPathBezier(path, i, &b);
  return toCubic(b);
}

// Appends the cubics of segments 0 .. n - 1, leaving out single points when asked.
void appendCubics(HostArtHandle path, int16_t n, std::vector<CubicBezier>& out, bool skipPoints) {
  for (int16_t i = 0; i < n; ++i) {
    CubicBezier c = pathCubic(path, i);
    if (!(skipPoints && c.isPoint())) out.push_back(c);
  }
}

// The member paths of a compound path in child order.
std::vector<HostArtHandle> memberPaths(HostArtHandle compound) {
  std::vector<HostArtHandle> out;
  // Looks at direct children only, so paths nested inside a child of another type are not found.
  for (HostArtHandle child : pluginbase::artChildren(compound))
    if (pluginbase::artType(child) == hostart::kPath) out.push_back(child);
  return out;
}

// The paths of a path (itself) or of a compound path; none for other art.
std::vector<HostArtHandle> pathsOf(HostArtHandle art) {
  int16_t type = getArtTypeOrThrow(art);
  if (type == hostart::kPath) return {art};
  if (type == hostart::kCompoundPath) return memberPaths(art);
  return {};
}

}  // namespace

int16_t getArtTypeOrThrow(HostArtHandle art) {
  int16_t type = 0;
  ai::check(sAIArt->GetArtType(art, &type));
  return type;
}

void appendPathArtToCompoundPath(const CompoundPathReader& reader, HostArtHandle path) {
  int16_t count = segmentCount(path);
  bool closed = pathClosed(path, false);
  std::vector<HostPathSegment> segments(static_cast<std::size_t>(count));
  if (count > 0) sAIPath->GetPathSegments(path, 0, count, segments.data());
  BezierSubpath sub;
  for (const HostPathSegment& s : segments)
    sub.anchors.push_back({toPoint(s.in), toPoint(s.p), toPoint(s.out), s.corner != 0});
  if (!closed && reader.closeOpenPaths && !sub.anchors.empty()) {
    // Collapsing the two outer handles onto their points makes the added closing edge straight;
    // leftover handles of the open ends would bend it.
    sub.anchors.front().in = sub.anchors.front().point;
    sub.anchors.back().out = sub.anchors.back().point;
  }
  sub.closed = closed || reader.closeOpenPaths;
  reader.target->subpaths.push_back(std::move(sub));
}

// Answers how many subpaths were appended: 1 for a path, the member count for a compound path, 0
// for other art.
int appendArtToCompoundPath(HostArtHandle art, const CompoundPathReader& reader) {
  int16_t type = getArtTypeOrThrow(art);
  if (type == hostart::kPath) {
    appendPathArtToCompoundPath(reader, art);
    return 1;
  }
  if (type != hostart::kCompoundPath) return 0;
  // The member paths, from the last member toward the first.
  std::vector<HostArtHandle> leaves;
  collectCompoundMemberPaths(art, leaves);
  for (HostArtHandle leaf : leaves) appendPathArtToCompoundPath(reader, leaf);
  return static_cast<int>(leaves.size());
}

void readArtIntoCompoundPath(HostArtHandle art, CompoundPath& compound, bool closeOpenPaths) {
  appendArtToCompoundPath(art, {closeOpenPaths, &compound});
  // The rule belongs to the whole compound, so it also replaces the one set for subpaths that were
  // there before.
  compound.fillRule =
      pluginbase::fillsEvenOdd(art) ? qxgeom::FillRule::evenOdd : qxgeom::FillRule::nonZero;
}

// Neighbouring cubics share an anchor: each cubic sets the out handle of the last anchor and adds
// a new one with its own in handle. Three cubics make four anchors, or three once a closed list
// has merged its ends. An empty list still appends an empty subpath.
void appendBezierListToCompoundPath(const BezierList& list, CompoundPath& compound) {
  BezierSubpath sub;
  for (const CubicBezier& c : list.cubics) {
    if (sub.anchors.empty()) {
      sub.anchors.push_back({{0, 0}, c.p0, c.p1, true});
    } else {
      BezierAnchor& last = sub.anchors.back();
      // Where two cubics do not meet exactly, the start of the later one wins over the end of the
      // earlier one.
      last.point = c.p0;
      last.out = c.p1;
      snapOnto(last.in, last.point);
    }
    sub.anchors.push_back({c.p2, c.p3, {0, 0}, true});
  }
  if (list.closed && !sub.anchors.empty()) {
    // In a closed list the last anchor repeats the first, so only its in handle is kept and moved
    // to the first anchor before the duplicate is dropped.
    GeomPoint in = sub.anchors.back().in;
    snapOnto(in, sub.anchors.front().point);
    sub.anchors.front().in = in;
    sub.anchors.pop_back();
    sub.closed = true;
  }
  compound.subpaths.push_back(std::move(sub));
}

void appendBezierLoopsToCompoundPath(const std::vector<BezierList>& lists, CompoundPath& compound) {
  for (const BezierList& list : lists) appendBezierListToCompoundPath(list, compound);
}

void getPathBeziers(HostArtHandle path, std::vector<CubicBezier>& cubics, bool skipPointSegments) {
  appendCubics(path, cubicCount(segmentCount(path), pathClosed(path, true)), cubics,
               skipPointSegments);
}

// Appends to list.cubics without clearing it, and leaves the list untouched for fewer than two
// anchors.
void readPathBezierList(HostArtHandle path, BezierList& list) {
  int16_t anchors = segmentCount(path);
  if (anchors < 2) return;
  list.closed = pathClosed(path, false);
  appendCubics(path, cubicCount(anchors, list.closed), list.cubics, false);
}

void readPathSegmentLists(HostArtHandle art, std::vector<BezierList>& lists) {
  lists.clear();
  for (HostArtHandle path : pathsOf(art)) {
    BezierList list;
    readPathBezierList(path, list);
    // Paths without segments are dropped, so positions in the result need not match the member
    // paths.
    if (!list.cubics.empty()) lists.push_back(std::move(list));
  }
}

void appendPathSegmentLists(HostArtHandle art, std::vector<std::vector<BezierList>>& listOfLists) {
  std::vector<BezierList> lists;
  readPathSegmentLists(art, lists);
  // Art without segments adds no entry, so the outer index does not count the art passed in.
  if (!lists.empty()) listOfLists.push_back(std::move(lists));
}

void appendPathArtSegments(HostArtHandle path,
                           std::vector<std::vector<PathSegmentRecord>>& listOfSegmentLists) {
  int16_t count = segmentCount(path);
  std::vector<HostPathSegment> segments(static_cast<std::size_t>(count));
  if (count > 0) sAIPath->GetPathSegments(path, 0, count, segments.data());
  std::vector<PathSegmentRecord> out;
  for (const HostPathSegment& s : segments)
    out.push_back({toPoint(s.p), toPoint(s.in), toPoint(s.out), s.corner});
  // A closed path repeats its first record at the end, so four anchors give five records and each
  // neighbouring pair is one segment.
  if (pathClosed(path, false) && !out.empty()) out.push_back(out.front());
  listOfSegmentLists.push_back(std::move(out));
}

bool isZeroLengthPath(HostArtHandle path) {
  int16_t anchors = segmentCount(path);
  if (anchors <= 1) return true;
  // An open path of n anchors has n - 1 segments; only a closed one has a closing segment.
  int16_t n = cubicCount(anchors, pathClosed(path, false));
  for (int16_t i = 0; i < n; ++i) {
    HostRealBezier b{};
    // A segment that cannot be read is passed over and does not make the path count as long.
    if (sAIPath->GetPathBezier(path, i, &b) != 0) continue;
    CubicBezier c = toCubic(b);
    if (c.isPoint()) continue;
    // The limit applies to each segment, not to their sum: ten segments of 0.004 still count as
    // zero length.
    if (bezierLengthEstimate(c) > 0.005) return false;
  }
  return true;
}

bool isZeroLengthArt(HostArtHandle art) {
  int16_t type = getArtTypeOrThrow(art);
  if (type == hostart::kPath) return isZeroLengthPath(art);
  if (type != hostart::kCompoundPath) return false;
  // One longer member is enough for false; a compound path without member paths gives true.
  for (HostArtHandle path : memberPaths(art))
    if (!isZeroLengthPath(path)) return false;
  return true;
}

bool getArtTightBounds(HostArtHandle art, double bounds[4]) {
  std::vector<CubicBezier> cubics;
  for (HostArtHandle path : pathsOf(art)) getPathBeziers(path, cubics, false);
  // Without cubics the bounds are left unwritten, so the caller must check the answer before using
  // them.
  if (cubics.empty()) return false;
  bezierTightBounds(cubics.front(), bounds);
  for (std::size_t i = 1; i < cubics.size(); ++i) {
    double b[4];
    bezierTightBounds(cubics[i], b);
    // Entries 0 and 3 take the minimum and 1 and 2 the maximum: {0, 10, 10, 0} with {5, 20, 8, -2}
    // becomes {0, 20, 10, -2}.
    bounds[0] = std::min(bounds[0], b[0]);
    bounds[1] = std::max(bounds[1], b[1]);
    bounds[2] = std::max(bounds[2], b[2]);
    bounds[3] = std::min(bounds[3], b[3]);
  }
  return true;
}

double pathPointAtParameter(HostArtHandle path, double x, GeomPoint& point, double& angle) {
  // The whole part of x picks the segment and the rest the place on it: 2.25 is a quarter of the
  // parameter range into segment 2, and 3.0 is the start of segment 3.
  auto index = static_cast<int16_t>(std::trunc(x));
  double f = x - index;
  CubicBezier c = pathCubic(path, index);
  point = c.pointAt(f);
  angle = c.tangentAngleAt(f);
  return angle;
}

void placedArtOutline(HostArtHandle art, std::vector<qxgeom::BezierAnchor>& anchors) {
  anchors.clear();
  HostRealPoint corners[4];
  if (!pluginbase::getPlacedOrRasterCorners(art, corners)) return;
  // The fifth anchor repeats corner 0 through i % 4, so the outline ends where it began. Handles
  // equal to their points keep the edges straight.
  for (int i = 0; i <= 4; ++i) {
    qxgeom::GeomPoint p{corners[i % 4].h, corners[i % 4].v};
    anchors.push_back({p, p, p, true});
  }
}

}  // namespace vestora
