// The Texture Brush: strokes that paint or erase the masks stored with the texture effects
// of the selected art. Mouse down reads (or makes) each target's mask over the art's
// bounds, the drag turns the cursor's samples into dabs, mouse up stamps them into each
// target's stroke buffer, merges it into the mask and writes every changed mask back in one
// "Brush Texture" step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mottlex/brushes/BrushKeys.h"
#include "mottlex/brushes/BrushTargets.h"
#include "mottlex/brushes/StampEngine.h"
#include "mottlex/brushes/StrokeSampling.h"
#include "mottlex/effect/TextureRender.h"
#include "mottlex/library/TextureEffectParams.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// One mask a stroke works on: the effect's place in its art, the mask as read (or made)
// over the art's bounds and the stroke buffer of the same size.
struct TextureBrushTarget {
  HostArtHandle art = nullptr;
  TextureEffectLocation location;
  RasterCanvas mask, stroke;
  std::vector<uint8_t> maskPixels, strokePixels;
  bool resized = false;  // re-sampled to the art's size: written even when untouched
};

// A selected 8-bit grey raster the stroke paints straight into: its stroke buffer over the
// raster's bounds at its own pixel size.
struct RasterBrushTarget {
  HostArtHandle raster = nullptr;
  RasterCanvas stroke;
  std::vector<uint8_t> strokePixels;
};

// The stroke's state shared by the handlers.
struct TextureBrushState {
  BrushStrokeState stroke;
  std::vector<TextureBrushTarget> targets;
  std::vector<RasterBrushTarget> rasters;
  // The textured art and its leaves deselected while the stroke is drawn (no edges shown).
  std::vector<HostArtHandle> hidden;
  int32_t strokePhase = 3;  // 0 pressed, 1 moved, 3 idle
  bool hasMoved = false, painting = false, cancelled = false, eraseMode = false;
  int32_t resizeMode = 0;  // 1 size drag, 2 waiting, 3 hardness drag
  HostRealPoint mouseDownPoint{}, resizeAnchor{};
  double resizeStartRadius = 0;
  // Shift held: the stroke keeps to one direction from the point where it was fixed.
  bool angleFixed = false;
  double constrainAngle = 0;
  HostRealPoint constrainFrom{};
  bool nothingToPaint = false;
  // The full preview: a canvas over the view (one pixel a view pixel, or two at medium
  // resolution) that every dab is stamped into while the stroke is drawn.
  RasterCanvas previewCanvas;
  std::vector<uint8_t> previewPixels;
  bool fullPreview = false, mediumPreview = false;
  HostViewRect dirtyRect{0, 0, 0, 0};
  size_t lastInvalidatedDab = 0;
  BrushKeyLatches keyLatches;
};

// The view rectangle a dab may draw into (its outer radius; half the size for the
// outline previews).
HostViewRect dabViewRect(const BrushStamp& dab, const BrushSettings& brush, double documentScale);
// Draws the brush's annotation: the stroke's preview and the cursor's outline.
HostErr drawBrushAnnotation(HostAnnotatorMessage& message);

// The masks a press on the selection would paint (the targets, masks read or made).
std::vector<TextureBrushTarget> collectTextureBrushTargets(const BrushSettings& brush,
                                                           double documentScale);
// Stores the target's mask into its effect through a new appearance; false when the effect
// is no longer there.
bool writeTextureBrushMask(const TextureBrushTarget& target, double documentScale);

// A texture effect the Texture Brush's commands act on.
struct TextureMaskTarget {
  HostArtHandle art = nullptr;
  TextureEffectLocation location;
};
// The selected art's texture effects picked by the brush's target (every visible one, the
// topmost visible one, or the one chosen in the panel).
std::vector<TextureMaskTarget> collectTargetTextures(const BrushSettings& brush);
// The effect chosen in the panel: the n-th visible effect of the one selected art that has
// any (-1: none).
void chooseTargetTexture(int32_t visibleIndex);
// Per selected art with visible texture effects, their texture names (UTF-8), topmost first.
std::vector<std::vector<std::string>> selectedTextureNames();
// The stored mask of one effect (false when it has none) and a mask stored into it (a mask
// without pixels removes the stored one).
bool readEffectMask(const TextureMaskTarget& target, TextureBrushMask& mask);
bool writeEffectMask(const TextureMaskTarget& target, const TextureBrushMask& mask);

// The visible texture effects of the selected art, and whether a selected raster can be
// painted: together whether the Texture Brush has anything to paint.
size_t countTargetTextures();
bool selectionHasConvertibleGreyRaster();

// The settings of the brush whose tool is selected (the Texture Brush's before either).
inline BrushSettings& activeBrushOf(MottlexPlugin& p) {
  return p.activeBrush != nullptr ? *p.activeBrush : p.prefs.textureBrush;
}
inline const BrushSettings& activeBrushOf(const MottlexPlugin& p) {
  return p.activeBrush != nullptr ? *p.activeBrush : p.prefs.textureBrush;
}

// The steps both brushes share. A press: the stroke reset, erasing decided, the point taken;
// false when Alt+Shift starts a size drag instead of a stroke. Once the caller found its
// targets (and set `painting`): the full preview and the first dab. At the press's end: the
// cursor and the annotation. At the release, once the stroke is written: the stroke's state
// cleared, the cursor and the annotation. The drag handler.
bool beginBrushPress(MottlexPlugin& plugin, HostToolMessage& m, BrushSettings& brush);
void startBrushStroke(MottlexPlugin& plugin, HostToolMessage& m, BrushSettings& brush);
void endBrushPress(MottlexPlugin& plugin);
void endBrushStroke(MottlexPlugin& plugin);
HostErr brushMouseDrag(MottlexPlugin& plugin, HostToolMessage& m);

// The handlers, over the plug-in's Texture Brush row.
void installTextureBrush(MottlexPlugin& plugin);

// The state of the installed tool (tests read it).
TextureBrushState& textureBrushState();

}  // namespace mottlex
