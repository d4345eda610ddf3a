// Unoutline Text's two questions: the first use ("PMUnoutlineTextFirstUseDLOG", 16029) and
// the warning about paths that may not be glyphs ("PMUnoutlineTextNonGlyphWarningDLOG",
// 16032).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace pathmend {

inline constexpr int32_t kUnoutlineFirstUseDialog = 16029, kNonGlyphWarningDialog = 16032;

// True on OK (the data may be built).
bool runUnoutlineFirstUseDialog(HostPluginRef plugin);
// 1 "Continue", 2 "Cancel Unoutline" (also when the dialog cannot be shown), 3 "Ignore
// Suspected Paths".
int32_t runNonGlyphWarningDialog(HostPluginRef plugin);

}  // namespace pathmend
