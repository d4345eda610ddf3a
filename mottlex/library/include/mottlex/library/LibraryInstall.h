// The texture library's part of the plug-in object: its start-up load, its refresh and its
// shut-down flush.
#pragma once

#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// The noise texture, the library (unreadable files alerted), orphan side files removed and
// the current texture found by the saved name, the first texture when it is gone.
void loadLibraryAtStartup(MottlexPlugin& plugin);
void installTextureLibrary(MottlexPlugin& plugin);

}  // namespace mottlex
