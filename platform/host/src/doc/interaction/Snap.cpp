// Cursor snapping.
#include "qxhost/Snap.h"

#include <cmath>
#include <functional>
#include <numbers>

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

// The points of the visible, unlocked paths that the letters 'B' (the corners and the
// centre of each path's bounds) and 'M' (the middle of each segment) snap to.
void forEachPathPoint(doc::Model& m, doc::DocRef d, bool boxes, bool middles,
                      const std::function<void(char, HostRealPoint)>& f) {
  m.forEachArt(d, [&](doc::ArtRef a, int) {
    doc::ArtType type{};
    uint32_t hiddenOrLocked = 0;
    m.artType(a, type);
    m.userAttrs(a, doc::attr::kHidden | doc::attr::kLocked, hiddenOrLocked);
    if (type != doc::ArtType::Path || hiddenOrLocked) return;
    doc::Rect b;
    if (boxes && !m.artBounds(a, 0, b)) {
      for (HostRealPoint q : {HostRealPoint{b.left, b.top}, HostRealPoint{b.right, b.top},
                              HostRealPoint{b.right, b.bottom}, HostRealPoint{b.left, b.bottom},
                              HostRealPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2}})
        f('B', q);
    }
    int n = 0;
    if (!middles || m.segmentCount(a, n) || n < 2) return;
    std::vector<doc::Segment> segs(static_cast<size_t>(n));
    bool closed = false;
    if (m.segments(a, 0, n, segs.data()) || m.closed(a, closed)) return;
    for (int i = 0; i < (closed ? n : n - 1); ++i) {
      // A cubic's point at t = 1/2: (p0 + 3 c0 + 3 c1 + p1) / 8.
      const doc::Segment& s0 = segs[static_cast<size_t>(i)];
      const doc::Segment& s1 = segs[static_cast<size_t>((i + 1) % n)];
      f('M', {(s0.p.x + 3 * s0.out.x + 3 * s1.in.x + s1.p.x) / 8,
              (s0.p.y + 3 * s0.out.y + 3 * s1.in.y + s1.p.y) / 8});
    }
  });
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
  if (wants('B') || wants('M')) {
    forEachPathPoint(m, v.doc, wants('B'), wants('M'), consider);
    if (best.kind) return answer(best);
  }
  if (h.type != hit::Type::None) return answer({'P', {h.point.x, h.point.y}});
  if (wants('G')) {
    for (double y : s.horizontal) consider('G', {p.h, y});
    for (double x : s.vertical) consider('G', {x, p.v});
  }
  const double base = ui::hostRealPreference(kConstrainAnglePreference, 0) * std::numbers::pi / 180;
  for (const HostSnapConstraint& c : s.custom) consider('C', foot(c, base, p));
  return best.kind ? answer(best) : p;
}

}  // namespace qxhost::snap
