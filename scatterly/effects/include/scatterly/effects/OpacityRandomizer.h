// The Opacity Randomizer's parameters: the record with its 21 keys, limits and factory
// values, its custom-defaults text ("ORCustomDefaults"), and the opacity factor each art
// unit draws at a go (between 100 - variation and 100 percent, uniform or Gaussian, snapped
// to the step when it is on).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/random/mersenne_twister.hpp>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "scatterly/effects/ArtFilter.h"

namespace scatterly::effects {

struct OpacityRandomizerParams {
  int32_t variation = 0;
  int32_t distribution = 0;  // 0 linear, 1 Gaussian
  int32_t seed = 0;
  int32_t groupinglevel = 3;
  int32_t step = 0;
  int32_t stepval = 5;
  int32_t filterbytype = 0;
  int32_t filtertypepath = 1, filtertypetext = 1, filtertypeimage = 1, filtertypemesh = 1,
          filtertypesymbol = 1;
  int32_t filterbyindex = 0;
  int32_t filterindexmode = 3;
  int32_t filterindexfirstcount = 1, filterindexlastcount = 1;
  int32_t filterindexpatterninitskip = 0, filterindexpatternmatch = 1, filterindexpatternskip = 1;
  double filterindexrandomval = 50.0;
  int32_t filterindexpatternseed = 0;
  bool operator==(const OpacityRandomizerParams&) const = default;
};

// The file's keys in file order (the last is the index filter's seed).
extern const std::array<const char*, 21> kOpacityDefaultsKeys;

// Every limited field into its range.
void clampOpacityRandomizerParams(OpacityRandomizerParams& p);

// The defaults text: 21 lines "key: value". Reading takes the keys it knows, in any order,
// over the record's values (an unknown key's line is skipped whole), then clamps; it stops
// at a key without ":" within 299 characters.
std::string writeOpacityRandomizerDefaults(const OpacityRandomizerParams& p);
void readOpacityRandomizerDefaults(std::string_view text, OpacityRandomizerParams& p);

// The custom defaults in "ORCustomDefaults" of the product's folder: loading reads the
// file over the record when it opens (false otherwise, the record unchanged); saving
// replaces the file only when all of it was written.
inline constexpr const char* kOpacityCustomDefaultsFile = "ORCustomDefaults";
bool loadOpacityRandomizerCustomDefaults(OpacityRandomizerParams& p);
bool saveOpacityRandomizerCustomDefaults(const OpacityRandomizerParams& p);

// One unit's opacity factor from the effect's generator (reseeded by every go): a whole
// percentage v in [100 - variation, 100], snapped to the step when the step is on (a step
// of 0 does not snap; a snapped value above 100 comes down one step), answered as v / 100.
double drawOpacityFactor(const OpacityRandomizerParams& p, boost::random::mt19937& generator);

// The instance's parameters: `p` holds the custom defaults on entry; every key the
// dictionary holds is read over them (switches as boolean entries, the chance as a real),
// then the record is clamped. Writing sets all 21 entries; the index filter's seed is
// "filterindexpatternseed" in the dictionary.
void readOpacityRandomizerParams(HostDictionaryRef dictionary, OpacityRandomizerParams& p);
void writeOpacityRandomizerParams(const OpacityRandomizerParams& p, HostDictionaryRef dictionary);


// One unit: its factor is drawn even when it is skipped; with the filter by type on, a
// group holding a switched-off type is opened (its knockout on) and its children judged
// one by one, the last first; every changed object is multiplied by the unit's factor.
void applyOpacityToUnit(HostArtHandle art, bool skip, const OpacityRandomizerParams& p,
                        boost::random::mt19937& opacityRandom);

// A go on the effect's art: both generators reseeded from the record's seeds (the filter's
// only for "randomly", offset by 1000000), the units built and each changed in place.
void opacityRandomizerGo(HostArtHandle art, const OpacityRandomizerParams& p,
                         boost::random::mt19937& opacityRandom,
                         boost::random::mt19937& filterRandom);

}  // namespace scatterly::effects
