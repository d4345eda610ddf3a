// The dots of a stipple before they are drawn, the samples that place them, and the
// capacity-constrained relaxation that spreads the dots evenly while they keep following the art's
// density.
#pragma once

#include <cstdint>
#include <vector>

#include "dotsmith/shell/StippleRandom.h"

namespace dotsmith {

struct StipplePoint {
  double x = 0, y = 0;
  bool operator==(const StipplePoint&) const = default;
};

// One dot: its creation number, how many samples it owns, and its place (points, y up).
struct StippleSite {
  int32_t index = 0;
  uint32_t capacity = 0;
  double x = 0, y = 0;
};

// What the relaxation and the scattering ask the host: whether the user cancelled, and
// where the progress bar stands.
class StippleProgress {
 public:
  virtual ~StippleProgress() = default;
  virtual bool cancelled() = 0;
  virtual void update(int64_t done, int64_t total) = 0;
};

// Moves the sites so that each owns exactly its capacity of samples, exchanging samples
// between overlapping sites while that shortens the total squared distance, each site at
// the centroid of what it owns, until a whole pass exchanges nothing. The capacities must
// add up to the number of samples. A cancel keeps the positions reached.
void assignSamplesToSites(const std::vector<StipplePoint>& samples, std::vector<StippleSite>& sites,
                          StippleProgress& progress);

}  // namespace dotsmith
