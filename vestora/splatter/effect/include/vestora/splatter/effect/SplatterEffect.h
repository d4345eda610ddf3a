// The go of the Splatter live effect: a walk along every path of the input by arc length
// that throws bursts of drops (more of them at tight turns), each a copy of one of the
// drop outlines scaled, turned and jittered, as filled paths next to the source.
#pragma once

#include <cstdint>
#include <vector>

#include "host/EffectSuites.h"
#include "qxgeom/CubicBezier.h"
#include "vestora/splatter/effect/SplatterEffectState.h"

namespace vestora {

// The note on every drop; detaching finds drops by it.
inline constexpr const char* kSplatterNote = "QXVE1Splatter";
// How often, in positions walked, a single path's walk asks whether the user cancelled.
inline constexpr int32_t kSplatterCancelInterval = 4096;

// Reads the parameters, seeds the generator and replaces the message's art by the result.
// Always answers 0.
HostErr runSplatterEffect(SplatterEffectState& state, HostLiveEffectGoMessage& message);

// A path measured once for walking it by arc length: per segment its table of (parameter,
// cumulative length) and its end's cumulative length, searched by halving.
struct SplatterPathMeasure {
  bool closed = false;
  std::vector<qxgeom::CubicBezier> cubics;
  std::vector<qxgeom::LengthTable> tables;
  std::vector<double> ends;  // cumulative length at the end of each segment
  double total = 0;

  void build(std::vector<qxgeom::CubicBezier> segments, bool closedPath);
  // The segment and parameter at arc length d (wrapped on a closed path, clamped on an
  // open one).
  void locate(double d, size_t& segment, double& t) const;
};

// One drop as placed: the centre, the rotation, the size factor and the shape.
struct SplatterDrop {
  qxgeom::GeomPoint centre;
  double rotation = 0;
  double scale = 0;
  int32_t shape = 0;
};
// The walk of one measured path: the drops it throws, in order (what the go draws as
// paths). The generator advances as the go's does.
void splatterPathDrops(SplatterEffectState& state, const SplatterParams& params,
                       const SplatterPathMeasure& path, std::vector<SplatterDrop>& drops,
                       std::vector<std::vector<qxgeom::GeomPoint>>* outlines = nullptr);

// The burst-count estimate of the time warning for a total path length.
double splatterEstimate(const SplatterParams& params, double totalLength);

}  // namespace vestora
