// The Texture Manager dialog: the library as rows (Noise left out) whose names, categories,
// flags and initial blend modes are edited, rows marked deleted after the in-use warning,
// and OK committing it all to the library and its files, the document following renames.
#pragma once

#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// Runs the dialog modally with the library busy; a refresh asked for meanwhile runs after.
void openTextureManagerDialog(MottlexPlugin& plugin);

void installTextureManager(MottlexPlugin& plugin);

}  // namespace mottlex
