#include "products/shared/TargetedArt.h"

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace qxshared {

size_t collectTargetedStyledArt(HostArtSet& set, size_t& count) {
  pluginbase::getTargetedArtSet(set, count);
  if (set == nullptr) {
    count = 0;
    return 0;
  }
  pluginbase::pruneArtSetByStyle(set);
  size_t n = 0;
  if (sAIArtSet->CountArtSet(set, &n) != 0) n = 0;
  count = n;
  return count;
}

}  // namespace qxshared
