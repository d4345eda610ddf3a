// Texture effects inside an art's appearance: adding one among the post-effects, removing
// the one at a place or all of them, hiding and showing them, and the commands of the
// Texture panel's menu and the recorded actions over the selection.
#pragma once

#include <functional>
#include <vector>

#include "host/ArtSuites.h"
#include "host/StyleSuites.h"
#include "mottlex/library/TextureEffectParams.h"

namespace mottlex {

// One texture effect of a parsed style with its place.
struct TextureEffectEntry {
  HostParserLiveEffect entry = nullptr;
  TextureEffectLocation location;
  HostParserPaintField field = nullptr;  // for kinds 1 and 2
};

// Whether the parsed entry is an instance of the texture effect.
bool isTextureEffectEntry(HostParserLiveEffect entry);
// The texture effects of a parsed style: pre-effects, the paint fields' effects, post-effects,
// each from first to last.
std::vector<TextureEffectEntry> textureEffectEntries(HostStyleParser parser);

// The place among the post-effects where a new texture effect goes: right after the last
// "Nibwave" or "Adobe Outline Stroke", else first.
int32_t textureInsertionIndex(HostStyleParser parser);
// Inserts a new texture effect whose dictionary holds `record`; false when the style could not
// be parsed or rebuilt (the art is then unchanged).
bool addTextureEffect(HostArtHandle art, const TextureEffectParams& record);
// Removes the entry at the place when it is a texture effect.
bool removeTextureEffectAt(HostArtHandle art, TextureEffectLocation location);
// Removes every texture effect, the other effects kept in order; true when one went.
bool removeAllTextureEffects(HostArtHandle art);
// Gives every texture effect the visibility; true when one changed.
bool setTextureEffectsVisible(HostArtHandle art, bool visible);

// Whether the art's own style parses and holds live effects of any kind.
bool artHasLiveEffects(HostArtHandle art);

// The selection's commands, each with its undo and redo name.
void hideSelectedTextureEffects();
void showSelectedTextureEffects();
void removeSelectedTextureEffects();

}  // namespace mottlex
