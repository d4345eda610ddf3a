// Art tests and walks over the host's art tree.
#include "pathmend/cleanup/ArtTests.h"


#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "host/TextEngineSuites.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

const HostPluginGroupSuite* sAIPluginGroup = nullptr;
const HostBlendStyleSuite* sAIBlendStyle = nullptr;
const HostMaskSuite* sAIMask = nullptr;

namespace {

bool isLayerGroup(HostArtHandle art) {
  HostBool layerGroup = 0;
  return sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup != 0;
}

bool isBlendArt(HostArtHandle art) {
  if (sAIPluginGroup == nullptr || pluginbase::artType(art) != hostart::kPluginGroup) return false;
  HostPluginGroupHandle group = nullptr;
  const char* name = nullptr;
  return sAIPluginGroup->GetPluginArtPluginGroup(art, &group) == 0 && group != nullptr &&
         sAIPluginGroup->GetAIPluginGroupName(group, &name) == 0 && name != nullptr &&
         std::strcmp(name, "Adobe Path Blends") == 0;
}

template <class Test>
bool anyAncestor(HostArtHandle art, Test test) {
  for (HostArtHandle up = pluginbase::artParent(art); up != nullptr; up = pluginbase::artParent(up))
    if (test(up)) return true;
  return false;
}

// What the parsed style paints: a fill or stroke field whose colour is not "none".
struct StylePaint {
  bool parsed = false;
  bool paints = false;
};

StylePaint parsedPaintOf(const qxshared::ParsedStyle& style) {
  StylePaint out;
  if (!style.parsed()) return out;
  out.parsed = true;
  const int32_t fields = sAIArtStyleParser->CountPaintFields(style.parser());
  for (int32_t i = 0; i < fields && !out.paints; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(style.parser(), i, &field) != 0) continue;
    if (sAIArtStyleParser->IsFill(field) != 0) {
      HostFillStyle fill{};
      out.paints = sAIArtStyleParser->GetFill(field, &fill, nullptr) == 0 &&
                   fill.color.kind != colorkind::kNone;
    } else if (sAIArtStyleParser->IsStroke(field) != 0) {
      HostStrokeStyle stroke{};
      out.paints = sAIArtStyleParser->GetStroke(field, &stroke, nullptr) == 0 &&
                   stroke.color.kind != colorkind::kNone;
    }
  }
  return out;
}

// The art's own style's paint, asked once per style while a checkup's reuse lives.
StylePaint parsedPaint(HostArtHandle art) {
  HostArtStyleHandle handle = nullptr;
  if (art == nullptr || sAIArtStyle == nullptr || sAIArtStyleParser == nullptr ||
      pluginbase::artStyleQuery(art, handle) != 0 || handle == nullptr)
    return parsedPaintOf(qxshared::ParsedStyle(art, qxshared::ParsedStyle::Of::ArtOnly));
  return keptPerStyle<StylePaint>(
      "paint of style", handle, [&] { return parsedPaintOf(qxshared::ParsedStyle(art, handle)); });
}

}  // namespace

bool isInsideBlend(HostArtHandle art) { return anyAncestor(art, isBlendArt); }

bool isInsidePluginArt(HostArtHandle art) {
  return anyAncestor(
      art, [](HostArtHandle up) { return pluginbase::artType(up) == hostart::kPluginGroup; });
}

bool isNestedArt(HostArtHandle art) {
  HostArtHandle parent = pluginbase::artParent(art);
  return parent != nullptr && !isLayerGroup(parent);
}

bool isTextWrapObject(HostArtHandle art) {
  if (isCompoundMember(art) && pluginbase::artParent(art) != nullptr)
    art = pluginbase::artParent(art);
  const int16_t type = pluginbase::artType(art);
  return (type == hostart::kPath || type == hostart::kCompoundPath) &&
         pluginbase::hasUserAttribute(art, hostart::kTextWrap);
}

bool hasNoVisiblePaint(HostArtHandle art) {
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle == nullptr || sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0 ||
      advanced != 0)
    return false;
  const StylePaint paint = parsedPaint(art);
  return paint.parsed && !paint.paints;
}

bool hasPaintedAncestorGroup(HostArtHandle art) {
  return anyAncestor(art, [](HostArtHandle up) {
    return pluginbase::artType(up) == hostart::kGroup && parsedPaint(up).paints;
  });
}

bool isClippedContent(HostArtHandle art) {
  HostArtHandle parent = pluginbase::artParent(art);
  if (parent != nullptr && pluginbase::hasUserAttribute(art, hostart::kClipMask) &&
      pluginbase::isClipGroup(parent) && !anyAncestor(parent, pluginbase::isClipGroup))
    return false;
  return anyAncestor(art, pluginbase::isClipGroup);
}

bool isPointTextFrame(HostArtHandle art) {
  int32_t type = -1;
  return qxartkit::sAITextFrame != nullptr &&
         pluginbase::artType(art) == qxartkit::arttype::kTextFrame &&
         qxartkit::sAITextFrame->GetType(art, &type) == 0 && type == hosttextframe::kPoint;
}

bool singleClippingPathOf(HostArtHandle art, HostArtHandle& out) {
  out = nullptr;
  if (!pluginbase::isClipGroup(art)) return false;
  const std::vector<HostArtHandle> children = pluginbase::artChildren(art);
  if (children.size() < 2) return false;
  HostArtHandle clip = nullptr;
  for (HostArtHandle child : children) {
    if (!pluginbase::hasUserAttribute(child, hostart::kClipMask)) continue;
    if (clip != nullptr) return false;
    clip = child;
  }
  out = clip;
  return clip != nullptr;
}

namespace {

// The frame's outline bounds, measured on a copy in the current layer; false when there is
// no layer group, the copy or outline fails or the outlines are empty.
bool outlineBounds(HostArtHandle frame, HostRealRect& bounds, bool& temporaryOutlines) {
  HostLayerHandle layer = nullptr;
  HostArtHandle group = nullptr;
  if (sAILayer == nullptr || sAILayer->GetCurrentLayer(&layer) != 0 || layer == nullptr ||
      sAIArt->GetFirstArtOfLayer(layer, &group) != 0 || group == nullptr)
    return false;
  HostBool editable = 1;
  static_cast<void>(sAILayer->GetLayerEditable(layer, &editable));
  if (editable == 0) static_cast<void>(sAILayer->SetLayerEditable(layer, 1));
  bool measured = false;
  HostArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(frame, hostart::kPlaceInsideOnTop, group, &copy) == 0 &&
      copy != nullptr) {
    HostArtHandle outline = nullptr;
    if (qxartkit::sAITextFrame->CreateOutline(copy, &outline) == 0 && outline != nullptr) {
      temporaryOutlines = true;
      HostRealRect r{};
      measured = sAIArt->GetArtBounds(outline, &r) == 0 && r.left <= r.right;
      if (measured) bounds = r;
      sAIArt->DisposeArt(outline);
    }
    sAIArt->DisposeArt(copy);
  }
  if (editable == 0) static_cast<void>(sAILayer->SetLayerEditable(layer, 0));
  return measured;
}

}  // namespace

bool artboardTestBounds(HostArtHandle art, bool textByOutline, HostRealRect& bounds,
                        bool& temporaryOutlines) {
  if (textByOutline && qxartkit::sAITextFrame != nullptr &&
      pluginbase::artType(art) == qxartkit::arttype::kTextFrame &&
      outlineBounds(art, bounds, temporaryOutlines))
    return true;
  HostArtHandle clip = nullptr;
  if (singleClippingPathOf(art, clip)) art = clip;
  return sAIArt->GetArtBounds(art, &bounds) == 0;
}

bool hasPlainTransparency(HostArtHandle art, bool requireUnstroked) {
  {
    const qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!style.parsed() || sAIArtStyleParser->IsStyleSimple(style.parser()) == 0) return false;
  }
  if (sAIBlendStyle == nullptr || sAIBlendStyle->GetOpacity(art) != 1.0 ||
      sAIBlendStyle->GetBlendingMode(art) != hostblend::kNormal ||
      sAIBlendStyle->HasOpacityMask(art) != 0)
    return false;
  return !requireUnstroked || !pluginbase::artPaint(art).stroke;
}

bool isCompoundMember(HostArtHandle art) { return pluginbase::isPathInCompound(art); }

bool isCompoundPathArt(HostArtHandle art) {
  return pluginbase::artType(art) == hostart::kCompoundPath;
}

bool isHiddenInHierarchy(HostArtHandle art) { return pluginbase::isArtOrAncestorHidden(art); }

bool isLockedInHierarchy(HostArtHandle art) { return pluginbase::isArtOrAncestorLocked(art); }

bool isGuideArt(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kCompoundPath && pluginbase::artFirstChild(art) == nullptr) return false;
  return (type == hostart::kPath || type == hostart::kCompoundPath) && pluginbase::isGuidePath(art);
}

bool isArtInSet(HostArtHandle art, HostArtSet set, size_t count) {
  if (sAIArtSet == nullptr) return false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle member = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &member) != 0) return false;
    if (member == art) return true;
  }
  return false;
}

namespace {

// The walk below `root`, `seen` holding what `list` holds.
void walkInto(HostArtHandle root, std::vector<HostArtHandle>& list,
              std::unordered_set<HostArtHandle>& seen) {
  for (HostArtHandle child : pluginbase::artChildren(root)) {
    if (seen.insert(child).second) list.push_back(child);
    if (!isCompoundPathArt(child)) walkInto(child, list, seen);
  }
}

}  // namespace

void walkArtTree(HostArtHandle root, std::vector<HostArtHandle>& list) {
  // A set beside the list keeps the walk linear where looking each object up in the list
  // would make it quadratic; the list comes out the same.
  std::unordered_set<HostArtHandle> seen(list.begin(), list.end());
  walkInto(root, list, seen);
}

void walkArtTree(HostArtHandle root, std::vector<HostArtHandle>& list,
                 std::unordered_set<HostArtHandle>& seen) {
  walkInto(root, list, seen);
}

void collectCompoundMemberPaths(HostArtHandle root, std::vector<HostArtHandle>& list) {
  std::vector<HostArtHandle> children = pluginbase::artChildren(root);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (pluginbase::hasFirstChild(*it)) {
      collectCompoundMemberPaths(*it, list);
    } else if (pluginbase::hasUserAttribute(*it, hostart::kPartOfCompound)) {
      list.push_back(*it);
    }
  }
}

namespace {

// The layer's title is the one the host keeps for art it made uneditable.
bool isNonEditableArtLayer(HostLayerHandle layer) {
  if (sAILayer == nullptr || sAIUnicodeString == nullptr) return false;
  HostUnicodeString title = nullptr;
  if (sAIUnicodeString->NewFromUTF8("", -1, &title) != 0) return false;
  bool match = false;
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAILayer->GetLayerTitle(layer, title) == 0 &&
      sAIUnicodeString->GetUTF16(title, &units, &length) == 0 && units != nullptr)
    match = std::u16string_view(units, static_cast<size_t>(length)) == u"Non Editable Art";
  sAIUnicodeString->Dispose(title);
  return match;
}

// From `art` down through last children, stopping at compound paths and childless art.
HostArtHandle deepestLast(HostArtHandle art) {
  for (;;) {
    HostArtHandle child = nullptr;
    if (isCompoundPathArt(art) || sAIArt->GetArtLastChild(art, &child) != 0 || child == nullptr)
      return art;
    art = child;
  }
}

}  // namespace

std::vector<HostArtHandle> artSetMembers(HostArtSet set) {
  std::vector<HostArtHandle> out;
  size_t count = 0;
  if (set == nullptr || sAIArtSet == nullptr || sAIArtSet->CountArtSet(set, &count) != 0)
    return out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) out.push_back(art);
  }
  return out;
}

std::vector<HostArtHandle> allDocumentArt() {
  if (sAIArtSet == nullptr) return {};
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}});
  std::vector<HostArtHandle> out = artSetMembers(set);
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

void moveChildrenAbove(HostArtHandle art, const std::vector<HostArtHandle>& children) {
  HostArtHandle below = art;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (sAIArt->ReorderArt(*it, hostart::kPlaceAbove, below) == 0) below = *it;
}

void collectUsageArt(std::vector<HostArtHandle>& list,
                     const std::vector<HostPatternHandle>& removedSymbols) {
  if (sAIArtSet == nullptr) return;
  const std::vector<HostArtHandle> all = allDocumentArt();
  list.insert(list.end(), all.begin(), all.end());
  // What the list holds, kept beside it for every walk below (a set made afresh for each
  // symbol's walk would grow with symbols times art).
  std::unordered_set<HostArtHandle> seen(list.begin(), list.end());
  int32_t symbols = 0;
  if (qxartkit::sAISymbol != nullptr && qxartkit::sAISymbol->CountSymbols(&symbols) == 0) {
    for (int32_t i = 0; i < symbols; ++i) {
      HostPatternHandle symbol = nullptr;
      HostArtHandle definition = nullptr;
      if (qxartkit::sAISymbol->GetNthSymbol(i, &symbol) != 0 || symbol == nullptr) continue;
      if (std::find(removedSymbols.begin(), removedSymbols.end(), symbol) != removedSymbols.end())
        continue;
      if (qxartkit::sAISymbol->GetSymbolDefinition(symbol, &definition) != 0 ||
          definition == nullptr)
        continue;
      list.push_back(definition);
      seen.insert(definition);
      walkArtTree(definition, list, seen);
    }
  }
  if (sAIMask == nullptr) return;
  std::vector<HostArtHandle> masks;
  for (HostArtHandle art : list) {
    HostMaskRef mask = nullptr;
    if (sAIMask->GetMask(art, &mask) != 0 || mask == nullptr) continue;
    if (HostArtHandle maskArt = sAIMask->GetArt(mask)) masks.push_back(maskArt);
  }
  for (HostArtHandle maskArt : masks) {
    list.push_back(maskArt);
    seen.insert(maskArt);
    walkArtTree(maskArt, list, seen);
  }
}

void collectStackedArt(std::vector<HostArtHandle>& list) {
  int32_t layers = 0;
  if (sAILayer == nullptr || sAILayer->CountLayers(&layers) != 0) return;
  for (int32_t i = layers - 1; i >= 0; --i) {
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr, first = nullptr;
    if (sAILayer->GetNthLayer(i, &layer) != 0 || layer == nullptr || isNonEditableArtLayer(layer))
      continue;
    if (sAIArt->GetFirstArtOfLayer(layer, &top) != 0 || top == nullptr ||
        sAIArt->GetArtFirstChild(top, &first) != 0 || first == nullptr)
      continue;
    HostArtHandle art = deepestLast(top);
    list.push_back(art);
    for (;;) {
      HostArtHandle prior = nullptr;
      while (art != top && (sAIArt->GetArtPriorSibling(art, &prior) != 0 || prior == nullptr)) {
        HostArtHandle parent = nullptr;
        if (sAIArt->GetArtParent(art, &parent) != 0 || parent == nullptr) {
          art = top;
          break;
        }
        art = parent;
      }
      if (art == top) break;
      art = deepestLast(prior);
      list.push_back(art);
    }
  }
}

}  // namespace pathmend
