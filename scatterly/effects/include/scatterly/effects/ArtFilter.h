// The seeded effects' art filter: the art units of the effect's art at a grouping level
// (units that paint nothing left out) and the filter by index over them.
#pragma once

#include <cstdint>

#include <boost/random/mersenne_twister.hpp>

#include "products/shared/artkit/ArtWalks.h"

namespace scatterly::effects {

// The filter by index: 0 first, 1 last, 2 first or last, 3 odd, 4 even, 5 pattern,
// 6 randomly (the chance in percent).
struct IndexFilter {
  int32_t mode = 3;
  int32_t firstCount = 1, lastCount = 1;
  int32_t patternInitialSkip = 0, patternMatch = 1, patternSkip = 1;
  double chance = 50.0;
};

// The filter by index of a record that names its fields by their keys ("filterindexmode",
// ...), and those fields brought into their ranges.
template <class Record>
IndexFilter indexFilterOf(const Record& p) {
  return {p.filterindexmode,         p.filterindexfirstcount,
          p.filterindexlastcount,    p.filterindexpatterninitskip,
          p.filterindexpatternmatch, p.filterindexpatternskip,
          p.filterindexrandomval};
}
void clampIndexFilter(int32_t& mode, int32_t& firstCount, int32_t& lastCount, int32_t& initialSkip,
                      int32_t& match, int32_t& skip, double& chance);
template <class Record>
void clampIndexFilterOf(Record& p) {
  clampIndexFilter(p.filterindexmode, p.filterindexfirstcount, p.filterindexlastcount,
                   p.filterindexpatterninitskip, p.filterindexpatternmatch,
                   p.filterindexpatternskip, p.filterindexrandomval);
}

// Whether unit i (from 0) of n passes; "randomly" takes one draw from the filter's
// generator for every unit, whether or not it passes.
bool indexFilterMatches(int32_t i, int32_t n, const IndexFilter& filter,
                        boost::random::mt19937& filterRandom);

// The art's type; 0 when the host cannot tell.
int16_t artTypeOf(HostArtHandle art);

// A uniform real in [0, 1): one 32-bit output times 2^-32.
double uniformDraw(boost::random::mt19937& generator);

// The units: the art itself for a non-group or level 0; else the level reached by opening
// groups level by level (at most `groupingLevel`, never an empty level, never past 29),
// then without the paths that paint nothing and the groups painted by their style.
qxartkit::ArtList buildArtUnits(HostArtHandle art, int32_t groupingLevel);

}  // namespace scatterly::effects
