/*
 * Works out crossings, winding numbers, distances and region membership by plain subdivision and
 * sampling, for tests to hold against the library's results. The curve functions at the top use
 * the library's own splitAt and pointAt. The flat ones work on a FlatPath, which flattenBy builds
 * with the local bernstein, so that path has to be flattened before anything else is asked of it.
 * checkRegionOnGrid sits on top, using flatDistance to leave out doubtful points and flatContains
 * to judge the rest.
 */
#include "Reference.h"

#include <algorithm>
#include <cmath>

namespace qxtest {

// Each call advances the caller's generator, so a seed repeats the same curves only while the
// calls keep their order.
CubicBezier randomCubic(std::mt19937& rng, double size) {
  std::uniform_real_distribution<double> u(0, size);
  return CubicBezier(u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng));
}

namespace {
struct Box {
  double x0, y0, x1, y1;
};

// A Bezier curve lies in the hull of its control points, so disjoint boxes prove there is no
// crossing; overlapping boxes prove nothing.
Box controlBox(const CubicBezier& c) {
  return {std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}),
          std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y})};
}

// Shared by the whole recursion: work counts calls on every branch together, and complete never
// returns to true once cleared.
struct Search {
  std::vector<RefCrossing> out;
  long work = 0;
  bool complete = true;
};

// a and b are pieces of the original curves, and a0..a1 and b0..b1 are the parameter ranges they
// cover there. Pairs with disjoint boxes are dropped, and the others are halved until both are
// tiny.
void subdivide(const CubicBezier& a, double a0, double a1, const CubicBezier& b, double b0,
               double b1, Search& s) {
  // Past the limit every further call returns here at once, so the recursion unwinds quickly and
  // out keeps what was found so far.
  if (++s.work > 2000000) {
    s.complete = false;
    return;
  }
  Box ba = controlBox(a), bb = controlBox(b);
  const double pad = 1e-12;
  if (ba.x0 > bb.x1 + pad || bb.x0 > ba.x1 + pad || ba.y0 > bb.y1 + pad || bb.y0 > ba.y1 + pad)
    return;
  double sa = std::max(ba.x1 - ba.x0, ba.y1 - ba.y0), sb = std::max(bb.x1 - bb.x0, bb.y1 - bb.y0);
  if (sa < 1e-9 && sb < 1e-9) {
    // Chord crossing with a little slack at the ends.
    GeomPoint da = a.p3 - a.p0, db = b.p3 - b.p0, w = b.p0 - a.p0;
    // Solves a.p0 + u da = b.p0 + v db. With da = (2,0), db = (0,2), w = (1,-1), den is 4 and both
    // cross products are 2, so u = v = 0.5. Parallel or zero chords keep the midpoints.
    double den = qxgeom::cross(da, db);
    double u = 0.5, v = 0.5;
    if (den != 0) {
      u = std::clamp(qxgeom::cross(w, db) / den, 0.0, 1.0);
      v = std::clamp(qxgeom::cross(w, da) / den, 0.0, 1.0);
    }
    // Maps back to the original curve: u = 0.5 on the piece 0.25..0.5 gives 0.375.
    s.out.push_back({a0 + (a1 - a0) * u, b0 + (b1 - b0) * v});
    return;
  }
  // Halving the larger piece brings both below the size limit together. Neighbouring halves share
  // an end, so a crossing there can be reported more than once.
  if (sa >= sb) {
    auto [h0, h1] = a.splitAt(0.5);
    double m = (a0 + a1) / 2;
    subdivide(h0, a0, m, b, b0, b1, s);
    subdivide(h1, m, a1, b, b0, b1, s);
  } else {
    auto [h0, h1] = b.splitAt(0.5);
    double m = (b0 + b1) / 2;
    subdivide(a, a0, a1, h0, b0, m, s);
    subdivide(a, a0, a1, h1, m, b1, s);
  }
}
}  // namespace

std::vector<RefCrossing> subdivisionCrossings(const CubicBezier& a, const CubicBezier& b,
                                              bool* complete) {
  Search s;
  subdivide(a, 0, 1, b, 0, 1, s);
  std::sort(s.out.begin(), s.out.end(),
            [](const RefCrossing& x, const RefCrossing& y) { return x.tA < y.tA; });
  std::vector<RefCrossing> merged;
  // Both parameters must agree for a duplicate: (0.5, 0.2) and (0.5, 0.8) are separate crossings
  // where b passes the same point twice. The first of a cluster stays, and tA order is kept.
  for (const RefCrossing& c : s.out) {
    bool dup = false;
    for (const RefCrossing& m : merged)
      if (std::fabs(c.tA - m.tA) < 1e-6 && std::fabs(c.tB - m.tB) < 1e-6) dup = true;
    if (!dup) merged.push_back(c);
  }
  if (complete) *complete = s.complete;
  return merged;
}

// Counts chords crossing the height of p with p on their left going up, or on their right going
// down. No closing edge is added, so the segments themselves must form a loop.
int windingNumber(const qxgeom::BezierSubpath& s, const GeomPoint& p, int n) {
  int wn = 0;
  for (std::size_t i = 0; i < s.segmentCount(); ++i) {
    CubicBezier c = s.segment(i);
    GeomPoint prev = c.pointAt(0);
    for (int k = 1; k <= n; ++k) {
      GeomPoint cur = c.pointAt(static_cast<double>(k) / n);
      double side = qxgeom::cross(cur - prev, p - prev);
      // One end is inclusive and the other strict, so a sample exactly at p's height is not
      // counted for both chords that meet there.
      if (prev.y <= p.y) {
        if (cur.y > p.y && side > 0) ++wn;
      } else if (cur.y <= p.y && side < 0) {
        --wn;
      }
      prev = cur;
    }
  }
  return wn;
}

// Measures to the sample points, not to the chords between them, so apart from rounding the result
// is never below the true distance. A subpath without segments gives 1e300.
double distanceToOutline(const qxgeom::BezierSubpath& s, const GeomPoint& p, int n) {
  double best = 1e300;
  for (std::size_t i = 0; i < s.segmentCount(); ++i) {
    CubicBezier c = s.segment(i);
    for (int k = 0; k <= n; ++k)
      best = std::min(best, qxgeom::length(c.pointAt(static_cast<double>(k) / n) - p));
  }
  return best;
}

namespace {
// At t = 1 the weights are exactly 0, 0, 0, 1, so a flattened segment ends on its anchor without
// rounding.
GeomPoint bernstein(const CubicBezier& c, double t) {
  const double u = 1 - t;
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * c.p0.x + b1 * c.p1.x + b2 * c.p2.x + b3 * c.p3.x,
          b0 * c.p0.y + b1 * c.p1.y + b2 * c.p2.y + b3 * c.p3.y};
}

double segmentDistance(const GeomPoint& a, const GeomPoint& b, const GeomPoint& p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double ll = dx * dx + dy * dy;
  double t = ll > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / ll : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}
}  // namespace

namespace {
// Flattens each segment into stepsOf(segment) equal parameter steps; a
// segment whose handles lie on its chord is its chord.
template <typename Steps>
FlatPath flattenBy(const qxgeom::CompoundPath& p, Steps stepsOf) {
  FlatPath f;
  f.rule = p.fillRule;
  for (const qxgeom::BezierSubpath& s : p.subpaths) {
    const std::size_t count = s.anchors.size();
    if (count == 0) continue;
    FlatPath::Line line;
    line.closed = s.closed;
    line.points.push_back(s.anchors[0].point);
    // A closed subpath has one more segment, back to anchor 0, so its line ends with a repeat of
    // its first point. The closing edge the flat functions add then has zero length.
    const std::size_t segments = s.closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const qxgeom::BezierAnchor& a = s.anchors[i];
      const qxgeom::BezierAnchor& b = s.anchors[(i + 1) % count];
      const CubicBezier c(a.point, a.out, b.in, b.point);
      const GeomPoint d = c.p3 - c.p0;
      // The handles must also project inside the chord; collinear ones beyond an end can carry the
      // curve past it, and a single chord would lose that part.
      const bool straight = qxgeom::dot(d, d) > 0 && qxgeom::cross(c.p1 - c.p0, d) == 0 &&
                            qxgeom::cross(c.p2 - c.p0, d) == 0 &&
                            qxgeom::dot(c.p1 - c.p0, d) >= 0 && qxgeom::dot(c.p3 - c.p2, d) >= 0 &&
                            qxgeom::dot(c.p1 - c.p0, d) <= qxgeom::dot(d, d) &&
                            qxgeom::dot(c.p3 - c.p2, d) <= qxgeom::dot(d, d);
      const int steps = straight ? 1 : stepsOf(c);
      for (int k = 1; k <= steps; ++k)
        line.points.push_back(bernstein(c, static_cast<double>(k) / steps));
    }
    f.lines.push_back(std::move(line));
  }
  return f;
}
}  // namespace

FlatPath flattenPath(const qxgeom::CompoundPath& p, int n) {
  return flattenBy(p, [n](const CubicBezier&) { return n; });
}

FlatPath flattenPathWithin(const qxgeom::CompoundPath& p, double chordHeight, int maxSteps) {
  return flattenBy(p, [=](const CubicBezier& c) {
    // A chord of a parameter step h lies within h^2/8 max|B''| of its piece,
    // and |B''| <= 6 max(|p0 - 2 p1 + p2|, |p1 - 2 p2 + p3|).
    const double bend =
        std::max(qxgeom::length(c.p0 - c.p1 * 2 + c.p2), qxgeom::length(c.p1 - c.p2 * 2 + c.p3));
    // From h = 1/steps and the bound above: bend 48 and height 0.01 give sqrt(3600) = 60 steps.
    // The floor of 1e-300 prevents division by zero.
    const double steps = std::ceil(std::sqrt(0.75 * bend / std::max(chordHeight, 1e-300)));
    // Clamped before the cast, as converting an out-of-range double to int is undefined. maxSteps
    // must be at least 1, and when it cuts in, chordHeight is no longer guaranteed.
    return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(maxSteps)));
  });
}

int flatWinding(const FlatPath& f, const GeomPoint& p) {
  int wn = 0;
  for (const FlatPath::Line& l : f.lines) {
    if (!l.closed || l.points.size() < 2) continue;
    const std::size_t m = l.points.size();
    for (std::size_t i = 0; i < m; ++i) {
      const GeomPoint a = l.points[i], b = l.points[(i + 1) % m];
      const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (a.y <= p.y) {
        if (b.y > p.y && side > 0) ++wn;
      } else if (b.y <= p.y && side < 0) {
        --wn;
      }
    }
  }
  return wn;
}

bool flatContains(const FlatPath& f, const GeomPoint& p) {
  const int wn = flatWinding(f, p);
  // Compared with 0 rather than 1 because -1 % 2 is -1 in C++.
  return f.rule == qxgeom::FillRule::nonZero ? wn != 0 : (wn % 2) != 0;
}

double flatDistance(const FlatPath& f, const GeomPoint& p) {
  // Stays infinite for a path without points, which therefore never excludes a grid point.
  double best = INFINITY;
  for (const FlatPath::Line& l : f.lines) {
    const std::size_t m = l.points.size();
    if (m == 1) best = std::min(best, std::hypot(l.points[0].x - p.x, l.points[0].y - p.y));
    for (std::size_t i = 0; i + 1 < m; ++i)
      best = std::min(best, segmentDistance(l.points[i], l.points[i + 1], p));
    if (l.closed && m > 1) best = std::min(best, segmentDistance(l.points[m - 1], l.points[0], p));
  }
  return best;
}

int flatProperCrossings(const FlatPath& f, double margin) {
  struct Edge {
    GeomPoint a, b;
    std::size_t line, index, count;
    bool closed;
  };
  std::vector<Edge> edges;
  for (std::size_t l = 0; l < f.lines.size(); ++l) {
    const auto& pts = f.lines[l].points;
    const std::size_t m = pts.size();
    const std::size_t count = f.lines[l].closed ? m : (m ? m - 1 : 0);
    for (std::size_t i = 0; i < count; ++i)
      edges.push_back({pts[i], pts[(i + 1) % m], l, i, count, f.lines[l].closed});
  }
  // Ordered by left end, so the inner loop can stop at the first edge that starts right of e;
  // later ones start no further left.
  std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
    return std::min(x.a.x, x.b.x) < std::min(y.a.x, y.b.x);
  });
  // Which side of the line through p and q the point r lies on, 0 within the margin.
  auto side = [margin](const GeomPoint& p, const GeomPoint& q, const GeomPoint& r) {
    const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    // v is the distance from the line times the edge length, so the margin is scaled alike: on an
    // edge of length 10, margin 0.01 becomes 0.1.
    const double m = margin * std::hypot(q.x - p.x, q.y - p.y);
    return v > m ? 1 : (v < -m ? -1 : 0);
  };
  int crossings = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    const double maxX = std::max(e.a.x, e.b.x);
    for (std::size_t j = i + 1; j < edges.size() && std::min(edges[j].a.x, edges[j].b.x) <= maxX;
         ++j) {
      const Edge& g = edges[j];
      if (e.line == g.line) {
        const std::size_t d = e.index > g.index ? e.index - g.index : g.index - e.index;
        // Neighbours share an end and are skipped, including the first and last edge of a closed
        // line: with 5 edges, 0 and 4 differ by count - 1.
        if (d <= 1 || (e.closed && d == e.count - 1)) continue;
      }
      const int s1 = side(e.a, e.b, g.a), s2 = side(e.a, e.b, g.b);
      const int s3 = side(g.a, g.b, e.a), s4 = side(g.a, g.b, e.b);
      // A side of 0 makes the product 0, so touching ends and overlapping collinear edges do not
      // count.
      if (s1 * s2 < 0 && s3 * s4 < 0) ++crossings;
    }
  }
  return crossings;
}

GridCheck checkRegionOnGrid(const FlatPath& actual,
                            const std::function<bool(const GeomPoint&)>& expected,
                            const std::vector<const FlatPath*>& boundaries,
                            const qxgeom::GeomBounds& box, int n, double margin) {
  GridCheck g;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Samples cell centres: a box 0..10 with n = 5 gives 1, 3, 5, 7, 9.
      const GeomPoint p{box.minX + (box.maxX - box.minX) * (i + 0.5) / n,
                        box.minY + (box.maxY - box.minY) * (j + 0.5) / n};
      bool near = false;
      for (const FlatPath* b : boundaries)
        if (flatDistance(*b, p) < margin) {
          near = true;
          break;
        }
      if (near) continue;
      // wrong is also 0 when every point was left out, so callers need checked to know that
      // something was compared.
      ++g.checked;
      if (flatContains(actual, p) != expected(p)) {
        if (g.wrong == 0) g.firstWrong = p;
        ++g.wrong;
      }
    }
  return g;
}

}  // namespace qxtest
