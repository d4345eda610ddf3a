// "Huefinder Select Effects": selects the art that carries either of the module's Swap
// Channels effects (its own and the one under the legacy name).
#include <vector>

#include "huefinder/swap/SwapChannels.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectInstances.h"

namespace huefinder {

namespace {

// singleString splits such an id into list and entry: 17015 is entry 15 of list 17000, and 19007
// is entry 7 of list 19000.
constexpr int32_t kMenuTextString = 17015;
constexpr int32_t kActionTitleString = 19007;

// Single strings are entries of the list of their own number's thousand.
std::string singleString(int32_t id) { return resourceString(id / 1000 * 1000, id % 1000); }

// Stops at the first effect with an instance on the art; the counts themselves are not used. An
// empty effect list answers false for any art.
bool carries(HostArtHandle art, const std::vector<HostLiveEffectHandle>& effects) {
  for (HostLiveEffectHandle effect : effects) {
    int32_t total = 0, pre = 0;
    if (qxshared::countEffectInstances(art, effect, total, pre)) return true;
  }
  return false;
}

// Selects the matching art of a sibling chain and deselects the rest; true when any matched.
bool selectIn(HostArtHandle art, const std::vector<HostLiveEffectHandle>& effects) {
  bool any = false;
  while (art != nullptr) {
    const bool match = carries(art, effects);
    // The attribute is written for art that does not match as well, so whatever was selected
    // before is replaced, not added to.
    sAIArt->SetArtUserAttr(art, hostart::kSelected, match ? hostart::kSelected : 0);
    any = match || any;
    HostArtHandle child = nullptr;
    // Only art without a match is searched further down. A matching group is selected as a whole,
    // and its children keep the attribute they had.
    if (!match && sAIArt->GetArtFirstChild(art, &child) == 0 && child != nullptr)
      any = selectIn(child, effects) || any;
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(art, &next) != 0) break;
    art = next;
  }
  return any;
}

}  // namespace

HostErr SEffectsSelector::addMenuItems() {
  if (sAIMenu == nullptr) return hosterr::kSuiteNotFound;
  const std::string text = singleString(kMenuTextString);
  HostMenuItemHandle item = nullptr;
  if (const HostErr e =
          sAIMenu->AddMenuItem(context().self, commandName(), "SelectExternal",
                               pluginbase::HostString::fromPlatform(text.c_str()).get(), 0, &item))
    return e;
  items_[0] = item;
  sAIMenu->UpdateMenuItemAutomatically(item, kHostAutoEnable, 0, 0, 0, 0, kHostIfDocumentOpen, 0);
  if (isRecordable() && sAIActionManager != nullptr) {
    const std::string title = singleString(kActionTitleString);
    // The event carries the same name as the menu item and is tied to its handle, so the item has
    // to be added first.
    return sAIActionManager->RegisterActionEvent(commandName(), title.c_str(), 1, 0, nullptr,
                                                 context().self, item, nullptr);
  }
  return 0;
}

HostErr SEffectsSelector::go() {
  std::vector<HostLiveEffectHandle> effects;
  if (const qxadjust::SAdjustmentCore* first = moduleTables().filterAdjuster;
      first != nullptr && first->liveEffectHandle() != nullptr)
    effects.push_back(first->liveEffectHandle());
  // Either effect may be missing. With neither, the walk still runs, finds no match and clears the
  // selection of the art it visits.
  if (legacyEffect() != nullptr) effects.push_back(legacyEffect());
  if (sHuefinderLayer == nullptr || sAIArt == nullptr) return hosterr::kSuiteNotFound;
  HostLayerHandle layer = nullptr;
  sHuefinderLayer->GetFirstLayer(&layer);
  bool any = false;
  while (layer != nullptr) {
    HostArtHandle art = nullptr;
    if (sAIArt->GetFirstArtOfLayer(layer, &art) == 0 && art != nullptr) {
      HostArtHandle child = nullptr;
      // selectIn stands to the left of || so that it runs for each layer; the other way round, a
      // match in one layer would skip the layers after it.
      if (sAIArt->GetArtFirstChild(art, &child) == 0) any = selectIn(child, effects) || any;
    }
    HostLayerHandle next = nullptr;
    if (sHuefinderLayer->GetNextLayer(layer, &next) != 0) break;
    layer = next;
  }
  // The undo entry is named only when some art was selected.
  if (any) pluginbase::setUndoRedoNames(commandName());
  return 0;
}

}  // namespace huefinder
