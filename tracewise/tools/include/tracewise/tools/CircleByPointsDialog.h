// The option dialog of the Circle by Points tool (layout 16001), with the suite's
// annotation-colour popup (products/shared/AnnotationColors.h).
#pragma once

#include "QXDM/ADMProcs.h"
#include "host/HostTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr int32_t kCircleByPointsLayout = 16001;
inline constexpr const char* kCircleByPointsHelpTopic =
    "twcd3:43c67b31-0619-4c9d-b416-4413930c8bcf";

// Opens the dialog; OK stores its items into the tool's settings.
HostErr editCircleByPointsOptions(TracewiseNeoPlugin& plugin);
// Sets up the dialog's items from the settings (the layout's init; tests run it on a
// dialog of their own).
ADMErr initCircleByPointsDialog(ADMDialogRef dialog);

}  // namespace tracewise
