// Compound paths of one member, unnecessary groups and zero opacities.
#include "pathmend/cleanup/StructureCleanups.h"

#include <algorithm>

#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace pathmend {

namespace {

std::vector<HostArtHandle> membersOf(HostArtSet set) {
  std::vector<HostArtHandle> out;
  size_t count = 0;
  if (set == nullptr || sAIArtSet->CountArtSet(set, &count) != 0) return out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) out.push_back(art);
  }
  return out;
}

CheckupIssue issueOf(HostArtHandle art) {
  CheckupIssue issue;
  issue.art = art;
  return issue;
}

bool listed(const IssueList& issues, HostArtHandle art) {
  return std::any_of(issues.begin(), issues.end(),
                     [art](const CheckupIssue& i) { return i.art == art; });
}

bool isPathOrCompound(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  return type == hostart::kPath || type == hostart::kCompoundPath;
}

bool valid(HostArtHandle art) { return art != nullptr && sAIArt->ValidArt(art, 1) != 0; }

bool insideCompoundPath(HostArtHandle art) {
  for (HostArtHandle up = pluginbase::artParent(art); up != nullptr; up = pluginbase::artParent(up))
    if (pluginbase::artType(up) == hostart::kCompoundPath) return true;
  return false;
}

// Moves the children, in child order, directly above `art`, so that they keep their
// stacking order where it stood.
void liftChildrenAbove(HostArtHandle art, const std::vector<HostArtHandle>& children) {
  HostArtHandle below = art;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (sAIArt->ReorderArt(*it, hostart::kPlaceAbove, below) == 0) below = *it;
  }
}

HostLayerHandle layerOf(HostArtHandle art) {
  HostLayerHandle layer = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != 0) return nullptr;
  return layer;
}

// The knockout that applies to the art: its own for a group, else its parent's, an
// inherited one resolved.
bool underKnockout(HostArtHandle art) {
  HostArtHandle from =
      pluginbase::artType(art) == hostart::kGroup ? art : pluginbase::artParent(art);
  if (from == nullptr) return false;
  int32_t knockout = sAIBlendStyle->GetKnockout(from);
  if (knockout != hostblend::kKnockoutOn && knockout != hostblend::kKnockoutOff)
    knockout = sAIBlendStyle->GetInheritedKnockout(from);
  return knockout == hostblend::kKnockoutOn;
}

// The field's "Opacity" entry reads exactly 0; `attrs` keeps the dictionary (one count).
bool fieldAtZeroOpacity(HostParserPaintField field, HostDictionaryRef& attrs) {
  attrs = nullptr;
  if (sAIArtStyleParser->GetPaintFieldTransparency(field, &attrs) != 0 || attrs == nullptr)
    return false;
  double opacity = 1;
  return sAIDictionary->GetRealEntry(attrs, sAIDictionary->Key("Opacity"), &opacity) == 0 &&
         opacity == 0;
}

}  // namespace

int32_t removeUnnecessaryCompoundPaths(HostArtSet set, IssueList& issues, bool countOnly) {
  issues.clear();
  int32_t count = 0;
  for (HostArtHandle art : membersOf(set)) {
    if (pluginbase::artType(art) != hostart::kCompoundPath || !valid(art)) continue;
    std::vector<HostArtHandle> members;
    collectCompoundMemberPaths(art, members);
    if (members.size() != 1) continue;
    if (countOnly) {
      issues.push_back(issueOf(art));
      ++count;
      continue;
    }
    HostArtHandle path = members.front();
    if (sAIArt->ReorderArt(path, hostart::kPlaceAbove, art) != 0) continue;
    sAIArt->TransferAttributes(art, path, ~uint64_t{0});
    if (sAIArt->DisposeArt(art) == 0) ++count;
  }
  return count;
}

void ungroupIfUnnecessary(HostArtHandle group, int32_t depth, int32_t& counter, IssueList& issues,
                          bool countOnly) {
  if (!countOnly && !valid(group)) return;
  std::vector<HostArtHandle> children = pluginbase::artChildren(group);
  bool nested = false;
  for (HostArtHandle child : children) {
    if (pluginbase::artType(child) != hostart::kGroup) continue;
    nested = true;
    ungroupIfUnnecessary(child, depth + 1, counter, issues, countOnly);
  }
  if (nested) children = pluginbase::artChildren(group);
  const bool unnecessary = insideCompoundPath(group) || children.empty() ||
                           (children.size() == 1 && !artHasAppearanceToKeep(group));
  if (!unnecessary) return;
  if (countOnly) {
    if (listed(issues, group)) return;
    issues.push_back(issueOf(group));
    ++counter;
    return;
  }
  liftChildrenAbove(group, children);
  if (sAIArt->DisposeArt(group) == 0) ++counter;
}

int32_t removeUnnecessaryGroups(IssueList& issues, bool wholeDocument, bool affectLocked,
                                bool countOnly) {
  issues.clear();
  HostArtSet set = nullptr;
  uint64_t n = 0;
  if (!wholeDocument && documentHasSelectedArt()) collectSelectedArt(set, n);
  else collectDocumentArt(set, n, affectLocked);
  const std::vector<HostArtHandle> members = membersOf(set);
  sAIArtSet->DisposeArtSet(&set);
  int32_t count = 0;
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    const HostArtHandle art = *it;
    if (!countOnly && !valid(art)) continue;
    if (pluginbase::artType(art) != hostart::kGroup || isInsidePluginArt(art) ||
        isLayerGroup(art) || pluginbase::isClipGroup(art) || artHasAppearanceToKeep(art))
      continue;
    ungroupIfUnnecessary(art, 0, count, issues, countOnly);
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Unnecessary Groups");
  return count;
}

bool clearZeroOpacityPaints(HostArtHandle art, bool countOnly) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parsed()) return false;
  const HostStyleParser parser = style.parser();
  bool found = false;
  const int32_t fields = sAIArtStyleParser->CountPaintFields(parser);
  for (int32_t i = 0; i < fields; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, i, &field) != 0 || field == nullptr) continue;
    if (sAIArtStyleParser->IsPaintFieldVisible(field) == 0) continue;
    const bool fill = sAIArtStyleParser->IsFill(field) != 0;
    HostFillStyle fillStyle{};
    HostStrokeStyle strokeStyle{};
    HostErr read = fill ? sAIArtStyleParser->GetFill(field, &fillStyle, nullptr)
                        : sAIArtStyleParser->GetStroke(field, &strokeStyle, nullptr);
    if (read != 0) continue;
    HostColor& color = fill ? fillStyle.color : strokeStyle.color;
    if (color.kind == colorkind::kNone) continue;
    HostDictionaryRef attrs = nullptr;
    if (fieldAtZeroOpacity(field, attrs)) {
      found = true;
      if (!countOnly) {
        color = HostColor{};
        color.kind = colorkind::kNone;
        if (fill) sAIArtStyleParser->SetFill(field, &fillStyle);
        else sAIArtStyleParser->SetStroke(field, &strokeStyle);
        sAIDictionary->SetRealEntry(attrs, sAIDictionary->Key("Opacity"), 1.0);
        sAIArtStyleParser->SetPaintFieldTransparency(field, attrs);
      }
    }
    if (attrs != nullptr) sAICountedObject->Release(attrs);
  }
  if (found && !countOnly) style.apply();
  return found;
}

int32_t removeZeroOpacities(HostArtSet set, IssueList& issues, bool countOnly) {
  issues.clear();
  int32_t count = 0;
  std::vector<HostLayerHandle> deletedLayers;
  for (HostArtHandle art : membersOf(set)) {
    if (!deletedLayers.empty() &&
        std::find(deletedLayers.begin(), deletedLayers.end(), layerOf(art)) != deletedLayers.end())
      continue;
    if (!countOnly && !valid(art)) continue;
    if (isGuideArt(art) || isInsideBlend(art) || isTextWrapObject(art) || isCompoundMember(art))
      continue;
    if (isPathOrCompound(art) && pluginbase::hasUserAttribute(art, hostart::kClipMask)) continue;
    if (underKnockout(art)) continue;
    if (sAIBlendStyle->GetOpacity(art) == 0) {
      ++count;
      if (countOnly) {
        issues.push_back(issueOf(art));
      } else if (isLayerGroup(art)) {
        const HostLayerHandle layer = layerOf(art);
        if (layer != nullptr && sAILayer->DeleteLayer(layer) == 0) deletedLayers.push_back(layer);
      } else {
        sAIArt->DisposeArt(art);
      }
      continue;
    }
    if (isPathOrCompound(art) && clearZeroOpacityPaints(art, countOnly)) {
      ++count;
      if (countOnly) issues.push_back(issueOf(art));
    }
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Zero Opacities");
  return count;
}

}  // namespace pathmend
