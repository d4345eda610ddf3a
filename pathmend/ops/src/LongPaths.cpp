#include "pathmend/ops/LongPaths.h"

#include "host/HostTypes.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

bool operationReadsAnchors(int32_t operation) {
  switch (operation) {
    case 0:  // stray points
    case 1:  // unneeded points
    case 2:  // redundant points
    case 14:  // short handles
    case 15:  // open paths with close ends
    case 16:  // filled unstroked open paths
    case 17:  // close points
    case 18:  // axis alignment
    case 20:  // point types
    case 21:  // unnecessary handles
    case 22:  // Rejoin Paths
    case 23:  // Super Smart Remove Points
      return true;
    default: return false;
  }
}

int32_t countPathsTooLongToCheck(bool selection) {
  if (sAIArtSet == nullptr || sAIPath == nullptr) return 0;
  HostArtSet set = nullptr;
  size_t count = 0;
  if (selection) pluginbase::getSelectedPathArtSet(set, count);
  else pluginbase::collectAllPaths(set, count);
  int32_t tooLong = 0;
  for (size_t i = 0; set != nullptr && i < count; ++i) {
    HostArtHandle art = nullptr;
    int16_t n = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr &&
        sAIPath->GetPathSegmentCount(art, &n) == hosterr::kBadParameter)
      ++tooLong;
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return tooLong;
}

std::string pathsTooLongText(int32_t count) {
  if (count < 1) return {};
  return std::to_string(count) + (count == 1 ? " path" : " paths") + " too long to check";
}

std::string withPathsTooLong(const std::string& text, int32_t count) {
  if (count < 1) return text;
  if (text.empty()) return pathsTooLongText(count);
  return text + "; " + pathsTooLongText(count);
}

}  // namespace pathmend
