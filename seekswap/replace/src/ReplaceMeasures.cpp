// The pure parts of Replace: the orders of a replacement group's members, the measures of
// matching art and the placements along a path.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "qxgeom/CubicBezier.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/SearchArtQueries.h"
#include "seekswap/replace/ReplaceMeasures.h"

namespace seekswap {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
constexpr int16_t kTextType = 12;

int16_t typeOf(HostArtHandle art) { return pluginbase::artType(art); }

// The vector (a, b) is where the matrix sends the x axis, so scale cancels out: a = 0, b = 2 gives
// pi/2. The result lies between -pi and pi and is not reduced.
double matrixAngle(const HostRealMatrix& m) { return std::atan2(m.b, m.a); }

// On failure m keeps its value. The frame reference is released before the read's result is
// tested, so a failed read gives it back too. Negating b and c reverses the sense of turning: an
// engine matrix with a = 0, b = 1 yields an angle of -pi/2.
bool pointTextMatrix(HostArtHandle art, HostRealMatrix& m) {
  const auto* frames =
      static_cast<const HostATETextFrameSuite*>(gTextEngineSuite<HostATETextFrameSuite>);
  HostATETextFrameRef engineFrame = nullptr;
  if (qxartkit::sAITextFrame == nullptr || frames == nullptr ||
      qxartkit::sAITextFrame->GetATETextFrame(art, &engineFrame) != 0 || engineFrame == nullptr)
    return false;
  HostATEMatrix f{};
  const HostErr read = frames->GetMatrix(engineFrame, &f);
  frames->Release(engineFrame);
  if (read != 0) return false;
  // The text engine's y axis points down.
  m = {f.a, -f.b, -f.c, f.d, f.tx, f.ty};
  return true;
}

int32_t textFrameType(HostArtHandle art) {
  int32_t t = -1;
  if (qxartkit::sAITextFrame == nullptr || qxartkit::sAITextFrame->GetType(art, &t) != 0) return -1;
  return t;
}

}  // namespace

// Brings an angle into 0 up to, but not including, two pi: -pi/2 becomes 3pi/2. The order of the
// loops matters: a tiny negative angle can round to exactly two pi in the first, and the second
// then takes it to 0. The angle must be finite, because an infinite one would never leave the
// loops.
double reduceAngle(double a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

// Zero stands for unturned art and for a rotation that can't be read or isn't finite; measureMatch
// then uses the plain bounds for both.
double artRotation(HostArtHandle art) {
  double r = 0;
  if (!commonAccumulatedRotation(art, r) || !std::isfinite(r)) return 0;
  return r;
}

// Turns about the origin, not about the art's centre: (1, 0) by pi/2 becomes (0, 1).
HostRealPoint rotated(const HostRealPoint& p, double r) {
  return {p.h * std::cos(r) - p.v * std::sin(r), p.h * std::sin(r) + p.v * std::cos(r)};
}

HostRealPoint centreOf(const HostRealRect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

double largerSide(const HostRealRect& r) {
  return (std::max)(std::fabs(r.right - r.left), std::fabs(r.top - r.bottom));
}


// Splits the engine's 32-bit range into m equal buckets of width d and draws again when a value
// falls past the last one; a plain remainder would favour low numbers. For m = 6, d is 715827882
// and only the top four draws are rejected. With m of 0 or 1 the engine isn't advanced.
int32_t uniformBelow(uint32_t m, std::mt19937& engine) {
  if (m <= 1) return 0;
  constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
  uint32_t d = kMax / m;
  // kMax is one less than the number of possible draws, so the division comes out one short when m
  // divides that number exactly. For m = 4 this raises d to 1073741824, and no draw is rejected.
  if (kMax % m == m - 1) ++d;
  uint32_t v = 0;
  do v = static_cast<uint32_t>(engine()) / d;
  while (v > m - 1);
  return static_cast<int32_t>(v);
}

int32_t firstMember(int32_t order, int32_t m, std::mt19937& engine) {
  if (order == kPickReversed) return m - 1;
  if (order == kPickRandomly) return m > 1 ? uniformBelow(static_cast<uint32_t>(m), engine) : 0;
  return 0;
}

// Moves t to the next member and answers false only when a once-through order of two or more
// members has run out. With m = 3 that order gives 0, 1, 2, then false. A random step may pick the
// same member again.
bool nextMember(int32_t order, int32_t& t, int32_t m, std::mt19937& engine) {
  switch (order) {
    case kPickReversed: t = t <= 0 ? m - 1 : t - 1; return true;
    case kPickRandomly:
      if (m > 1) t = uniformBelow(static_cast<uint32_t>(m), engine);
      return true;
    default:
      ++t;
      if (t > m - 1) {
        // The reset comes before the false answer, so t is a valid index even when the pass has
        // ended.
        t = 0;
        if (order == kPickOnceThrough && m > 1) return false;
      }
      return true;
  }
}

// Shuffles the indices 0 to m - 1 with an engine of its own, so the same seed repeats the same
// order. A negative or zero m gives an empty list.
std::vector<int32_t> onceThroughOrder(int32_t m, uint64_t seed) {
  std::vector<int32_t> order(static_cast<size_t>((std::max)(m, 0)));
  for (int32_t i = 0; i < m; ++i) order[static_cast<size_t>(i)] = i;
  std::mt19937_64 engine(seed);
  for (int32_t i = 1; i < m; ++i) {
    // The range includes i itself, so an entry may stay where it is; without that, some orders
    // could never come up.
    std::uniform_int_distribution<int32_t> pick(0, i);
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(pick(engine))]);
  }
  return order;
}

// Fills rotation, size and centre. It answers false only when the rotated bounds can't be read,
// and out.rotation has already been written by then.
bool measureMatch(HostArtHandle art, const MatchContext& context, MatchMeasure& out) {
  const int16_t type = typeOf(art);
  HostRealMatrix m{};
  double r = 0;
  double angle = 0, length = 0;
  bool fromBounds = true;
  // The matrices of instances, placed and raster art and (read through the text engine,
  // whose y axis is turned) point text all turn their art as the artwork's own
  // coordinates do: their angle is the art's rotation as it stands.
  const bool hasMatrix = (type == hostart::kSymbol && qxartkit::sAISymbol != nullptr &&
                          qxartkit::sAISymbol->GetInstanceMatrix(art, &m) == 0) ||
                         (type == hostart::kPlaced && sAIPlaced != nullptr &&
                          sAIPlaced->GetPlacedMatrix(art, &m) == 0) ||
                         (type == kTextType && textFrameType(art) == hosttextframe::kPoint &&
                          pointTextMatrix(art, m)) ||
                         (type == hostart::kRaster && sAIRaster != nullptr &&
                          sAIRaster->GetRasterMatrix(art, &m) == 0);
  if (hasMatrix) {
    r = matrixAngle(m);
  } else if (isStraightLinePath(art, angle, length) || isRectanglePath(art, angle, length)) {
    r = angle;
    // For a line or rectangle the size is the length reported with its angle; the bounds serve
    // only for the centre.
    out.size = length;
    out.centre = centreOf(matchingBounds(art, context));
    fromBounds = false;
  } else {
    r = artRotation(art);
  }
  out.rotation = r;
  if (!fromBounds) return true;
  HostRealRect b{};
  // Turned art is measured as if turned back by r, so its size doesn't grow with the tilt of its
  // bounding box.
  if (r == 0) b = matchingBounds(art, context);
  else if (sAIArt->GetArtRotatedBounds(art, -r, 0, &b) != 0) return false;
  out.centre = centreOf(b);
  // The centre was found in the turned-back frame and must be turned forward again: with r = pi/2,
  // (10, 0) becomes (0, 10).
  if (r != 0) out.centre = rotated(out.centre, r);
  out.size = largerSide(b);
  return true;
}

// Positioning 1 gives the first anchor, 2 the last, 4 the handles, and other values every anchor.
// Paths that are empty or can't be read add nothing.
std::vector<Placement> pathPlacements(HostArtHandle art, int32_t positioning) {
  std::vector<Placement> out;
  std::vector<HostArtHandle> paths;
  if (typeOf(art) == hostart::kCompoundPath) {
    qxartkit::ArtList leaves;
    qxartkit::collectLeafArt(art, leaves);
    for (HostArtHandle l : leaves)
      if (typeOf(l) == hostart::kPath) paths.push_back(l);
  } else {
    paths.push_back(art);
  }
  const auto direction = [](const HostRealPoint& from, const HostRealPoint& to) {
    return reduceAngle(std::atan2(to.v - from.v, to.h - from.h));
  };
  const auto same = [](const HostRealPoint& a, const HostRealPoint& b) {
    return a.h == b.h && a.v == b.v;
  };
  for (HostArtHandle path : paths) {
    int16_t n = 0;
    HostBool closed = 0;
    if (sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) continue;
    sAIPath->GetPathClosed(path, &closed);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (sAIPath->GetPathSegments(path, 0, n, s.data()) != 0) continue;
    // Adding n keeps the index from going negative: -1 with n = 4 reads segment 3. A closed path
    // needs this for the Bezier arriving at its first anchor.
    const auto at = [&](int32_t i) -> const HostPathSegment& {
      return s[static_cast<size_t>((i + n) % n)];
    };
    // Bezier i runs from anchor i by its out handle and the next anchor's in handle.
    const auto bezier = [&](int32_t i) {
      const HostPathSegment &a = at(i), &b = at(i + 1);
      return qxgeom::CubicBezier(a.p.h, a.p.v, a.out.h, a.out.v, b.in.h, b.in.v, b.p.h, b.p.v);
    };
    // A closed path has one more Bezier, from the last anchor back to the first. An open path with
    // one anchor has none, and its tangent is then 0.
    const int32_t beziers = closed ? n : n - 1;
    if (positioning == 4) {
      // Each handle off its anchor, pointing along the curve: out of its anchor, into the next.
      for (int32_t i = 0; i < beziers; ++i) {
        const HostPathSegment &a = at(i), &b = at(i + 1);
        if (!same(a.out, a.p)) out.push_back({a.out, direction(a.p, a.out)});
        if (!same(b.in, b.p)) out.push_back({b.in, direction(b.in, b.p)});
      }
      continue;
    }
    // The path's direction at an anchor: at an open path's ends that of its end Bezier, else
    // the mean of the arriving and leaving directions, turned half a turn when they lie half
    // a turn or more apart.
    const auto tangent = [&](int32_t i) {
      if (beziers <= 0) return 0.0;
      if (!closed && i == 0) return bezier(0).tangentAngleAt(0);
      if (!closed && i == n - 1) return bezier(n - 2).tangentAngleAt(1);
      const double a = bezier(i).tangentAngleAt(0), b = bezier(i - 1).tangentAngleAt(1);
      // With directions of 10 and 350 degrees the plain mean is 180, which points backwards; the
      // half turn makes it 360. The sum isn't reduced here.
      const double mean = (a + b) / 2;
      return std::fabs(b - a) >= kPi ? mean + kPi : mean;
    };
    if (positioning == 1) out.push_back({s.front().p, tangent(0)});
    else if (positioning == 2) out.push_back({s.back().p, tangent(n - 1)});
    else
      for (int32_t i = 0; i < n; ++i) out.push_back({s[static_cast<size_t>(i)].p, tangent(i)});
  }
  return out;
}

}  // namespace seekswap
