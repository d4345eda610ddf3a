#include "mottlex/brushes/BrushMaskCommands.h"

#include <new>
#include <vector>

#include "host/StyleSuites.h"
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

bool hasResolutionKey(HostArtHandle art) {
  HostDictionaryRef d = nullptr;
  if (sAIDictionary == nullptr || sAIArt->GetDictionary(art, &d) != 0 || d == nullptr)
    return false;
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

void removeOpacityBrushMasks() {
  if (sMXMask == nullptr || sAIArt == nullptr) return;
  for (HostArtHandle art : artListOf(pluginbase::getTargetedArtSet)) {
    HostMaskRef mask = nullptr;
    if (sMXMask->GetMask(art, &mask) != 0 || mask == nullptr) continue;
    HostArtHandle group = sMXMask->GetArt(mask);
    sMXMask->Release(mask);
    std::vector<HostArtHandle> leaves;
    if (group != nullptr) collectLeafArt(group, leaves);
    size_t kept = 0;
    for (HostArtHandle leaf : leaves) {
      if (pluginbase::artType(leaf) == hostart::kRaster && hasResolutionKey(leaf) &&
          sAIArt->DisposeArt(leaf) == 0)
        continue;
      ++kept;
    }
    if (kept == 0) sMXMask->DeleteMask(art);
  }
  pluginbase::setUndoRedoNames("Remove Opacity Brush Mask");
}

void resetOrInvertOpacityBrushMasks(const BrushSettings& brush, bool invert) {
  if (sMXMask == nullptr || sAIRaster == nullptr) return;
  const uint8_t fill = baseOpacityByte(brush.baseOpacity);
  for (HostArtHandle art : artListOf(pluginbase::getTargetedArtSet)) {
    const OpacityBrushRaster found = findOpacityBrushRaster(art);
    if (found.raster == nullptr) continue;
    HostRasterRecord record{};
    if (sAIRaster->GetRasterInfo(found.raster, &record) != 0) continue;
    const int64_t w = record.bounds.right - record.bounds.left;
    const int64_t h = record.bounds.bottom - record.bounds.top;
    if (w <= 0 || h <= 0) continue;
    std::vector<uint8_t> pixels;
    try {
      pixels.assign(static_cast<size_t>(w * h), fill);
    } catch (const std::bad_alloc&) {
      continue;
    }
    if (invert && !readRasterTile(found.raster, record, pixels.data(), true)) continue;
    writeRasterTile(found.raster, record, pixels.data());
    HostMaskRef mask = nullptr;
    if (sMXMask->GetMask(art, &mask) == 0 && mask != nullptr) {
      sMXMask->SetClipping(mask, sMXMask->GetClipping(mask));
      sMXMask->Release(mask);
    }
  }
  pluginbase::setUndoRedoNames(invert ? "Invert Mask" : "Reset Mask");
}

}  // namespace mottlex
