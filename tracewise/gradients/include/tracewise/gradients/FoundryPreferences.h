// The Gradient Foundry's preferences dialog (layout 16012, "GFPreferencesDLOG"): the
// informational text at the bottom of the panel (item 5) and Alt being needed to add a stop
// below the ramp (item 6), a tip area that explains the item under the cursor (item 4) and
// the help button (item 7). OK stores both switches; Cancel keeps them.
#pragma once

#include <cstdint>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"

namespace tracewise {

inline constexpr int32_t kFoundryPreferencesLayout = 16012;
inline constexpr const char* kFoundryPreferencesHelpTopic =
    "twcd3:9e1eb1b9-bb2e-470d-bec3-eed6157abb78";

struct FoundryPreferenceValues {
  bool displayInfoText = true;  // "GFDisplayInfoText"
  bool altToAddStop = false;  // "GFOptionToAddStop"
};

// The dialog's initialisation procedure; the dialog's user data is the values to show and,
// on OK, to store.
ADMErr foundryPrefsInit(ADMDialogRef dialog);

// Runs the dialog from its layout over `values`: 1 when OK stored them, 2 when cancelled.
// The caller gives the panel's controls their short tips when the informational text is
// off.
int32_t runFoundryPreferencesDialog(HostPluginRef plugin, FoundryPreferenceValues& values);

}  // namespace tracewise
