// The Find/Replace Textures dialog: the document's textures (hidden art left out when it
// opens), a step through the art using one, and its replacement by a library texture in
// one art or in all, symbols' definitions replaced through a copy.
#pragma once

#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// Runs the dialog modally over the current document (the caller holds the library busy).
void runFindReplaceTextures(MottlexPlugin& plugin);

void installFindReplace(MottlexPlugin& plugin);

}  // namespace mottlex
