// Cursor snapping.
#include "qxhost/Snap.h"

#include <cmath>

#include "qxhost/HitTest.h"

namespace qxhost::snap {
namespace {

// Within this many view pixels the cursor snaps.
constexpr double kTolerance = 4;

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

// The foot of the perpendicular from p on the line of the constraint.
HostRealPoint foot(const HostSnapConstraint& c, HostRealPoint p) {
  const double dx = std::cos(c.angle), dy = std::sin(c.angle);
  const double t = (p.h - c.origin.h) * dx + (p.v - c.origin.v) * dy;
  return {c.origin.h + t * dx, c.origin.v + t * dy};
}

}  // namespace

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
  const double tol = kTolerance / v.zoom;
  doc::Model& m = doc::Model::current();
  // Anchors, then outlines: the art's own points win over lines through space.
  if (wants('A') || wants('P')) {
    hit::Request r;
    r.fills = false;
    r.anchors = wants('A');
    r.segments = wants('P');
    hit::Hit h = hit::hitTest(m, v.doc, {p.h, p.v}, tol, r);
    if (h.type != hit::Type::None) {
      s.feedback = {h.type == hit::Type::Anchor ? 'A' : 'P', {h.point.x, h.point.y}};
      return s.feedback.point;
    }
  }
  Feedback best;
  double bestD = tol;
  auto consider = [&](char kind, HostRealPoint q) {
    const double d = distance(p, q);
    if (d <= bestD) {
      bestD = d;
      best = {kind, q};
    }
  };
  if (wants('G')) {
    for (double y : s.horizontal) consider('G', {p.h, y});
    for (double x : s.vertical) consider('G', {x, p.v});
  }
  for (const HostSnapConstraint& c : s.custom) consider('C', foot(c, p));
  if (!best.kind) return p;
  s.feedback = best;
  return best.point;
}

}  // namespace qxhost::snap
