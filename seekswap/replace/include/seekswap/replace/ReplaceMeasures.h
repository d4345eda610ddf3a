// The pure parts of Replace: the orders in which a replacement group's members are used,
// what a matching object measures (centre, rotation, size) and where copies go along a
// path.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "host/ArtSuites.h"
#include "seekswap/match/ArtMatching.h"

namespace seekswap {

// The orders of a replacement group's members.
enum PickOrder : int32_t {
  kPickInOrder = 0,
  kPickReversed = 1,
  kPickRandomly = 2,
  kPickOnceThrough = 3,
};

// A uniform integer in [0, m - 1] from 32-bit outputs by rejection (m >= 1).
int32_t uniformBelow(uint32_t m, std::mt19937& engine);
// The first member of m; the member after t, answering false when the once-through order
// has run out.
int32_t firstMember(int32_t order, int32_t m, std::mt19937& engine);
bool nextMember(int32_t order, int32_t& t, int32_t m, std::mt19937& engine);
// The once-through order's shuffle of positions 0..m-1 with a 64-bit Twister.
std::vector<int32_t> onceThroughOrder(int32_t m, uint64_t seed);

// An angle brought into [0, 2pi).
double reduceAngle(double a);
// The art's recorded rotation ("BBAccumRotation", of every leaf of a group when they all
// agree); 0 without one or for a value that is no number.
double artRotation(HostArtHandle art);
// A point turned about the origin; a rectangle's centre and its larger side.
HostRealPoint rotated(const HostRealPoint& p, double r);
HostRealPoint centreOf(const HostRealRect& r);
double largerSide(const HostRealRect& r);

// The matching art's centre C, rotation R (radians) and size S.
struct MatchMeasure {
  HostRealPoint centre{};
  double rotation = 0;
  double size = 0;
};
bool measureMatch(HostArtHandle art, const MatchContext& context, MatchMeasure& out);

// Where copies go on a path: its anchors (1 first, 2 last, 3 all, in the direction of the
// path there) or its extended handles (4), each with an angle in [0, 2pi).
struct Placement {
  HostRealPoint at{};
  double angle = 0;
};
std::vector<Placement> pathPlacements(HostArtHandle art, int32_t positioning);

}  // namespace seekswap
