// The warning shown once per run of the host when the core plug-in is missing.
#pragma once

#include "QXDM/ADMTypes.h"

namespace tintwell {

inline constexpr int32_t kCoreWarningLayout = 16201;
inline constexpr const char* kCoreWarningDialog = "QXHubWarningDLOG";
inline constexpr const char* kCoreWarningTimer = "QX TN UnifiedPluginWarningTimer";
// The warning comes this many host clock ticks after the application has started.
inline constexpr int32_t kCoreWarningTicks = 255;
inline constexpr const char* kCoreSupportPage = "https://www.brivelgraphics.com/support/qx-hub";

// The dialog's initialisation: the link line (item 99) draws and tracks itself.
ADMErr initCoreWarning(ADMDialogRef dialog);

}  // namespace tintwell
