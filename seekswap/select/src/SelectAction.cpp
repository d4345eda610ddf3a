// The select action's playback.
#include "seekswap/select/SelectAction.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/ArtTouches.h"

namespace seekswap {

namespace {

constexpr int32_t kSelectCode = 1;
constexpr int32_t kDefaultKind = kPathKind;
constexpr double kDefaultPercent = 100.0;
constexpr double kPercent = 100.0;

// The host art types each kind is looked for among.
std::vector<int16_t> typesOfKind(int32_t kind) {
  switch (kind) {
    case kAnyKind: return {hostart::kAny};
    case kGroupKind: return {hostart::kGroup};
    // Paths and guides have the same host types; selectCandidates tells them apart with
    // isGuidePath.
    case kPathKind:
    case kGuideKind: return {hostart::kPath, hostart::kCompoundPath};
    case kRasterKind: return {hostart::kRaster};
    case kLinkedKind: return {hostart::kPlaced};
    case kSymbolKind: return {hostart::kSymbol};
    case kTextKind: return {qxartkit::arttype::kTextFrame};
    case kMeshKind: return {qxartkit::arttype::kMesh};
    // Kinds 9 to 15 are all plug-in groups to the host; selectCandidates separates them by the
    // name of the owning group.
    default: return {hostart::kPluginGroup};
  }
}

// The document's art matching the specifications, in document order.
std::vector<HostArtHandle> matching(const std::vector<HostMatchingArtSpec>& specs) {
  std::vector<HostArtHandle> out;
  HostArtHandle* matches = nullptr;
  int32_t count = 0;
  if (sAIMatchingArt->GetMatchingArt(specs.data(), static_cast<int16_t>(specs.size()), &matches,
                                     &count) != 0) {
    return out;
  }
  // The handles are copied out before the host's block is freed; a negative count is taken as
  // none.
  out.assign(matches, matches + std::max(count, 0));
  if (matches && sAIBlock) sAIBlock->DisposeBlock(matches);
  return out;
}

// The view refers to the host's own string and copies nothing, so it is meant for immediate
// comparison. Art without a plug-in group, or any failed call, gives an empty view.
std::string_view groupNameOf(HostArtHandle art) {
  HostPluginGroupHandle group = nullptr;
  const char* name = nullptr;
  if (!sAIPluginGroup || sAIPluginGroup->GetPluginArtPluginGroup(art, &group) != 0 || !group ||
      sAIPluginGroup->GetAIPluginGroupName(group, &name) != 0 || !name) {
    return {};
  }
  return name;
}

HostArtHandle resultArtOf(HostArtHandle art) {
  HostArtHandle result = nullptr;
  if (!sAIPluginGroup || sAIPluginGroup->GetPluginArtResultArt(art, &result) != 0) return nullptr;
  return result;
}

// Stops at the first layer with selected art. A layer that cannot be read counts as having none.
bool anyLayerHoldsSelection() {
  int32_t count = 0;
  if (!sAILayer || sAILayer->CountLayers(&count) != 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    HostLayerHandle layer = nullptr;
    HostBool selected = 0;
    if (sAILayer->GetNthLayer(i, &layer) == 0 &&
        sAILayer->LayerHasSelectedArt(layer, &selected) == 0 && selected) {
      return true;
    }
  }
  return false;
}

// The rectangle means something only when the answer is true. The calls are chained so that the
// first failure skips the rest, yet the clean-up below still runs.
bool activeArtboardRect(HostRealRect& rect) {
  if (!sAIArtboard) return false;
  HostArtboardList list = nullptr;
  if (sAIArtboard->GetArtboardList(&list) != 0) return false;
  int32_t index = 0;
  HostArtboardProperties props = nullptr;
  // The properties record is made first; the host fills it.
  bool ok = sAIArtboard->Init(&props) == 0;
  ok = ok && sAIArtboard->GetActive(list, &index) == 0 &&
       sAIArtboard->GetArtboardProperties(list, index, &props) == 0 &&
       sAIArtboard->GetPosition(props, &rect) == 0;
  // Init may have made the record even if a later call failed, so it is freed by its pointer and
  // not by `ok`; the list is released in either case.
  if (props) sAIArtboard->Dispose(props);
  sAIArtboard->ReleaseArtboardList(list);
  return ok;
}

bool isLayerGroup(HostArtHandle art) {
  HostBool layer = 0;
  return sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer;
}

HostLayerHandle layerOf(HostArtHandle art) {
  HostLayerHandle layer = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != 0) return nullptr;
  return layer;
}

bool editableGuides() {
  HostBool on = 1;  // the host's own default
  // If the suite is missing, the starting value stands and guides count as editable.
  if (sAIPreference) sAIPreference->GetBooleanPreference(nullptr, "editableGuides", &on);
  return on != 0;
}

void selectArtAndLeaves(HostArtHandle art) {
  sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  for (HostArtHandle leaf : leaves)
    sAIArt->SetArtUserAttr(leaf, hostart::kSelected, hostart::kSelected);
}

}  // namespace

HostErr readSelectRequest(HostActionParamValue params, SelectRequest& request) {
  int32_t code = 0;
  // An error here is passed on before `request` is touched. A code other than 1 answers 0, the
  // same as success, so a caller that must tell the two apart has to read the code itself, as
  // playSelectAction does.
  if (HostErr err = sAIActionManager->GetInteger(params, hostActionCode("code"), &code)) return err;
  if (code != kSelectCode) return 0;
  int32_t kind = kDefaultKind, scope = kScopeDocument;
  // The default is assigned again on failure because the call may have written to the variable;
  // the same holds for the two reads below.
  if (sAIActionManager->GetInteger(params, hostActionCode("kndc"), &kind) != 0) kind = kDefaultKind;
  if (sAIActionManager->GetInteger(params, hostActionCode("scha"), &scope) != 0)
    scope = kScopeDocument;
  uint32_t unit = 0;
  double percent = kDefaultPercent;
  if (sAIActionManager->GetUnitReal(params, hostActionCode("rndf"), &unit, &percent) != 0)
    percent = kDefaultPercent;
  // A kind of 0 becomes 1 and 40 becomes 15, so kAnyKind cannot be reached through the action's
  // parameters.
  request.kind = std::clamp(kind, 1, kArtKindCount - 1);
  request.scope = std::clamp(scope, 0, 3);
  // 25 becomes 0.25. Values above 100 are not cut: 250 gives 2.5, which selectFraction treats as
  // all.
  request.fraction = percent / kPercent;
  return 0;
}

// Climbs from the art until it meets the kept line, then walks back down adding states. With the
// line G, A and a question about B, another child of G, the climb collects B and stops at G; A is
// dropped, the line becomes G, B, and only B's own states are asked for. Null art counts as
// neither hidden nor locked.
uint8_t InheritedStates::of(HostArtHandle art) {
  if (art == nullptr) return 0;
  // Up to the nearest art of the kept line (or the top), then the states down again.
  chain_.clear();
  size_t keep = 0;
  uint8_t above = 0;
  bool onLine = false;
  for (HostArtHandle a = art; a != nullptr; a = pluginbase::artParent(a)) {
    // Searched from the bottom up, as in document order the parent is usually near the end of the
    // line.
    for (size_t i = line_.size(); i-- > 0 && !onLine;) {
      if (line_[i].art != a) continue;
      keep = i + 1;
      // This entry already includes everything above it, its layer too, so the climb can end here.
      above = line_[i].states;
      onLine = true;
    }
    if (onLine) break;
    chain_.push_back(a);
  }
  // Reached only when the climb ran to the top without meeting the line. The layer's states come
  // from its first art and are folded into every entry added below, without an entry of their own.
  if (!onLine && !chain_.empty()) {
    // The top of the chain: its layer counts too.
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr;
    if (sAIArt->GetLayerOfArt(chain_.back(), &layer) == 0 && layer &&
        sAIArt->GetFirstArtOfLayer(layer, &top) == 0 && top)
      above |= ownStates(top);
  }
  // Entries below the shared ancestor belong to another branch and must go before the new ones are
  // added; with no shared ancestor keep is 0 and the line starts afresh.
  line_.resize(keep);
  for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
    above |= ownStates(*it);
    line_.push_back({*it, above});
  }
  return above;
}

uint8_t InheritedStates::ownStates(HostArtHandle art) {
  int32_t v = 0;
  // Art whose attributes cannot be read counts as visible and unlocked.
  if (sAIArt->GetArtUserAttr(art, hostart::kHidden | hostart::kLocked, &v) != 0) return 0;
  return static_cast<uint8_t>(((v & hostart::kHidden) ? kHidden : 0) |
                              ((v & hostart::kLocked) ? kLocked : 0));
}

std::vector<HostArtHandle> selectCandidates(const SelectRequest& r) {
  // The plug-in objects' result art, and the first image of symbol sets, looked up by hash.
  std::unordered_set<HostArtHandle> pluginResults, symbolSetImages;
  // Only these two kinds use the sets, so the others are spared the extra search through all
  // plug-in groups.
  if (r.kind == kGroupKind || r.kind == kRasterKind)
    for (HostArtHandle p : matching({{hostart::kPluginGroup, 0, 0}})) {
      const HostArtHandle result = resultArtOf(p);
      if (result == nullptr) continue;
      pluginResults.insert(result);
      if (groupNameOf(p) == artKindGroupNames[kSymbolSetKind])
        if (HostArtHandle first = pluginbase::artFirstChild(result)) symbolSetImages.insert(first);
    }
  InheritedStates states;
  std::vector<HostMatchingArtSpec> specs;
  for (int16_t type : typesOfKind(r.kind)) {
    // The second field picks the attributes to test and the third their required value, so 0, 0
    // sets no condition.
    specs.push_back(r.scope == kScopeSelection
                        ? HostMatchingArtSpec{type, hostart::kSelected, hostart::kSelected}
                        : HostMatchingArtSpec{type, 0, 0});
  }
  // One query for all types keeps paths and compound paths in a single document order, the order
  // in which InheritedStates is cheapest.
  const std::vector<HostArtHandle> found = matching(specs);
  HostLayerHandle current = nullptr;
  if (sAILayer) sAILayer->GetCurrentLayer(&current);
  HostRealRect artboard{};
  // Read once for the whole loop. Without a rectangle, the artboard scope lets nothing through.
  const bool haveArtboard = activeArtboardRect(artboard);
  const bool guidesEditable = editableGuides();

  std::vector<HostArtHandle> out;
  for (HostArtHandle art : found) {
    // A layer's own group has the group type too and would otherwise be found as if it were a
    // group in the artwork.
    if (isLayerGroup(art) || states.hiddenOrLocked(art)) continue;
    bool keep = true;
    switch (r.kind) {
      case kAnyKind: keep = !r.ignoreGuidesForAnyKind || !pluginbase::isGuidePath(art); break;
      case kPathKind: keep = !pluginbase::isGuidePath(art); break;
      case kGuideKind: keep = guidesEditable && pluginbase::isGuidePath(art); break;
      // The group holding a plug-in object's result belongs to that object, which has a kind of
      // its own.
      case kGroupKind: keep = pluginResults.count(art) == 0; break;
      case kRasterKind:
        // A symbol set's first image is its own drawing, not the user's raster.
        keep = symbolSetImages.count(art) == 0;
        break;
      default:
        // Only kinds from kBlendKind up have a group name to compare; linked art, symbols, text
        // and meshes are settled by their host type.
        if (r.kind >= kBlendKind) keep = groupNameOf(art) == artKindGroupNames[r.kind];
        break;
    }
    if (!keep) continue;
    if (r.scope == kScopeArtboard && !(haveArtboard && artTouchesRect(art, artboard))) continue;
    if (r.scope == kScopeLayer && layerOf(art) != current) continue;
    out.push_back(art);
  }
  return out;
}

void selectFraction(const std::vector<HostArtHandle>& candidates, double fraction,
                    SeekswapRandom& random) {
  // Candidates must be collected before this, since the selection scope finds them by the selected
  // attribute cleared here.
  sAIMatchingArt->DeselectAll();
  for (HostArtHandle art : candidates) {
    // Each candidate is drawn for separately, so the number kept varies: at 0.25 a draw of 0.2
    // keeps the art and 0.3 drops it, and 100 candidates give about 25. From 1 up no draw is made
    // and the random sequence does not advance.
    if (fraction < 1.0 && fraction < random.uniformDraw()) continue;
    HostArtHandle target = art;
    int16_t type = 0;
    if (sAIArt->GetArtType(art, &type) == 0 && type == hostart::kPluginGroup) {
      // Without result art the plug-in art itself is selected.
      if (HostArtHandle result = resultArtOf(art)) target = result;
    }
    selectArtAndLeaves(target);
  }
  // The selection of a played action is no step of its own.
  if (sAIUndo) sAIUndo->SetSilent(1);
}

HostErr playSelectAction(HostActionParamValue params, SeekswapRandom& random) {
  SelectRequest request;
  int32_t code = 0;
  if (HostErr err = sAIActionManager->GetInteger(params, hostActionCode("code"), &code)) return err;
  // Checked here as well because readSelectRequest also answers 0 for another code; going on would
  // then run the default request and select the document's paths.
  if (code != kSelectCode) return 0;
  if (HostErr err = readSelectRequest(params, request)) return err;
  // Leaves early so that neither the selection nor the undo context is touched when there is
  // nothing to choose from.
  if (request.scope == kScopeSelection && !anyLayerHoldsSelection()) return 0;
  selectFraction(selectCandidates(request), request.fraction, random);
  return 0;
}

}  // namespace seekswap
