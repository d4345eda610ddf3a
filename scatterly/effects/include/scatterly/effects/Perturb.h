// Perturb: every anchor of a path, with both its handles, moves by the value of a smooth
// random field laid over the art's bounds (bilinear between grid values drawn from the
// plug-in's Twister, reseeded from the instance's seed at every go); crinkle sets how fine
// the grid is. Coarse grids are drawn whole; fine ones (n >= 20) only where anchors reach.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <boost/random/mersenne_twister.hpp>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"

namespace scatterly::effects {

struct PerturbParams {
  double distance = 6.0;  // document units, absolute mode
  int32_t distancemode = 1;  // 1 absolute, 0 relative
  double distancerelative = 3.0;  // percent of the bounds' diagonal
  int32_t crinkle = 3;
  int32_t seed = 0;
  bool ignoregrouping = false;
  bool operator==(const PerturbParams&) const = default;
};

// The grid's resolution: crinkle up to 10, then crinkle squared / 10.
int32_t perturbResolution(int32_t crinkle);

// Every field from the dictionary over `panel`'s values, clamped (the distance to
// 500 / documentScale, a mode other than 0 or 1 to the nearer of them; a distance that is not
// finite is the panel's); a dictionary that holds "distance" reads a missing mode, relative
// distance and grouping as 1, 3 and false.
PerturbParams readPerturbParams(HostDictionaryRef dictionary, const PerturbParams& panel,
                                double documentScale);
void writePerturbParams(const PerturbParams& p, HostDictionaryRef dictionary);

// One draw for the limit e: (2u) e - e, u one 32-bit output times 2^-32.
double perturbDraw(double e, boost::random::mt19937& engine);

// The go on the effect's art: paths, compound paths and the paths of groups (clipping paths
// kept as they are) move; a limit of 0 changes nothing and leaves the engine alone.
// Lazily drawn grids keep only their drawn values (in a small table, emptied before every
// path with Ignore Grouping). `clearWholeGrids`: they are kept instead as the two whole flat
// grids, both cleared whole before every path (the literal form: the same moves, at the cost
// of the grids' size a path; kept for the test and the benchmark that compare the two).
void perturbGo(HostArtHandle art, const PerturbParams& p, boost::random::mt19937& engine,
               bool clearWholeGrids = false);

// Blending: the distance as a real, the crinkle as an integer, a fresh seed where the two
// differ; the rest from the start set.
HostErr interpolatePerturbParams(const HostLiveEffectInterpParamMessage& message,
                                 const std::function<int32_t()>& nextSeed);
// The art was scaled: so is the distance (clamped); the relative distance follows the art.
HostErr scalePerturbParams(HostLiveEffectScaleParamMessage& message, double documentScale);

}  // namespace scatterly::effects
