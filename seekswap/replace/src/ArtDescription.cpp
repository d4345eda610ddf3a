// The replacement's tooltip: what the art is, first rule that applies (guides, groups,
// paths, compound paths, placed, raster and mesh art, plug-in art by its group, text by
// its frame, symbol instances, anything else).
#include <cstdio>
#include <string_view>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/ArtKinds.h"
#include "seekswap/criteria/SearchArtQueries.h"
#include "seekswap/replace/Replacement.h"

namespace seekswap {

namespace {

constexpr int16_t kMeshType = 11, kTextType = 12;
constexpr size_t kMaxUnits = 511;
constexpr double kPi = 3.141592653589793;

struct PluginText {
  const char* group;
  const char* text;
};
constexpr PluginText kPluginTexts[] = {
    {"Adobe Path Blends", "Blend art"},         {"Adobe Planar Group", "Live Paint art"},
    {"Adobe Deform Plugin", "Envelope art"},    {"Adobe Symbolism", "Symbol Set art"},
    {"Pathfinder Suite", "Compound Shape art"}, {"BrivelTMPUG", "Tile Mosaic art"},
    {"BrivelGPPUG", "Girth Print art"},
};

std::u16string widen(const std::string& text) {
  std::u16string out;
  for (char c : text.substr(0, kMaxUnits)) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::string_view pluginGroupOf(HostArtHandle art) {
  HostPluginGroupHandle group = nullptr;
  const char* name = nullptr;
  if (sAIPluginGroup == nullptr || sAIPluginGroup->GetPluginArtPluginGroup(art, &group) != 0 ||
      group == nullptr || sAIPluginGroup->GetAIPluginGroupName(group, &name) != 0 ||
      name == nullptr)
    return {};
  return name;
}

// A guide is a guide path, or a compound path whose first member is one.
bool isGuide(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kPath) return pluginbase::isGuidePath(art);
  if (type != hostart::kCompoundPath) return false;
  HostArtHandle first = pluginbase::artFirstChild(art);
  return first != nullptr && pluginbase::isGuidePath(first);
}

const char* groupFormat(HostArtHandle group) {
  const std::vector<HostArtHandle> members = pluginbase::artChildren(group);
  if (members.empty()) return "Group of %zd objects";
  const int16_t type = pluginbase::artType(members.front());
  for (HostArtHandle m : members)
    if (pluginbase::artType(m) != type) return "Group of %zd objects";
  switch (type) {
    case hostart::kPath: {
      size_t guides = 0;
      for (HostArtHandle m : members)
        if (pluginbase::isGuidePath(m)) ++guides;
      if (guides == members.size()) return "Group of %zd guides";
      return guides == 0 ? "Group of %zd paths" : "Group of %zd objects";
    }
    case hostart::kCompoundPath: return "Group of %zd compound paths";
    case hostart::kPlaced: return "Group of %zd linked objects";
    case hostart::kRaster: return "Group of %zd raster objects";
    case kMeshType: return "Group of %zd meshes";
    case kTextType: return "Group of %zd text objects";
    case hostart::kSymbol: return "Group of %zd symbols";
    default: return "Group of %zd objects";
  }
}

const char* textFrameText(HostArtHandle art) {
  int32_t type = -1;
  if (qxartkit::sAITextFrame == nullptr || qxartkit::sAITextFrame->GetType(art, &type) != 0)
    return "Replacement art";
  switch (type) {
    case hosttextframe::kPoint: return "Point text";
    case hosttextframe::kArea: return "Area text";
    case hosttextframe::kOnPath: return "Text on a path";
    default: return "Replacement art";
  }
}

std::u16string symbolInstanceText(HostArtHandle art) {
  std::u16string text = u"Symbol instance of ";
  HostPatternHandle symbol = nullptr;
  if (qxartkit::sAISymbol != nullptr &&
      qxartkit::sAISymbol->GetSymbolOfInstance(art, &symbol) == 0 && symbol != nullptr) {
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    const char16_t* units = nullptr;
    int32_t length = 0;
    if (qxartkit::sAISymbol->GetSymbolName(symbol, name.get()) == 0 &&
        sAIUnicodeString->GetUTF16(name.get(), &units, &length) == 0 && units != nullptr)
      text.append(units, static_cast<size_t>(length > 0 ? length : 0));
  }
  return text.substr(0, kMaxUnits);
}

}  // namespace

std::string rotationSuffix(bool hasRotation, double radians) {
  if (!hasRotation || radians == 0) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, " (rotated %.5f degrees)", radians * 180 / kPi);
  return buffer;
}

std::u16string describeArt(HostArtHandle art) {
  if (art == nullptr) return u"Replacement art";
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kSymbol) return symbolInstanceText(art);
  double rotation = 0;
  const bool rotated = commonAccumulatedRotation(art, rotation);
  const std::string suffix = rotationSuffix(rotated, rotation);
  char buffer[512];
  if (isGuide(art)) {
    if (isHorizontalRulerGuide(art)) return u"Horizontal Ruler Guide";
    if (isVerticalRulerGuide(art)) return u"Vertical Ruler Guide";
    return widen("Guide" + suffix);
  }
  switch (type) {
    case hostart::kGroup:
      if (pluginbase::isClipGroup(art)) return widen("Clip Group" + suffix);
      std::snprintf(buffer, sizeof buffer, groupFormat(art), pluginbase::artChildren(art).size());
      return widen(buffer + suffix);
    case hostart::kPath: {
      int16_t count = 0;
      HostBool closed = 0;
      sAIPath->GetPathSegmentCount(art, &count);
      sAIPath->GetPathClosed(art, &closed);
      std::snprintf(buffer, sizeof buffer, "%s path with %d point%s", closed ? "Closed" : "Open",
                    count, count > 1 ? "s" : "");
      return widen(buffer + suffix);
    }
    case hostart::kCompoundPath: {
      qxartkit::ArtList members;
      qxartkit::collectLeafArt(art, members);
      int32_t paths = 0;
      for (HostArtHandle m : members)
        if (pluginbase::artType(m) == hostart::kPath) ++paths;
      std::snprintf(buffer, sizeof buffer, "Compound path with %d subpath%s", paths,
                    paths > 1 ? "s" : "");
      return widen(buffer + suffix);
    }
    case hostart::kPlaced: return widen("Linked art" + suffix);
    case hostart::kRaster: return widen("Raster art" + suffix);
    case kMeshType: return widen("Mesh" + suffix);
    case hostart::kPluginGroup: {
      const std::string_view group = pluginGroupOf(art);
      const char* text = "Plugin art";
      for (const PluginText& t : kPluginTexts)
        if (group == t.group) text = t.text;
      return widen(text + suffix);
    }
    case kTextType: return widen(textFrameText(art) + suffix);
    default: return widen("Replacement art" + suffix);
  }
}

}  // namespace seekswap
