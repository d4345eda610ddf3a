/*
 * Answers questions about existing paths, such as length, tangents, bounds and degenerate
 * segments, rewrites their segment lists, and gathers art sets by visibility, lock or selection. A
 * position on a path is one number, the segment index plus the parameter within it. Its length can
 * be had from the host for a single question, or from a PathLengthTable built once by
 * buildPathLengthTable and then read by lengthAtPathParameter without host calls. Most list-based
 * functions read through appendPathSegments, which gives nothing on failure.
 */
#include "tracewise/toolbase/PathQueries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/ImportTable.h"
#include "host/TextEngineSuites.h"
#include "tracewise/toolbase/PathCreation.h"

namespace tracewise {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

const HostRealBezierSuite* realBezier() {
  return static_cast<const HostRealBezierSuite*>(gHeldSuites[kRealBezierSlot]);
}

bool same(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }
double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}
// Angles run from 0 to 2 pi: straight down comes as -pi / 2 from atan2 and leaves as 3 pi / 2.
// Coinciding points give 0.
double direction(const HostRealPoint& from, const HostRealPoint& to) {
  const double a = std::atan2(to.v - from.v, to.h - from.h);
  return a < 0 ? a + kTwoPi : a;
}

std::vector<HostPathSegment> readAll(HostArtHandle path, bool& closed) {
  std::vector<HostPathSegment> s;
  appendPathSegments(path, s);
  HostBool c = 0;
  sAIPath->GetPathClosed(path, &c);
  closed = c != 0;
  return s;
}

// Leaving anchor i toward its out-handle, or the next anchor's in-handle when retracted.
double leaving(const std::vector<HostPathSegment>& s, size_t i) {
  const HostPathSegment& a = s[i];
  const HostPathSegment& b = s[(i + 1) % s.size()];
  // When both handles are retracted, b.in lies on the next anchor, so this becomes the direction
  // of the straight segment.
  return direction(a.p, same(a.out, a.p) ? b.in : a.out);
}
// Arriving at anchor i from its in-handle, or from the previous anchor's out-handle.
double arriving(const std::vector<HostPathSegment>& s, size_t i) {
  const HostPathSegment& a = s[i];
  const HostPathSegment& b = s[(i + s.size() - 1) % s.size()];
  return direction(same(a.in, a.p) ? b.out : a.in, a.p);
}

}  // namespace

// Gives the share of the path's length that lies before x. With segments 10 and 30 long and x =
// 1.5, where half the parameter is half the length, that is (10 + 15) / 40 = 0.625. A path without
// length gives 0.
double pathLengthFractionAt(HostArtHandle path, double x) {
  if (x == 0) return 0;
  int16_t n = 0;
  sAIPath->GetPathSegmentCount(path, &n);
  const auto k = static_cast<int32_t>(x);
  if (k >= n) return 1;
  double total = 0;
  sAIPath->GetPathLength(path, &total, kPathLengthFlatness);
  double sum = 0;
  HostRealBezier b{};
  for (int32_t i = 0; i < k; ++i) {
    sAIPath->GetPathBezier(path, static_cast<int16_t>(i), &b);
    sum += realBezier()->Length(&b, kPathLengthFlatness);
  }
  // At a whole x there is no part segment to add. This also keeps the last anchor of an open path,
  // where no segment starts, from being asked for one.
  if (x > k && sAIPath->GetPathBezier(path, static_cast<int16_t>(k), &b) == 0) {
    HostRealBezier first{}, second{};
    realBezier()->Divide(&b, x - k, &first, &second);
    sum += realBezier()->Length(&first, kPathLengthFlatness);
  }
  // The sum of separately measured pieces can slightly exceed the host's total, hence the cap at
  // 1.
  return total > 0 ? std::min(1.0, sum / total) : 0;
}

// True when no segment has any extent: all control points of each readable cubic coincide exactly,
// with no tolerance. A path of fewer than two anchors counts as degenerate.
bool pathIsDegenerate(HostArtHandle path) {
  int16_t n = 0;
  sAIPath->GetPathSegmentCount(path, &n);
  if (n < 2) return true;
  for (int16_t i = 0; i < n; ++i) {
    HostRealBezier b{};
    // The loop also asks for index n - 1 on an open path, where no cubic starts; a segment the
    // host refuses is passed over.
    if (sAIPath->GetPathBezier(path, i, &b) != 0) continue;
    if (!same(b.p0, b.p1) || !same(b.p0, b.p2) || !same(b.p0, b.p3)) return false;
  }
  return true;
}

// The first anchor of an open path has nothing arriving, so the direction leaving it stands in. A
// bad index or a path of fewer than two anchors gives 0, which is also the valid angle for
// pointing right, so callers must check the index if the difference matters.
double incomingTangentAngle(HostArtHandle path, int32_t i) {
  bool closed = false;
  const std::vector<HostPathSegment> s = readAll(path, closed);
  if (s.size() < 2 || i < 0 || i >= static_cast<int32_t>(s.size())) return 0;
  if (i == 0 && !closed) return leaving(s, 0);
  return arriving(s, static_cast<size_t>(i));
}

// Mirror of incomingTangentAngle: the last anchor of an open path uses the direction arriving
// there.
double outgoingTangentAngle(HostArtHandle path, int32_t i) {
  bool closed = false;
  const std::vector<HostPathSegment> s = readAll(path, closed);
  if (s.size() < 2 || i < 0 || i >= static_cast<int32_t>(s.size())) return 0;
  if (i == static_cast<int32_t>(s.size()) - 1 && !closed) return arriving(s, s.size() - 1);
  return leaving(s, static_cast<size_t>(i));
}

// The two directions number differently. Searching forward returns the segment's start anchor,
// searching backward its end anchor: if the last of 4 anchors ends a real segment, the answer is
// 3, not 2. When all segments are points the answer is 0, which a forward search also gives for a
// real first segment. The closing segment of a closed path is not examined.
int32_t firstOrLastRealSegment(HostArtHandle path, bool first) {
  bool closed = false;
  const std::vector<HostPathSegment> s = readAll(path, closed);
  const auto n = static_cast<int32_t>(s.size());
  if (n < 2) return 0;
  if (first) {
    for (int32_t i = 0;; ++i) {
      const HostPathSegment &a = s[static_cast<size_t>(i)], &b = s[static_cast<size_t>(i + 1)];
      if (distance(a.out, a.p) > 0 || distance(b.p, a.p) > 0 || distance(b.p, b.in) > 0) return i;
      // Stops before i + 1 would run past the last anchor.
      if (i + 1 >= n - 1) return 0;
    }
  }
  for (int32_t k = n - 1;; --k) {
    const HostPathSegment &a = s[static_cast<size_t>(k)], &b = s[static_cast<size_t>(k - 1)];
    if (distance(a.in, a.p) > 0 || distance(b.p, a.p) > 0 || distance(b.out, b.p) > 0) return k;
    if (k == 1) return 0;
  }
}

bool anchorsEqual(const HostPathSegment& a, const HostPathSegment& b) {
  return distance(a.p, b.p) < kAnchorEqualTolerance &&
         distance(a.in, b.in) < kAnchorEqualTolerance &&
         distance(a.out, b.out) < kAnchorEqualTolerance && a.corner == b.corner;
}

// When the joined path would exceed the limit it returns false and both paths stay as they were.
// On true the source has been disposed of and its handle must not be used again. The segments are
// joined end to end; coinciding anchors at the seam are not merged.
bool appendPathAndDispose(HostArtHandle target, HostArtHandle source) {
  int16_t t = 0, s = 0;
  sAIPath->GetPathSegmentCount(target, &t);
  sAIPath->GetPathSegmentCount(source, &s);
  if (t + s > kMaxPathSegments) return false;
  std::vector<HostPathSegment> segs(static_cast<size_t>(s));
  if (s > 0) sAIPath->GetPathSegments(source, 0, s, segs.data());
  // The target is lengthened first, so that indices t to t + s - 1 exist when they are written.
  sAIPath->SetPathSegmentCount(target, static_cast<int16_t>(t + s));
  if (s > 0) sAIPath->SetPathSegments(target, t, s, segs.data());
  sAIArt->DisposeArt(source);
  return true;
}

// An empty list destroys the path, so the caller must not use the handle after passing one.
void setPathSegmentsOrDispose(HostArtHandle path, const std::vector<HostPathSegment>& segments) {
  if (segments.empty()) {
    sAIArt->DisposeArt(path);
    return;
  }
  const auto n = static_cast<int16_t>(segments.size());
  sAIPath->SetPathSegmentCount(path, n);
  sAIPath->SetPathSegments(path, 0, n, segments.data());
}

void appendPathSegments(HostArtHandle path, std::vector<HostPathSegment>& segments) {
  int16_t n = 0;
  if (sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return;
  // Reading into a separate buffer keeps the caller's list unchanged if the host call fails.
  std::vector<HostPathSegment> read(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, read.data()) != 0) return;
  segments.insert(segments.end(), read.begin(), read.end());
}

std::vector<HostPathSegment> pathSegmentsOf(HostArtHandle path) {
  std::vector<HostPathSegment> s;
  if (sAIPath != nullptr) appendPathSegments(path, s);
  return s;
}

// A compound path is measured as the union of its child paths. Without a single cubic, as for a
// lone anchor, the result is the zero rectangle.
HostRealRect pathGeometricBounds(HostArtHandle art) {
  std::vector<HostArtHandle> paths;
  if (pluginbase::artType(art) == hostart::kCompoundPath) paths = pluginbase::artChildren(art);
  else paths.push_back(art);
  HostRealRect r{};
  bool any = false;
  for (HostArtHandle p : paths) {
    int16_t n = 0;
    HostBool closed = 0;
    sAIPath->GetPathSegmentCount(p, &n);
    sAIPath->GetPathClosed(p, &closed);
    const int16_t cubics = closed ? n : static_cast<int16_t>(n - 1);
    for (int16_t i = 0; i < cubics; ++i) {
      HostRealBezier b{};
      HostRealRect box{};
      if (sAIPath->GetPathBezier(p, i, &b) != 0) continue;
      realBezier()->Bounds(&b, &box);
      // The first box is taken whole; merging it with the zeroed r would stretch the result to the
      // origin.
      if (!any) {
        r = box;
        any = true;
        continue;
      }
      r.left = std::min(r.left, box.left);
      // The v axis points up, so top is the larger value and bottom the smaller.
      r.top = std::max(r.top, box.top);
      r.right = std::max(r.right, box.right);
      r.bottom = std::min(r.bottom, box.bottom);
    }
  }
  return r;
}

// Decides whether an anchor is smooth and, if nearly so, lines up its handles exactly. The turned
// handle keeps its length; turnIn says that it is the in-handle. With no handles the anchor
// becomes a corner, and with just one it is left as it is, flag included.
void smoothOrCornerAnchor(HostPathSegment& s, bool turnIn) {
  const double e = distance(s.in, s.p), g = distance(s.out, s.p);
  if (e == 0 && g == 0) {
    s.corner = 1;
    return;
  }
  if (e == 0 || g == 0) return;
  const double m = direction(s.p, s.in), l = direction(s.p, s.out);
  double d = std::fabs(m - l);
  // Folds the difference to at most pi: handles at 350 and 10 degrees differ by 340, which becomes
  // 20. Opposite handles give pi, so pi - d below is the bend.
  if (d > std::numbers::pi) d = kTwoPi - d;
  if (std::numbers::pi - d >= kSmoothAnchorTolerance) {
    // A real bend: the anchor is a corner, so a later handle edit moves one handle alone.
    s.corner = 1;
    return;
  }
  if (turnIn)
    s.in = {s.p.h + e * std::cos(l + std::numbers::pi), s.p.v + e * std::sin(l + std::numbers::pi)};
  else
    s.out = {s.p.h + g * std::cos(m + std::numbers::pi),
             s.p.v + g * std::sin(m + std::numbers::pi)};
  s.corner = 0;
}

// Points must be sorted by h. Outside the open range 0 to 1 the ends answer: 0 below, the last v
// above. For points (0, 0), (0.5, 10), (1, 40) and x = 0.75 the stretch is the second, giving 10 +
// 30 * 0.25 / 0.5 = 25.
double interpolatePiecewiseLinear(double x, const std::vector<HostRealPoint>& profile) {
  if (x <= 0 || profile.empty()) return 0;
  if (x >= 1) return profile.back().v;
  // The stretch [lo, lo + 1] holding x, by bisection over the sorted points.
  size_t lo = 0, hi = profile.size() - 1;
  while (hi > lo + 1) {
    const size_t mid = (lo + hi) / 2;
    if (x < profile[mid].h) hi = mid;
    else lo = mid;
  }
  const HostRealPoint &a = profile[lo], &b = profile[hi];
  // Covers a profile of one point, where lo equals hi, and repeated h values, both of which would
  // divide by zero.
  if (b.h == a.h) return b.v;
  return a.v + (b.v - a.v) * (x - a.h) / (b.h - a.h);
}

namespace {

// The art type of text frames.
constexpr int16_t kTextFrameArt = 12;

qxgeom::GeomPoint geom(const HostRealPoint& p) { return {p.h, p.v}; }

}  // namespace

// Takes a snapshot of the path: after an edit the table must be built again. It is cleared first,
// so a false return leaves it empty.
bool buildPathLengthTable(HostArtHandle path, PathLengthTable& table) {
  table = {};
  std::vector<HostPathSegment> segments;
  appendPathSegments(path, segments);
  if (segments.size() < 2) return false;
  HostBool closed = 0;
  sAIPath->GetPathClosed(path, &closed);
  table.path = path;
  table.closed = closed != 0 ? 1 : 0;
  table.anchorCount = static_cast<int16_t>(segments.size());
  const size_t n = segments.size(), count = closed != 0 ? n : n - 1;
  for (size_t i = 0; i < count; ++i) {
    const HostPathSegment &a = segments[i], &b = segments[(i + 1) % n];
    PathLengthEntry entry;
    entry.bezier = {geom(a.p), geom(a.out), geom(b.in), geom(b.p)};
    qxgeom::LengthTable samples;
    qxgeom::bezierBuildLengthTable(entry.bezier, samples, kPathLengthFlatness);
    // Samples are stored with the parameter as h and the length so far as v, the form
    // interpolatePiecewiseLinear reads.
    for (const auto& [t, length] : samples) entry.samples.push_back({t, length});
    // The lengths run on from the segment's start, so the last sample holds the whole segment.
    entry.length = samples.back().second;
    table.totalLength += entry.length;
    table.entries.push_back(std::move(entry));
  }
  return true;
}

// Returns a length, not a fraction as pathLengthFractionAt does. Whole segments before x are
// summed and the rest is interpolated between samples, so the precision is that of the table. For
// an open path of 4 anchors, x = 3 and above give the total.
double lengthAtPathParameter(double x, const PathLengthTable& table) {
  const double end = table.closed != 0 ? table.anchorCount : table.anchorCount - 1;
  if (x <= 0) return 0;
  if (x >= end) return table.totalLength;
  const size_t k = static_cast<size_t>(std::trunc(x));
  if (k >= table.entries.size()) return table.totalLength;
  double sum = 0;
  for (size_t i = 0; i < k; ++i) sum += table.entries[i].length;
  return sum + interpolatePiecewiseLinear(x - static_cast<double>(k), table.entries[k].samples);
}

void collectUnhiddenArt(HostArtSet& set, size_t& count) {
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}}, [](HostArtHandle art) {
    return !pluginbase::isArtOrAncestorHidden(art);
  });
}

void collectVisibleTextImageSymbolArt(HostArtSet& set, size_t& count) {
  const auto* frames = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  pluginbase::collectMatchingArt(set, count,
                                 {{kTextFrameArt, 0, 0},
                                  {hostart::kRaster, 0, 0},
                                  {hostart::kPlaced, 0, 0},
                                  {hostart::kSymbol, 0, 0}},
                                 [frames](HostArtHandle art) {
                                   // Art can be hidden or locked through a group above it, so the
                                   // ancestors count as well.
                                   if (pluginbase::isArtOrAncestorHidden(art) ||
                                       pluginbase::isArtOrAncestorLocked(art))
                                     return false;
                                   if (pluginbase::artType(art) != kTextFrameArt) return true;
                                   int32_t type = -1;
                                   // Among text frames point type alone passes; without the text
                                   // suite no frame does.
                                   return frames != nullptr && frames->GetType(art, &type) == 0 &&
                                          type == hosttextframe::kPoint;
                                 });
}

// Lock and visibility are judged differently: the art must carry the locked attribute itself, so a
// plain child of a locked group is left out, while a hidden ancestor is enough to exclude it.
void collectVisibleLockedArt(HostArtSet& set, size_t& count) {
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}}, [](HostArtHandle art) {
    if (!pluginbase::hasUserAttribute(art, hostart::kLocked) ||
        pluginbase::hasUserAttribute(art, hostart::kHidden))
      return false;
    for (HostArtHandle up = pluginbase::artParent(art); up != nullptr;
         up = pluginbase::artParent(up))
      if (pluginbase::hasUserAttribute(up, hostart::kHidden)) return false;
    return true;
  });
}

// The set may be non-null with a count of 0, when nothing matches or the match fails; it is left
// to the caller to dispose of.
void getFullySelectedArtSet(HostArtSet& set, size_t& count) {
  set = nullptr;
  count = 0;
  if (sAIArtSet == nullptr || sAIArtSet->NewArtSet(&set) != 0) return;
  const HostMatchingArtSpec spec{hostart::kAny, hostart::kFullySelected, hostart::kFullySelected};
  if (sAIArtSet->MatchingArtSet(&spec, 1, set) == 0) sAIArtSet->CountArtSet(set, &count);
}

}  // namespace tracewise
