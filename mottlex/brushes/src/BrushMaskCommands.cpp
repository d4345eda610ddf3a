/*
 * Removes, resets, inverts, copies and pastes the masks that the brushes paint. The opacity
 * commands go through the targeted art and edit rasters inside the host's mask art. The texture
 * commands read and write masks stored with texture effects, and copy hands its mask to paste
 * through one shared variable. The commands that change masks name their undo step once, after
 * going through all targets.
 */
#include "mottlex/brushes/BrushMaskCommands.h"

#include <new>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/StyleSuites.h"
#include "mottlex/brushes/TextureBrushTool.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/raster/Resample.h"
#include "mottlex/brushes/OpacityBrushTool.h"
#include "mottlex/brushes/OpacityMasks.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/helpers/RasterTiles.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

// Marks a raster as the brush's by a key in the art's dictionary; only the key's presence counts,
// not its value. The dictionary reference is released before the answer is returned.
bool hasResolutionKey(HostArtHandle art) {
  HostDictionaryRef d = nullptr;
  if (sAIDictionary == nullptr || sAIArt->GetDictionary(art, &d) != 0 || d == nullptr) return false;
  const bool known = sAIDictionary->IsKnown(d, sAIDictionary->Key(kOpacityBrushResolutionKey));
  if (sAICountedObject != nullptr) sAICountedObject->Release(d);
  return known;
}

}  // namespace

bool selectionHasOpacityBrushMask() {
  for (HostArtHandle art : artListOf(pluginbase::getTargetedArtSet))
    if (findOpacityBrushRaster(art).raster != nullptr) return true;
  return false;
}

// Disposes the marked rasters in each targeted art's mask and deletes the mask itself only when no
// leaf remains. A mask holding one brush raster and one path ends with kept at 1, so it stays with
// its path.
void removeOpacityBrushMasks() {
  if (sMXMask == nullptr || sAIArt == nullptr) return;
  for (HostArtHandle art : artListOf(pluginbase::getTargetedArtSet)) {
    HostMaskRef mask = nullptr;
    if (sMXMask->GetMask(art, &mask) != 0 || mask == nullptr) continue;
    HostArtHandle group = sMXMask->GetArt(mask);
    sMXMask->Release(mask);
    // The leaves are gathered before any is disposed, so the walk through the mask's art does not
    // run over art that is being deleted.
    std::vector<HostArtHandle> leaves;
    if (group != nullptr) collectLeafArt(group, leaves);
    size_t kept = 0;
    for (HostArtHandle leaf : leaves) {
      // A marked raster whose disposal fails falls through and counts as kept, which stops its
      // mask from being deleted.
      if (pluginbase::artType(leaf) == hostart::kRaster && hasResolutionKey(leaf) &&
          sAIArt->DisposeArt(leaf) == 0)
        continue;
      ++kept;
    }
    if (kept == 0) sMXMask->DeleteMask(art);
  }
  pluginbase::setUndoRedoNames("Remove Opacity Brush Mask");
}

// Rewrites every pixel of each brush raster found, with the base opacity byte or with its own
// inverse. Art whose raster is missing, unreadable or without area is skipped, and the others are
// still handled.
void resetOrInvertOpacityBrushMasks(const BrushSettings& brush, bool invert) {
  if (sMXMask == nullptr || sAIRaster == nullptr) return;
  const uint8_t fill = baseOpacityByte(brush.baseOpacity);
  for (HostArtHandle art : artListOf(pluginbase::getTargetedArtSet)) {
    const OpacityBrushRaster found = findOpacityBrushRaster(art);
    if (found.raster == nullptr) continue;
    HostRasterRecord record{};
    if (sAIRaster->GetRasterInfo(found.raster, &record) != 0) continue;
    // The sides are held in 64 bits so that their product does not overflow before it becomes the
    // buffer size.
    const int64_t w = record.bounds.right - record.bounds.left;
    const int64_t h = record.bounds.bottom - record.bounds.top;
    if (w <= 0 || h <= 0) continue;
    std::vector<uint8_t> pixels;
    try {
      pixels.assign(static_cast<size_t>(w * h), fill);
    } catch (const std::bad_alloc&) {
      continue;
    }
    // For a reset the buffer is already complete. An invert reads the raster over the fill, and a
    // failed read skips the art, since writing then would replace the mask with the fill value.
    if (invert) {
      if (!readBrushRasterBytes(found.raster, record, pixels.data())) continue;
      for (uint8_t& v : pixels) v = static_cast<uint8_t>(255 - v);
    }
    writeBrushRasterBytes(found.raster, record, pixels.data(), pixels.size());
    HostMaskRef mask = nullptr;
    if (sMXMask->GetMask(art, &mask) == 0 && mask != nullptr) {
      // The clipping flag is written back with the value just read, so the mask's setting stays
      // the same.
      sMXMask->SetClipping(mask, sMXMask->GetClipping(mask));
      sMXMask->Release(mask);
    }
  }
  pluginbase::setUndoRedoNames(invert ? "Invert Mask" : "Reset Mask");
}

}  // namespace mottlex

namespace mottlex {

namespace {

// The copied mask (pasting leaves it).
struct CopiedMask {
  // Empty pixels mean that nothing has been copied, and a paste then returns at once.
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};
CopiedMask gCopied;

// The target's mask, or a new one over its art's bounds, all 255; false when neither.
bool maskOrNew(const TextureMaskTarget& t, const BrushSettings& brush, TextureBrushMask& mask) {
  if (readEffectMask(t, mask)) return true;
  HostRealRect r{};
  getArtBoundsUnion(t.art, r);
  // Artwork y grows upwards, so the height is top minus bottom.
  const BrushCanvasSize size =
      newBrushCanvasSize(r.right - r.left, r.top - r.bottom, brush.resolution, 1);
  mask.resolution = size.resolution;
  mask.width = static_cast<int32_t>(size.width);
  mask.height = static_cast<int32_t>(size.height);
  try {
    // When the allocation fails the user is told and only this texture is skipped; the caller's
    // loop goes on to the next one.
    mask.pixels.assign(static_cast<size_t>(size.width * size.height), 255);
  } catch (const std::bad_alloc&) {
    if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert("Couldn't allocate memory.");
    return false;
  }
  return true;
}

}  // namespace

void removeTextureBrushMasks(const BrushSettings& brush) {
  for (const TextureMaskTarget& t : collectTargetTextures(brush)) writeEffectMask(t, {});
  pluginbase::setUndoRedoNames("Remove Texture Brush Mask");
}

// A texture without a stored mask is given one here. Its 255s become 0 on an invert and the base
// opacity byte on a reset.
void resetOrInvertTextureBrushMasks(const BrushSettings& brush, bool invert) {
  const uint8_t fill = baseOpacityByte(brush.baseOpacity);
  for (const TextureMaskTarget& t : collectTargetTextures(brush)) {
    TextureBrushMask mask;
    if (!maskOrNew(t, brush, mask)) continue;
    for (uint8_t& v : mask.pixels) v = invert ? static_cast<uint8_t>(255 - v) : fill;
    writeEffectMask(t, mask);
  }
  pluginbase::setUndoRedoNames(invert ? "Invert Texture Brush Mask" : "Reset Texture Brush Mask");
}

// Takes the first stored mask found among the visible textures of the selected art, whatever
// target the brush has. The earlier copy is dropped first, so when no mask is found there is
// nothing left to paste.
bool copyTextureBrushMask() {
  gCopied = {};
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet))
    for (const TextureEditor& e : collectTextureEditors(art)) {
      if (!e.visible) continue;
      TextureBrushMask mask;
      if (!readEffectMask({art, e.location}, mask)) continue;
      try {
        gCopied.pixels = std::move(mask.pixels);
      } catch (const std::bad_alloc&) {
        if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert("Couldn't allocate memory.");
        gCopied = {};
        return false;
      }
      gCopied.width = mask.width;
      gCopied.height = mask.height;
      return true;
    }
  return false;
}

void pasteTextureBrushMask(const BrushSettings& brush) {
  if (gCopied.pixels.empty()) return;
  for (const TextureMaskTarget& t : collectTargetTextures(brush)) {
    TextureBrushMask mask;
    if (!maskOrNew(t, brush, mask)) continue;
    if (mask.pixels.empty()) continue;
    // Each target keeps its own width and height and the copied pixels are fitted to them. The
    // Copy case replaces the pixels without touching those sizes, so it is valid only when both
    // masks have the same dimensions.
    switch (maskPasteKind(gCopied.width, gCopied.height, mask.width, mask.height)) {
      case MaskPaste::Copy: mask.pixels = gCopied.pixels; break;
      case MaskPaste::Bilinear:
        resampleGrayBilinear(mask.pixels.data(), mask.width, mask.height, gCopied.pixels.data(),
                             gCopied.width, gCopied.height);
        break;
      case MaskPaste::AreaAverage:
        resampleGrayAreaAverage(mask.pixels.data(), mask.width, mask.height, gCopied.pixels.data(),
                                gCopied.width, gCopied.height);
        break;
    }
    writeEffectMask(t, mask);
  }
  pluginbase::setUndoRedoNames("Paste Texture Brush Mask");
}

}  // namespace mottlex
