// The art-kind tests and the shared classifiers.
#include "seekswap/criteria/ArtKinds.h"

#include <cstring>
#include <string>

#include "host/HostSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"

namespace seekswap {

namespace {

// The host's art types the kinds name.
namespace type {
inline constexpr int16_t kGroup = 1, kPath = 2, kCompoundPath = 3, kPlaced = 7, kRaster = 9,
                         kPluginGroup = 10, kMesh = 11, kText = 12, kSymbol = 13;
}

// The single host art type of kinds 4..8.
struct KindType {
  int32_t kind;
  int16_t type;
};
constexpr KindType kKindTypes[] = {{kRasterKind, type::kRaster},
                                   {kLinkedKind, type::kPlaced},
                                   {kSymbolKind, type::kSymbol},
                                   {kTextKind, type::kText},
                                   {kMeshKind, type::kMesh}};

// The owning plug-in group's name; empty when the art is no plug-in art or the host fails.
std::string_view pluginGroupName(HostArtHandle art) {
  if (!sAIPluginGroup) return {};
  HostPluginGroupHandle group = nullptr;
  const char* name = nullptr;
  if (sAIPluginGroup->GetPluginArtPluginGroup(art, &group) != 0 || !group ||
      sAIPluginGroup->GetAIPluginGroupName(group, &name) != 0 || !name) {
    return {};
  }
  return name;
}

int16_t typeOf(HostArtHandle art) {
  int16_t t = -1;
  if (!art || !sAIArt || sAIArt->GetArtType(art, &t) != 0) return -1;
  return t;
}

// The hard (canvas) coordinates of a ruler guide's ends.
constexpr double kCanvasStart = 0.0;
constexpr double kCanvasEnd = 16383.0;

// `vertical`: both anchors share x and run from hard y 0 to 16383; else the same across.
bool isRulerGuide(HostArtHandle art, bool vertical) {
  if (!pluginbase::isGuidePath(art) || typeOf(art) != type::kPath) return false;
  int16_t count = 0;
  if (sAIPath->GetPathSegmentCount(art, &count) != 0 || count != 2) return false;
  HostPathSegment s[2];
  if (sAIPath->GetPathSegments(art, 0, 2, s) != 0) return false;
  const auto same = [](HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; };
  if (!same(s[0].out, s[0].p) || !same(s[1].in, s[1].p)) return false;
  if (vertical ? s[0].p.h != s[1].p.h : s[0].p.v != s[1].p.v) return false;
  if (!sAIHardSoft) return false;
  HostRealPoint a{}, b{};
  if (sAIHardSoft->HardenPoint(&s[0].p, &a) != 0 || sAIHardSoft->HardenPoint(&s[1].p, &b) != 0) {
    return false;
  }
  return vertical ? a.v == kCanvasStart && b.v == kCanvasEnd
                  : a.h == kCanvasStart && b.h == kCanvasEnd;
}

struct LinkedExtension {
  std::u16string_view extension;
  int32_t type;
};
constexpr LinkedExtension kLinkedExtensions[] = {
    {u"ai", 0},  {u"ait", 0}, {u"dcs", 1}, {u"eps", 2},  {u"epsf", 2}, {u"ps", 2},
    {u"gif", 3}, {u"jpg", 4}, {u"jpe", 4}, {u"jpeg", 4}, {u"pdf", 5},  {u"png", 6},
    {u"pns", 6}, {u"psd", 7}, {u"pdd", 7}, {u"tif", 8},  {u"tiff", 8},
};

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Raster colour spaces and the format each gives; a space with alpha is its code + 16.
struct RasterSpace {
  int16_t space;
  int32_t format;
};
constexpr int16_t kAlpha = 16;
constexpr RasterSpace kRasterSpaces[] = {{1, 3},          {1 + kAlpha, 4},  {2, 5},
                                         {2 + kAlpha, 6}, {5, 7},           {5 + kAlpha, 8},
                                         {6, 9},          {6 + kAlpha, 10}, {0 + kAlpha, 2}};

}  // namespace

bool artIsOfKind(int32_t kind, HostArtHandle art) {
  if (kind <= kAnyKind || kind >= kArtKindCount) return true;
  const int16_t t = typeOf(art);
  if (kind == kGroupKind) return t == type::kGroup;
  if (kind == kPathKind) {
    return (t == type::kPath || t == type::kCompoundPath) && !pluginbase::isGuidePath(art);
  }
  if (kind == kGuideKind) return pluginbase::isGuidePath(art);
  for (const KindType& k : kKindTypes) {
    if (k.kind == kind) return t == k.type;
  }
  return t == type::kPluginGroup && pluginGroupName(art) == artKindGroupNames[kind];
}

int32_t classifyMemberKind(HostArtHandle art) {
  const int16_t t = typeOf(art);
  if (t == type::kPath || t == type::kCompoundPath) {
    return memberKindOf(pluginbase::isGuidePath(art) ? kGuideKind : kPathKind);
  }
  for (const KindType& k : kKindTypes) {
    if (k.type == t) return memberKindOf(k.kind);
  }
  if (t != type::kPluginGroup) return kNoMemberKind;
  const std::string_view name = pluginGroupName(art);
  for (int32_t kind = kBlendKind; kind < kArtKindCount; ++kind) {
    if (name == artKindGroupNames[kind]) return memberKindOf(kind);
  }
  return kNoMemberKind;
}

bool isHorizontalRulerGuide(HostArtHandle art) { return isRulerGuide(art, false); }
bool isVerticalRulerGuide(HostArtHandle art) { return isRulerGuide(art, true); }

int32_t guideTypeOf(HostArtHandle art) {
  if (isHorizontalRulerGuide(art)) return kHorizontalRulerGuide;
  if (isVerticalRulerGuide(art)) return kVerticalRulerGuide;
  return kNonRulerGuide;
}

int32_t linkedTypeOfExtension(std::u16string_view extension) {
  for (const LinkedExtension& e : kLinkedExtensions) {
    if (equalIgnoringCase(e.extension, extension)) return e.type;
  }
  return -1;
}

int32_t linkedTypeOfArt(HostArtHandle art) {
  if (!sAIPlaced || !sAIFilePath) return -1;
  HostFilePath path = nullptr;
  if (sAIFilePath->NewFilePath("", &path) != 0) return -1;
  int32_t result = -1;
  char extension[256];
  size_t length = 0;
  if (sAIPlaced->GetPlacedFilePath(art, path) == 0 &&
      sAIFilePath->GetFileExtension(path, extension, sizeof extension, &length) == 0) {
    // The extensions of the table are ASCII: the text's bytes as units, the first 15.
    std::u16string units;
    for (size_t i = 0; i < length && units.size() < kExtensionUnits; ++i) {
      units.push_back(static_cast<unsigned char>(extension[i]));
    }
    result = linkedTypeOfExtension(units);
  }
  sAIFilePath->DisposeFilePath(path);
  return result;
}

int32_t rasterFormatOfInfo(const HostRasterRecord& info) {
  if (info.colorSpace == 0) return info.bitsPerPixel == 1 ? 0 : 1;
  for (const RasterSpace& s : kRasterSpaces) {
    if (s.space == info.colorSpace) return s.format;
  }
  return -1;
}

}  // namespace seekswap
