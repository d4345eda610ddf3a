// The slow-processing warning of both effects: a modal dialog with Proceed (1), Abort (2)
// and "Don't show again" (3), which silences the effect's later warnings whichever button
// ends it.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace dotsmith {

// The warning sign drawn at the dialog's top left.
inline constexpr int32_t kWarningPicture = 2302;

// Runs the warning of `layout` under `dialog`; `showWarnings` becomes the opposite of the
// checkbox when a button ends it. Answers the item that ended it, -1 when it could not run.
int32_t runSlowWarning(HostPluginRef plugin, const char* dialog, int32_t layout,
                       int32_t& showWarnings);
// Whether a run of `effect` goes on past its warning: only on Proceed. With nobody to answer
// it (no dialog can run) the run is aborted, and that is logged.
bool proceedWhenSlow(HostPluginRef plugin, const char* dialog, int32_t layout,
                     int32_t& showWarnings, const char* effect, double cost);

}  // namespace dotsmith
