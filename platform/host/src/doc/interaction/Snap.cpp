// Cursor snapping.
#include "qxhost/Snap.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

#include "qxhost/HitTest.h"
#include "qxhost/UI.h"

namespace qxhost::snap {
namespace {

// The host's preferences that steer snapping: the distance in view pixels within which
// the cursor snaps, and the constrain angle (degrees) the custom constraints' angles are
// measured from. The fallbacks are the host's own defaults, for a removed preference.
constexpr const char* kTolerancePreference = "snappingTolerance";
constexpr int32_t kDefaultTolerance = 3;
constexpr const char* kConstrainAnglePreference = "constrain/angle";

struct State {
  bool smartGuides = true;
  std::vector<double> horizontal, vertical;
  std::vector<HostSnapConstraint> custom;
  Feedback feedback;
};

State& state() {
  static State s;
  return s;
}

double distance(HostRealPoint a, HostRealPoint b) { return std::hypot(a.h - b.h, a.v - b.v); }

// The foot of the perpendicular from p on the line of the constraint, whose angle counts
// from the constrain angle `base` (radians).
HostRealPoint foot(const HostSnapConstraint& c, double base, HostRealPoint p) {
  const double dx = std::cos(base + c.angle), dy = std::sin(base + c.angle);
  const double t = (p.h - c.origin.h) * dx + (p.v - c.origin.v) * dy;
  return {c.origin.h + t * dx, c.origin.v + t * dy};
}

// The control string's letters, what each snaps to, as a user of smart guides expects
// them. The host's snapping codes are not written down; this is the reading served:
//   A  anchor points                     B  corners and centre of a path's bounds
//   M  segment middles                   T  tangent points: where a curve's tangent runs
//                                           level or upright (the curve's extremes)
//   P  path outlines                     F  the artboards' frame: corners, edge middles,
//                                           centre
//   G  guides                            X  level alignment: the cursor's height takes
//                                           an anchor's (the horizontal line through it)
//   Y  upright alignment: the cursor's   L  angle lines through anchors, at the constrain
//      x takes an anchor's                  angle and every 45 degrees from it
//   Z  crossings: a point aligned level with one anchor and upright with another
// The flags after the space ("v i o") steer what a host draws for the snap (its label,
// its lines, the object's highlight); a headless host draws no feedback, so they change
// no point. Order of preference: anchors, then the art's own points (B, M, T), then
// outlines, then points in space (F, Z), then lines (G, X, Y, L and custom constraints);
// within a stage the nearest wins.
constexpr char kArtPointKinds[] = "BMT";

// The directions of the angle lines ('L') at the constrain angle 0: level, 45 degrees,
// upright, 135 degrees. Unnormalised, so that at angle 0 a cursor already on a line keeps
// its exact coordinates (no rounding of a cosine moves it).
constexpr HostRealPoint kAngleLineSteps[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};

// The foot of the perpendicular from p on the line through o along u (any length).
HostRealPoint footOn(HostRealPoint o, HostRealPoint u, HostRealPoint p) {
  const double t = ((p.h - o.h) * u.h + (p.v - o.v) * u.v) / (u.h * u.h + u.v * u.v);
  return {o.h + t * u.h, o.v + t * u.v};
}

// The visible, unlocked paths' anchors and segments, as snapping reads them.
struct PathGeometry {
  doc::Rect bounds;
  bool hasBounds = false, closed = false;
  std::vector<doc::Segment> segs;
};

std::vector<PathGeometry> pathsOf(doc::Model& m, doc::DocRef d) {
  std::vector<PathGeometry> out;
  m.forEachArt(d, [&](doc::ArtRef a, int) {
    doc::ArtType type{};
    uint32_t hiddenOrLocked = 0;
    m.artType(a, type);
    m.userAttrs(a, doc::attr::kHidden | doc::attr::kLocked, hiddenOrLocked);
    if (type != doc::ArtType::Path || hiddenOrLocked) return;
    PathGeometry g;
    g.hasBounds = !m.artBounds(a, 0, g.bounds);
    int n = 0;
    if (!m.segmentCount(a, n) && n > 0) {
      g.segs.resize(static_cast<size_t>(n));
      if (m.segments(a, 0, n, g.segs.data()) || m.closed(a, g.closed)) g.segs.clear();
    }
    out.push_back(std::move(g));
  });
  return out;
}

// Calls f with each piece (p0, c0, c1, p1) of a path.
void forEachPiece(const PathGeometry& g,
                  const std::function<void(doc::Point, doc::Point, doc::Point, doc::Point)>& f) {
  const size_t n = g.segs.size();
  if (n < 2) return;
  for (size_t i = 0; i < (g.closed ? n : n - 1); ++i) {
    const doc::Segment& s0 = g.segs[i];
    const doc::Segment& s1 = g.segs[(i + 1) % n];
    f(s0.p, s0.out, s1.in, s1.p);
  }
}

doc::Point cubicAt(doc::Point p0, doc::Point c0, doc::Point c1, doc::Point p1, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
  return {a * p0.x + b * c0.x + c * c1.x + e * p1.x, a * p0.y + b * c0.y + c * c1.y + e * p1.y};
}

// The parameters in (0, 1) where one coordinate of a cubic stands still: the roots of its
// derivative / 3 = (d0 - 2 d1 + d2) t^2 + 2 (d1 - d0) t + d0, the d's the control steps.
void stationary(double p0, double c0, double c1, double p1, std::vector<double>& ts) {
  // Below this a coefficient counts as zero (coordinates are points; a thousandth of a
  // point of curvature is no curve).
  constexpr double kFlat = 1e-9;
  const double d0 = c0 - p0, d1 = c1 - c0, d2 = p1 - c1;
  const double a = d0 - 2 * d1 + d2, b = 2 * (d1 - d0), c = d0;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) ts.push_back(t);
  };
  if (std::abs(a) < kFlat) {
    if (std::abs(b) >= kFlat) keep(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double r = std::sqrt(disc);
  keep((-b + r) / (2 * a));
  keep((-b - r) / (2 * a));
}

// The art's own points of kinds B, M and T that the control asks.
void forEachArtPoint(const std::vector<PathGeometry>& paths, std::string_view letters,
                     const std::function<void(char, HostRealPoint)>& f) {
  auto wants = [&](char c) { return letters.find(c) != std::string_view::npos; };
  for (const PathGeometry& g : paths) {
    const doc::Rect& b = g.bounds;
    if (wants('B') && g.hasBounds)
      for (HostRealPoint q : {HostRealPoint{b.left, b.top}, HostRealPoint{b.right, b.top},
                              HostRealPoint{b.right, b.bottom}, HostRealPoint{b.left, b.bottom},
                              HostRealPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2}})
        f('B', q);
    forEachPiece(g, [&](doc::Point p0, doc::Point c0, doc::Point c1, doc::Point p1) {
      // A cubic's point at t = 1/2: (p0 + 3 c0 + 3 c1 + p1) / 8.
      if (wants('M'))
        f('M', {(p0.x + 3 * c0.x + 3 * c1.x + p1.x) / 8, (p0.y + 3 * c0.y + 3 * c1.y + p1.y) / 8});
      if (!wants('T')) return;
      std::vector<double> ts;
      stationary(p0.x, c0.x, c1.x, p1.x, ts);
      stationary(p0.y, c0.y, c1.y, p1.y, ts);
      for (double t : ts) {
        const doc::Point q = cubicAt(p0, c0, c1, p1, t);
        f('T', {q.x, q.y});
      }
    });
  }
}

}  // namespace

double tolerancePixels() {
  const int32_t t = ui::hostIntegerPreference(kTolerancePreference, kDefaultTolerance);
  return t > 0 ? t : 0;
}

void setSmartGuides(bool on) { state().smartGuides = on; }
bool smartGuides() { return state().smartGuides; }
void addGuide(bool horizontal, double at) {
  (horizontal ? state().horizontal : state().vertical).push_back(at);
}
void setCustom(std::vector<HostSnapConstraint> constraints) {
  state().custom = std::move(constraints);
}
void clearCustom() { state().custom.clear(); }
Feedback feedback() { return state().feedback; }
void resetFeedback() { state().feedback = {}; }
void reset() { state() = State{}; }

HostRealPoint track(views::View& v, HostRealPoint p, int32_t modifiers, std::string_view control) {
  State& s = state();
  s.feedback = {};
  if (p.h == kHostSnapFarPoint && p.v == kHostSnapFarPoint) return p;
  if (!s.smartGuides || (modifiers & kHostCtrlKey) || !(v.zoom > 0)) return p;
  const std::string_view letters = control.substr(0, control.find(' '));
  auto wants = [&](char c) { return letters.find(c) != std::string_view::npos; };
  const double tol = tolerancePixels() / v.zoom;
  doc::Model& m = doc::Model::current();
  Feedback best;
  double bestD = tol;
  auto consider = [&](char kind, HostRealPoint q) {
    const double d = distance(p, q);
    if (d <= bestD) {
      bestD = d;
      best = {kind, q};
    }
  };
  auto answer = [&](Feedback f) {
    s.feedback = f;
    return f.point;
  };
  // Anchors, then the points of the art's bounds and segments, then outlines: the art's
  // own points win over lines through space.
  hit::Hit h;
  if (wants('A') || wants('P')) {
    hit::Request r;
    r.fills = false;
    r.anchors = wants('A');
    r.segments = wants('P');
    h = hit::hitTest(m, v.doc, {p.h, p.v}, tol, r);
    if (h.type == hit::Type::Anchor) return answer({'A', {h.point.x, h.point.y}});
  }
  const bool anyArtPoint = letters.find_first_of(kArtPointKinds) != std::string_view::npos;
  const bool alignment = wants('X') || wants('Y') || wants('L') || wants('Z');
  const std::vector<PathGeometry> paths =
      anyArtPoint || alignment ? pathsOf(m, v.doc) : std::vector<PathGeometry>{};
  if (anyArtPoint) {
    forEachArtPoint(paths, letters, consider);
    if (best.kind) return answer(best);
  }
  if (h.type != hit::Type::None) return answer({'P', {h.point.x, h.point.y}});
  std::vector<HostRealPoint> anchors;
  for (const PathGeometry& g : paths)
    for (const doc::Segment& seg : g.segs) anchors.push_back({seg.p.x, seg.p.y});
  if (wants('F'))
    if (const auto* boards = m.artboards(v.doc))
      for (const doc::Artboard& a : *boards) {
        const doc::Rect& r = a.rect;
        const double midH = (r.left + r.right) / 2, midV = (r.top + r.bottom) / 2;
        for (double x : {r.left, midH, r.right})
          for (double y : {r.bottom, midV, r.top}) consider('F', {x, y});
      }
  if (wants('Z')) {
    // Only anchors within reach on each axis can make a crossing within reach.
    std::vector<double> xs, ys;
    for (HostRealPoint a : anchors) {
      if (std::abs(a.h - p.h) <= tol) xs.push_back(a.h);
      if (std::abs(a.v - p.v) <= tol) ys.push_back(a.v);
    }
    for (double x : xs)
      for (double y : ys) consider('Z', {x, y});
  }
  if (best.kind) return answer(best);
  if (wants('G')) {
    for (double y : s.horizontal) consider('G', {p.h, y});
    for (double x : s.vertical) consider('G', {x, p.v});
  }
  const double base = ui::hostRealPreference(kConstrainAnglePreference, 0) * std::numbers::pi / 180;
  const double cb = std::cos(base), sb = std::sin(base);
  for (HostRealPoint a : anchors) {
    if (wants('X')) consider('X', {p.h, a.v});
    if (wants('Y')) consider('Y', {a.h, p.v});
    if (wants('L'))
      for (HostRealPoint u : kAngleLineSteps)
        consider('L', footOn(a, {cb * u.h - sb * u.v, sb * u.h + cb * u.v}, p));
  }
  for (const HostSnapConstraint& c : s.custom) consider('C', foot(c, base, p));
  return best.kind ? answer(best) : p;
}

}  // namespace qxhost::snap
