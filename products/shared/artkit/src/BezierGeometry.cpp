/*
 * Measures Bezier curves and paths, tests them against a rectangle and converts or moves their
 * points. Paths are read from the host as one curve per piece, and the rest of the work is done on
 * those curves. Bounds come in two strengths: the box of the control points, which is cheap and
 * may be too large, and the exact box found from the derivative's roots. The hit test uses the
 * cheap box and halves the curve until a piece settles the answer. In rectangles top is the larger
 * vertical value.
 */
#include "products/shared/artkit/BezierGeometry.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"

namespace qxartkit {
namespace {

// Below this a derivative coefficient or a discriminant counts as zero: the derivative of
// a curve drawn in points is far above it whenever it is not degenerate, and a double root
// computed in doubles misses zero by about this much.
constexpr double kRootTolerance = 1e-12;
// A zoom of exactly 0 (no view) counts as this, so that the tolerance stays finite.
constexpr double kSmallestZoom = 0.001;
// Half a screen pixel, in pixels.
constexpr double kHalfPixel = 0.5;
// Art whose bounds lie between these horizontally is tested piece by piece even when its
// bounds miss the rectangle: the host's bounds of art on the pasteboard band may lag.
constexpr double kPasteboardLeft = 8000;
constexpr double kPasteboardRight = 24000;

// The Bernstein form of the cubic: at t = 0 it gives p0 and at t = 1 it gives p3.
double at(double p0, double p1, double p2, double p3, double t) {
  const double s = 1 - t;
  return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

// The parameters in (0, 1) where one coordinate's derivative vanishes.
void extremaOf(double p0, double p1, double p2, double p3, std::vector<double>& ts) {
  // The derivative written as a*t^2 + b*t + c. For the coordinates 0, 1, 1, 0 this gives a = 0, b
  // = -6 and c = 3, so the linear case yields t = 0.5, where the curve reaches 0.75.
  const double a = 9 * p1 - 3 * p0 - 9 * p2 + 3 * p3;
  const double b = 6 * p0 - 12 * p1 + 6 * p2;
  const double c = 3 * p1 - 3 * p0;
  std::vector<double> candidates;
  if (std::fabs(a) < kRootTolerance) {
    // With a and b both zero the derivative is constant, so there is no turning point to find and
    // no divisor.
    if (std::fabs(b) >= kRootTolerance) candidates.push_back(-c / b);
  } else {
    const double d = b * b - 4 * a * c;
    if (d < 0) {
      // A double root can come out slightly below zero through rounding; it is taken as the single
      // root -b / 2a and not dropped.
      if (std::fabs(d) < kRootTolerance) candidates.push_back(-b / (2 * a));
    } else {
      const double r = std::sqrt(d);
      candidates.push_back((r - b) / (2 * a));
      candidates.push_back((-b - r) / (2 * a));
    }
  }
  // The ends are left out because bezierExactBounds starts from the end points.
  for (double t : candidates)
    if (t > 0 && t < 1) ts.push_back(t);
}

bool rectInside(const HostRealRect& inner, const HostRealRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

// Rectangles that merely share an edge count as overlapping, which also lets a box of zero width
// or height take part.
bool rectsOverlap(const HostRealRect& a, const HostRealRect& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

HostRealPoint mid(HostRealPoint a, HostRealPoint b) {
  return {(a.h + b.h) * 0.5, (a.v + b.v) * 0.5};
}

// De Casteljau at t = 0.5.
void split(const HostRealBezier& c, HostRealBezier& first, HostRealBezier& second) {
  const HostRealPoint a = mid(c.p0, c.p1), b = mid(c.p1, c.p2), d = mid(c.p2, c.p3);
  const HostRealPoint ab = mid(a, b), bd = mid(b, d), m = mid(ab, bd);
  // Both halves use the same m, so they meet with no gap. For the coordinates 0, 1, 1, 0 the
  // midpoints are 0.5, 1, 0.5, then 0.75 twice, and m is 0.75.
  first = {c.p0, a, ab, m};
  second = {m, bd, d, c.p3};
}

// Turns half a pixel into document units: 0.25 at zoom 2, and 500 for a zoom of 0.
double toleranceAt(double zoom) { return kHalfPixel / (zoom == 0 ? kSmallestZoom : zoom); }

// Gives a click or a straight drag some area. At a tolerance of 0.5 a rectangle at the single
// point (10, 20) becomes 9.5 to 10.5 by 19.5 to 20.5. A second call finds the sides apart and
// leaves them, so testing many pieces with one rectangle does not keep growing it.
void widenDegenerate(HostRealRect& rect, double tolerance) {
  if (rect.right == rect.left) {
    rect.left -= tolerance;
    rect.right += tolerance;
  }
  if (rect.top == rect.bottom) {
    rect.bottom -= tolerance;
    rect.top += tolerance;
  }
}

void widen(Extent& into, const Extent& e) {
  into.minX = std::min(into.minX, e.minX);
  into.maxX = std::max(into.maxX, e.maxX);
  into.maxY = std::max(into.maxY, e.maxY);
  into.minY = std::min(into.minY, e.minY);
}

}  // namespace

// The rectangle's order is left, top, right, bottom, so maxY goes second.
HostRealRect toRect(const Extent& e) { return {e.minX, e.maxY, e.maxX, e.minY}; }

double max2(double a, double b) { return a > b ? a : b; }
double max4(double a, double b, double c, double d) { return max2(max2(a, b), max2(c, d)); }
double min2(double a, double b) { return a < b ? a : b; }
double min4(double a, double b, double c, double d) { return min2(min2(a, b), min2(c, d)); }

// A Bezier curve stays within the hull of its control points, so this box holds the curve, though
// it may be larger than needed.
HostRealRect bezierControlBounds(const HostRealBezier& c) {
  return {min4(c.p0.h, c.p1.h, c.p2.h, c.p3.h), max4(c.p0.v, c.p1.v, c.p2.v, c.p3.v),
          max4(c.p0.h, c.p1.h, c.p2.h, c.p3.h), min4(c.p0.v, c.p1.v, c.p2.v, c.p3.v)};
}

Extent bezierExactBounds(const HostRealBezier& c) {
  std::vector<double> ts;
  extremaOf(c.p0.h, c.p1.h, c.p2.h, c.p3.h, ts);
  extremaOf(c.p0.v, c.p1.v, c.p2.v, c.p3.v, ts);
  Extent e{min2(c.p0.h, c.p3.h), max2(c.p0.h, c.p3.h), max2(c.p0.v, c.p3.v), min2(c.p0.v, c.p3.v)};
  // Roots from both coordinates share one list. Each names a real point of the curve, so testing
  // it against the other coordinate as well cannot push the box beyond the curve.
  for (double t : ts) {
    const double x = at(c.p0.h, c.p1.h, c.p2.h, c.p3.h, t);
    const double y = at(c.p0.v, c.p1.v, c.p2.v, c.p3.v, t);
    e.minX = min2(e.minX, x);
    e.maxX = max2(e.maxX, x);
    e.maxY = max2(e.maxY, y);
    e.minY = min2(e.minY, y);
  }
  return e;
}

void pathBeziers(HostArtHandle path, std::vector<HostRealBezier>& curves) {
  int16_t count = 0;
  HostBool closed = false;
  if (sAIPath->GetPathSegmentCount(path, &count) != 0 || sAIPath->GetPathClosed(path, &closed) != 0)
    return;
  // A closed path has one more curve, from its last point back to the first: 4 points give 4
  // curves closed and 3 open. A count of 0 on an open path gives -1 and the loop does not run.
  const int16_t pieces = closed ? count : static_cast<int16_t>(count - 1);
  for (int16_t i = 0; i < pieces; ++i) {
    HostRealBezier b{};
    if (sAIPath->GetPathBezier(path, i, &b) != 0) return;
    curves.push_back(b);
  }
}

// The first curve sets extent and later ones widen it, so the caller need not initialise it. When
// no curve can be read, as with an open path of one point, the result is false and extent is left
// as it was.
bool pathExactBounds(HostArtHandle art, Extent& extent) {
  ArtList paths;
  if (pluginbase::artType(art) == hostart::kCompoundPath) collectLeafArtWithAttribute(art, paths);
  else paths.push_back(art);
  bool any = false;
  for (HostArtHandle p : paths) {
    std::vector<HostRealBezier> curves;
    pathBeziers(p, curves);
    for (const HostRealBezier& c : curves) {
      const Extent e = bezierExactBounds(c);
      if (!any) extent = e;
      else widen(extent, e);
      any = true;
    }
  }
  return any;
}

// Writes n + 1 segments for n curves, the last a copy of the first, so the outline is treated as
// closed. The p3 of a curve is not read; the next curve's p0 supplies the anchor. The vector grows
// when too short but is not shrunk, and no curves leave it untouched.
void segmentsFromBeziers(const std::vector<HostRealBezier>& curves,
                         std::vector<HostPathSegment>& segments) {
  const size_t n = curves.size();
  if (n == 0) return;
  if (segments.size() < n + 1) segments.resize(n + 1);
  segments[0].in = curves[n - 1].p2;
  for (size_t i = 0; i < n; ++i) {
    segments[i].p = curves[i].p0;
    segments[i].out = curves[i].p1;
    if (i + 1 < n) segments[i + 1].in = curves[i].p2;
  }
  // Must follow the loop, which fills in the anchor and the outgoing handle of segment 0.
  segments[n] = segments[0];
}

void reverseBezier(HostRealBezier& c) {
  std::swap(c.p0, c.p3);
  std::swap(c.p1, c.p2);
}

void translateBezier(HostRealBezier& c, HostRealPoint o) {
  for (HostRealPoint* p : {&c.p0, &c.p1, &c.p2, &c.p3}) {
    p->h += o.h;
    p->v += o.v;
  }
}

void rotateSegment(HostPathSegment& s, double a) {
  const double cs = std::cos(a), sn = std::sin(a);
  for (HostRealPoint* p : {&s.p, &s.in, &s.out}) {
    // Both old coordinates are kept, since h is overwritten before v is computed from it.
    const double x = p->h, y = p->v;
    p->h = x * cs - y * sn;
    p->v = x * sn + y * cs;
  }
}

// A positive angle turns the opposite way from rotateSegment. With a quarter turn, an offset of
// (1, 0) from the centre becomes (0, -1) here, while rotateSegment takes (1, 0) to (0, 1).
void rotateBezierAboutPoint(HostRealBezier& c, HostRealPoint centre, double a) {
  if (a == 0) return;
  const double cs = std::cos(a), sn = std::sin(a);
  for (HostRealPoint* p : {&c.p0, &c.p1, &c.p2, &c.p3}) {
    const double x = p->h - centre.h, y = p->v - centre.v;
    p->h = centre.h + x * cs + y * sn;
    p->v = centre.v - x * sn + y * cs;
  }
}

bool bezierEntersRect(const HostRealBezier& curve, const HostRealRect& rect, double tolerance) {
  const HostRealRect b = bezierControlBounds(curve);
  if (rectInside(b, rect)) return true;
  if (!rectsOverlap(b, rect)) return false;
  // Ends the recursion: a piece this small that is still not wholly inside counts as a miss. A
  // widened rectangle is two tolerances across, so pieces of this size have room to fall inside
  // it.
  if (b.top - b.bottom <= tolerance && b.right - b.left <= tolerance) return false;
  HostRealBezier first{}, second{};
  split(curve, first, second);
  // A look at the second half before descending into the first can save that whole branch.
  if (rectInside(bezierControlBounds(second), rect)) return true;
  return bezierEntersRect(first, rect, tolerance) || bezierEntersRect(second, rect, tolerance);
}

bool bezierTouchesRect(const HostRealBezier& curve, HostRealRect& rect, double zoom) {
  const double tolerance = toleranceAt(zoom);
  widenDegenerate(rect, tolerance);
  return bezierEntersRect(curve, rect, tolerance);
}

// The rectangle may come back widened by bezierTouchesRect. The bounds check runs before that, on
// the rectangle as it was passed in.
bool pathTouchesRect(HostArtHandle art, HostRealRect& rect, double zoom) {
  HostRealRect bounds{};
  if (sAIArt->GetArtBounds(art, &bounds) != 0) return false;
  const bool onBand = bounds.left > kPasteboardLeft && bounds.right < kPasteboardRight;
  if (!onBand && !rectsOverlap(bounds, rect)) return false;
  int16_t count = 0;
  if (sAIPath->GetPathSegmentCount(art, &count) != 0) return false;
  for (int16_t i = 0; i < count; ++i) {
    HostRealBezier piece{};
    // A piece the host will not give is passed over and the others are still tested.
    if (sAIPath->GetPathBezier(art, i, &piece) != 0) continue;
    if (bezierTouchesRect(piece, rect, zoom)) return true;
  }
  return false;
}

// Takes a copy of the bounds and curves so that pathPiecesTouchRect can test many rectangles
// without asking the host again. measured stays unset when the bounds cannot be read, which sets
// that case apart from a path with no pieces.
PathPieces readPathPieces(HostArtHandle art) {
  PathPieces out;
  if (sAIArt->GetArtBounds(art, &out.bounds) != 0) return out;
  out.measured = true;
  int16_t count = 0;
  if (sAIPath->GetPathSegmentCount(art, &count) != 0) return out;
  out.pieces.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int16_t i = 0; i < count; ++i) {
    HostRealBezier piece{};
    if (sAIPath->GetPathBezier(art, i, &piece) == 0) out.pieces.push_back(piece);
  }
  return out;
}

// The same decisions as pathTouchesRect, made on the stored copy; a change to the band or overlap
// rule belongs in both.
bool pathPiecesTouchRect(const PathPieces& path, HostRealRect& rect, double zoom) {
  if (!path.measured) return false;
  const HostRealRect& bounds = path.bounds;
  const bool onBand = bounds.left > kPasteboardLeft && bounds.right < kPasteboardRight;
  if (!onBand && !rectsOverlap(bounds, rect)) return false;
  for (const HostRealBezier& piece : path.pieces)
    if (bezierTouchesRect(piece, rect, zoom)) return true;
  return false;
}

}  // namespace qxartkit
