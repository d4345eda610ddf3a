// The node graph of the Boolean operation: y-monotone pieces of the segments of
// both operands, the overlap list, and the links between pieces that meet.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "Boolean_p.h"
#include "qxgeom/Polynomial.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Tolerances.h"
#include "qxgeom/TwoLanes.h"

namespace qxgeom {

int yTurnParameters(const CubicBezier& s, double out[2]) {
  const double y0 = s.p0.y, y1 = s.p1.y, y2 = s.p2.y, y3 = s.p3.y;
  double r[2];
  const int n = solveQuadratic(3 * (-y0 + 3 * y1 - 3 * y2 + y3), 2 * (3 * y0 - 6 * y1 + 3 * y2),
                               3 * (y1 - y0), r);
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (!(r[i] > 0 && r[i] < 1)) continue;
    if (k > 0 && out[k - 1] == r[i]) continue;
    out[k++] = r[i];
  }
  // A straight segment has no turns: asked only of segments that have some
  // (most have none).
  if (k > 0 && s.isLinear()) return 0;
  return k;
}

int xValuesAtY(const CubicBezier& s, double y, double out[3]) {
  const double y0 = s.p0.y, y1 = s.p1.y, y2 = s.p2.y, y3 = s.p3.y;
  double r[3];
  const int n =
      solveCubic(-y0 + 3 * y1 - 3 * y2 + y3, 3 * y0 - 6 * y1 + 3 * y2, 3 * y1 - 3 * y0, y0 - y, r);
  const double x0 = s.p0.x, x1 = s.p1.x, x2 = s.p2.x, x3 = s.p3.x;
  const double a = -x0 + 3 * x1 - 3 * x2 + x3, b = 3 * x0 - 6 * x1 + 3 * x2, c = 3 * x1 - 3 * x0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const double t = r[i];
    if (!(t >= 0 && t <= 1)) continue;
    out[k++] = ((a * t + b) * t + c) * t + x0;
  }
  std::sort(out, out + k);
  return k;
}

bool monotoneXAtY(const CubicBezier& s, double y, double tolerance, double& x, double& error) {
  // The y and x polynomials with xValuesAtY's coefficients. Where the cubic
  // term of y is small beside the others (not negligible), the general
  // solver meets cancellation: those cases are left to it.
  const double y0 = s.p0.y, y1 = s.p1.y, y2 = s.p2.y, y3 = s.p3.y;
  const double a = -y0 + 3 * y1 - 3 * y2 + y3, b = 3 * y0 - 6 * y1 + 3 * y2, c = 3 * y1 - 3 * y0;
  const double d = y0 - y;
  const double fa = std::fabs(a);
  const double x0 = s.p0.x, x1 = s.p1.x, x2 = s.p2.x, x3 = s.p3.x;
  const auto xAt = [&](double t) {
    const double ax = -x0 + 3 * x1 - 3 * x2 + x3, bx = 3 * x0 - 6 * x1 + 3 * x2;
    const double cx = 3 * x1 - 3 * x0;
    return ((ax * t + bx) * t + cx) * t + x0;
  };
  if (fa < kTiny) {
    // The general solver takes the quadratic then: the same steps here give
    // its value itself, without the detour. A y that is straight in t (the
    // quadratic's own threshold on b; straight segments mostly) has the one
    // root -d / c, the quotient the quadratic solver forms, or none when c is
    // within that threshold too.
    if (std::fabs(b) < kQuadraticTiny) {
      error = 0;
      if (!(std::fabs(c) > kQuadraticTiny)) return false;
      const double t = d / (-c);
      if (!(t >= 0 && t <= 1)) return false;
      x = xAt(t);
      return true;
    }
    double r[2];
    const int n = solveQuadratic(b, c, d, r);
    int k = 0;
    for (int i = 0; i < n; ++i) {
      const double t = r[i];
      if (!(t >= 0 && t <= 1)) continue;
      x = xAt(t);
      ++k;
    }
    error = 0;
    return k == 1;
  }
  if (!(std::fabs(b) + std::fabs(c) <= 1e3 * fa)) return false;
  // y well inside the piece's y range (a NaN fails every test).
  const double rise = y3 - y0;
  // The sign of the rise without a branch (which way a piece runs follows no
  // pattern). A rise of zero or NaN fails the test below with either sign.
  const double sign = std::copysign(1.0, rise);
  if (!(sign * d < -1e-5) || !(sign * (y3 - y) > 1e-5)) return false;
  // Newton steps from the chord's guess inside a bracket that shrinks, with
  // a halving where a step leaves it, until the step moves x less than the
  // tolerance (or t less than 1e-10) or f is lost in the rounding of its
  // evaluation.
  const auto f = [&](double t) { return ((a * t + b) * t + c) * t + d; };
  // x moves at most 3 times the longest control leg per unit of t.
  const double speed = 3 * std::max({std::fabs(x1 - x0), std::fabs(x2 - x1), std::fabs(x3 - x2)});
  const double stop = std::max(1e-10, tolerance / speed);  // 1e-10 for 0 / 0 too
  const double noise = 1e-14 * (fa + std::fabs(b) + std::fabs(c) + std::fabs(d));
  double lo = 0, hi = 1, t = -d / rise, step = 0;
  for (int i = 0; i < 16; ++i) {
    const double v = f(t);
    if (std::fabs(v) <= noise) {
      step = 0;
      break;
    }
    if (sign * v < 0) lo = t;
    else hi = t;
    double next = t - v / ((3 * a * t + 2 * b) * t + c);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    step = next - t;
    t = next;
    if (std::fabs(step) < stop) break;
  }
  // The root lies within span of t when f changes sign there by more than
  // the rounding of its evaluation (after the last step the error is mostly
  // far less than that step), and away from the ends, where rounding decides
  // whether xValuesAtY keeps it.
  constexpr double kSolverError = 1e-9;  // the general solver's on such pieces, in t
  const double span = std::max(2 * std::fabs(step), kSolverError);
  const double below = t - span, above = t + span;
  if (!(below > 1e-6 && above < 1 - 1e-6)) return false;
  if (!(sign * f(below) < -noise && sign * f(above) > noise)) return false;
  x = xAt(t);
  // The rounding of x: the x coefficients are less than 5 times speed.
  error = speed * (span + kSolverError) + 1e-14 * (5 * speed + std::fabs(x0));
  return std::isfinite(x) && std::isfinite(error);
}

namespace {
// Two pieces side by side in one register (the first in the low half): per
// half the same products, sums, quotients and comparisons as monotoneXAtY.
constexpr TwoLaneMask kLaneSign = {static_cast<long long>(0x8000000000000000ull),
                                   static_cast<long long>(0x8000000000000000ull)};
TwoLanes laneAbs(TwoLanes v) {
  return reinterpret_cast<TwoLanes>(reinterpret_cast<TwoLaneMask>(v) & ~kLaneSign);
}
// std::copysign(1.0, v) per half.
TwoLanes laneSign(TwoLanes v) {
  const TwoLanes one = {1.0, 1.0};
  return reinterpret_cast<TwoLanes>(reinterpret_cast<TwoLaneMask>(one) |
                                    (reinterpret_cast<TwoLaneMask>(v) & kLaneSign));
}
// std::max(p, q) per half: q only where p < q.
TwoLanes laneMax(TwoLanes p, TwoLanes q) { return p < q ? q : p; }
// p where the mask is set, q elsewhere, by the bits (a ?: on a mask that is
// not a comparison itself becomes a branch per half).
TwoLanes laneSelect(TwoLaneMask m, TwoLanes p, TwoLanes q) {
  return reinterpret_cast<TwoLanes>((m & reinterpret_cast<TwoLaneMask>(p)) |
                                    (~m & reinterpret_cast<TwoLaneMask>(q)));
}
TwoLanes laneOf(const CubicBezier& s0, const CubicBezier& s1, double GeomPoint::*c, int k) {
  const GeomPoint* const p0[4] = {&s0.p0, &s0.p1, &s0.p2, &s0.p3};
  const GeomPoint* const p1[4] = {&s1.p0, &s1.p1, &s1.p2, &s1.p3};
  return TwoLanes{p0[k]->*c, p1[k]->*c};
}
}  // namespace

void monotoneXAtYPair(const CubicBezier& s0, const CubicBezier& s1, double y, double tolerance,
                      bool found[2], double x[2], double error[2]) {
  const TwoLanes y0 = laneOf(s0, s1, &GeomPoint::y, 0), y1 = laneOf(s0, s1, &GeomPoint::y, 1);
  const TwoLanes y2 = laneOf(s0, s1, &GeomPoint::y, 2), y3 = laneOf(s0, s1, &GeomPoint::y, 3);
  const TwoLanes a = -y0 + 3 * y1 - 3 * y2 + y3;
  const TwoLanes fa = laneAbs(a);
  // The pieces that monotoneXAtY takes to its search, in the same tests; the
  // others (a y quadratic or nearly so, a height near an end) are its own,
  // one at a time. Quadratic ones are common (outlines of quadratic curves):
  // they are told first.
  const auto alone = [&] {
    found[0] = monotoneXAtY(s0, y, tolerance, x[0], error[0]);
    found[1] = monotoneXAtY(s1, y, tolerance, x[1], error[1]);
  };
  const TwoLaneMask cubic = fa >= kTiny;
  if (!(cubic[0] & cubic[1])) return alone();
  const TwoLanes b = 3 * y0 - 6 * y1 + 3 * y2, c = 3 * y1 - 3 * y0;
  const TwoLanes d = y0 - y;
  const TwoLanes rise = y3 - y0;
  const TwoLanes sign = laneSign(rise);
  const TwoLaneMask searched =
      (laneAbs(b) + laneAbs(c) <= 1e3 * fa) & (sign * d < -1e-5) & (sign * (y3 - y) > 1e-5);
  if (!(searched[0] & searched[1])) [[unlikely]]
    return alone();
  const TwoLanes x0 = laneOf(s0, s1, &GeomPoint::x, 0), x1 = laneOf(s0, s1, &GeomPoint::x, 1);
  const TwoLanes x2 = laneOf(s0, s1, &GeomPoint::x, 2), x3 = laneOf(s0, s1, &GeomPoint::x, 3);
  const auto f = [&](TwoLanes t) { return ((a * t + b) * t + c) * t + d; };
  const TwoLanes speed = 3 * laneMax(laneMax(laneAbs(x1 - x0), laneAbs(x2 - x1)), laneAbs(x3 - x2));
  const TwoLanes stop = laneMax(TwoLanes{1e-10, 1e-10}, tolerance / speed);
  const TwoLanes noise = 1e-14 * (fa + laneAbs(b) + laneAbs(c) + laneAbs(d));
  TwoLanes lo = {0, 0}, hi = {1, 1}, t = -d / rise, step = {0, 0};
  // Both searches step together; a half that stopped keeps its t and step.
  // Its bracket is not read again once it stopped (nor in the step where it
  // stops), so the brackets move without regard to it.
  TwoLaneMask done = {0, 0};
  for (int i = 0; i < 16; ++i) {
    const TwoLanes v = f(t);
    const TwoLaneMask quiet = laneAbs(v) <= noise;
    const TwoLaneMask under = sign * v < 0;
    lo = laneSelect(under, t, lo);
    hi = laneSelect(under, hi, t);
    TwoLanes next = t - v / ((3 * a * t + 2 * b) * t + c);
    next = ((next > lo) & (next < hi)) ? next : 0.5 * (lo + hi);
    const TwoLanes moved = next - t;
    // A half lost in the rounding stops with a step of zero.
    const TwoLanes taken =
        reinterpret_cast<TwoLanes>(reinterpret_cast<TwoLaneMask>(moved) & ~quiet);
    step = laneSelect(done, step, taken);
    t = laneSelect(done | quiet, t, next);
    done |= quiet | (laneAbs(moved) < stop);
    if (done[0] & done[1]) break;
  }
  constexpr double kSolverError = 1e-9;
  const TwoLanes span = laneMax(2 * laneAbs(step), TwoLanes{kSolverError, kSolverError});
  const TwoLanes below = t - span, above = t + span;
  const TwoLanes ax = -x0 + 3 * x1 - 3 * x2 + x3, bx = 3 * x0 - 6 * x1 + 3 * x2;
  const TwoLanes cx = 3 * x1 - 3 * x0;
  const TwoLanes xt = ((ax * t + bx) * t + cx) * t + x0;
  const TwoLanes et = speed * (span + kSolverError) + 1e-14 * (5 * speed + laneAbs(x0));
  const TwoLaneMask kept = (below > 1e-6) & (above < 1 - 1e-6) & (sign * f(below) < -noise) &
                           (sign * f(above) > noise) & (laneAbs(xt) < INFINITY) &
                           (laneAbs(et) < INFINITY);
  for (int k = 0; k < 2; ++k) {
    found[k] = kept[k] != 0;
    x[k] = xt[k];
    error[k] = et[k];
  }
}

bool clearlyNotShort(const CubicBezier& s) {
  // A leg of at least twice the tolerance along x or y keeps the sum of the
  // measured legs above the tolerance whatever the rounding; a NaN fails
  // every comparison and leaves the segment to be measured.
  const double t = 2 * kBooleanTolerance;
  return std::fabs(s.p1.x - s.p0.x) >= t || std::fabs(s.p1.y - s.p0.y) >= t ||
         std::fabs(s.p2.x - s.p1.x) >= t || std::fabs(s.p2.y - s.p1.y) >= t ||
         std::fabs(s.p3.x - s.p2.x) >= t || std::fabs(s.p3.y - s.p2.y) >= t;
}

std::size_t booleanNodeRoom(const CompoundPath& path) {
  // Room for every piece, short segments included: one for a segment whose
  // control points' y run one way, three for others.
  std::size_t room = 0;
  for (const BezierSubpath& sp : path.subpaths)
    for (std::size_t i = 0; i < sp.segmentCount(); ++i) {
      const CubicBezier s = sp.segment(i);
      // Without branches: the control points' order is the data's.
      const bool rising = (s.p0.y <= s.p1.y) & (s.p1.y <= s.p2.y) & (s.p2.y <= s.p3.y);
      const bool falling = (s.p0.y >= s.p1.y) & (s.p1.y >= s.p2.y) & (s.p2.y >= s.p3.y);
      room += 3 - 2 * static_cast<std::size_t>(rising | falling);
    }
  return room;
}

namespace {
// Room for more nodes when booleanNodeRoom's count falls short (rare: out of
// the loop).
[[gnu::cold, gnu::noinline]] void growNodes(std::vector<BooleanNode>& nodes) {
  nodes.reserve(2 * nodes.capacity() + 16);
}
}  // namespace

int appendBooleanNodes(const CompoundPath& path, int operand, std::vector<BooleanNode>& nodes,
                       std::vector<int>* starts) {
  const std::size_t first = nodes.size();
  if (starts) {
    starts->clear();
    starts->reserve(path.segmentCount() + 1);
  }
  double turns[2];
  // The nodes made so far, counted as they are appended (nodes.size()
  // without its division by the node size).
  std::size_t made = first;
  // The node of the piece [t0, t1] of segment i of subpath s, from start to
  // end.
  auto addNode = [&](const CubicBezier& piece, std::size_t s, std::size_t i, double t0, double t1,
                     const GeomPoint& start, const GeomPoint& end) __attribute__((always_inline)) {
    if (nodes.size() == nodes.capacity()) [[unlikely]]
      growNodes(nodes);
    if (nodes.size() >= nodes.capacity()) __builtin_unreachable();
    // The lower and upper end and the direction chosen without branches
    // (pieces run up or down as the data has it).
    const GeomPoint ends[2] = {start, end};
    const bool down = end.y < start.y;
    const GeomPoint& low = ends[down];
    const GeomPoint& high = ends[!down];
    const bool falling = start.y - end.y > kBooleanTolerance;
    const bool rising = end.y - start.y > kBooleanTolerance;
    nodes.emplace_back(operand, static_cast<int>(s), static_cast<int>(i),
                       static_cast<std::int8_t>(3 - 2 * falling - rising),  // 1, 2 or 3
                       static_cast<std::int32_t>(made++), t0, t1, low.y, high.y, low.x, high.x,
                       min4(piece.p0.x, piece.p1.x, piece.p2.x, piece.p3.x),
                       max4(piece.p0.x, piece.p1.x, piece.p2.x, piece.p3.x), piece);
  };
  for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
    const BezierSubpath& sp = path.subpaths[s];
    for (std::size_t i = 0; i < sp.segmentCount(); ++i) {
      if (starts) starts->push_back(static_cast<int>(made));
      const CubicBezier seg = sp.segment(i);
      if (!clearlyNotShort(seg) && seg.controlPolygonLength() < kBooleanTolerance) continue;
      const int nt = yTurnParameters(seg, turns);
      // Without a turn the piece is the segment itself (subSegment(0, 1)):
      // taken directly.
      if (nt == 0) {
        addNode(seg, s, i, 0, 1, seg.p0, seg.p3);
        continue;
      }
      // The turns lie inside (0, 1): the cuts are 0, the turns ascending
      // with exact repeats dropped, and 1.
      double cuts[4];
      int nc = 0;
      cuts[nc++] = 0;
      for (int k = 0; k < nt; ++k) cuts[nc++] = turns[k];
      cuts[nc++] = 1;
      for (int x = 1; x < nc; ++x)
        for (int y = x; y > 0 && cuts[y] < cuts[y - 1]; --y) std::swap(cuts[y], cuts[y - 1]);
      int kept = 1;
      for (int x = 1; x < nc; ++x)
        if (cuts[x] != cuts[kept - 1]) cuts[kept++] = cuts[x];
      nc = kept;
      GeomPoint start{};
      for (int k = 0; k + 1 < nc; ++k) {
        const CubicBezier piece = seg.subSegment(cuts[k], cuts[k + 1]);
        if (k == 0) start = piece.p0;
        const GeomPoint end = piece.p3;
        addNode(piece, s, i, cuts[k], cuts[k + 1], start, end);
        start = end;
      }
    }
  }
  if (starts) starts->push_back(static_cast<int>(made));
  return static_cast<int>(made - first);
}

void BooleanReuse::clear() {
  for (int op = 0; op < 2; ++op) {
    for (std::vector<int>& v : sourceSegment[op]) v.clear();
    within[op] = WithinPairOutcomes();
    for (std::vector<GeomBounds>& v : boxes[op]) v.clear();
  }
}

std::size_t BooleanReuse::room() const {
  std::size_t n = 0;
  for (int op = 0; op < 2; ++op) {
    for (const std::vector<int>& v : sourceSegment[op]) n += v.capacity();
    for (const std::vector<GeomBounds>& v : boxes[op]) n += v.capacity();
  }
  return n;
}

bool overlapLess(const BooleanOverlap& a, const BooleanOverlap& b) {
  auto key = [](const BooleanOverlap& o) {
    return std::make_tuple(o.first.operand, o.first.subpath, o.first.segment, o.first.start,
                           o.first.end, o.second.operand, o.second.subpath, o.second.segment,
                           o.second.start, o.second.end);
  };
  return key(a) < key(b);
}

namespace {
struct PieceBox {
  double minX, maxX;
  // The least y and the greatest y negated: two boxes meet in y where each
  // half of one is at most that of the other's y turned (the greatest y and
  // the least negated), one comparison for both sides.
  TwoLanes y;
  std::uint32_t index;  // place in the sweep's list
  std::int32_t operand, subpath, segment;
};
}  // namespace

bool booleanPiecePairs(const CompoundPath& a, const CompoundPath& b, const BooleanReuse* reuse,
                       std::vector<SegmentPair>& withinA, std::vector<SegmentPair>& withinB,
                       std::vector<SegmentPair>& between) {
  const std::size_t counts[2] = {a.segmentCount(), b.segmentCount()};
  // Kept per thread with its room (given back past 16384 boxes).
  static thread_local std::vector<PieceBox> boxes;
  boxes.clear();
  if (boxes.capacity() > 16384) boxes.shrink_to_fit();
  boxes.reserve(counts[0] + counts[1] + 1);  // and the last box of the sweep
  // Each piece meets its two neighbours, and a few more where paths cross.
  withinA.reserve(withinA.size() + 2 * counts[0]);
  withinB.reserve(withinB.size() + 2 * counts[1]);
  between.reserve(between.size() + 2 * (counts[0] + counts[1]));
  std::uint32_t index = 0;
  for (int op = 0; op < 2; ++op) {
    const CompoundPath& p = op == 0 ? a : b;
    for (std::size_t s = 0; s < p.subpaths.size(); ++s) {
      const BezierSubpath& sp = p.subpaths[s];
      const std::vector<int>* src =
          reuse && s < reuse->sourceSegment[op].size() ? &reuse->sourceSegment[op][s] : nullptr;
      const std::vector<GeomBounds>* known =
          reuse && s < reuse->boxes[op].size() ? &reuse->boxes[op][s] : nullptr;
      // The lists' lengths read once (each box filed is a store the compiler
      // cannot tell from them).
      const std::size_t count = sp.segmentCount();
      const int* const sources = src ? src->data() : nullptr;
      const std::size_t sourceCount = src ? src->size() : 0;
      const GeomBounds* const knownBoxes = known ? known->data() : nullptr;
      const std::size_t knownCount = known ? known->size() : 0;
      for (std::size_t i = 0; i < count; ++i) {
        const int from = i < sourceCount ? sources[i] : -1;
        const std::size_t at = static_cast<std::size_t>(from);
        const GeomBounds g = from >= 0 && at < knownCount ? knownBoxes[at] : sp.segment(i).bounds();
        // Each value times zero is zero when it is finite and not a number
        // otherwise: the sum tells for all four at once.
        if (!(g.minX * 0 + g.maxX * 0 + g.minY * 0 + g.maxY * 0 == 0)) [[unlikely]]
          return false;
        boxes.push_back(PieceBox{g.minX, g.maxX, TwoLanes{g.minY, -g.maxY}, index++, op,
                                 static_cast<std::int32_t>(s), static_cast<std::int32_t>(i)});
      }
    }
  }
  std::sort(boxes.begin(), boxes.end(), [](const PieceBox& p, const PieceBox& q) {
    return p.minX < q.minX || (p.minX == q.minX && p.index < q.index);
  });
  // The boxes whose x range starts within each box's are first marked by
  // the y test, without a branch on its answer (mostly no, and hard to
  // foresee), and those that meet it are then filed in the same order. A
  // last box that starts at infinity ends every run (all boxes are finite).
  const std::size_t pieces = boxes.size();
  boxes.push_back(PieceBox{std::numeric_limits<double>::infinity(), 0, TwoLanes{0, 0}, 0, 0, 0, 0});
  static thread_local std::vector<std::uint32_t> hits;
  if (hits.capacity() > 16384) hits = {};
  hits.resize(pieces);
  for (std::size_t i = 0; i < pieces; ++i) {
    const PieceBox& n = boxes[i];
    const TwoLanes turned = {-n.y[1], -n.y[0]};
    std::size_t count = 0;
    for (std::size_t j = i + 1; boxes[j].minX <= n.maxX; ++j) {
      const TwoLaneMask meet = boxes[j].y <= turned;
      hits[count] = static_cast<std::uint32_t>(j);
      count -= static_cast<std::size_t>(meet[0] & meet[1]);
    }
    for (std::size_t h = 0; h < count; ++h) {
      const PieceBox& e = boxes[hits[h]];
      if (e.operand == n.operand)
        (e.operand == 0 ? withinA : withinB)
            .push_back(SegmentPair{0, e.subpath, e.segment, 0, n.subpath, n.segment});
      else if (n.operand == 0)
        between.push_back(SegmentPair{0, n.subpath, n.segment, 1, e.subpath, e.segment});
      else between.push_back(SegmentPair{0, e.subpath, e.segment, 1, n.subpath, n.segment});
    }
  }
  return true;
}

namespace {
// The segment of the uncut operand that each cut segment repeats, per
// subpath (BooleanReuse::sourceSegment), the list's start and length read
// once for a run of pairs.
struct SourceLists {
  const std::vector<int>* lists = nullptr;
  std::size_t count = 0;
  int of(int sub, int seg) const {
    const std::size_t s = static_cast<std::size_t>(sub), i = static_cast<std::size_t>(seg);
    if (s >= count) return -1;
    const std::vector<int>& l = lists[s];
    return i < l.size() ? l[i] : -1;
  }
};

// What the crossing search answered for the pair within operand op when both
// its segments are ones the cut left as they were, or null.
const WithinPairOutcome* knownOutcome(const BooleanReuse* reuse, const SourceLists& src, int op,
                                      const SegmentPair& sp) {
  // The first side's source alone settles most pairs (a cut segment).
  const int f = src.of(sp.firstSubpath, sp.firstSegment);
  if (f < 0) return nullptr;
  const int g = src.of(sp.secondSubpath, sp.secondSegment);
  if (g < 0) return nullptr;
  return reuse->within[op].find(sp.firstSubpath, f, sp.secondSubpath, g);
}

}  // namespace

namespace {
// Each overlap listed from both sides, in overlapLess order (out of line:
// most operations find none).
[[gnu::noinline]] void listBothSides(std::vector<BooleanOverlap>& out) {
  const std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) out.push_back(BooleanOverlap{out[i].second, out[i].first});
  std::sort(out.begin(), out.end(), overlapLess);
}
}  // namespace

std::vector<BooleanOverlap> findBooleanOverlaps(const CompoundPath& a, const CompoundPath& b,
                                                const BooleanReuse* reuse) {
  std::vector<BooleanOverlap> out;
  std::vector<double> l1, l2;
  auto run = [&](const CompoundPath& p, const CompoundPath& q, int opP, int opQ,
                 const std::vector<SegmentPair>& pairs) {
    SourceLists src;
    if (reuse) {
      src.lists = reuse->sourceSegment[opP].data();
      src.count = reuse->sourceSegment[opP].size();
    }
    for (const SegmentPair& sp : pairs) {
      // Two segments of one operand that the cut left as they were, at the
      // same places in their ring, were asked all of this before.
      if (&p == &q) {
        if (const WithinPairOutcome* o = knownOutcome(reuse, src, opP, sp)) {
          if (o->kind == 2)
            out.push_back(BooleanOverlap{
                {opP, sp.firstSubpath, sp.firstSegment, o->first[0], o->first[1]},
                {opQ, sp.secondSubpath, sp.secondSegment, o->second[0], o->second[1]}});
          continue;
        }
      }
      const CubicBezier s1 = p.subpaths[sp.firstSubpath].segment(sp.firstSegment);
      const CubicBezier s2 = q.subpaths[sp.secondSubpath].segment(sp.secondSegment);
      // Consecutive segments that meet only at their anchor share no stretch.
      if ((&p == &q && jointOnlyContact(p, sp, s1, s2)) || segmentsApart(s1, s2)) continue;
      if (!s1.findOverlap(s2, kBooleanTolerance, l1, l2, nullptr, nullptr)) continue;
      out.push_back(BooleanOverlap{{opP, sp.firstSubpath, sp.firstSegment, l1[0], l1[1]},
                                   {opQ, sp.secondSubpath, sp.secondSegment, l2[0], l2[1]}});
    }
  };
  // The pair lists, kept per thread with their room (given back past 16384
  // pairs).
  static thread_local std::vector<SegmentPair> withinA, withinB, between;
  for (std::vector<SegmentPair>* l : {&withinA, &withinB, &between}) {
    l->clear();
    if (l->capacity() > 16384) l->shrink_to_fit();
  }
  if (!booleanPiecePairs(a, b, reuse, withinA, withinB, between)) {
    withinA.clear();
    withinB.clear();
    between.clear();
    candidatePairsOfTwoPaths(a, b, &withinA, &withinB, between);
  }
  run(a, a, 0, 0, withinA);
  run(b, b, 1, 1, withinB);
  run(a, b, 0, 1, between);
  if (!out.empty()) listBothSides(out);
  return out;
}

namespace {
bool sameRing(const BooleanNode& a, const BooleanNode& b) {
  return a.operand == b.operand && a.subpath == b.subpath;
}
bool sameSegment(const BooleanNode& a, const BooleanNode& b) {
  return sameRing(a, b) && a.segment == b.segment;
}
}  // namespace

int previousInRing(const std::vector<BooleanNode>& nodes, int count, int i) {
  if (i > 0 && sameRing(nodes[i - 1], nodes[i])) return i - 1;
  int j = i;
  while (j + 1 < count && sameRing(nodes[j + 1], nodes[i])) ++j;
  return j;
}

int nextInRing(const std::vector<BooleanNode>& nodes, int count, int i) {
  if (i + 1 < count && sameRing(nodes[i + 1], nodes[i])) return i + 1;
  int j = i;
  while (j > 0 && sameRing(nodes[j - 1], nodes[i])) --j;
  return j;
}

int findFirstNodeOfSegment(const std::vector<BooleanNode>& nodes, int count, int operand,
                           int subpath, int segment) {
  if (count <= 0) return -1;
  const auto key = std::make_tuple(operand, subpath, segment);
  int low = 0, high = count - 1;
  while (low < high) {
    const int mid = (low + high) / 2;
    const auto mk = std::make_tuple(nodes[mid].operand, nodes[mid].subpath, nodes[mid].segment);
    if (mk == key && nodes[mid].t0 <= 0) return mid;
    if (mk < key) low = mid + 1;
    else high = mid;
  }
  const auto lk = std::make_tuple(nodes[low].operand, nodes[low].subpath, nodes[low].segment);
  return lk == key ? low : -1;
}

int findLastNodeOfSegment(const std::vector<BooleanNode>& nodes, int count, int operand,
                          int subpath, int segment) {
  int i = findFirstNodeOfSegment(nodes, count, operand, subpath, segment);
  if (i < 0) return -1;
  while (i < count - 1 && sameSegment(nodes[i + 1], nodes[i])) ++i;
  return i;
}

void NodeList::pushOnHeap(BooleanNode* n) {
  if (size_ == kInline) {
    auto* v = new std::vector<BooleanNode*>(slots_.inline_, slots_.inline_ + kInline);
    slots_.heap_ = v;
  }
  slots_.heap_->push_back(n);
  ++size_;
}

namespace {
// Adds m to n's neighbour list at n's start (atStart) or end, by n's
// direction; in the linking's own loops.
[[gnu::always_inline]] inline void addNeighbour(BooleanNode& n, BooleanNode* m, bool atStart) {
  if (m == &n) return;
  const int d = n.direction;
  const bool lower = atStart ? (d == 2) | (d == 3) : d == 1;
  // The list picked by index (which way a piece runs follows no pattern).
  NodeList* const lists[2] = {&n.highNeighbours, &n.lowNeighbours};
  NodeList& list = *lists[lower];
  if (nodeListContains(list, m)) return;
  list.push_back(m);
}
}  // namespace

namespace {
// The searches for a segment's nodes when their starts are not at hand
// (rare: out of the linking's code).
[[gnu::cold, gnu::noinline]] int searchFirstNode(const std::vector<BooleanNode>& nodes, int count,
                                                 int operand, int subpath, int segment) {
  return findFirstNodeOfSegment(nodes, count, operand, subpath, segment);
}
[[gnu::cold, gnu::noinline]] int searchLastNode(const std::vector<BooleanNode>& nodes, int count,
                                                int operand, int subpath, int segment) {
  return findLastNodeOfSegment(nodes, count, operand, subpath, segment);
}
}  // namespace

void linkBooleanNodes(std::vector<BooleanNode>& nodes, int countA, int countB,
                      const CompoundPath& a, const CompoundPath& b,
                      const std::vector<BooleanVertex>& vertices,
                      const std::vector<BooleanOverlap>& overlaps, const std::vector<int>* startsA,
                      const std::vector<int>* startsB) {
  const int count = countA + countB;
  // With the starts of both operands, a segment's first and last node are
  // read off them: the place of each subpath's first segment in them, per
  // operand (kept per thread with its room).
  const bool indexed = startsA && startsB;
  const std::vector<int>* starts[2] = {startsA, startsB};
  static thread_local std::vector<std::size_t> firstSegment[2];
  if (indexed)
    for (int op = 0; op < 2; ++op) {
      const CompoundPath& p = op == 0 ? a : b;
      std::vector<std::size_t>& f = firstSegment[op];
      if (f.capacity() > 16384) f = {};
      f.resize(p.subpaths.size() + 1);
      std::size_t at = 0;
      for (std::size_t s = 0; s < p.subpaths.size(); ++s) {
        f[s] = at;
        at += p.subpaths[s].segmentCount();
      }
      f.back() = at;
      if (starts[op]->size() != at + 1)
        return linkBooleanNodes(nodes, countA, countB, a, b, vertices, overlaps);
    }
  // The range [first, end) of the segment's nodes, empty when it has none.
  auto range = [&](int operand, int subpath, int segment, int& first, int& end) {
    first = end = 0;
    if (operand < 0 || operand > 1 || subpath < 0 || segment < 0) return;
    const std::vector<std::size_t>& f = firstSegment[operand];
    const std::size_t s = static_cast<std::size_t>(subpath);
    if (s + 1 >= f.size()) return;
    const std::size_t at = f[s] + static_cast<std::size_t>(segment);
    if (at >= f[s + 1]) return;
    first = (*starts[operand])[at];
    end = (*starts[operand])[at + 1];
  };
  auto firstNode = [&](int operand, int subpath, int segment) {
    if (!indexed) [[unlikely]]
      return searchFirstNode(nodes, count, operand, subpath, segment);
    int first, end;
    range(operand, subpath, segment, first, end);
    return first < end ? first : -1;
  };
  auto lastNode = [&](int operand, int subpath, int segment) {
    if (!indexed) [[unlikely]]
      return searchLastNode(nodes, count, operand, subpath, segment);
    int first, end;
    range(operand, subpath, segment, first, end);
    return first < end ? end - 1 : -1;
  };
  // Start and end node of a cut segment at a vertex end.
  auto ends = [&](int operand, int subpath, int segment, double t, int& starting, int& ending) {
    if (t == 0) {
      starting = firstNode(operand, subpath, segment);
      ending = starting < 0 ? -1 : previousInRing(nodes, count, starting);
    } else {
      ending = lastNode(operand, subpath, segment);
      starting = ending < 0 ? -1 : nextInRing(nodes, count, ending);
    }
  };
  for (const BooleanVertex& v : vertices) {
    int sa, ea, sb, eb;
    ends(v.operandA, v.subpathA, v.segmentA, v.tA, sa, ea);
    ends(v.operandB, v.subpathB, v.segmentB, v.tB, sb, eb);
    if (sa < 0 || ea < 0 || sb < 0 || eb < 0) continue;
    addNeighbour(nodes[sa], &nodes[sb], true);
    addNeighbour(nodes[sa], &nodes[eb], true);
    addNeighbour(nodes[ea], &nodes[sb], false);
    addNeighbour(nodes[ea], &nodes[eb], false);
  }
  // Ring by ring (runs of one operand and subpath): previousInRing of each
  // node, in array order, without searching for the run's end at its start.
  for (int first = 0; first < count;) {
    int end = first + 1;
    while (end < count && sameRing(nodes[end], nodes[first])) ++end;
    for (int i = first; i < end; ++i) {
      const int p = i == first ? end - 1 : i - 1;
      if (p == i) continue;
      addNeighbour(nodes[i], &nodes[p], true);
      addNeighbour(nodes[p], &nodes[i], false);
    }
    first = end;
  }
  // Each overlap is listed from both sides; take it from the side whose
  // segment orders first.
  std::vector<double> l1, l2;
  for (const BooleanOverlap& o : overlaps) {
    if (std::make_tuple(o.first.operand, o.first.subpath, o.first.segment) >=
        std::make_tuple(o.second.operand, o.second.subpath, o.second.segment))
      continue;
    const int f0 = firstNode(o.first.operand, o.first.subpath, o.first.segment);
    const int g0 = firstNode(o.second.operand, o.second.subpath, o.second.segment);
    if (f0 < 0 || g0 < 0) continue;
    const int f1 = lastNode(o.first.operand, o.first.subpath, o.first.segment);
    const int g1 = lastNode(o.second.operand, o.second.subpath, o.second.segment);
    // Each node's piece is its part of the segment (subSegment of its t0
    // and t1, or the segment itself), made when the nodes were made.
    for (int i = f0; i <= f1; ++i)
      for (int j = g0; j <= g1; ++j) {
        const CubicBezier& pi = nodes[i].piece;
        const CubicBezier& pj = nodes[j].piece;
        if (!pi.findOverlap(pj, kBooleanTolerance, l1, l2)) continue;
        nodes[i].overlapPartners.push_back(&nodes[j]);
        nodes[j].overlapPartners.push_back(&nodes[i]);
      }
  }
}

}  // namespace qxgeom
