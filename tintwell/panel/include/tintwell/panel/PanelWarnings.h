// The panel's three warnings, each with "Don't show again" (turned back on by "Reset Panel
// Warnings" in the flyout menu): effects with mixed parameters, Prepress Correct in a
// document that is not CMYK, and art that only auto-rasterize lets an effect change.
#pragma once

#include <cstdint>

#include "tintwell/shell/TintwellNeoPlugin.h"

namespace tintwell {

inline constexpr int32_t kMixedParamsLayout = 16118, kPrepressRGBLayout = 16119,
                         kAutoRasterizeLayout = 16120;
// The mixed-parameters warning's buttons.
inline constexpr int32_t kCancelButton = 1, kUnifyButton = 2;

// The id of the button that ended the mixed-parameters warning; one that could not be
// shown ends as Cancel.
int32_t runMixedParamsWarning(TintwellNeoPlugin& plugin);
// Reads the document's colour model; outside CMYK, the warning unless switched off.
void warnPrepressCorrectInRGB(TintwellNeoPlugin& plugin);
// Whether a new effect on linked images or freeform gradients gets auto-rasterize: the
// warning's answer, or the answer remembered with "Don't show again".
bool askAutoRasterize(TintwellNeoPlugin& plugin);

// "Reset Panel Warnings" is offered while any of the four is off.
bool resetWarningsEnabled(const TintwellPreferences& prefs);
void resetPanelWarnings(TintwellPreferences& prefs);

}  // namespace tintwell
