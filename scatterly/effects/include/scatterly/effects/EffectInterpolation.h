// Blending two instances of Scatterly's seeded effects: the start set is copied into the
// output, then each key of the effect's table that both ends hold is treated by its rule.
// A fraction of 1 gives the start value and 0 the end value.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "host/EffectSuites.h"

namespace scatterly::effects {

enum class BlendRule {
  kInteger,  // blended as doubles, truncated toward zero
  kReal,
  kSeed,  // equal ends keep the start seed; differing ends get a fresh one
};

struct BlendedKey {
  const char* key;
  BlendRule rule;
};

// The Opacity Randomizer's keys in the order they are treated (seeds draw in this order).
extern const std::span<const BlendedKey> kOpacityBlendedKeys;

// A fresh seed is the magnitude of the next number of `nextSeed`, one per differing seed key.
void interpolateEffectKeys(const HostLiveEffectInterpParamMessage& message,
                           std::span<const BlendedKey> keys,
                           const std::function<int32_t()>& nextSeed);

HostErr interpolateOpacityRandomizerParams(const HostLiveEffectInterpParamMessage& message,
                                           const std::function<int32_t()>& nextSeed);

}  // namespace scatterly::effects
