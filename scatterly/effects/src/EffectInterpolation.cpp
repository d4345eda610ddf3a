#include "scatterly/effects/EffectInterpolation.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/ProductSuites.h"

namespace scatterly::effects {

namespace {

constexpr std::array<BlendedKey, 10> kOpacityKeys = {{
    {"variation", BlendRule::kInteger},
    {"seed", BlendRule::kSeed},
    {"stepval", BlendRule::kInteger},
    {"filterindexfirstcount", BlendRule::kInteger},
    {"filterindexlastcount", BlendRule::kInteger},
    {"filterindexpatterninitskip", BlendRule::kInteger},
    {"filterindexpatternmatch", BlendRule::kInteger},
    {"filterindexpatternskip", BlendRule::kInteger},
    {"filterindexrandomval", BlendRule::kReal},
    {"filterindexpatternseed", BlendRule::kSeed},
}};

// The magnitude of a generator number; the one negative number without a positive twin
// becomes the largest seed rather than overflowing.
int32_t seedMagnitude(int32_t v) {
  return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                  : std::abs(v);
}

}  // namespace

const std::span<const BlendedKey> kOpacityBlendedKeys{kOpacityKeys};

void interpolateEffectKeys(const HostLiveEffectInterpParamMessage& message,
                           std::span<const BlendedKey> keys,
                           const std::function<int32_t()>& nextSeed) {
  const pluginbase::LiveEffectInterpolation blend(message);
  for (const BlendedKey& k : keys) {
    const HostDictKey key = sAIDictionary->Key(k.key);
    switch (k.rule) {
      case BlendRule::kInteger: blend.interpolateInteger(key); break;
      case BlendRule::kReal: blend.interpolateReal(key); break;
      case BlendRule::kSeed: {
        if (!sAIDictionary->IsKnown(message.startParameters, key) ||
            !sAIDictionary->IsKnown(message.endParameters, key))
          break;
        int32_t start = 0, end = 0;
        sAIDictionary->GetIntegerEntry(message.startParameters, key, &start);
        sAIDictionary->GetIntegerEntry(message.endParameters, key, &end);
        if (start != end && nextSeed)
          sAIDictionary->SetIntegerEntry(message.outputParameters, key, seedMagnitude(nextSeed()));
        break;
      }
    }
  }
}

HostErr interpolateOpacityRandomizerParams(const HostLiveEffectInterpParamMessage& message,
                                           const std::function<int32_t()>& nextSeed) {
  sAIDictionary->Copy(message.outputParameters, message.startParameters);
  interpolateEffectKeys(message, kOpacityBlendedKeys, nextSeed);
  return 0;
}

}  // namespace scatterly::effects
