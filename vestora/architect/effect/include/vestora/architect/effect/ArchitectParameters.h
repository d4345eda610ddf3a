// Architect's parameter dictionary: the reader with its clamps and the defaults of
// dictionaries written before some keys existed, the writer of the panel state, and the
// scaling of its lengths. Blending and colour adjustment are the shell's key tables.
#pragma once

#include "host/EffectSuites.h"
#include "vestora/architect/effect/ArchitectEffectState.h"

namespace vestora {

// Fills every field: present values clamped, missing ones from the panel state.
void readArchitectParameters(const ArchitectEffectState& state, ArchitectParams& params,
                             HostDictionaryRef dictionary);
// All 30 keys of `params` in key order (the colour in the document's model).
void writeArchitectRecord(const ArchitectParams& params, HostDictionaryRef dictionary);
// The panel state, as an edit writes it back.
void writeArchitectParameters(const ArchitectEffectState& state, HostDictionaryRef dictionary);
// Scales the absolute lengths of an instance that has "lengthAbsVal"; relative values,
// angles and counts stay.
// The host's edit: the instance into the panel state (shown in the panel when there is
// one), then the panel state back into the instance; the host renders it again.
HostErr editArchitectParameters(ArchitectEffectState& state,
                                HostLiveEffectEditParamMessage& message);
HostErr scaleArchitectParameters(const ArchitectEffectState& state,
                                 HostLiveEffectScaleParamMessage& message);

}  // namespace vestora
