// The texture effect given to the plug-in object: its edit, render and scale messages, the
// Texture panel's Add button and the Hide, Show and Remove commands.
#pragma once

#include "mottlex/library/TextureEffectParams.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// The record a new effect gets: the panel's (Alt) or the defaults with the panel's texture.
TextureEffectParams newTextureEffectRecord(bool keepPanelRecord);
// Gives every selected object a new texture effect ("Add Texture").
void addTextureToSelection(bool keepPanelRecord);

void installTextureEffect(MottlexPlugin& plugin);

}  // namespace mottlex
