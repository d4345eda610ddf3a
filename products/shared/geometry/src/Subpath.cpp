/*
 * Builds, transforms, measures and compares Bezier subpaths held as anchors, each an in handle, a
 * point and an out handle. Segments are laid end to end by appendBezierToSubpath, which leaves one
 * anchor more than there are segments; closeBuiltSubpath then folds that extra anchor into the
 * first, so it has to follow the last append. Reversal and the rectangle take this route, while
 * the circle writes its anchors directly. The sign of the area gives the orientation, and
 * compareSubpaths decides the equality of compound paths.
 */
#include "qxgeom/Subpath.h"

#include <algorithm>
#include <cmath>

namespace qxgeom {

GeomBounds boundsOfPoint(const GeomPoint& p) { return GeomBounds{1, p.x, p.y, p.x, p.y}; }

void includePoint(GeomBounds& b, const GeomPoint& p) {
  if (!b.valid) {
    b = boundsOfPoint(p);
    return;
  }
  b.minX = std::min(b.minX, p.x);
  b.minY = std::min(b.minY, p.y);
  b.maxX = std::max(b.maxX, p.x);
  b.maxY = std::max(b.maxY, p.y);
}

GeomBounds mergeBounds(const GeomBounds& a, const GeomBounds& b) {
  // Two invalid boxes give a fresh default one, so coordinates left in either are dropped.
  if (!a.valid) return b.valid ? b : GeomBounds{};
  if (!b.valid) return a;
  return GeomBounds{1, std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                    std::max(a.maxY, b.maxY)};
}

void snapInHandle(BezierAnchor& a) {
  if (std::fabs(a.in.x - a.point.x) < kTiny && std::fabs(a.in.y - a.point.y) < kTiny)
    a.in = a.point;
}

// The first call creates the start anchor, whose in handle is only a {0, 0} placeholder, as is the
// out handle of the anchor pushed last. Later calls overwrite the last anchor's point and out
// handle but keep its in handle, which belongs to the segment before. s.p0 must therefore lie
// where the previous segment ended, or that segment's end moves.
void appendBezierToSubpath(SubpathBuilder builder, const CubicBezier& s) {
  auto& anchors = builder.subpath().anchors;
  if (anchors.empty()) {
    anchors.push_back(BezierAnchor{{0, 0}, s.p0, s.p1, 1});
  } else {
    BezierAnchor& last = anchors.back();
    last.point = s.p0;
    last.out = s.p1;
    snapInHandle(last);
  }
  anchors.push_back(BezierAnchor{s.p2, s.p3, {0, 0}, 1});
}

// Expects the last anchor to repeat the first one's point: only its in handle is kept, replacing
// the placeholder. The four sides of a rectangle thus build five anchors and end with four.
void closeBuiltSubpath(BezierSubpath& s) {
  if (!s.anchors.empty()) {
    BezierAnchor& first = s.anchors.front();
    first.in = s.anchors.back().in;
    snapInHandle(first);
    s.anchors.pop_back();
  }
  s.closed = 1;
}

BezierSubpath makeLineSubpath(const GeomPoint& a, const GeomPoint& b) {
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(a, a, b, b));
  return s;
}

BezierSubpath makeRectangleSubpath(double x, double y, double w, double h) {
  BezierSubpath s;
  GeomPoint c[5] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
  for (int i = 0; i < 4; ++i)
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(c[i], c[i], c[i + 1], c[i + 1]));
  closeBuiltSubpath(s);
  return s;
}

BezierSubpath makeCircleSubpath(double cx, double cy, double r) {
  // Handle length for which a cubic approximates a quarter circle of radius r.
  const double k = 0.5522847498307936 * r;
  BezierSubpath s;
  s.closed = 1;
  s.anchors = {
      BezierAnchor{{cx + r, cy - k}, {cx + r, cy}, {cx + r, cy + k}, 1},
      BezierAnchor{{cx + k, cy + r}, {cx, cy + r}, {cx - k, cy + r}, 1},
      BezierAnchor{{cx - r, cy + k}, {cx - r, cy}, {cx - r, cy - k}, 1},
      BezierAnchor{{cx - k, cy - r}, {cx, cy - r}, {cx + k, cy - r}, 1},
  };
  return s;
}

// A closed subpath keeps its first anchor in front, because its last segment ends there;
// compareSubpaths relies on this to recognize a reversal. The extra reserved anchor is the one
// closeBuiltSubpath removes.
BezierSubpath reverseSubpath(const BezierSubpath& s) {
  BezierSubpath r;
  std::size_t m = s.segmentCount();
  r.anchors.reserve(s.anchors.size() + 1);
  for (std::size_t i = m; i-- > 0;)
    appendBezierToSubpath(SubpathBuilder(r), s.segment(i).reversed());
  if (s.closed) closeBuiltSubpath(r);
  return r;
}

BezierSubpath appendSubpath(const BezierSubpath& f, const BezierSubpath& g) {
  if (f.segmentCount() == 0) return g;
  BezierSubpath r = f;
  std::size_t m = g.segmentCount();
  for (std::size_t i = 0; i < m; ++i) appendBezierToSubpath(SubpathBuilder(r), g.segment(i));
  r.closed = f.closed;
  return r;
}

// The outer handles of an open subpath shape no segment, yet subpathControlBounds counts them,
// placeholders included.
BezierSubpath retractEndHandles(const BezierSubpath& s) {
  BezierSubpath r = s;
  if (r.anchors.empty()) return r;
  r.anchors.front().in = r.anchors.front().point;
  r.anchors.back().out = r.anchors.back().point;
  return r;
}

BezierSubpath transformSubpath(const BezierSubpath& s, const AffineMatrix& m) {
  BezierSubpath r = s;
  for (BezierAnchor& a : r.anchors) {
    a.in = m.apply(a.in);
    a.point = m.apply(a.point);
    a.out = m.apply(a.out);
  }
  return r;
}

// Integrates y dx exactly over each cubic and negates the sum; no closing chord is added for an
// open subpath. The rectangle (0, 0, 2, 3) gets -6 from its side at y = 3, where x runs from 2 to
// 0, and 0 from the others, so the result is 6 and the orientation 1.
double subpathSignedArea(const BezierSubpath& s) {
  double sum = 0;
  std::size_t m = s.segmentCount();
  for (std::size_t i = 0; i < m; ++i) {
    CubicBezier c = s.segment(i);
    double x0 = c.p0.x, y0 = c.p0.y, x1 = c.p1.x, y1 = c.p1.y, x2 = c.p2.x, y2 = c.p2.y,
           x3 = c.p3.x, y3 = c.p3.y;
    double term = (10 * y0 + 6 * y1 + 3 * y2 + y3) * (x1 - x0) +
                  (4 * y0 + 6 * y1 + 6 * y2 + 4 * y3) * (x2 - x1) +
                  (y0 + 3 * y1 + 6 * y2 + 10 * y3) * (x3 - x2);
    sum += term * 0.05;
  }
  if (std::fabs(sum) < 1e-10) return 0;
  return -sum;
}

int subpathOrientation(const BezierSubpath& s) {
  double a = subpathSignedArea(s);
  return a > 0 ? 1 : (a < 0 ? -1 : 0);
}

GeomBounds subpathBounds(const BezierSubpath& s) {
  GeomBounds b;
  std::size_t m = s.segmentCount();
  for (std::size_t i = 0; i < m; ++i) b = mergeBounds(b, s.segment(i).bounds());
  return b;
}

GeomBounds subpathControlBounds(const BezierSubpath& s) {
  GeomBounds b;
  for (const BezierAnchor& a : s.anchors) {
    includePoint(b, a.in);
    includePoint(b, a.point);
    includePoint(b, a.out);
  }
  return b;
}

GeomBounds pathBounds(const CompoundPath& p) {
  GeomBounds b;
  for (const BezierSubpath& s : p.subpaths) b = mergeBounds(b, subpathBounds(s));
  return b;
}

// Returns 1 for identical anchors, -1 for the same loop run backwards from the same first anchor,
// and 0 otherwise. Backwards, anchor j faces n - j with in and out exchanged: for n = 4, 1 faces 3
// and 2 faces 2. A loop started at another anchor counts as different.
int compareSubpaths(const BezierSubpath& a, const BezierSubpath& b) {
  if (a.closed != b.closed || a.anchors.size() != b.anchors.size()) return 0;
  const std::size_t n = a.anchors.size();
  bool same = true;
  for (std::size_t i = 0; i < n && same; ++i) {
    const BezierAnchor &x = a.anchors[i], &y = b.anchors[i];
    same = x.in == y.in && x.point == y.point && x.out == y.out;
  }
  // Two empty subpaths return here, before anchors[0] is read.
  if (same) return 1;
  for (std::size_t j = 1; j < n; ++j) {
    const BezierAnchor &x = a.anchors[j], &y = b.anchors[n - j];
    if (!(x.in == y.out && x.point == y.point && x.out == y.in)) return 0;
  }
  const BezierAnchor &x = a.anchors[0], &y = b.anchors[0];
  if (x.point == y.point && x.out == y.in && x.in == y.out) return -1;
  return 0;
}

bool subpathLess(const BezierSubpath& a, const BezierSubpath& b) {
  std::size_t sa = a.segmentCount(), sb = b.segmentCount();
  if (sa != sb) return sa < sb;
  if (b.anchors.empty()) return false;
  for (std::size_t i = 0; i < a.anchors.size(); ++i) {
    const BezierAnchor& x = a.anchors[i];
    // Equal segment counts don't ensure equal anchor counts, so the index wraps to stay within b.
    const BezierAnchor& y = b.anchors[i % b.anchors.size()];
    const double u[6] = {x.in.x, x.in.y, x.point.x, x.point.y, x.out.x, x.out.y};
    const double v[6] = {y.in.x, y.in.y, y.point.x, y.point.y, y.out.x, y.out.y};
    for (int k = 0; k < 6; ++k)
      if (u[k] != v[k]) return u[k] < v[k];
  }
  return false;
}

std::size_t CompoundPath::segmentCount() const {
  std::size_t n = 0;
  for (const BezierSubpath& s : subpaths) n += s.segmentCount();
  return n;
}

bool CompoundPath::equals(const CompoundPath& other) const {
  const CompoundPath& p = *this;
  const CompoundPath& q = other;
  if (p.subpaths.size() != q.subpaths.size()) return false;
  const bool bothEvenOdd = p.fillRule == FillRule::evenOdd && q.fillRule == FillRule::evenOdd;
  // Reversing a subpath changes its winding but not even-odd filling, so a reversed match needs
  // even-odd on both sides.
  auto verdict = [&](bool anyReversed) {
    return anyReversed ? bothEvenOdd : p.fillRule == q.fillRule;
  };
  if (p.subpaths.size() == 1) {
    int r = compareSubpaths(p.subpaths[0], q.subpaths[0]);
    if (r == 0) return false;
    if (r == 1) return true;
    return bothEvenOdd;
  }
  bool matched = true, anyReversed = false;
  for (std::size_t i = 0; i < p.subpaths.size(); ++i) {
    int r = compareSubpaths(p.subpaths[i], q.subpaths[i]);
    if (r == 0) {
      matched = false;
      break;
    }
    if (r == -1) anyReversed = true;
  }
  // A failure here is not final: the subpaths may match in another order, so both lists are sorted
  // by subpathLess and paired again.
  if (matched && verdict(anyReversed)) return true;
  std::vector<const BezierSubpath*> lp, lq;
  for (const auto& s : p.subpaths) lp.push_back(&s);
  for (const auto& s : q.subpaths) lq.push_back(&s);
  auto less = [](const BezierSubpath* a, const BezierSubpath* b) { return subpathLess(*a, *b); };
  std::stable_sort(lp.begin(), lp.end(), less);  // stays in bounds even with NaN coordinates
  std::stable_sort(lq.begin(), lq.end(), less);
  anyReversed = false;
  for (std::size_t i = 0; i < lp.size(); ++i) {
    int r = compareSubpaths(*lp[i], *lq[i]);
    if (r == 0) return false;
    if (r == -1) anyReversed = true;
  }
  return verdict(anyReversed);
}

}  // namespace qxgeom
