// The parameter dictionaries of the Offset ("BRVGQXOffset") and Block Shadow
// ("BRVGQXLongShadow") live effects: reading with versioning and clamps, writing from
// the panel parameters, the effects' answers to Edit Parameters, and Block Shadow's
// answer to Interpolate Parameters. (The shell answers the other interpolations and the
// Scale Parameters and Adjust Colors messages of both effects from its tables.)
//
// Versioning: a dictionary that holds the effect's first key ("distance", "length") is
// versioned and its missing keys take fixed defaults; one without it (the empty
// dictionary of a new instance) takes every missing key from the panel parameters.
// Every value read is clamped to its range, never refused.
#pragma once

#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

// ---- Offset ----
void readOffsetParameters(const OffsetEffectState& state, OffsetParams& record,
                          HostDictionaryRef dictionary);
// Writes all 26 keys from the panel parameters (resolving the panel's custom colours).
void writeOffsetParameters(OffsetEffectState& state, HostDictionaryRef dictionary);
HostErr editOffsetParameters(OffsetEffectState& state, HostLiveEffectEditParamMessage& message);

// A gradient reference is a handle of the document that made it, so it is never trusted
// once stored: the gradient is found again by the name in the colour's label (a colour
// without a name keeps its reference only while the host still knows it). Answers
// whether the reference changed. A null reference is left alone.
bool revalidateGradientReference(ParamColor& gradient);

// ---- Block Shadow ----
void readBlockShadowParameters(const OffsetEffectState& state, BlockShadowParams& record,
                               HostDictionaryRef dictionary);
// Writes all 14 keys from the panel parameters (resolving the panel's shadow colour).
void writeBlockShadowParameters(OffsetEffectState& state, HostDictionaryRef dictionary);
HostErr editBlockShadowParameters(OffsetEffectState& state,
                                  HostLiveEffectEditParamMessage& message);
HostErr interpolateBlockShadowParameters(const HostLiveEffectInterpParamMessage& message);

}  // namespace vestora
