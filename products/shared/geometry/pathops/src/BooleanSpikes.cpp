// Straight spikes of the Boolean operands taken out before the operation: a
// straight side followed by a straight side back to where it started encloses
// nothing, and where other sides meet at the spike's tip or cross it the
// classification cannot tell which of the two coinciding pieces bounds the
// result (a polygon on a grid that visits its vertices twice came out with
// rings crossing themselves).
#include <cmath>
#include <deque>
#include <vector>

#include "Boolean_p.h"
#include "qxgeom/CubicBezier.h"

namespace qxgeom {

namespace {
// A handle within tol of the line from a to b, between a and b.
bool handleOnSide(const GeomPoint& h, const GeomPoint& a, const GeomPoint& b, double tol) {
  const GeomPoint d = b - a;
  const double len2 = dot(d, d);
  if (!(len2 > 0)) return h == a;
  const double t = dot(h - a, d) / len2;
  return t >= 0 && t <= 1 && std::fabs(cross(d, h - a)) <= tol * std::sqrt(len2);
}

// The side from anchor p to anchor q is straight: both handles on it.
bool straightSide(const BezierAnchor& p, const BezierAnchor& q, double tol) {
  return handleOnSide(p.out, p.point, q.point, tol) && handleOnSide(q.in, p.point, q.point, tol);
}

// Sides a-b and b-c straight, longer than tol, and c within tol of a.
bool spikeAt(const BezierAnchor& a, const BezierAnchor& b, const BezierAnchor& c, double tol) {
  // Squared lengths: most anchors are far from the one two places before.
  const double tol2 = tol * tol;
  if (!(squaredLength(c.point - a.point) <= tol2) || !(squaredLength(b.point - a.point) > tol2))
    return false;
  return straightSide(a, b, tol) && straightSide(b, c, tol);
}

// Takes the spikes out of one closed subpath's anchors: the anchors kept are
// a stack, each anchor taken out at most once; a spike a-b-c leaves a, with
// c's out handle. False when nothing changed.
bool removeSpikes(std::vector<BezierAnchor>& anchors, double tol) {
  // Most subpaths have none: looked for first, without a copy (taking one out
  // only makes another where there was one).
  const std::size_t count = anchors.size();
  bool any = false;
  for (std::size_t i = 0; i < count && !any; ++i)
    any = spikeAt(anchors[i], anchors[(i + 1) % count], anchors[(i + 2) % count], tol);
  if (!any) return false;
  // A double-ended queue: the spikes across the first anchor are taken from
  // its front.
  std::deque<BezierAnchor> kept;
  bool changed = false;
  for (const BezierAnchor& an : anchors) {
    kept.push_back(an);
    while (kept.size() >= 3) {
      const std::size_t n = kept.size();
      if (!spikeAt(kept[n - 3], kept[n - 2], kept[n - 1], tol)) break;
      kept[n - 3].out = kept[n - 1].out;
      kept.pop_back();
      kept.pop_back();
      changed = true;
    }
  }
  // Where the subpath closes: the spikes across its first anchor.
  while (kept.size() >= 3) {
    const std::size_t n = kept.size();
    if (spikeAt(kept[n - 2], kept[n - 1], kept[0], tol)) {
      // The tip is the last anchor; the first, back at the one before the
      // last, goes too, and that one starts the subpath in its place.
      kept[n - 2].out = kept[0].out;
      kept.pop_back();
      kept.pop_front();
    } else if (spikeAt(kept[n - 1], kept[0], kept[1], tol)) {
      // The tip is the first anchor: it and the second go.
      kept[n - 1].out = kept[1].out;
      kept.pop_front();
      kept.pop_front();
    } else {
      break;
    }
    changed = true;
  }
  if (changed) anchors.assign(kept.begin(), kept.end());
  return changed;
}
}  // namespace

bool removeStraightSpikes(CompoundPath& path, double tol) {
  bool changed = false, emptied = false;
  for (BezierSubpath& sp : path.subpaths)
    if (sp.closed && sp.anchors.size() >= 3 && removeSpikes(sp.anchors, tol)) {
      changed = true;
      // Fewer than three anchors left, all of straight sides: nothing enclosed.
      if (sp.anchors.size() < 3) sp.anchors.clear(), emptied = true;
    }
  if (emptied)
    std::erase_if(path.subpaths, [](const BezierSubpath& sp) { return sp.anchors.empty(); });
  return changed;
}

}  // namespace qxgeom
