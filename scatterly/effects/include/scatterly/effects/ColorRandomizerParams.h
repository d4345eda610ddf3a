// The Color Randomizer's parameters: the record with its 37 keys, limits and factory
// values, its entries in an instance's dictionary, its custom-defaults text
// ("CRCustomDefaults", 34 lines: the three modes are not kept there) and the keys that
// blending two instances treats.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/DictionarySuites.h"
#include "scatterly/effects/ArtFilter.h"
#include "scatterly/effects/EffectInterpolation.h"

namespace scatterly::effects {

struct ColorRandomizerParams {
  int32_t huevariation = 0, saturationvariation = 0, lightnessvariation = 0;
  // The hue mode is kept but never used: hue always varies both ways. The others: 0 both
  // ways, 1 down only, 2 up only.
  int32_t huevariationmode = 0, saturationvariationmode = 0, lightnessvariationmode = 0;
  int32_t huedistribution = 0, saturationdistribution = 0, lightnessdistribution = 0;
  int32_t hueseed = 0, saturationseed = 0, lightnessseed = 0;
  int32_t huequantize = 0, saturationquantize = 0, lightnessquantize = 0;
  int32_t huequantizeval = 5, saturationquantizeval = 5, lightnessquantizeval = 5;
  int32_t affectstrokes = 1, affectfills = 1;
  int32_t usehsluv = 0;
  int32_t groupinglevel = 3;
  int32_t filterbytype = 0;
  int32_t filtertypepath = 1, filtertypetext = 1, filtertypeimage = 1, filtertypemesh = 1,
          filtertypesymbol = 1;
  int32_t filterbyindex = 0;
  int32_t filterindexmode = 3;
  int32_t filterindexfirstcount = 1, filterindexlastcount = 1;
  int32_t filterindexpatterninitskip = 0, filterindexpatternmatch = 1, filterindexpatternskip = 1;
  double filterindexrandomval = 50.0;
  int32_t filterindexpatternseed = 0;
  bool operator==(const ColorRandomizerParams&) const = default;
};

// The file's keys in file order (the last is the index filter's seed).
extern const std::array<const char*, 34> kColorDefaultsKeys;

void clampColorRandomizerParams(ColorRandomizerParams& p);

std::string writeColorRandomizerDefaults(const ColorRandomizerParams& p);
// The keys it knows, in any order, over the record's values; then clamped.
void readColorRandomizerDefaults(std::string_view text, ColorRandomizerParams& p);

inline constexpr const char* kColorCustomDefaultsFile = "CRCustomDefaults";
bool loadColorRandomizerCustomDefaults(ColorRandomizerParams& p);
bool saveColorRandomizerCustomDefaults(const ColorRandomizerParams& p);

// `p` holds the custom defaults on entry; every key the dictionary holds is read over them,
// then the record is clamped. Writing sets all 37 entries.
void readColorRandomizerParams(HostDictionaryRef dictionary, ColorRandomizerParams& p);
void writeColorRandomizerParams(const ColorRandomizerParams& p, HostDictionaryRef dictionary);


// Hue, saturation, lightness: the variation, the seed, the quantize count each.
extern const std::span<const BlendedKey> kColorBlendedKeys;
HostErr interpolateColorRandomizerParams(const HostLiveEffectInterpParamMessage& message,
                                         const std::function<int32_t()>& nextSeed);

}  // namespace scatterly::effects
