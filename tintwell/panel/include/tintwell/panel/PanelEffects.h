// The plug-in's live effects inside art styles, by effect index (0 to 11): finding them in
// the search order, showing, removing and appending them, their apply-to options and
// Prepress Correct's overprint; and the art that only rasterising can adjust. With a null
// art a routine works on the current style (the style new art receives), and does
// nothing while the host reports it mixed. Every routine is silent: a failed host call
// ends it, with nothing applied when nothing had changed yet.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"
#include "products/shared/adjust/SAdjustment.h"
#include "tintwell/shell/StyleEffects.h"

namespace tintwell {

// The first entry of index n in the search order (post-effects from the last, then the
// paint fields' effects in order, then pre-effects from the last); -1 in `found` when none.
int32_t firstMatch(const EffectTable& effects, const std::vector<StyleEffectEntry>& entries,
                   int32_t n);

void showEffect(const EffectTable& effects, HostArtHandle art, int32_t n);
void removeEffect(const EffectTable& effects, HostArtHandle art, int32_t n);
void setApplyToOptions(const EffectTable& effects, HostArtHandle art, bool fill, bool stroke,
                       bool text);
// Prepress Correct's "Overprint", only where its parameters already hold the key.
void setPrepressOverprint(const EffectTable& effects, HostArtHandle art, int32_t value);
bool styleHasTintwellEffect(const EffectTable& effects, HostArtHandle art);
// The entry of n latest in style order decides; false when there is none.
bool isEffectHidden(const EffectTable& effects, HostArtHandle art, int32_t n);

// Rewrites the parameters of the first match of n through `edit` (true: changed) and
// applies the style; false when nothing was applied.
bool editEffectParameters(const EffectTable& effects, HostArtHandle art, int32_t n,
                          const std::function<bool(HostDictionaryRef)>& edit);
// Appends the adjuster's parameters as a new post-effect of the art (or the current style).
bool appendAdjusterEffect(qxadjust::SAdjustmentCore& adjuster, HostArtHandle art);

// Sets `flag` when the art tree holds linked images or freeform-gradient paint; never
// clears it.
void containsPlacedOrFreeformGradient(HostArtHandle art, bool& flag);
// The component count of a conversion space (0 for an unknown one).
int32_t conversionSpaceComponents(int32_t space);

}  // namespace tintwell
