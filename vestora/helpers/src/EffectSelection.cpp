#include "vestora/helpers/EffectSelection.h"

#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectInstances.h"
#include "vestora/helpers/ArtCollection.h"

namespace vestora {

bool selectArtCarryingEffect(HostLiveEffectHandle effect, const char* undoName) {
  if (sAIArtSet == nullptr || effect == nullptr) return false;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectVisibleArt(set, count);
  std::vector<HostArtHandle> kept;
  if (set != nullptr) {
    size_t n = 0;
    sAIArtSet->CountArtSet(set, &n);
    for (size_t i = 0; i < n; ++i) {
      HostArtHandle art = nullptr;
      int32_t total = 0, pre = 0;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art &&
          qxshared::countEffectInstances(art, effect, total, pre))
        kept.push_back(art);
    }
    sAIArtSet->DisposeArtSet(&set);
  }
  if (sAIMatchingArt) sAIMatchingArt->DeselectAll();
  if (kept.empty()) return false;
  for (HostArtHandle art : kept) {
    ArtList targets;
    collectEffectTargets(art, targets, true);
    targets.push_back(art);
    for (HostArtHandle a : targets)
      sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
  }
  pluginbase::setUndoRedoNames(undoName);
  return true;
}

}  // namespace vestora
