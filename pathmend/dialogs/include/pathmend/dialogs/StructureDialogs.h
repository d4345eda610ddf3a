// Completely Ungroup's options ("PMCompletelyUngroupDLOG", 16040) and its warning about
// groups whose look would be lost ("PMCompletelyUngroupWarningDLOG", 16041); Remove All
// Brivel Graphics Active Content's caution ("RemoveQXActiveContent", 16042) and the
// confirmation shown after it ("RemoveQXActiveContentConfirmDLOG", 16043).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace pathmend {

inline constexpr int32_t kUngroupOptionsDialog = 16040, kUngroupWarningDialog = 16041,
                         kActiveContentDialog = 16042, kActiveContentConfirmDialog = 16043;

struct UngroupOptions {
  bool includeClipGroups = false;
  bool removeClippingPaths = true;
  bool warn = true;
};

// True on OK, which stored the ticked options; anything else leaves them.
bool runUngroupOptionsDialog(HostPluginRef plugin, UngroupOptions& options);
// 1 "Skip These Groups", 2 "Cancel" (also when the dialog cannot be shown), 3 "Ungroup Them
// Anyway".
int32_t runUngroupWarningDialog(HostPluginRef plugin);
// True on "Proceed".
bool runActiveContentDialog(HostPluginRef plugin);
// The confirmation; with `removed` false it says that nothing was found.
void runActiveContentConfirmDialog(HostPluginRef plugin, bool removed);

}  // namespace pathmend
