// Art that the maker's other products keep live (their effects, notes, dictionary marks and
// plug-in groups) turned into plain art, one object, one tree or the whole document.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/PluginGroupSuites.h"

namespace pathmend {

// The host's expand suite (the module's import table fills it).
extern const HostExpandSuite* sAIExpand;

// Deletes the live-shape and live-corner marks from the art's dictionary; true when one was
// there.
bool stripNodecraftMarkers(HostArtHandle art);
// Deletes the art's note when it is, as a whole, one of the marks the maker's effects and
// shape tools leave (a note that merely holds one stays); true when it did.
bool expandMakerEffectArt(HostArtHandle art);
// Every object of the layer's top-level layer that is a mirrored copy loses its mark and is
// unlocked. The number of copies so freed.
int32_t flattenMirrorMarkers(HostLayerHandle layer);
// The art and everything inside it made plain, the innermost first: marks removed, the
// maker's live effects expanded, the maker's plug-in groups expanded; repeated while a pass
// changes something, at most ten passes. `withRoot`: the first pass takes `art` itself too
// (later passes only what lies inside it, which the first may have replaced). True when
// anything changed.
bool removeActiveContent(HostArtHandle art, bool withRoot);

// What the document-wide removal did.
struct ActiveContentRemoval {
  bool changed = false;
  bool mirrorsFlattened = false;
};
// The whole document made plain: mirror layers flattened, then rounds (at most ten, until
// one changes nothing) over the live effects, the symbols' definitions (each made plain on
// a copy that replaces it when it changed), the opacity masks (each probed on a copy first)
// and every object's plug-in group, note and marks. The caller makes the locked
// layers editable and names the undo step.
ActiveContentRemoval removeDocumentActiveContent();

}  // namespace pathmend
