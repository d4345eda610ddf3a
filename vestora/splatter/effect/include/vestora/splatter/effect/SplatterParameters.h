// Splatter's parameter dictionary: the reader with its clamps and the defaults of
// dictionaries written before the profiles existed, the writer, the profile factors and
// the reset to the page's defaults. Blending, scaling and colour adjustment are the
// shell's key tables.
#pragma once

#include "vestora/splatter/effect/SplatterEffectState.h"

namespace vestora {

// How a parameter varies along a path (x: position over length, clamped to 0 .. 1).
enum class SplatterProfile : int32_t {
  Constant = 0,
  Rising = 1,
  Falling = 2,
  Peak = 3,
  Valley = 4
};
double splatterProfileFactor(double x, int32_t profile);

void readSplatterParameters(const SplatterEffectState& state, SplatterParams& params,
                            HostDictionaryRef dictionary);
// All 18 keys of `params` in key order (the colour in the document's model).
void writeSplatterRecord(const SplatterParams& params, HostDictionaryRef dictionary);
void writeSplatterParameters(const SplatterEffectState& state, HostDictionaryRef dictionary);
// The host's edit: the instance into the panel state (shown in the panel when there is
// one), then the panel state back into the instance; the host renders it again.
HostErr editSplatterParameters(SplatterEffectState& state, HostLiveEffectEditParamMessage& message);
// The constructor's values with size and throw distance meaning 6 and 16 points on the page.
void resetSplatterPanel(SplatterEffectState& state);

}  // namespace vestora
