#include "Oracles.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "Reference.h"
#include "qxgeom/Subpath.h"

namespace qxoracle {

using namespace qxgeom;
using qxtest::FlatPath;

namespace {

// Samples per segment of the flattening the area oracles read: 256 chords
// leave a quarter circle's area short by 6e-6 of itself, a tenth of the
// smallest error the area checks look for.
constexpr int kAreaSamples = 256;
// The other oracles flatten by a bound on each chord's height instead, as a
// fraction of the paths' size, so that a short, sharply bent piece is
// flattened as finely as a long gentle one. Points: 1e-5 puts the curves ten
// times closer to the flattening than the margin the point checks keep from
// every boundary.
constexpr double kPointChordHeight = 1e-5;
// Ring crossings: 1e-6 of the size. Two rings that touch (a circle tangent
// inside another) part so slowly near the contact that their flattenings may
// pass through each other there by up to twice the chord height at any
// resolution, so edges cross only where they pass by more than that.
constexpr double kRingChordHeight = 1e-6;
// Distance bands: the chords must also lie well inside the band's width (a
// fiftieth of the distance), however small the distance is against the size.
constexpr double kBandChordHeight = 1e-3;
// Steps per segment at most, so that a degenerate bound cannot stall a check.
constexpr int kMaxChordSteps = 1 << 14;
// Ring edges cross only where each passes the other's line by more than this
// fraction of the coordinates' magnitude: a corner placed a few units in the
// last place across a neighbour's edge is rounding, not a crossing.
constexpr double kRingCrossingMargin = 1e-12;
// Monte-Carlo points per check: enough to land several in a sliver a
// hundredth of the box across, few enough for a sanitizer build.
constexpr int kPoints = 600;
// Points this close to a boundary, as a fraction of the box's size, are left
// out: there the rounding of either side decides.
constexpr double kBoundaryMargin = 1e-3;
// Area checks: the result's area may differ from Clipper's by this fraction
// of itself plus kAreaFloor of the operands' areas (flattening: chords of
// the pieces of the result are shorter than those of the operands).
constexpr double kAreaRelative = 5e-5;
constexpr double kAreaFloor = 5e-6;
// A distance band's width as a fraction of its distance: the offset pieces
// approximate their true curves to well within this.
constexpr double kBandFraction = 0.02;

std::string at(const GeomPoint& p) {
  std::ostringstream s;
  s.precision(17);
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

GeomBounds flatBounds(const std::vector<const FlatPath*>& paths) {
  GeomBounds b;
  for (const FlatPath* f : paths)
    for (const FlatPath::Line& l : f->lines)
      for (const GeomPoint& p : l.points) includePoint(b, p);
  return b;
}

double sizeOf(const GeomBounds& b) {
  return b.valid ? std::max(b.maxX - b.minX, b.maxY - b.minY) : 0;
}

// Size of the paths' control polygons: a bound on their curves' extent.
double controlSize(const std::vector<const CompoundPath*>& paths) {
  GeomBounds b;
  for (const CompoundPath* p : paths)
    for (const BezierSubpath& s : p->subpaths) b = mergeBounds(b, subpathControlBounds(s));
  return sizeOf(b);
}

FlatPath flatWithin(const CompoundPath& p, double chordHeight) {
  return qxtest::flattenPathWithin(p, chordHeight, kMaxChordSteps);
}

GeomBounds grown(GeomBounds b, double by) {
  b.minX -= by;
  b.minY -= by;
  b.maxX += by;
  b.maxY += by;
  return b;
}

GeomPoint randomPoint(const GeomBounds& b, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  const double x = u(rng), y = u(rng);
  return {b.minX + (b.maxX - b.minX) * x, b.minY + (b.maxY - b.minY) * y};
}

// Clipper works on integers: every path of one computation is moved to the
// common box's corner and scaled by a power of two so that the box spans
// about 2^40 units (exact scaling; rounding to integers costs 2^-40 of the size).
struct IntFrame {
  double ox = 0, oy = 0, scale = 1;
  explicit IntFrame(const GeomBounds& b) {
    if (!b.valid) return;
    ox = b.minX;
    oy = b.minY;
    const double size = std::max(sizeOf(b), 1e-300);
    scale = std::ldexp(1.0, 40 - std::ilogb(size));
  }
  ClipperLib::Paths paths(const FlatPath& f) const {
    ClipperLib::Paths out;
    for (const FlatPath::Line& l : f.lines) {
      if (!l.closed || l.points.size() < 3) continue;
      ClipperLib::Path q;
      for (const GeomPoint& p : l.points)
        q.push_back({static_cast<ClipperLib::cInt>(std::llround((p.x - ox) * scale)),
                     static_cast<ClipperLib::cInt>(std::llround((p.y - oy) * scale))});
      out.push_back(std::move(q));
    }
    return out;
  }
  double area(const ClipperLib::Paths& ps) const {
    double a = 0;
    for (const ClipperLib::Path& p : ps) a += ClipperLib::Area(p);
    return std::fabs(a) / (scale * scale);
  }
};

ClipperLib::PolyFillType clipperRule(FillRule r) {
  return r == FillRule::nonZero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
}

double clipperArea(const std::vector<const FlatPath*>& operands, ClipperLib::ClipType type) {
  const IntFrame frame(flatBounds(operands));
  ClipperLib::Clipper c;
  c.AddPaths(frame.paths(*operands[0]), ClipperLib::ptSubject, true);
  if (operands.size() > 1) c.AddPaths(frame.paths(*operands[1]), ClipperLib::ptClip, true);
  const ClipperLib::PolyFillType second =
      operands.size() > 1 ? clipperRule(operands[1]->rule) : clipperRule(operands[0]->rule);
  ClipperLib::Paths solution;
  c.Execute(type, solution, clipperRule(operands[0]->rule), second);
  return frame.area(solution);
}

ClipperLib::ClipType clipperType(BooleanOperation op) {
  switch (op) {
    case BooleanOperation::unite: return ClipperLib::ctUnion;
    case BooleanOperation::intersect: return ClipperLib::ctIntersection;
    case BooleanOperation::subtract: return ClipperLib::ctDifference;
    case BooleanOperation::exclusiveOr: return ClipperLib::ctXor;
  }
  return ClipperLib::ctUnion;
}

void checkStatusAndRings(const CompoundPath& result, BooleanStatus status, Verdict& v) {
  if (status != BooleanStatus::ok) v.fail("status " + std::to_string(static_cast<int>(status)));
  if (!allFinite(result)) v.fail("a coordinate that is not finite");
  const double height = kRingChordHeight * controlSize({&result});
  const FlatPath f = flatWithin(result, height);
  const GeomBounds box = flatBounds({&f});
  const double magnitude = std::max(
      {std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minY), std::fabs(box.maxY)});
  const int crossings =
      qxtest::flatProperCrossings(f, std::max(kRingCrossingMargin * magnitude, 2 * height));
  if (crossings) v.fail(std::to_string(crossings) + " ring edges cross");
}

bool areaClose(double actual, double expected, double floor) {
  return std::fabs(actual - expected) <= kAreaRelative * expected + kAreaFloor * floor;
}

double shoelace(const FlatPath& f) {
  double s = 0;
  for (const FlatPath::Line& l : f.lines) {
    if (!l.closed) continue;
    const std::size_t n = l.points.size();
    for (std::size_t i = 0; i < n; ++i) s += cross(l.points[i], l.points[(i + 1) % n]);
  }
  return s / 2;
}

// The length of f's outline that runs within `band` of other's: each chord
// cut into steps of at most `step`, and the steps whose ends and middle all
// lie that near counted.
double lengthNear(const FlatPath& f, const FlatPath& other, double band, double step) {
  double s = 0;
  for (const FlatPath::Line& l : f.lines) {
    const std::size_t n = l.points.size();
    for (std::size_t i = 0; i + 1 < n + (l.closed ? 1 : 0); ++i) {
      const GeomPoint p = l.points[i], q = l.points[(i + 1) % n];
      const double chord = length(q - p);
      const int steps = static_cast<int>(std::min(std::ceil(chord / step), 4096.0));
      for (int k = 0; k < steps; ++k) {
        const GeomPoint u = p + (q - p) * (double(k) / steps),
                        w = p + (q - p) * (double(k + 1) / steps);
        if (qxtest::flatDistance(other, u) <= band && qxtest::flatDistance(other, w) <= band &&
            qxtest::flatDistance(other, (u + w) / 2) <= band)
          s += chord / steps;
      }
    }
  }
  return s;
}

FlatPath withRule(FlatPath f, FillRule r) {
  f.rule = r;
  return f;
}

}  // namespace

bool allFinite(const CompoundPath& p) {
  for (const BezierSubpath& s : p.subpaths)
    for (const BezierAnchor& a : s.anchors)
      for (const GeomPoint* q : {&a.in, &a.point, &a.out})
        if (!std::isfinite(q->x) || !std::isfinite(q->y)) return false;
  return true;
}

double regionArea(const CompoundPath& p) { return regionArea(p, p.fillRule); }

double regionArea(const CompoundPath& p, FillRule rule) {
  const FlatPath f = withRule(qxtest::flattenPath(p, kAreaSamples), rule);
  return clipperArea({&f}, ClipperLib::ctUnion);
}

double booleanArea(const CompoundPath& a, const CompoundPath& b, BooleanOperation op) {
  const FlatPath fa = qxtest::flattenPath(a, kAreaSamples),
                 fb = qxtest::flattenPath(b, kAreaSamples);
  // Clipper's own exclusive or loses area where the operands' edges coincide
  // (a grid of touching squares against a square on its lines: 1.8 % less
  // than its union minus its intersection); the identity |A xor B| =
  // |A or B| - |A and B| over the two operations it gets right is exact.
  if (op == BooleanOperation::exclusiveOr)
    return clipperArea({&fa, &fb}, ClipperLib::ctUnion) -
           clipperArea({&fa, &fb}, ClipperLib::ctIntersection);
  return clipperArea({&fa, &fb}, clipperType(op));
}

void checkBoolean(const CompoundPath& a, const CompoundPath& b, BooleanOperation op,
                  const CompoundPath& result, BooleanStatus status, std::mt19937& rng, Verdict& v,
                  double sliverBand) {
  checkStatusAndRings(result, status, v);
  const double height = kPointChordHeight * controlSize({&a, &b});
  const FlatPath fa = flatWithin(a, height), fb = flatWithin(b, height),
                 fr = withRule(flatWithin(result, height), FillRule::evenOdd);
  const GeomBounds box = flatBounds({&fa, &fb});
  const double margin = kBoundaryMargin * sizeOf(box);
  for (int k = 0; k < kPoints; ++k) {
    const GeomPoint p = randomPoint(grown(box, margin * 10), rng);
    if (qxtest::flatDistance(fa, p) < margin || qxtest::flatDistance(fb, p) < margin) continue;
    const bool want = expectedOf(op, qxtest::flatContains(fa, p), qxtest::flatContains(fb, p));
    if (qxtest::flatContains(fr, p) != want) {
      v.fail(std::string(want ? "missing" : "extra") + " point " + at(p));
      break;
    }
  }
  const double areaA = regionArea(a), areaB = regionArea(b);
  const double want = booleanArea(a, b, op), got = regionArea(result, FillRule::evenOdd);
  // Where the outlines run within the band of each other, a sliver between
  // them may go or stay.
  const double step = sizeOf(box) / 512;
  const double undecided = sliverBand > 0 ? sliverBand * (lengthNear(fa, fb, sliverBand, step) +
                                                          lengthNear(fb, fa, sliverBand, step))
                                          : 0;
  if (std::fabs(got - want) > undecided && !areaClose(got, want, areaA + areaB))
    v.fail("area " + std::to_string(got) + " against " + std::to_string(want) + " (relative " +
           std::to_string((got - want) / std::max(want, 1e-300)) + ")");
  // Outer rings and holes run opposite ways: the signed areas sum to the region's area.
  const double signedSum = std::fabs(shoelace(qxtest::flattenPath(result, kAreaSamples)));
  if (!areaClose(signedSum, got, areaA + areaB))
    v.fail("signed ring areas sum to " + std::to_string(signedSum) + ", region " +
           std::to_string(got));
}

void checkAreaIdentity(const CompoundPath& a, const CompoundPath& b, const CompoundPath& united,
                       const CompoundPath& common, Verdict& v) {
  const double lhs = regionArea(a) + regionArea(b);
  const double rhs = regionArea(united, FillRule::evenOdd) + regionArea(common, FillRule::evenOdd);
  if (!areaClose(rhs, lhs, lhs))
    v.fail("|A|+|B| = " + std::to_string(lhs) + " but |A∪B|+|A∩B| = " + std::to_string(rhs));
}

namespace {

// The points of a band check: where the result must be filled (1), must not
// be (0), or may be either (-1), from the point's place against the source.
using Expectation = int (*)(bool inside, double dist, double level, double bandWidth, double reach);

// The chord height that flattens a band's source and result finely enough
// for both the paths' size and the band's width.
double bandChordHeight(const CompoundPath& source, double level) {
  return std::min(kPointChordHeight * controlSize({&source}), kBandChordHeight * level);
}

// Points within `freeRadius` of one of `freeAround` are left undecided.
struct FreeDiscs {
  std::vector<GeomPoint> centres;
  double radius = 0;
  bool contain(const GeomPoint& p) const {
    return std::any_of(centres.begin(), centres.end(),
                       [&](const GeomPoint& c) { return length(p - c) < radius; });
  }
};

void checkBand(const FlatPath& source, double level, double reach, Expectation expect,
               const CompoundPath& result, double chordHeight, std::mt19937& rng, Verdict& v,
               bool bothRules, const FreeDiscs& free = {}) {
  const FlatPath fr = flatWithin(result, chordHeight);
  const double bandWidth = kBandFraction * level;
  const GeomBounds box = grown(flatBounds({&source}), 1.2 * reach * level);
  int checked = 0;
  for (int k = 0; k < kPoints && v.ok(); ++k) {
    const GeomPoint p = randomPoint(box, rng);
    const double dist = qxtest::flatDistance(source, p);
    const int want = expect(qxtest::flatContains(source, p), dist, level, bandWidth, reach);
    if (want < 0 || free.contain(p)) continue;
    ++checked;
    for (FillRule rule : {FillRule::evenOdd, FillRule::nonZero}) {
      if (!bothRules && rule == FillRule::nonZero) continue;
      if (qxtest::flatContains(withRule(fr, rule), p) != (want == 1)) {
        v.fail(std::string(want ? "missing" : "extra") + " point " + at(p) + " at distance " +
               std::to_string(dist / level) + " of the band's" +
               (bothRules ? (rule == FillRule::evenOdd ? " (even-odd)" : " (non-zero)") : ""));
        break;
      }
    }
  }
  if (v.ok() && checked < kPoints / 10) v.fail("too few points decided");
}

int growExact(bool in, double dist, double level, double bw, double) {
  if (std::fabs(dist - level) < bw || dist < bw) return -1;
  return in || dist < level;
}
int growCovers(bool in, double dist, double level, double bw, double reach) {
  if (dist < bw) return -1;
  if (in || dist < level - bw) return 1;
  return dist > reach * level + bw ? 0 : -1;
}
int shrinkExact(bool in, double dist, double level, double bw, double) {
  if (std::fabs(dist - level) < bw || dist < bw) return -1;
  return in && dist > level;
}
// A miter at a corner the shrinking turns around removes up to `reach` times
// the distance.
int shrinkCovers(bool in, double dist, double level, double bw, double reach) {
  if (dist < bw) return -1;
  if (!in) return 0;
  return dist > reach * level + bw ? 1 : -1;
}
int strokeExact(bool, double dist, double level, double bw, double) {
  if (std::fabs(dist - level) < bw) return -1;
  return dist < level;
}
int strokeCovers(bool, double dist, double level, double bw, double reach) {
  if (dist < level - bw) return 1;
  return dist > reach * level + bw ? 0 : -1;
}

}  // namespace

void checkOffset(const CompoundPath& source, double distance, Band band, double reach,
                 const CompoundPath& result, BooleanStatus status, std::mt19937& rng, Verdict& v,
                 const std::vector<GeomPoint>& corners) {
  checkStatusAndRings(result, status, v);
  const double height = bandChordHeight(source, std::fabs(distance));
  const FlatPath fs = flatWithin(source, height);
  const bool shrink = distance > 0;
  const Expectation table[2][2] = {{growExact, growCovers}, {shrinkExact, shrinkCovers}};
  const FreeDiscs free{corners, (1 + 2 * kBandFraction) * std::fabs(distance)};
  checkBand(fs, std::fabs(distance), reach, table[shrink][band == Band::covers], result, height,
            rng, v, false, free);
}

void checkOutline(const CompoundPath& source, double width, Band band, double reach,
                  const CompoundPath& result, BooleanStatus status, std::mt19937& rng, Verdict& v,
                  StrokeCap cap) {
  if (status != BooleanStatus::ok) v.fail("status " + std::to_string(static_cast<int>(status)));
  if (!allFinite(result)) v.fail("a coordinate that is not finite");
  const double height = bandChordHeight(source, width / 2);
  const FlatPath fs = flatWithin(source, height);
  // A cap other than the round one: its region beyond the open ends is left undecided.
  FreeDiscs free;
  if (cap != capRound) {
    free.radius = (reach * 1.5 + kBandFraction) * width / 2;
    for (const BezierSubpath& s : source.subpaths)
      if (!s.closed && !s.anchors.empty())
        free.centres.insert(free.centres.end(), {s.anchors.front().point, s.anchors.back().point});
  }
  checkBand(fs, width / 2, reach, band == Band::exact ? strokeExact : strokeCovers, result, height,
            rng, v, true, free);
}

// ---- Crossings ----

namespace {

// Chords per segment for the crossing oracle: a segment of a curve bent to
// half its length's radius lies within 4e-9 of its length of the chords, so
// a crossing at a sine of 1e-4 is placed within 4e-5 of it.
constexpr int kCrossingChords = 8192;
// Two places closer than this fraction of the curves' size are one place.
constexpr double kSamePlace = 1e-3;
// Parameters closer than this on both curves name one place of each.
constexpr double kSameParameter = 1e-3;
// A reported crossing with no crossing of the polylines near it is still a
// place where the curves touch when its two points lie this close (as a
// fraction of the coordinates' magnitude).
constexpr double kTouchResidual = 1e-9;
// Points along a reported overlap checked against the other curve.
constexpr int kOverlapSamples = 64;

GeomPoint bernstein(const CubicBezier& c, double t) {
  const double s = 1 - t;
  return c.p0 * (s * s * s) + c.p1 * (3 * s * s * t) + c.p2 * (3 * s * t * t) + c.p3 * (t * t * t);
}

struct Chord {
  GeomPoint a, b;
  int segment;
  double t0, t1;
};

std::vector<Chord> chordsOf(const BezierSubpath& s) {
  std::vector<Chord> out;
  for (std::size_t i = 0; i < s.segmentCount(); ++i) {
    const CubicBezier c = s.segment(i);
    GeomPoint prev = c.p0;
    for (int k = 1; k <= kCrossingChords; ++k) {
      const double t = static_cast<double>(k) / kCrossingChords;
      const GeomPoint q = k == kCrossingChords ? c.p3 : bernstein(c, t);
      out.push_back(
          {prev, q, static_cast<int>(i), static_cast<double>(k - 1) / kCrossingChords, t});
      prev = q;
    }
  }
  return out;
}

struct FlatCrossing {
  GeomPoint p;
  int segA, segB;
  double tA, tB;
  double sine;
};

// Proper crossings of the chords of a and b, found through a grid of cells.
std::vector<FlatCrossing> flatCrossings(const std::vector<Chord>& ca, const std::vector<Chord>& cb,
                                        const GeomBounds& box) {
  const double size = std::max(sizeOf(box), 1e-300);
  const int cells = 512;
  const double cell = size / cells * (1 + 1e-9);
  auto key = [&](double x, double y) {
    const long i = std::clamp(static_cast<long>((x - box.minX) / cell), 0L, long{cells - 1});
    const long j = std::clamp(static_cast<long>((y - box.minY) / cell), 0L, long{cells - 1});
    return i * cells + j;
  };
  std::map<long, std::vector<std::size_t>> grid;
  for (std::size_t k = 0; k < cb.size(); ++k) {
    const Chord& c = cb[k];
    const long i0 = key(std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y));
    const long i1 = key(std::max(c.a.x, c.b.x), std::max(c.a.y, c.b.y));
    for (long i = i0 / cells; i <= i1 / cells; ++i)
      for (long j = i0 % cells; j <= i1 % cells; ++j) grid[i * cells + j].push_back(k);
  }
  auto side = [](const GeomPoint& p, const GeomPoint& q, const GeomPoint& r) {
    return cross(q - p, r - p);
  };
  std::vector<FlatCrossing> out;
  std::vector<std::size_t> seen;
  for (const Chord& c : ca) {
    const long i0 = key(std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y));
    const long i1 = key(std::max(c.a.x, c.b.x), std::max(c.a.y, c.b.y));
    seen.clear();
    for (long i = i0 / cells; i <= i1 / cells; ++i)
      for (long j = i0 % cells; j <= i1 % cells; ++j) {
        auto it = grid.find(i * cells + j);
        if (it == grid.end()) continue;
        for (std::size_t k : it->second) {
          if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
          seen.push_back(k);
          const Chord& d = cb[k];
          const double s1 = side(c.a, c.b, d.a), s2 = side(c.a, c.b, d.b);
          const double s3 = side(d.a, d.b, c.a), s4 = side(d.a, d.b, c.b);
          // A crossing through a chord's end counts on the chord it starts.
          if (!((s1 < 0 && s2 >= 0) || (s1 >= 0 && s2 < 0))) continue;
          if (!((s3 < 0 && s4 >= 0) || (s3 >= 0 && s4 < 0))) continue;
          const double u = s3 / (s3 - s4), w = s1 / (s1 - s2);
          const GeomPoint dc = c.b - c.a, dd = d.b - d.a;
          out.push_back({c.a + dc * u, c.segment, d.segment, c.t0 + (c.t1 - c.t0) * u,
                         d.t0 + (d.t1 - d.t0) * w,
                         std::fabs(cross(dc, dd)) / (length(dc) * length(dd))});
        }
      }
  }
  return out;
}

// Parameter distance along a subpath of n segments between (s, t) and (u, w),
// across a joint when the two lie on neighbouring segments.
double parameterGap(int s, double t, int u, double w, int n, bool closed) {
  const double x = s + t, y = u + w;
  double d = std::fabs(x - y);
  if (closed) d = std::min(d, n - d);
  return d;
}

}  // namespace

void checkCrossings(const BezierSubpath& a, const BezierSubpath& b,
                    const std::vector<ReportedCrossing>& reported,
                    const std::vector<ReportedOverlap>& overlaps, double tolerance, double minSine,
                    Verdict& v) {
  GeomBounds box = mergeBounds(subpathControlBounds(a), subpathControlBounds(b));
  const double size = sizeOf(box);
  const double magnitude = std::max(
      {std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minY), std::fabs(box.maxY), size});
  std::vector<FlatCrossing> flat = flatCrossings(chordsOf(a), chordsOf(b), box);
  // An overlap must be one: every point of its piece of a near b's piece.
  for (const ReportedOverlap& o : overlaps) {
    const CubicBezier sa = a.segment(static_cast<std::size_t>(o.firstSegment));
    const CubicBezier sb = b.segment(static_cast<std::size_t>(o.secondSegment));
    FlatPath piece;
    piece.lines.push_back({});
    for (int k = 0; k <= kOverlapSamples; ++k)
      piece.lines[0].points.push_back(
          bernstein(sb, o.secondFrom + (o.secondTo - o.secondFrom) * k / kOverlapSamples));
    for (int k = 0; k <= kOverlapSamples; ++k) {
      const GeomPoint p =
          bernstein(sa, o.firstFrom + (o.firstTo - o.firstFrom) * k / kOverlapSamples);
      const double gap = qxtest::flatDistance(piece, p);
      if (gap > 2 * tolerance) {
        v.fail("an overlap reported at " + at(p) + " where the curves are " + std::to_string(gap) +
               " apart");
        return;
      }
    }
    const double lo = std::min(o.firstFrom, o.firstTo), hi = std::max(o.firstFrom, o.firstTo);
    std::erase_if(flat, [&](const FlatCrossing& f) {
      return f.segA == o.firstSegment && f.tA >= lo - kSameParameter && f.tA <= hi + kSameParameter;
    });
  }
  const int na = static_cast<int>(a.segmentCount()), nb = static_cast<int>(b.segmentCount());
  std::vector<GeomPoint> places;
  for (const ReportedCrossing& r : reported) {
    const GeomPoint pa =
        bernstein(a.segment(static_cast<std::size_t>(r.firstSegment)), r.firstParameter);
    const GeomPoint pb =
        bernstein(b.segment(static_cast<std::size_t>(r.secondSegment)), r.secondParameter);
    places.push_back(pa);
    bool near = false;
    for (const FlatCrossing& f : flat) near = near || length(f.p - pa) < kSamePlace * size;
    if (!near && length(pa - pb) > kTouchResidual * magnitude) {
      v.fail("a crossing reported at " + at(pa) + " where the curves are " +
             std::to_string(length(pa - pb) / size) + " of their size apart");
      return;
    }
  }
  // Every transversal crossing of the polylines found once.
  for (const FlatCrossing& f : flat) {
    if (f.sine < minSine) continue;
    int found = 0;
    for (const ReportedCrossing& r : reported)
      found += parameterGap(r.firstSegment, r.firstParameter, f.segA, f.tA, na, a.closed) <
                   kSameParameter &&
               parameterGap(r.secondSegment, r.secondParameter, f.segB, f.tB, nb, b.closed) <
                   kSameParameter;
    if (found == 0) {
      v.fail("a crossing at " + at(f.p) + " (sine " + std::to_string(f.sine) + ") missed");
      return;
    }
  }
  // No place of both curves reported twice.
  for (std::size_t i = 0; i < reported.size(); ++i)
    for (std::size_t j = i + 1; j < reported.size(); ++j) {
      const ReportedCrossing &x = reported[i], &y = reported[j];
      if (parameterGap(x.firstSegment, x.firstParameter, y.firstSegment, y.firstParameter, na,
                       a.closed) < kSameParameter &&
          parameterGap(x.secondSegment, x.secondParameter, y.secondSegment, y.secondParameter, nb,
                       b.closed) < kSameParameter) {
        int flatThere = 0;
        for (const FlatCrossing& f : flat)
          flatThere += parameterGap(f.segA, f.tA, x.firstSegment, x.firstParameter, na, a.closed) <
                       kSameParameter;
        if (flatThere < 2) {
          v.fail("the place " + at(places[i]) + " reported twice");
          return;
        }
      }
    }
}

}  // namespace qxoracle
