// Guidlet's preferences dialog (layout 16001), opened from the panel's flyout menu: it
// edits the four product settings in memory (they reach the store at shut-down) and
// explains each control in its tip area; and the About box (layout 16100).
#pragma once

#include <cstdint>

#include "guidlet/shell/GuidletPlugin.h"

namespace guidlet {

// Runs the preferences dialog; answers the item that closed it (-1 when it could not run).
int32_t showGuidletPreferences();
// Runs the About box; "Learn" sends the product's topic and opens its page.
int32_t showGuidletAbout();

// The tip shown for an item of the preferences dialog (the default one for any other).
const char* preferenceTip(int32_t item);

// Adds the dialogs' hooks to the plug-in object.
void installGuidletDialogs(GuidletPlugin& plugin);

}  // namespace guidlet
