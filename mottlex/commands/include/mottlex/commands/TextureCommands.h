// Commands over the texture effects of the document: selecting every visible, unlocked
// object whose appearance holds a texture effect (the "Texture Effects" item of the
// Select menu and the recorded action).
#pragma once

#include <vector>

#include "host/ArtSuites.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// Whether the art's own style holds an instance of the texture effect.
bool artHasTextureEffect(HostArtHandle art);
// The document's visible, unlocked objects with a texture effect, in art-set order.
std::vector<HostArtHandle> texturedArt();
// Deselects everything, then selects the textured art.
void selectTextureEffects();

void installTextureCommands(MottlexPlugin& plugin);

}  // namespace mottlex
