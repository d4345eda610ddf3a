// The settings of one texture effect instance, where an instance sits in its art's
// appearance, and the Texture tool's targets (each targeted object with the on-canvas
// editors of its texture effects), which the Texture panel reads and the tool fills.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"
#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

struct TextureEffectParams {
  TextureDigest hash{};
  TextureName name{};
  double centerX = 0, centerY = 0;
  bool abspos = false;  // the centre is fixed on the page, else relative to the art
  double scale = 1;  // one texture pixel in document units
  double rotation = 0;  // radians
  int32_t mode = 1;  // 0 to 15 the host's blend modes, 16 knockout
  double opacity = 1;
  bool autocover = false;
  bool invert = false;
};

// Equal as the Texture tool finds an instance again: every field but autocover, the name
// up to its terminator.
bool operator==(const TextureEffectParams& a, const TextureEffectParams& b);
inline bool operator!=(const TextureEffectParams& a, const TextureEffectParams& b) {
  return !(a == b);
}

// Kind 0 pre-effect, 1 in a fill, 2 in a stroke, 3 post-effect; for fills and strokes the
// index is the paint field x 256 + the position inside it.
struct TextureEffectLocation {
  int32_t kind = 0;
  int32_t index = 0;
};

struct TextureEditor {
  TextureEffectParams record;
  TextureEffectLocation location;
  bool visible = true;
  // The Texture tool's geometry in artwork points (y up): the centre of the art's visible
  // bounds, the texture's centre and corners (top-left, top-right, bottom-right,
  // bottom-left, turned by the rotation), the library texture's pixel size and whether it
  // repeats (0 x 0 while the texture is not in the library).
  HostRealRect artBounds{0, 0, 0, 0};
  HostRealPoint artCentre{0, 0}, textureCentre{0, 0};
  HostRealPoint corners[4]{};
  uint32_t textureWidth = 0, textureHeight = 0;
  bool repeating = false;
  bool inLibrary = false;  // the name is the library's (the tool's controls answer)
};

struct TextureToolTarget {
  HostArtHandle art = nullptr;
  std::vector<TextureEditor> editors;  // in the appearance's order
  int32_t currentEditor = -1;
  const TextureEditor* current() const;
  TextureEditor* current();
};

struct TextureToolState {
  std::vector<TextureToolTarget> targets;
  int32_t currentTarget = -1;
  // The placement and appearance values of the Texture panel's current record (its
  // texture is the library's current digest and name).
  TextureEffectParams panelRecord;
  // A record the panel has just applied: the next rebuild makes the active target's
  // effect holding it current (rather than the one matching panelRecord), then lets it go.
  TextureEffectParams pendingRecord;
  bool recordPending = false;
  const TextureToolTarget* current() const;
  TextureToolTarget* current();
};

// The Texture tool's targets; one per process, as the library.
TextureToolState& textureToolState();

}  // namespace mottlex
