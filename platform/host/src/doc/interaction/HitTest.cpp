// Hit testing over the art tree.
#include "qxhost/HitTest.h"

#include <cmath>
#include <vector>

#include "doc/model/GlyphShapes.h"

namespace qxhost::hit {
namespace {

using doc::ArtRef;
using doc::Model;
using doc::Point;
using doc::Segment;

// The four weights add up to 1 for each t. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8; at 0 and 1
// the result is the end point itself.
Point bezier(const Point& p0, const Point& c0, const Point& c1, const Point& p1, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
  return {a * p0.x + b * c0.x + c * c1.x + e * p1.x, a * p0.y + b * c0.y + c * c1.y + e * p1.y};
}

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The parameter of the point of a piece nearest to `at`: a coarse walk, then halving the
// step around the best sample.
double nearestT(const Point& p0, const Point& c0, const Point& c1, const Point& p1,
                const Point& at) {
  // The coarse walk is needed because the distance along a curve can have several low points, and
  // the halving only improves the one next to the best sample.
  constexpr int kSamples = 64;
  double best = 0, bestD = distance(p0, at);
  for (int i = 1; i <= kSamples; ++i) {
    const double t = static_cast<double>(i) / kSamples;
    const double d = distance(bezier(p0, c0, c1, p1, t), at);
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  // Starts at 1/64 and runs 24 rounds until the step is below 1e-9. Both probes of a round are
  // computed from the best value at its start, even if the first one improves it.
  for (double step = 1.0 / kSamples; step > 1e-9; step /= 2)
    for (double t : {best - step, best + step}) {
      if (t < 0 || t > 1) continue;
      const double d = distance(bezier(p0, c0, c1, p1, t), at);
      if (d < bestD) {
        bestD = d;
        best = t;
      }
    }
  return best;
}

// Non-zero or even-odd containment of a point in closed contours flattened to polygons.
bool inside(const std::vector<std::vector<Segment>>& contours, const Point& at, bool evenOdd) {
  int winding = 0, crossings = 0;
  for (const std::vector<Segment>& segs : contours) {
    std::vector<Point> poly;
    const size_t n = segs.size();
    for (size_t i = 0; i < n; ++i) {
      const Segment& a = segs[i];
      // The modulo joins the last point to the first, so an open path is closed here for filling.
      // Each piece gives 32 points and omits its end, which the next piece adds as its start.
      const Segment& b = segs[(i + 1) % n];
      for (int k = 0; k < 32; ++k) poly.push_back(bezier(a.p, a.out, b.in, b.p, k / 32.0));
    }
    for (size_t i = 0; i < poly.size(); ++i) {
      const Point& a = poly[i];
      const Point& b = poly[(i + 1) % poly.size()];
      // Counting one end as inside and the other as outside makes a corner exactly at the ray's
      // height count once. It also skips horizontal edges, for which the division below would be
      // by zero.
      if ((a.y <= at.y) != (b.y <= at.y)) {
        // Where the edge meets the height of `at`; only crossings to its right count. The edge
        // from 0 0 to 10 10 meets height 5 at x = 5, so it counts for a point at 2 5.
        const double x = a.x + (at.y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (x > at.x) {
          ++crossings;
          winding += b.y > a.y ? 1 : -1;
        }
      }
    }
  }
  // For two nested contours running the same way, a point in the inner one has winding 2 and 2
  // crossings: inside by the non-zero rule, outside by even-odd.
  return evenOdd ? (crossings % 2) == 1 : winding != 0;
}

// Anchors win over segments and segments over the fill, so a point near an anchor is not reported
// as the curve or interior it also touches. A path that cannot be read counts as a miss.
Hit testPath(Model& m, ArtRef a, const Point& at, double tol, const Request& r) {
  Hit hit;
  int n = 0;
  if (m.segmentCount(a, n) || n <= 0) return hit;
  std::vector<Segment> segs(static_cast<size_t>(n));
  if (m.segments(a, 0, n, segs.data())) return hit;
  bool closed = false;
  m.closed(a, closed);
  // The first anchor within the tolerance is taken, in path order, even if a later one is nearer.
  if (r.anchors)
    for (int i = 0; i < n; ++i)
      if (distance(segs[static_cast<size_t>(i)].p, at) <= tol)
        return {Type::Anchor, a, i, 0, segs[static_cast<size_t>(i)].p};
  if (r.segments) {
    double bestD = tol;
    const int pieces = closed ? n : n - 1;
    for (int i = 0; i < pieces; ++i) {
      const Segment& s0 = segs[static_cast<size_t>(i)];
      const Segment& s1 = segs[static_cast<size_t>((i + 1) % n)];
      const double t = nearestT(s0.p, s0.out, s1.in, s1.p, at);
      const Point p = bezier(s0.p, s0.out, s1.in, s1.p, t);
      const double d = distance(p, at);
      if (d <= bestD) {
        bestD = d;
        // A piece is reported by the index of the point it ends at: in a closed path of four,
        // piece 0 gives 1 and the closing piece 3 gives 0.
        const int reported = i == n - 1 ? 0 : i + 1;
        hit = {Type::Segment, a, reported, t, p};
      }
    }
    if (hit.type != Type::None) return hit;
  }
  if (r.fills && n >= 2) {
    doc::Style st;
    m.style(a, st);
    if (st.fill.kind != doc::Paint::Kind::None && inside({segs}, at, st.evenOdd))
      return {Type::Fill, a, 0, 0, at};
  }
  return hit;
}

Hit walk(Model& m, ArtRef group, const Point& at, double tol, const Request& r);

// Text is hit inside its glyphs (nonzero, as they are filled); the frame is the art hit,
// never its path.
Hit testText(Model& m, ArtRef a, const Point& at, const Request& r) {
  if (!r.fills) return {};
  for (const text::GlyphShape& g : text::frameOutlines(m, a))
    if (inside(g.contours, at, false)) return {Type::Fill, a, 0, 0, at};
  return {};
}

// A hidden or locked object is passed over with everything below it. Other art with children is
// descended into, so the hit names the path or text inside and not the group.
Hit testOne(Model& m, ArtRef a, const Point& at, double tol, const Request& r) {
  uint32_t hiddenOrLocked = 0;
  m.userAttrs(a, doc::attr::kHidden | doc::attr::kLocked, hiddenOrLocked);
  if (hiddenOrLocked) return {};
  doc::ArtType type{};
  m.artType(a, type);
  if (type == doc::ArtType::Path) return testPath(m, a, at, tol, r);
  if (type == doc::ArtType::TextFrame) return testText(m, a, at, r);
  return m.firstChild(a) ? walk(m, a, at, tol, r) : Hit{};
}

// Front to back: the first child of a group is its frontmost.
Hit walk(Model& m, ArtRef group, const Point& at, double tol, const Request& r) {
  for (ArtRef a = m.firstChild(group); a; a = m.nextSibling(a)) {
    Hit h = testOne(m, a, at, tol, r);
    if (h.type != Type::None) return h;
  }
  return {};
}

}  // namespace

// The first layer with a hit decides, in the order layers() gives. The negated test turns away a
// NaN tolerance as well as a negative one.
Hit hitTest(Model& m, doc::DocRef d, Point at, double tolerance, Request request) {
  if (!m.valid(d) || !(tolerance >= 0)) return {};
  for (doc::LayerRef l : m.layers(d)) {
    ArtRef g = m.layerGroup(l);
    uint32_t hiddenOrLocked = 0;
    m.userAttrs(g, doc::attr::kHidden | doc::attr::kLocked, hiddenOrLocked);
    if (hiddenOrLocked) continue;
    Hit h = walk(m, g, at, tolerance, request);
    if (h.type != Type::None) return h;
  }
  return {};
}

// The art's own hidden and locked state counts here, but that of the groups and layer around it is
// not looked at.
Hit hitTestArt(Model& m, ArtRef a, Point at, double tolerance, Request request) {
  if (!m.valid(a) || !(tolerance >= 0)) return {};
  return testOne(m, a, at, tolerance, request);
}

}  // namespace qxhost::hit
