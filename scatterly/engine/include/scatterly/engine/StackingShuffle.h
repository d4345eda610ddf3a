// The stacking-order kind: a set of art takes a random permutation of the stacking slots
// it already holds. The callers form the sets (with Respect Layers, one per layer).
#pragma once

#include <vector>

#include <boost/random/mersenne_twister.hpp>

#include "host/ArtSuites.h"

namespace scatterly {

// The shuffle's own generator: an unbiased draw over any number of art (the C runtime's
// rand() is biased and ends at 32767), seeded by the caller.
using ShuffleGenerator = boost::random::mt19937;

// A placeholder group above each art holds its slot; the placeholders are shuffled
// (Fisher-Yates), each art moves below its placeholder and the placeholders go. When a
// placeholder cannot be made the order stays and no placeholder remains. Nothing for fewer
// than two art.
void shuffleStackingOrder(const std::vector<HostArtHandle>& arts, ShuffleGenerator& generator);

}  // namespace scatterly
