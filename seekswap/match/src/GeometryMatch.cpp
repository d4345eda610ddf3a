// The geometry comparison of paths and compound paths with a reference outline.
#include "seekswap/match/GeometryMatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace seekswap {

namespace {

using Point = HostRealPoint;

// The square root is left out, so limits must be squared as well before they are compared with
// this.
double squared(Point a, Point b) {
  const double dx = a.h - b.h, dy = a.v - b.v;
  return dx * dx + dy * dy;
}
// Gives an angle from 0 up to a full turn; two equal points give 0.
double direction(Point from, Point to) {
  double a = std::atan2(to.v - from.v, to.h - from.h);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}
Point plus(Point a, Point d) { return {a.h + d.h, a.v + d.v}; }
bool within(Point a, Point b, double q) { return squared(a, b) <= q; }

// Every segment's four points lie on one point: the path is a single point.
bool isSinglePoint(const GeometrySubpath& s, bool closed) {
  // An open path has one piece fewer than anchors, a closed one also has the piece back to the
  // first anchor. The path must not be empty, as the unsigned subtraction would wrap.
  const size_t pieces = closed ? s.size() : s.size() - 1;
  for (size_t i = 0; i < pieces; ++i) {
    const GeometrySegment& a = s[i];
    const GeometrySegment& b = s[(i + 1) % s.size()];
    const Point p = a.p;
    for (Point q : {a.out, b.in, b.p})
      if (q.h != p.h || q.v != p.v) return false;
  }
  return true;
}

bool referenceIsSinglePoint(const GeometrySubpath& r) {
  const Point p0 = r[0].p;
  if (squared(r[0].out, p0) != 0) return false;
  for (size_t i = 1; i < r.size(); ++i) {
    if (squared(r[i].in, p0) != 0 || squared(r[i].p, p0) != 0) return false;
    if (i + 1 < r.size() && squared(r[i].out, p0) != 0) return false;
  }
  return true;
}

// Width and height over the anchors alone; handles are not counted. It serves to rank the subpaths
// of a reference by size.
Point extentOf(const GeometrySubpath& s) {
  if (s.empty()) return {0, 0};
  double l = s[0].p.h, r = l, b = s[0].p.v, t = b;
  for (const GeometrySegment& g : s) {
    l = (std::min)(l, g.p.h), r = (std::max)(r, g.p.h);
    b = (std::min)(b, g.p.v), t = (std::max)(t, g.p.v);
  }
  return {r - l, t - b};
}

}  // namespace

// Gives the far end of the line from which scale and rotation are measured. Among equal distances
// the lowest index wins, and 0 is returned when all anchors coincide.
size_t farthestAnchorIndex(const GeometrySubpath& s, bool fromFirst) {
  if (s.empty()) return 0;
  const Point base = fromFirst ? s.front().p : s.back().p;
  size_t best = 0;
  double farthest = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double d = squared(s[i].p, base);
    if (d > farthest) farthest = d, best = i;
  }
  return best;
}

// Turns and scales about the origin, not about the path. That is enough because the comparisons
// below shift the paths onto each other anyway. Angle 0 and scale 1 are skipped, which leaves the
// coordinates exactly as they were.
void transformPathSegments(GeometrySubpath& s, double scale, double angle) {
  const double c = std::cos(angle), sn = std::sin(angle);
  for (GeometrySegment& g : s)
    for (Point* p : {&g.p, &g.in, &g.out}) {
      if (angle != 0) *p = {p->h * c - p->v * sn, p->h * sn + p->v * c};
      if (scale != 1) *p = {p->h * scale, p->v * scale};
    }
}

bool compareSegmentsForward(const GeometrySubpath& a, const GeometrySubpath& t, double q,
                            bool open) {
  const size_t n = a.size();
  if (t.size() != n || n == 0) return false;
  // The shift that lays the first anchor of a on that of t, so the position on the page has no
  // influence.
  const Point d{t[0].p.h - a[0].p.h, t[0].p.v - a[0].p.v};
  for (size_t i = 0; i < n; ++i) {
    if (!within(t[i].p, plus(a[i].p, d), q)) return false;
    // The incoming handle of the first and the outgoing handle of the last anchor shape no curve
    // in an open path, so they may differ.
    if (!(open && i == 0) && !within(t[i].in, plus(a[i].in, d), q)) return false;
    if (!(open && i == n - 1) && !within(t[i].out, plus(a[i].out, d), q)) return false;
  }
  return true;
}

bool compareSegmentsReversed(const GeometrySubpath& a, const GeometrySubpath& t, double q,
                             bool open) {
  const size_t n = a.size();
  if (t.size() != n || n == 0) return false;
  const Point d{t[n - 1].p.h - a[0].p.h, t[n - 1].p.v - a[0].p.v};
  for (size_t i = 0; i < n; ++i) {
    // Walks t from its end: with four anchors, a[0] meets t[3]. Since the direction of travel is
    // reversed, the incoming handle of one is compared with the outgoing handle of the other.
    const size_t k = n - 1 - i;
    if (!within(t[k].p, plus(a[i].p, d), q)) return false;
    if (!(open && i == 0) && !within(t[k].out, plus(a[i].in, d), q)) return false;
    if (!(open && i == n - 1) && !within(t[k].in, plus(a[i].out, d), q)) return false;
  }
  return true;
}

bool comparePathGeometry(const GeometrySubpath& a, bool closed, const GeometrySubpath& ref,
                         bool refClosed, GeometryFreedoms f, double tolerance, GeometryFit& fit) {
  fit = {};
  const auto n = static_cast<uint16_t>(a.size());
  if (n != static_cast<uint16_t>(ref.size()) || n == 0) return false;
  // Single anchors always fit each other, even if only one of them is marked closed, because this
  // comes before the test of the flags.
  if (n == 1) return true;
  if (closed != refClosed) return false;
  const bool open = !closed;
  // A path shrunk to one point gives no length or direction to measure, so it is settled here and
  // fits only a reference that is a point too.
  if (isSinglePoint(a, closed)) return referenceIsSinglePoint(ref);
  GeometrySubpath c = ref;
  const size_t iA = farthestAnchorIndex(a, true);
  const double q = tolerance * tolerance;
  // A closed outline may begin at any anchor, so each anchor of the reference is tried as the
  // start. An open one is tried only from its two ends.
  const size_t attempts = refClosed ? ref.size() : 1;
  const double dA = std::sqrt(squared(a[0].p, a[iA].p));
  const double angA = direction(a[0].p, a[iA].p);
  for (size_t attempt = 0; attempt < attempts; ++attempt) {
    const size_t iR = farthestAnchorIndex(c, false);
    double scale = 1, scaleRev = 1, rot = 0, rotRev = 0;
    // A reference distance of 0 cannot give a scale: that correspondence fails.
    bool forwardOk = true, reverseOk = f.reversal;
    if (f.scaling) {
      // The scale takes the reference to the size of a: a distance of 10 in a and 5 in the
      // reference gives 2. The reversed case measures from the last anchor, which then meets a[0].
      const double dC = std::sqrt(squared(c[0].p, c[iA].p));
      const double dR = std::sqrt(squared(c.back().p, c[iR].p));
      if (dC == 0) forwardOk = false;
      else scale = dA / dC;
      if (dR == 0) reverseOk = false;
      else scaleRev = dA / dR;
    }
    if (f.rotation) {
      // How far the reference is turned ahead of a. It is applied with the opposite sign: with a
      // at 0 and the reference at a quarter turn, the reference is turned back by a quarter.
      rot = direction(c[0].p, c[iA].p) - angA;
      rotRev = direction(c.back().p, c[iR].p) - angA;
    }
    const auto transformed = [&](double s, double r) {
      GeometrySubpath t = c;
      if (f.scaling || f.rotation) transformPathSegments(t, f.scaling ? s : 1, f.rotation ? -r : 0);
      return t;
    };
    if (forwardOk && compareSegmentsForward(a, transformed(scale, rot), q, open)) {
      if (f.scaling) fit.scale = scale;
      if (f.rotation) fit.rotation = rot;
      return true;
    }
    if (reverseOk && compareSegmentsReversed(a, transformed(scaleRev, rotRev), q, open)) {
      if (f.scaling) fit.scale = scaleRev;
      if (f.rotation) fit.rotation = rotRev;
      return true;
    }
    std::rotate(c.begin(), c.begin() + 1, c.end());
  }
  return false;
}

bool matchesGeometry(const std::vector<GeometrySubpath>& paths, const std::vector<bool>& closed,
                     bool compound, const std::vector<GeometrySubpath>& ref,
                     const std::vector<bool>& refClosed, GeometryFreedoms f, double tolerance,
                     double documentScale) {
  // The tolerance is divided by the document scale to suit the unscaled coordinates: 1 at a scale
  // of 0.5 becomes 2. A scale that is not positive counts as 1.
  const double t = tolerance / (documentScale > 0 ? documentScale : 1);
  const auto closedAt = [](const std::vector<bool>& v, size_t i) { return i < v.size() && v[i]; };
  GeometryFit fit;
  if (ref.empty()) return false;
  if (ref.size() == 1)
    return !compound && paths.size() == 1 &&
           comparePathGeometry(paths[0], closedAt(closed, 0), ref[0], closedAt(refClosed, 0), f, t,
                               fit);
  if (!compound || paths.size() != ref.size()) return false;
  // A quick first sieve: the anchor counts and the closed flags must agree in any order, so 4 and
  // 8 fit 8 and 4. The pairing below decides which member belongs to which.
  std::vector<uint16_t> countsA, countsR;
  std::vector<bool> flagsA, flagsR;
  for (size_t i = 0; i < paths.size(); ++i) {
    countsA.push_back(static_cast<uint16_t>(paths[i].size()));
    countsR.push_back(static_cast<uint16_t>(ref[i].size()));
    flagsA.push_back(closedAt(closed, i));
    flagsR.push_back(closedAt(refClosed, i));
  }
  std::sort(countsA.begin(), countsA.end());
  std::sort(countsR.begin(), countsR.end());
  std::sort(flagsA.begin(), flagsA.end());
  std::sort(flagsR.begin(), flagsR.end());
  if (countsA != countsR || flagsA != flagsR) return false;
  size_t largest = 0;
  double best = 0;
  // The largest reference member sets the scale and rotation for the whole, since a deviation
  // within the tolerance distorts them least there.
  for (size_t j = 0; j < ref.size(); ++j) {
    const Point e = extentOf(ref[j]);
    const double extent = (std::max)(e.h, e.v);
    if (extent > best) best = extent, largest = j;
  }
  // Each path of the art is tried as the partner of the largest member. The fit found for that
  // pair is then applied to the entire reference.
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!comparePathGeometry(paths[i], closedAt(closed, i), ref[largest],
                             closedAt(refClosed, largest), f, t, fit))
      continue;
    std::vector<bool> usedR(ref.size(), false), usedA(paths.size(), false);
    usedR[largest] = usedA[i] = true;
    std::vector<GeometrySubpath> copies = ref;
    if (fit.scale != 1 || fit.rotation != 0)
      for (GeometrySubpath& s : copies) transformPathSegments(s, fit.scale, -fit.rotation);
    // The other members must agree with the scale and rotation already applied, so they get no
    // freedom of their own except the direction. The comparison still lines up each pair by its
    // first anchors.
    const GeometryFreedoms movedOnly{false, false, f.reversal};
    // Greedy pairing: the first member that fits each subpath, no backtracking.
    for (size_t j = 0; j < copies.size(); ++j) {
      if (usedR[j]) continue;
      bool paired = false;
      for (size_t l = 0; l < paths.size() && !paired; ++l) {
        GeometryFit unused;
        if (usedA[l] || !comparePathGeometry(paths[l], closedAt(closed, l), copies[j],
                                             closedAt(refClosed, j), movedOnly, t, unused))
          continue;
        usedA[l] = usedR[j] = paired = true;
      }
      if (!paired) break;
    }
    // Both sides have the same number of members, so when all paths are used the reference is used
    // up as well. Otherwise the next candidate for the largest member is tried.
    if (std::all_of(usedA.begin(), usedA.end(), [](bool u) { return u; })) return true;
  }
  return false;
}

}  // namespace seekswap
