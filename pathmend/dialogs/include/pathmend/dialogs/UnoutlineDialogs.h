// Unoutline Text's two questions: the first use ("PMUnoutlineTextFirstUseDLOG", 16029) and
// the warning about paths that may not be glyphs ("PMUnoutlineTextNonGlyphWarningDLOG",
// 16032).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "pathmend/dialogs/ParameterDialogs.h"

namespace pathmend {

inline constexpr int32_t kUnoutlineFirstUseDialog = 16029, kNonGlyphWarningDialog = 16032;
inline constexpr int32_t kUnoutlineTextDialog = 16028;

// True on OK (the data may be built).
bool runUnoutlineFirstUseDialog(HostPluginRef plugin);
// 1 "Continue", 2 "Cancel Unoutline" (also when the dialog cannot be shown), 3 "Ignore
// Suspected Paths".
int32_t runNonGlyphWarningDialog(HostPluginRef plugin);

// The options shown with Alt on the panel's Unoutline Text button ("PMParamsUnoutlineTextDLOG",
// 16028): block[0] combine glyphs, block[1] ignore clipping paths (1.0 or 0.0), block[2] the
// index of the set among `setNames`, -1 for every font. The popup lists "[All]" and then the
// sets; a block[2] outside the list selects "[All]". True on OK, and then the block holds
// the values confirmed; it is left as it was otherwise.
bool runUnoutlineTextDialog(HostPluginRef plugin, const std::vector<std::u16string>& setNames,
                            ParameterBlock& block);

// The index among `setNames` of the set called `name`; -1 when none is.
int32_t unoutlineSetIndex(const std::vector<std::u16string>& setNames, const std::u16string& name);

}  // namespace pathmend
