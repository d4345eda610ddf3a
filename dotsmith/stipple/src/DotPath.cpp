/*
 * Turns a dot's centre and radius into a closed Bezier outline and, in a second step, into path
 * art in the host. dotSegments does the geometry without touching the host, so outlines can be
 * planned before any art exists; buildDotPath hands the same outline to the path suite. Below full
 * roundness both advance the caller's generator, so the order of the dots affects their shapes.
 */
#include "dotsmith/stipple/DotPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

// The handle length of a quarter circle over its radius, 4/3 (sqrt 2 - 1).
constexpr double kQuarterArcHandle = 0.5522847498308;
// A roundness of 0 moves anchors by up to an eighth of the radius either way.
constexpr double kMostJitter = 0.25;
constexpr int32_t kFullyRound = 100;

int anchorCount(int32_t roundness, int32_t detail) {
  if (roundness >= kFullyRound) return 4;
  // Detail 0 or anything outside 1 to 3 gives 4 anchors, so the table is not read out of bounds.
  constexpr int kByDetail[] = {4, 8, 16, 32};
  return detail >= 1 && detail <= 3 ? kByDetail[detail] : 4;
}

}  // namespace

std::vector<HostPathSegment> dotSegments(StipplePoint c, double r, int32_t roundness,
                                         int32_t detail, StippleRandom& random) {
  std::vector<HostPathSegment> s;
  if (roundness >= kFullyRound) {
    const double k = kQuarterArcHandle * r;
    s = {
        {{c.x, c.y + r}, {c.x - k, c.y + r}, {c.x + k, c.y + r}, 0},
        {{c.x + r, c.y}, {c.x + r, c.y + k}, {c.x + r, c.y - k}, 0},
        {{c.x, c.y - r}, {c.x + k, c.y - r}, {c.x - k, c.y - r}, 0},
        {{c.x - r, c.y}, {c.x - r, c.y - k}, {c.x - r, c.y + k}, 0},
    };
    return s;
  }
  const int n = anchorCount(roundness, detail);
  // Half the angle between anchors. The quotient below equals tan(step / 2), which gives the usual
  // arc handle; for 4 anchors h is about 0.5523 r, as in the round case.
  const double step = std::numbers::pi / n;
  const double h = (1 - std::cos(step)) / std::sin(step) * r * 4 / 3;
  const double m = std::clamp(1 - roundness / 100.0, 0.0, 1.0);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * std::numbers::pi / n;
    // One draw an anchor. With r = 8 and roundness 50, m is 0.5 and the anchor lies between 7.5
    // and 8.5 from the centre.
    const double anchorRadius = r + (random.draw() - 0.5) * r * kMostJitter * m;
    const double sa = std::sin(a), ca = std::cos(a);
    const HostRealPoint p{c.x + anchorRadius * sa, c.y + anchorRadius * ca};
    s.push_back({p, {p.h - h * ca, p.v + h * sa}, {p.h + h * ca, p.v - h * sa}, 0});
  }
  return s;
}

HostArtHandle buildDotPath(StipplePoint centre, double radius, int32_t roundness, int32_t detail,
                           HostArtHandle group, StippleRandom& random) {
  // Computed before the art is requested, so a refused dot still uses up its draws.
  const std::vector<HostPathSegment> segments =
      dotSegments(centre, radius, roundness, detail, random);
  HostArtHandle art = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, group, &art) != 0 || !art)
    return nullptr;
  const auto n = static_cast<int16_t>(segments.size());
  sAIPath->SetPathSegmentCount(art, n);
  sAIPath->SetPathSegments(art, 0, n, segments.data());
  sAIPath->SetPathClosed(art, 1);
  return art;
}

}  // namespace dotsmith
