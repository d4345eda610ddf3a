/*
 * Registers an adjustment with the host as a live effect or a filter, finds the selected art it
 * should work on, and runs it over that art. Registration asks the adjuster for its names and
 * returns 0, one of its own codes or the host's error. Targets are gathered layer by layer into an
 * art set, which adjustArtSet then walks through the SAdjuster functor. beginGo has to precede
 * such a run, because it resets the caches and run flags that the functor shares through the
 * context.
 */
#include "products/shared/adjust/SAdjustment.h"

#include <array>
#include <cstring>

#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/ArtContents.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/adjust/RasterArt.h"

namespace qxadjust {

namespace {

// One length byte, then the characters: the host's platform filter data.
std::array<unsigned char, 256> lengthPrefixed(const char* text) {
  std::array<unsigned char, 256> out{};
  // The length must fit one byte: a text of 300 characters is cut to 255, which with the length
  // byte fills the array exactly.
  const size_t n = std::min<size_t>(std::strlen(text), 255);
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out.data() + 1, text, n);
  return out;
}

// The art types no adjustment reaches into: placed, foreign and legacy text art.
constexpr std::array<int16_t, 3> kUnsupportedArtTypes = {7, 14, 15};

}  // namespace

// The effect is added before the menu names are read, because the menu item needs the handle that
// AddLiveEffect stores in liveEffect_.
int32_t SAdjustmentCore::registerLiveEffect() {
  if (!sAILiveEffect) return code::kSuiteMissing;
  char name[kNameBufferBytes] = {};
  getEffectName(name);
  if (!name[0]) return code::kNameMissing;
  char title[kNameBufferBytes] = {};
  getEffectTitle(title);
  // An adjuster without a title shows its name. Both buffers have the same size, so the terminator
  // is copied too.
  if (!title[0]) std::memcpy(title, name, sizeof title);
  const HostLiveEffectData data{context().self,       name, title, 1, 0, kAdjustmentInputArt,
                                kAdjustmentStyleFlags};
  if (const HostErr err = sAILiveEffect->AddLiveEffect(&data, &liveEffect_); err != 0) return err;
  char category[kNameBufferBytes] = {}, menuTitle[kNameBufferBytes] = {};
  getMenuNames(category, menuTitle);
  if (!category[0] || !menuTitle[0]) return code::kNameMissing;
  return sAILiveEffect->AddLiveEffectMenuItem(liveEffect_, name, category, menuTitle, nullptr);
}

int32_t SAdjustmentCore::registerFilter() {
  if (!sAIFilter) return code::kSuiteMissing;
  char name[kNameBufferBytes] = {};
  getEffectName(name);
  if (!name[0]) return code::kNameMissing;
  char category[kNameBufferBytes] = {}, menuTitle[kNameBufferBytes] = {};
  getMenuNames(category, menuTitle);
  if (!category[0] || !menuTitle[0]) return code::kNameMissing;
  // `data` holds only pointers into these two arrays, so they have to stay alive until AddFilter
  // has returned.
  const auto pCategory = lengthPrefixed(category);
  const auto pTitle = lengthPrefixed(menuTitle);
  const HostPlatformFilterData data{pCategory.data(), pTitle.data()};
  std::string filterName = name;
  filterName += kFilterSuffix;
  if (const HostErr err =
          sAIFilter->AddFilter(context().self, filterName.c_str(), &data, 0, &filter_);
      err != 0)
    return err;

  // The menu item follows the selection by itself; a host without one is no failure.
  HostMenuItemRec* item = nullptr;
  if (sAIMenu && sAIFilter->GetFilterMenuItem(filter_, &item) == 0 && item)
    sAIMenu->UpdateMenuItemAutomatically(item, kMenuEnable, 0, 0, kAnySelectedArt, 0, 0,
                                         acceptsTextSelection() ? 0 : kNotWhileEditingText);

  if (!sAIActionManager) return code::kSuiteMissing;
  HostActionParamType type = nullptr;
  // Only an adjuster with a dialog gets a parameter type; the others register their action with a
  // null one.
  if (dialogLayoutId() > 0) {
    if (const HostErr err = sAIActionManager->NewActionParamType(&type); err != 0) return err;
    if (!type) return 0;
    registerActionParams(type);
  }
  std::memset(name, 0, sizeof name);
  getEffectName(name);
  char title[kNameBufferBytes] = {};
  getEffectTitle(title);
  const HostErr err = sAIActionManager->RegisterActionEvent(name, title, 1, 0, nullptr,
                                                            context().self, filter_, type);
  // The host keeps a copy of the type.
  if (type) sAIActionManager->DeleteActionParamType(type);
  return err;
}

// Validation stands before fillDialog so that the dialog shows the values as validated. The true
// result makes itemChanged treat the preview as out of date.
bool SAdjustmentCore::resetDialog(AdjusterDialog dialog) {
  parametersChanged(false);
  validateParameters();
  fillDialog(dialog, false);
  return true;
}

namespace {

// Decides which selected art goes into the set: a group as a whole where possible, otherwise its
// parts.
struct TargetWalk {
  SAdjustmentCore& adjustment;
  HostArtSet set;

  // Looks at the direct children only; one selected child is enough.
  bool selectedBelow(HostArtHandle group) const {
    HostArtHandle child = nullptr;
    for (sAIArt->GetArtFirstChild(group, &child); child != nullptr;) {
      int32_t attr = 0;
      if (sAIArt->GetArtUserAttr(child, hostart::kSelected, &attr) == 0 &&
          (attr & hostart::kSelected))
        return true;
      if (sAIArt->GetArtSibling(child, &child) != 0) break;
    }
    return false;
  }

  void collect(HostArtHandle art) {
    constexpr int32_t kSelection = hostart::kSelected | hostart::kFullySelected;
    int32_t attr = 0;
    int16_t type = 0;
    if (sAIArt->GetArtUserAttr(art, kSelection, &attr) != 0 || sAIArt->GetArtType(art, &type) != 0)
      return;
    if (type == hostart::kGroup) {
      HostArtHandle parent = nullptr;
      HostBool layerGroup = 0;
      // A group that has no parent counts as a layer, as does one the host reports as a layer
      // group.
      const bool countsAsLayer =
          sAIArt->GetArtParent(art, &parent) != 0 || parent == nullptr ||
          (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup != 0);
      // A partly selected group is taken whole only if it is no layer and none of its direct
      // children is selected. With one of three children selected, the walk goes down and adds
      // just that child.
      const bool whole = (attr & hostart::kFullySelected) ||
                         ((attr & hostart::kSelected) && !countsAsLayer && !selectedBelow(art));
      if (whole && adjustment.supportsArtType(art, type, countsAsLayer)) {
        sAIArtSet->AddArtToArtSet(set, art);
        // Returning here keeps the children out of the set; with both group and child in it, the
        // child would be adjusted twice.
        return;
      }
      HostArtHandle child = nullptr;
      for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;) {
        collect(child);
        if (sAIArt->GetArtSibling(child, &child) != 0) break;
      }
    } else if ((attr & hostart::kSelected) && adjustment.supportsArtType(art, type, false)) {
      sAIArtSet->AddArtToArtSet(set, art);
    }
  }
};

}  // namespace

// The result is 0 even when no set could be made, so a caller has to test `out` for null. A set
// that was made is left to the caller.
int32_t SAdjustmentCore::collectAdjustmentTargets(HostArtSet& out, uint16_t* types,
                                                  uint16_t* colors) {
  out = nullptr;
  if (sAIArtSet == nullptr || sAIArtSet->NewArtSet(&out) != 0) {
    out = nullptr;
    return 0;
  }
  TargetWalk walk{*this, out};
  HostLayerHandle layer = nullptr;
  if (sAdjustLayer != nullptr && sAdjustLayer->GetFirstLayer(&layer) == 0) {
    while (layer != nullptr) {
      HostBool selected = 0;
      HostArtHandle group = nullptr;
      if (sAdjustLayer->LayerHasSelectedArt(layer, &selected) == 0 && selected != 0 &&
          sAIArt->GetFirstArtOfLayer(layer, &group) == 0 && group != nullptr)
        walk.collect(group);
      if (sAdjustLayer->GetNextLayer(layer, &layer) != 0) break;
    }
  }
  // Contents are classified only when both masks are asked for. The masks are not zeroed here,
  // while the list of used spot colours starts empty.
  if (types != nullptr && colors != nullptr) {
    context().usedSpotColors.clear();
    size_t count = 0;
    sAIArtSet->CountArtSet(out, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(out, i, &art) == 0 && art != nullptr)
        classifyArtContents(context(), art, *types, *colors);
    }
  }
  return 0;
}

bool SAdjustment::supportsArtType(HostArtHandle, int16_t type, bool) {
  return std::find(kUnsupportedArtTypes.begin(), kUnsupportedArtTypes.end(), type) ==
         kUnsupportedArtTypes.end();
}

// The gradient and pattern caches hold host handles from the previous run, which an undone preview
// may have removed, so they are emptied before any art is touched.
void SAdjustment::beginGo() {
  context().gradientCache.clear();
  context().patternCache.clear();
  context().run.lookupTablesBuilt = false;
  context().run.safeCMYK = options.safeCMYK != 0;
  context().run.safeCMYKIgnorePureBlack = options.safeCMYKignorePureBlack != 0;
  // A named rich-black target paints as its custom colour: one of that name is made when
  // the document lacks it (not for a dialog's preview).
  if (!context().run.adjusterDialogRunning && options.convertRichBlack)
    options.convertRichBlackColor.createCustomColor();
  if (autoRasterizeCondition()) readAutoRasterizeSettings(context().rasterize);
}

// Null or unreadable entries are skipped and the rest still adjusted. The result tells whether any
// object changed.
bool SAdjustment::adjustArtSet(HostArtSet set) {
  size_t count = 0;
  if (sAIArtSet->CountArtSet(set, &count) != 0) return false;
  bool changed = false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    changed = adjustArt(art) || changed;
  }
  return changed;
}

}  // namespace qxadjust
