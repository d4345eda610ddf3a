// The Texture tool: its targets (every targeted object with texture effects, one editor per
// effect), what it does on the host's tool messages (select, deselect, cursor tracking,
// press, drag, release, the bracket keys), the commit of an edit as one named undo step,
// the objects' absolute reference points and the tool's annotation.
#pragma once

#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "mottlex/library/TextureEffectParams.h"

namespace mottlex {

class MottlexPlugin;

// Gives the plug-in object the tool's messages, its annotator and its hooks.
void installTextureTool(MottlexPlugin& plugin);

// The targets anew from the targeted art; the active target kept by its art.
void rebuildTextureToolTargets();
// After the art's properties changed: targets with absolutely placed textures whose art has
// moved get the textures the tool holds written back and their new reference point; the
// covering and repeating textures of the selection's ancestors and of the targets are
// placed again.
void followChangedTextureArt();
void clearTextureToolTargets();
// One object's editors with their geometry (the shared list of the effect's part, then
// the art's bounds and the library texture's size).
std::vector<TextureEditor> collectTextureToolEditors(HostArtHandle art);

// The reference point of an object whose textures are placed absolutely: the first anchor
// of a path, else the centre of its bounds, under two keys of the art's dictionary.
bool hasAbsoluteReference(HostArtHandle art);
bool readAbsoluteReference(HostArtHandle art, HostRealPoint& point);
bool writeAbsoluteReference(HostArtHandle art);
void removeAbsoluteReference(HostArtHandle art);

// The Texture Preferences dialog; true when OK closed it. After a larger padding the
// targets' covering and repeating textures are placed again when asked (the Texture panel
// does that itself).
bool showMottlexPreferencesDialog(bool placeAgain = true);

// The status text last shown (the feedback label's text).
const std::string& textureToolStatus();

}  // namespace mottlex
