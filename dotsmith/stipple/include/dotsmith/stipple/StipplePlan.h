// The host-independent part of a Stipple run: from the art's tone raster to the dots to
// draw, in the order the host gets them. The effect's Go rasterises the art, hands the
// bytes here, and turns each planned dot into a path of its output group.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dotsmith/params/StippleParams.h"
#include "dotsmith/stipple/Scatter.h"
#include "host/DocumentTypes.h"

namespace dotsmith {

struct PlannedDot {
  StipplePoint centre;
  double radius = 0;
  int64_t pixel = 0;  // where its colour is sampled
  std::vector<HostPathSegment> segments;
};

struct StipplePlan {
  enum class Outcome { kDrawn, kDeclined, kTooLarge };
  Outcome outcome = Outcome::kDrawn;
  int64_t count = 0;  // the estimate
  int64_t samples = 0;
  double cost = 0;
  bool cancelled = false;  // the user stopped the sample phase: the dots were not relaxed
  std::vector<PlannedDot> dots;
};

// What a run asks of its host beyond progress: whether to go on with a slow run (the
// warning; only called when the cost is above kSlowStippleCost and warnings are on).
struct StippleHooks {
  StippleProgress* progress = nullptr;
  std::function<bool(double cost)> proceedWhenSlow;
  bool showWarnings = true;
};

// `density` is the density source (inverted grey, or alpha when sampling colours);
// `sizeTone` the unaltered tone the dot sizes follow (the density bytes when null). The
// generator is reseeded with the record's seed.
StipplePlan planStipple(const StippleParams& params, const ToneRaster& density,
                        const uint8_t* sizeTone, StippleRandom& random, const StippleHooks& hooks);

}  // namespace dotsmith
