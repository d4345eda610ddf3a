// The adjusters the panel makes of its own: to read an effect's parameters, to rewrite
// them, and for new effects (with the plug-in's registered live effect).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tintwell/panel/PanelEffects.h"
#include "tintwell/panel/PanelState.h"
#include "tintwell/shell/TintwellNeoPlugin.h"

namespace tintwell {

// A zeroed adjuster of the type (null for Duotone and Halftone and unknown types).
std::unique_ptr<SAdjustment> makePanelAdjuster(TintwellNeoPlugin& plugin, int32_t type);
// The same with the defaults of a new effect: Hue/Saturation, Shift to Color and Prepress
// Correct reset, the others with the plug-in's default options.
std::unique_ptr<SAdjustment> newPanelAdjuster(TintwellNeoPlugin& plugin, int32_t type);
// Resets the adjuster and reads the parameters into it; false when they cannot be read.
bool readPanelAdjuster(SAdjustment& adjuster, HostDictionaryRef params);
// Reads the art's first effect of the type, lets `change` alter it (false: no change) and
// writes it back; false when nothing was applied.
bool rewritePanelEffect(TintwellNeoPlugin& plugin, HostArtHandle art, int32_t type,
                        const std::function<bool(SAdjustment&)>& change);
// The entries of one style (in style order) into the record; the last host error met.
int32_t readPanelEffectState(TintwellNeoPlugin& plugin,
                             const std::vector<StyleEffectEntry>& entries, PanelEffectState& state);

}  // namespace tintwell
