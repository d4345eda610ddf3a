#include "mottlex/brushes/HiddenTextureNotice.h"

#include <vector>

#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

// The path style of a path or compound path without an advanced fill; false for other art.
bool pathPaint(HostArtHandle art, HostPathStyle& style) {
  const int16_t type = pluginbase::artType(art);
  if (type != hostart::kPath && type != hostart::kCompoundPath) return false;
  HostBool advanced = 0;
  return sAIPathStyle->GetPathStyle(art, &style, &advanced) == 0 && advanced == 0;
}

}  // namespace

bool artIsAllBlack(HostArtHandle art) {
  std::vector<HostArtHandle> parts;
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kGroup) collectLeafArt(art, parts);
  else parts.push_back(art);
  bool anyFill = false;
  for (HostArtHandle part : parts) {
    const int16_t kind = pluginbase::artType(part);
    if (kind == hostart::kGroup || pluginbase::isPathInCompound(part)) continue;
    HostPathStyle style{};
    // Art that is no path (a raster, placed art, text) may show the texture: no notice.
    if (!pathPaint(part, style)) return false;
    if (!style.fillPaint) continue;
    if (!isBlackFill(style.fill.color)) return false;
    anyFill = true;
  }
  return anyFill;
}

}  // namespace mottlex
