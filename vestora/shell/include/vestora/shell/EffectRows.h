// What Vestora's effects share in their live-effect rows: the blending of parameters
// between two instances by a table of keys, the scaling of lengths with the document's
// scale factor, the adjustment of a colour parameter, and the rows of the effects whose
// parts are not in the module yet.
#pragma once

#include <span>

#include "plugin_base/ProductShell.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

// The Effect-menu category of Vestora's effects.
inline constexpr const char* kEffectCategory = "Vestora";
// Post-effect (2), scalable parameters (0x20000), adjusts colours (0x100000).
inline constexpr int32_t kScalableColorEffect = 0x120002;
inline constexpr int32_t kPostEffect = 2;

// How one parameter is blended between two instances: linearly (reals, integers,
// colours), or, for a choice such as a random seed, kept where both ends agree and drawn
// anew for every step otherwise.
enum class Blend { Real, Integer, Color, Choice };
struct BlendedKey {
  const char* key;
  Blend blend;
};
// An interpolation that copies the start instance into the output and blends `keys`.
std::function<HostErr(HostLiveEffectInterpParamMessage&)> blendKeys(
    VestoraState& state, std::span<const BlendedKey> keys);

// A scaled length and its limit (the lower limit is -max for a signed length, else 0),
// both divided by the document scale factor.
struct ScaledKey {
  const char* key;
  double max;
  bool isSigned;
};
// A scaling of the keys that are present; a factor that is not a finite number scales
// nothing.
std::function<HostErr(HostLiveEffectScaleParamMessage&)> scaleKeys(VestoraState& state,
                                                                   std::span<const ScaledKey> keys);

// Passes the colour under `name` through the host's adjust procedure; a conversion
// failure is answered.
HostErr adjustColor(HostLiveEffectAdjustColorsMessage& m, const char* name);
// Whether the dictionary has the key.
bool knownKey(HostDictionaryRef dictionary, const char* name);

// The rows of Architect, Splatter and the Curvature Visualizer: registered so that
// documents holding them keep their instances, interpolated, scaled and adjusted by
// their keys; their edit and render wait for their parts.
void installPlannedEffects(PartContext& context);
// The panels of Architect, Splatter, the Curvature Visualizer and the Live Effect
// Parameter Editor: their rows (Window menu items) and what the shell does for them while
// their parts are not in the module; they are not made until a part gives their build.
void installPlannedPanels(PartContext& context);

}  // namespace vestora
