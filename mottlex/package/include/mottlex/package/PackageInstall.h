// Package Textures as the Texture panel's menu runs it: the warning of textures that cannot
// be packaged, then the dialog with the location, its folder chooser and the folder name.
#pragma once

#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

void packageDocumentTextures(MottlexPlugin& plugin);
void installTexturePackage(MottlexPlugin& plugin);

}  // namespace mottlex
