/*
 * Turns selected anchor points into straight guides that cross the document's artboard bounds,
 * leaving out those that already exist. runGuideThroughPoints loads the present line guides into a
 * GuideIndex, gathers the selected anchors, and takes each pair through makeGuideThroughPoints,
 * the index and makeGuide. Duplicates are judged by the ends after clipping, so different pairs of
 * points on one line lead to the same guide. Each new guide joins the index at once, which lets
 * later pairs of the same run be checked against it.
 */
#include "tracewise/snapacts/GuideThroughPoints.h"

#include <cmath>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise::snapacts {

namespace {

constexpr double kPi = 3.141592653589793;
// How far past each point the line reaches before it is clipped: beyond any canvas.
constexpr double kReach = 20000;
// Guide ends closer than this are the same place.
constexpr double kSameEnd = 0.004;

// One bit per side, so a point beyond a corner can carry two of them and codes can be combined
// with | and &.
enum : int { kAbove = 1, kBelow = 2, kRight = 4, kLeft = 8 };

// Points on an edge count as inside. The tests expect top to be greater than bottom; a point above
// and to the right gives 1 | 4 = 5.
int regionOf(HostRealPoint p, const HostRealRect& r) {
  int code = 0;
  if (p.v > r.top) code |= kAbove;
  else if (p.v < r.bottom) code |= kBelow;
  if (p.h > r.right) code |= kRight;
  else if (p.h < r.left) code |= kLeft;
  return code;
}

// Cohen-Sutherland: the start is moved while it lies outside, then the end.
bool clipToRect(HostRealPoint& a, HostRealPoint& b, const HostRealRect& r) {
  int ca = regionOf(a, r), cb = regionOf(b, r);
  for (;;) {
    // No bit in either code means that both ends are inside. A bit common to both means the whole
    // segment lies beyond that side and cannot cross the rectangle.
    if ((ca | cb) == 0) return true;
    if ((ca & cb) != 0) return false;
    const int out = ca != 0 ? ca : cb;
    HostRealPoint p{};
    if (out & kAbove) {
      // The divisor is not zero: the codes share no bit here, so the other end is not above the
      // rectangle and the two heights differ. The same reasoning covers the other three sides.
      p.h = a.h + (b.h - a.h) * (r.top - a.v) / (b.v - a.v);
      p.v = r.top;
    } else if (out & kBelow) {
      p.h = a.h + (b.h - a.h) * (r.bottom - a.v) / (b.v - a.v);
      p.v = r.bottom;
    } else if (out & kRight) {
      p.v = a.v + (b.v - a.v) * (r.right - a.h) / (b.h - a.h);
      p.h = r.right;
    } else {
      p.v = a.v + (b.v - a.v) * (r.left - a.h) / (b.h - a.h);
      p.h = r.left;
    }
    // The code is worked out again after the move, because a point brought to the top edge may
    // still lie left or right of the rectangle and need another round.
    if (out == ca) {
      a = p;
      ca = regionOf(a, r);
    } else {
      b = p;
      cb = regionOf(b, r);
    }
  }
}

double distance(HostRealPoint a, HostRealPoint b) { return std::hypot(a.h - b.h, a.v - b.v); }

// A path without segments counts as a failure. The vector is resized to the exact count, so
// callers can rely on its size and reuse it for the next path.
bool pathPoints(HostArtHandle path, std::vector<HostPathSegment>& segments) {
  int16_t n = 0;
  if (sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return false;
  segments.resize(static_cast<size_t>(n));
  return sAIPath->GetPathSegments(path, 0, n, segments.data()) == 0;
}

// The document's line guides: two-anchor guide paths, straight with retracted handles,
// not a single point.
std::vector<GuideLine> existingLineGuides() {
  std::vector<GuideLine> guides;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectAllPaths(set, count);
  std::vector<HostPathSegment> s;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !pluginbase::isGuidePath(art)) continue;
    if (!pathPoints(art, s) || s.size() != 2) continue;
    const auto same = [](HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; };
    // Of the handles, just the two that face each other shape the segment, so the outer ones are
    // not compared.
    if (!same(s[0].out, s[0].p) || !same(s[1].in, s[1].p) || same(s[0].p, s[1].p)) continue;
    guides.push_back({s[0].p, s[1].p});
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return guides;
}

// Creates the guide in the layer of nextTo, on top inside that layer's first art. If a later step
// fails, the new path is disposed of, so no half-made path stays in the document.
bool makeGuide(const GuideLine& g, HostArtHandle nextTo) {
  HostLayerHandle layer = nullptr;
  HostArtHandle group = nullptr, path = nullptr;
  if (sAIArt->GetLayerOfArt(nextTo, &layer) != 0 ||
      sAIArt->GetFirstArtOfLayer(layer, &group) != 0 || group == nullptr)
    return false;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path) != 0 ||
      path == nullptr)
    return false;
  HostPathSegment s[2] = {{g.start, g.start, g.start, 1}, {g.end, g.end, g.end, 1}};
  if (sAIPath->SetPathSegmentCount(path, 2) != 0 || sAIPath->SetPathSegments(path, 0, 2, s) != 0 ||
      sAIPath->SetPathClosed(path, 0) != 0 || sAIPath->SetPathGuide(path, 1) != 0) {
    sAIArt->DisposeArt(path);
    return false;
  }
  return true;
}

}  // namespace

// Gives the line through p and q cut to the canvas, or nothing when the points coincide or the
// line misses the canvas. For p = (0, 0) and q = (0, 10) the angle is pi / 2, so before clipping
// the line runs from about (0, -20000) to (0, 20010).
std::optional<GuideLine> makeGuideThroughPoints(HostRealPoint p, HostRealPoint q,
                                                const HostRealRect& canvas) {
  if (p.h == q.h && p.v == q.v) return std::nullopt;
  double e = std::atan2(q.v - p.v, q.h - p.h);
  if (e < 0) e += 2 * kPi;
  HostRealPoint start{p.h + kReach * std::cos(e + kPi), p.v + kReach * std::sin(e + kPi)};
  HostRealPoint end{q.h + kReach * std::cos(e), q.v + kReach * std::sin(e)};
  if (!clipToRect(start, end, canvas)) return std::nullopt;
  return GuideLine{start, end};
}

// Compares the ends in both directions, since the same line can be stored from either end.
bool guideExists(const GuideLine& g, const std::vector<GuideLine>& guides) {
  for (const GuideLine& a : guides)
    if ((distance(a.start, g.start) < kSameEnd && distance(a.end, g.end) < kSameEnd) ||
        (distance(a.end, g.start) < kSameEnd && distance(a.start, g.end) < kSameEnd))
      return true;
  return false;
}

// Cells are 0.004 wide, the same as the tolerance. Rounding down keeps them even across zero:
// 0.010 falls in cell 2 and -0.001 in cell -1, where plain truncation would put it in cell 0.
GuideIndex::Cell GuideIndex::cellOf(HostRealPoint p) {
  return {static_cast<int64_t>(std::floor(p.h / kSameEnd)),
          static_cast<int64_t>(std::floor(p.v / kSameEnd))};
}

size_t GuideIndex::CellHash::operator()(const Cell& c) const {
  // The constant does not fit a signed 64-bit type, so the literal is unsigned and the product
  // wraps round instead of overflowing.
  return std::hash<int64_t>()(c.x * 0x9E3779B97F4A7C15LL ^ c.y);
}

// A guide is filed under the cells of both ends, so a lookup from one end finds it in either
// direction. When both ends share a cell it is entered once.
void GuideIndex::add(const GuideLine& g) {
  const size_t i = guides_.size();
  guides_.push_back(g);
  const Cell a = cellOf(g.start), b = cellOf(g.end);
  cells_.emplace(a, i);
  if (!(b == a)) cells_.emplace(b, i);
}

bool GuideIndex::exists(const GuideLine& g) const {
  // An end within 0.004 of the start lies in its cell or a neighbour.
  const Cell c = cellOf(g.start);
  // A distance below one cell width moves the cell number by at most 1 on each axis, so nine cells
  // are enough. The exact distances are then tested, because guides in neighbouring cells may
  // still be too far apart.
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy) {
      const auto [from, to] = cells_.equal_range({c.x + dx, c.y + dy});
      for (auto it = from; it != to; ++it) {
        const GuideLine& a = guides_[it->second];
        if ((distance(a.start, g.start) < kSameEnd && distance(a.end, g.end) < kSameEnd) ||
            (distance(a.end, g.start) < kSameEnd && distance(a.start, g.end) < kSameEnd))
          return true;
      }
    }
  return false;
}

int runGuideThroughPoints() {
  HostRealRect canvas{};
  // Without a document or its bounds nothing is changed and the count is 0.
  if (sAIDocument == nullptr || sAIDocument->GetDocumentMaxArtboardBounds(&canvas) != 0) return 0;
  GuideIndex guides;
  for (const GuideLine& g : existingLineGuides()) guides.add(g);
  struct PathAnchors {
    HostArtHandle path;
    std::vector<HostRealPoint> points;
  };
  std::vector<PathAnchors> paths;
  std::vector<HostRealPoint> all;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedPathArtSet(set, count);
  std::vector<HostPathSegment> s;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    int16_t type = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || sAIArt->GetArtType(art, &type) != 0 ||
        type != hostart::kPath || !pathPoints(art, s))
      continue;
    PathAnchors anchors{art, {}};
    for (size_t k = 0; k < s.size(); ++k) {
      int16_t selected = 0;
      if (sAIPath->GetPathSegmentSelected(art, static_cast<int16_t>(k), &selected) == 0 &&
          selected == 1)
        anchors.points.push_back(s[k].p);
    }
    // Paths without a selected anchor are skipped, so paths.front() below belongs to the first of
    // the collected points.
    if (anchors.points.empty()) continue;
    all.insert(all.end(), anchors.points.begin(), anchors.points.end());
    paths.push_back(std::move(anchors));
  }
  int made = 0;
  const auto make = [&](HostRealPoint p, HostRealPoint q, HostArtHandle nextTo) {
    const std::optional<GuideLine> g = makeGuideThroughPoints(p, q, canvas);
    // The tests run from cheapest to the one that changes the document, and a guide is indexed and
    // counted after it has really been made.
    if (!g || guides.exists(*g) || !makeGuide(*g, nextTo)) return;
    guides.add(*g);
    ++made;
  };
  // Exactly two selected points make one guide even when they lie on different paths. With any
  // other number, points are joined within their own path.
  if (all.size() == 2) {
    make(all[0], all[1], paths.front().path);
  } else {
    for (const PathAnchors& a : paths) {
      const size_t n = a.points.size();
      if (n < 2) continue;
      // The modulo joins the last point to the first: with 3 points the pairs are 0-1, 1-2 and
      // 2-0. With 2 points, the second pair is the first reversed, which the index recognises once
      // the first guide exists.
      for (size_t k = 0; k < n; ++k) make(a.points[k], a.points[(k + 1) % n], a.path);
    }
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return made;
}

}  // namespace tracewise::snapacts
