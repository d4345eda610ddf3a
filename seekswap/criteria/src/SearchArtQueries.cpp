// The art-tree queries of search and replace.
#include "seekswap/criteria/SearchArtQueries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"

namespace seekswap {

namespace {

// Sides and diagonals within 0.1 % of each other are equal; shorter than 1e-6 points is no
// side at all.
constexpr double kRectangleRatio = 1.001;
constexpr double kShortestSide = 1e-6;

int16_t typeOf(HostArtHandle art) {
  int16_t t = -1;
  if (!art || sAIArt->GetArtType(art, &t) != 0) return -1;
  return t;
}

bool segmentsOf(HostArtHandle art, std::vector<HostPathSegment>& s) {
  int16_t n = 0;
  if (typeOf(art) != hostart::kPath || sAIPath->GetPathSegmentCount(art, &n) != 0 || n <= 0)
    return false;
  s.resize(static_cast<size_t>(n));
  return sAIPath->GetPathSegments(art, 0, n, s.data()) == 0;
}

bool same(HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; }
double distance(HostRealPoint a, HostRealPoint b) { return std::hypot(b.h - a.h, b.v - a.v); }
double ratio(double a, double b) { return std::max(a / b, b / a); }
double direction(HostRealPoint from, HostRealPoint to) {
  double a = std::atan2(to.v - from.v, to.h - from.h);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}
HostRealRect boundsOf(HostArtHandle art) {
  HostRealRect r{};
  sAIArt->GetArtBounds(art, &r);
  return r;
}

}  // namespace

void collectGroupClipPaths(HostArtHandle group, std::vector<HostArtHandle>& out) {
  out.clear();
  if (!pluginbase::isClipGroup(group)) return;
  for (HostArtHandle child : pluginbase::artChildren(group)) {
    const int16_t t = typeOf(child);
    if ((t == hostart::kPath || t == hostart::kCompoundPath) &&
        pluginbase::hasUserAttribute(child, hostart::kClipMask)) {
      out.push_back(child);
    } else if (t == hostart::kGroup && pluginbase::artFirstChild(child) &&
               pluginbase::isGroupOfClipPaths(child)) {
      for (HostArtHandle c : pluginbase::artChildren(child)) out.push_back(c);
    }
  }
}

void collectEnclosingClipPaths(HostArtHandle art, std::vector<HostArtHandle>& out) {
  out.clear();
  for (HostArtHandle p = pluginbase::artParent(art); p; p = pluginbase::artParent(p)) {
    HostBool layer = 0;
    if (sAIArt->IsArtLayerGroup(p, &layer) == 0 && layer) break;
    std::vector<HostArtHandle> own;
    collectGroupClipPaths(p, own);
    out.insert(out.end(), own.begin(), own.end());
  }
}

HostRealRect artBoundsForSearch(HostArtHandle art, bool useClippingPaths) {
  if (!useClippingPaths) return boundsOf(art);
  std::vector<HostArtHandle> clips;
  if (typeOf(art) == hostart::kGroup && pluginbase::isClipGroup(art)) {
    collectGroupClipPaths(art, clips);
  } else if (qxartkit::isClippedByGroup(art)) {
    collectEnclosingClipPaths(art, clips);
  }
  if (clips.empty()) return boundsOf(art);
  HostRealRect u = boundsOf(clips.front());
  for (HostArtHandle c : clips) {
    const HostRealRect r = boundsOf(c);
    u = {std::min(u.left, r.left), std::max(u.top, r.top), std::max(u.right, r.right),
         std::min(u.bottom, r.bottom)};
  }
  return u;
}

bool isRectanglePath(HostArtHandle art, double& angle, double& side) {
  std::vector<HostPathSegment> s;
  HostBool closed = 0;
  if (!segmentsOf(art, s) || s.size() != 4 || sAIPath->GetPathClosed(art, &closed) != 0 || !closed)
    return false;
  for (const HostPathSegment& g : s) {
    if (!same(g.in, g.p) || !same(g.out, g.p)) return false;
  }
  const double e = distance(s[0].p, s[1].p), l = distance(s[1].p, s[2].p),
               u = distance(s[2].p, s[3].p), w = distance(s[3].p, s[0].p),
               d1 = distance(s[0].p, s[2].p), d2 = distance(s[1].p, s[3].p);
  for (double x : {e, l, u, w, d1, d2}) {
    if (x < kShortestSide) return false;
  }
  if (ratio(e, u) > kRectangleRatio || ratio(l, w) > kRectangleRatio ||
      ratio(d1, d2) > kRectangleRatio || ratio(d1, std::sqrt(e * e + l * l)) > kRectangleRatio) {
    return false;
  }
  angle = e > l ? direction(s[0].p, s[1].p) : direction(s[1].p, s[2].p);
  side = std::max(e, l);
  return true;
}

bool isStraightLinePath(HostArtHandle art, double& angle, double& length) {
  std::vector<HostPathSegment> s;
  if (!segmentsOf(art, s) || s.size() != 2) return false;
  const HostRealPoint p0 = s[0].p, p1 = s[0].out, p2 = s[1].in, p3 = s[1].p;
  if (!same(p1, p0) || !same(p2, p3) || same(p3, p0)) return false;
  angle = direction(p0, p3);
  length = distance(p0, p3);
  return true;
}

bool isGroupOfPaths(HostArtHandle art) {
  if (typeOf(art) != hostart::kGroup) return false;
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  bool anyPath = false;
  for (HostArtHandle a : leaves) {
    const int16_t t = typeOf(a);
    if (t == hostart::kGroup) continue;
    if (t == hostart::kPath) {
      // Members of a compound path stand for it.
      anyPath = true;
      continue;
    }
    if (t != hostart::kCompoundPath) return false;
    anyPath = true;
  }
  return anyPath;
}

bool isDescendantOf(HostArtHandle ancestor, HostArtHandle art) {
  if (!pluginbase::isInsideGroup(art)) return false;
  for (HostArtHandle p = pluginbase::artParent(art); p; p = pluginbase::artParent(p)) {
    if (p == ancestor) return true;
  }
  return false;
}

bool commonAccumulatedRotation(HostArtHandle art, double& angle) {
  if (typeOf(art) != hostart::kGroup) return qxartkit::readAccumRotation(art, angle);
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  bool first = true;
  double common = 0;
  for (HostArtHandle a : leaves) {
    if (typeOf(a) == hostart::kGroup) continue;
    double r = 0;
    if (!qxartkit::readAccumRotation(a, r)) return false;
    if (first) {
      common = r;
      first = false;
    } else if (!(r == common)) {
      return false;
    }
  }
  if (first) return false;
  angle = common;
  return true;
}

}  // namespace seekswap
