// The art queries the row tests and the pick-up share.
#include "MatchQueries_p.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "host/DictionarySuites.h"
#include "host/PaintSuites.h"
#include "seekswap/SeekswapSuites.h"

namespace seekswap::matchquery {

namespace {
int16_t typeOf(HostArtHandle art) { return pluginbase::artType(art); }
}  // namespace

using pluginbase::HostString;

// The art's name and whether it is the host's default one.
bool artName(HostArtHandle art, std::u16string& name, bool& isDefault) {
  // The host fills this string object in place. name and isDefault are written only after both
  // host calls succeed, so on false the caller's starting values still stand; callers start
  // isDefault as true, which makes an unreadable name count as a default one.
  HostString s = HostString::fromUTF16(u"");
  HostBool d = 0;
  if (sAIArt->GetArtName(art, s.get(), &d) != 0) return false;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(s.get(), &text, &length) != 0) return false;
  name.assign(text != nullptr ? text : u"", static_cast<size_t>((std::max)(length, 0)));
  isDefault = d != 0;
  return true;
}


// Walks the groups breadth first, one level per turn, and counts the turns. A group that holds a
// group that holds only a path gives the levels {outer} and {inner}, then an empty one, so the
// depth is 2.
int32_t groupDepth(HostArtHandle art) {
  if (typeOf(art) != hostart::kGroup) return 0;
  int32_t depth = 0;
  std::vector<HostArtHandle> level{art};
  while (!level.empty()) {
    ++depth;
    std::vector<HostArtHandle> next;
    for (HostArtHandle g : level)
      for (HostArtHandle c : pluginbase::artChildren(g))
        if (typeOf(c) == hostart::kGroup) next.push_back(c);
    level.swap(next);
  }
  return depth;
}

// The paths a row judges: the subpaths of a compound path, else the art itself.
std::vector<HostArtHandle> judgedPaths(HostArtHandle art) {
  // Art that is no compound path is returned without a type check, so the single element need not
  // be a path.
  if (typeOf(art) != hostart::kCompoundPath) return {art};
  qxartkit::ArtList all;
  qxartkit::collectLeafArt(art, all);
  std::vector<HostArtHandle> paths;
  // The leaves can be of other types too; only real paths may go on to the path suite.
  for (HostArtHandle a : all)
    if (typeOf(a) == hostart::kPath) paths.push_back(a);
  return paths;
}

// The comparison is exact: a handle lying on its anchor counts as none. Anchor (10, 10) with in
// (10, 10) and out (15, 10) is enough for true. An empty or unreadable path gives false.
bool hasHandles(HostArtHandle path) {
  int16_t n = 0;
  if (sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return false;
  std::vector<HostPathSegment> s(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, s.data()) != 0) return false;
  for (const HostPathSegment& g : s)
    if (g.in.h != g.p.h || g.in.v != g.p.v || g.out.h != g.p.h || g.out.v != g.p.v) return true;
  return false;
}

// Null stands for a missing suite as well as for a host error, so callers must test the result
// before they use it.
HostArtHandle pluginEditArt(HostArtHandle art) {
  HostArtHandle edit = nullptr;
  if (sAIPluginGroup == nullptr || sAIPluginGroup->GetPluginArtEditArt(art, &edit) != 0)
    return nullptr;
  return edit;
}

HostArtHandle pluginResultArt(HostArtHandle art) {
  HostArtHandle result = nullptr;
  if (sAIPluginGroup == nullptr || sAIPluginGroup->GetPluginArtResultArt(art, &result) != 0)
    return nullptr;
  return result;
}

// Looks at direct children only; art inside a child group is not counted.
int32_t countChildrenOfTypes(HostArtHandle parent, std::initializer_list<int16_t> types) {
  int32_t n = 0;
  for (HostArtHandle c : pluginbase::artChildren(parent))
    if (std::find(types.begin(), types.end(), typeOf(c)) != types.end()) ++n;
  return n;
}

// In radians from -pi to pi: a = 0 and b = 1 give pi / 2, a quarter turn. A positive scale shared
// by a and b cancels out.
double matrixRotation(const HostRealMatrix& m) { return std::atan2(m.b, m.a); }

bool rasterInfoOf(HostArtHandle art, HostRasterRecord& info) {
  return sAIRaster != nullptr && sAIRaster->GetRasterInfo(art, &info) == 0;
}

std::u16string symbolNameOf(HostArtHandle art) {
  HostPatternHandle symbol = nullptr;
  std::u16string name;
  if (qxartkit::sAISymbol == nullptr ||
      qxartkit::sAISymbol->GetSymbolOfInstance(art, &symbol) != 0 || symbol == nullptr)
    return name;
  pluginbase::HostString s = pluginbase::HostString::fromUTF16(u"");
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (qxartkit::sAISymbol->GetSymbolName(symbol, s.get()) == 0 &&
      sAIUnicodeString->GetUTF16(s.get(), &text, &length) == 0 && text != nullptr)
    name.assign(text, static_cast<size_t>((std::max)(length, 0)));
  return name;
}

int32_t envelopeStyle(HostArtHandle art) {
  HostArtHandle edit = pluginEditArt(art);
  HostDictionaryRef d = nullptr;
  if (edit == nullptr || sAIArt->GetDictionary(edit, &d) != 0 || d == nullptr) return 0;
  // The result is kept in style and found so that the dictionary reference can be released on the
  // one path that obtained it, before returning.
  int32_t style = 0;
  const bool found =
      sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("AIDeformStyle"), &style) == 0;
  sAICountedObject->Release(d);
  // The clamp keeps 0 free to mean that nothing was found: a stored 0 reads as 1 and a stored 7 as
  // 3.
  return found ? std::clamp(style, 1, 3) : 0;
}

std::vector<uint8_t> pluginData(HostArtHandle art) {
  std::vector<uint8_t> bytes;
  uint32_t count = 0;
  if (sAIPluginGroup == nullptr || sAIPluginGroup->GetPluginArtDataCount(art, &count) != 0 ||
      count == 0)
    return bytes;
  bytes.resize(count);
  // A failed read empties the buffer, so callers never see the zero bytes that resize put there as
  // if they were data.
  if (sAIPluginGroup->GetPluginArtDataRange(art, bytes.data(), 0, count) != 0) bytes.clear();
  return bytes;
}

}  // namespace seekswap::matchquery
