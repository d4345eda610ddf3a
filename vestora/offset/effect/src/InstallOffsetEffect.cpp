#include "vestora/offset/effect/InstallOffsetEffect.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/DocumentNotices.h"
#include "host/Notifiers.h"
#include "plugin_base/ArtQueries.h"
#include "products/shared/EffectInstances.h"
#include "vestora/shell/EffectRows.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/BlockShadowInstances.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/OffsetEffect.h"

namespace vestora {

namespace {

OffsetEffectState* gState = nullptr;
PartContext* gContext = nullptr;
// Where the two effects' rows are among the shell's live-effect rows.
size_t gOffsetRow = 0, gShadowRow = 0;

HostLiveEffectHandle offsetHandle() { return gContext->effects[gOffsetRow].handle; }
HostLiveEffectHandle shadowHandle() { return gContext->effects[gShadowRow].handle; }

// The state with what the context says now: the registered effects, the document's
// scale and the list of art the module itself re-rendered.
OffsetEffectState& withContext() {
  gState->offsetEffect = offsetHandle();
  gState->shadowEffect = shadowHandle();
  gState->documentScale = gContext->state.documentScale > 0 ? gContext->state.documentScale : 1;
  gState->editedArt = &gContext->state.rerenderedArt;
  gState->pluginRef = gContext->pluginRef();
  return *gState;
}

// The keys blended between two Offset instances, in order (Block Shadow blends its own).
constexpr BlendedKey kOffsetKeys[] = {
    {"distance", Blend::Real},
    {"stepcount", Blend::Integer},
    {"easingvalue", Blend::Real},
    {"randomseed", Blend::Choice},
    {"randomizationvalue", Blend::Integer},
    {"opacityvalue", Blend::Real},
    {"strokecolor", Blend::Color},
    {"strokeweight", Blend::Real},
    {"fillcolor", Blend::Color},
};
// What the host sees of the two effects.
constexpr pluginbase::LiveEffectNames kOffsetNames{
    "BRVGQXOffset",       "QX Offset",
    "QX Offset...",       6,
    kScalableColorEffect, "vesd2:06a1d601-18ea-4915-8869-c1fc9dccdea0"};
constexpr pluginbase::LiveEffectNames kShadowNames{
    "BRVGQXLongShadow",   "QX Block Shadow",
    "QX Block Shadow...", 0x46,
    kScalableColorEffect, "vesd2:d4308cee-c274-47ca-a1cd-c03333cf7c77"};
constexpr ScaledKey kOffsetLengths[] = {{"distance", 16000, true}, {"strokeweight", 1000, false}};
constexpr ScaledKey kShadowLengths[] = {{"length", 16000, false}};

HostErr adjustOffsetColors(HostLiveEffectAdjustColorsMessage& m) {
  // An instance that lacks one of its colours is left as it is.
  if (!knownKey(m.parameters, "strokecolor") || !knownKey(m.parameters, "fillcolor")) return 0;
  HostErr result = 0;
  if ((m.visitFlags & hostvisit::kNoStrokes) == 0)
    if (HostErr err = adjustColor(m, "strokecolor")) result = err;
  if ((m.visitFlags & hostvisit::kNoFills) == 0)
    if (HostErr err = adjustColor(m, "fillcolor")) result = err;
  return result;
}

HostErr adjustShadowColor(HostLiveEffectAdjustColorsMessage& m) {
  // A shadow in the artwork's own colour has none to adjust.
  HostBool artworkColor = 0;
  const bool usesArtworkColor =
      knownKey(m.parameters, "useartworkcolor") &&
      sAIDictionary->GetBooleanEntry(m.parameters, sAIDictionary->Key("useartworkcolor"),
                                     &artworkColor) == 0 &&
      artworkColor;
  if ((m.visitFlags & hostvisit::kNoFills) != 0 || usesArtworkColor) return 0;
  return adjustColor(m, "shadowcolor");
}

// Whether the art's style may hold live effects: a style without any is answered without
// parsing it (most art after Select All).
bool mayHoldEffects(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle == nullptr || pluginbase::artStyleQuery(art, style) != 0 || style == nullptr)
    return true;
  HostBool effects = 1;
  return sAIArtStyle->ArtStyleHasEffects == nullptr ||
         sAIArtStyle->ArtStyleHasEffects(style, &effects) != 0 || effects != 0;
}

// Block Shadows are rendered again when the art they shadow changes, except for the change
// this module caused by rendering them: each art it rendered lets one change pass. The list
// is counted once a notice, so a notice of n art costs n look-ups, whatever the list holds.
void rerenderChangedBlockShadows(const HostNotifierMessage& m) {
  const auto* data = static_cast<const HostArtObjectsChangedData*>(m.notifyData);
  const HostLiveEffectHandle blockShadow = shadowHandle();
  std::vector<HostArtHandle>& rerendered = gContext->state.rerenderedArt;
  if (data == nullptr || sAIUUID == nullptr || blockShadow == nullptr) return;
  std::unordered_map<HostArtHandle, size_t> own;
  for (HostArtHandle art : rerendered) ++own[art];
  for (const HostUUIDList* list : {&data->inserted, &data->modified}) {
    for (int32_t i = 0; i < list->count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIUUID->GetArtFromUUID(list->uuids[i], &art) != 0 || art == nullptr) continue;
      const int16_t type = pluginbase::artType(art);
      if (type != hostart::kGroup && type != hostart::kPath && type != hostart::kCompoundPath &&
          type != hostart::kSymbol)
        continue;
      HostBool layerGroup = 0;
      if (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) continue;
      if (auto found = own.find(art); found != own.end() && found->second > 0) {
        --found->second;
        continue;
      }
      int32_t total = 0, pre = 0;
      if (!mayHoldEffects(art) || !qxshared::countEffectInstances(art, blockShadow, total, pre))
        continue;
      if (sAILiveEffect->MarkDirty(art) == 0) {
        rerendered.push_back(art);
        ++own[art];
      }
    }
  }
  // What is left to let pass, in the order it was rendered.
  std::vector<HostArtHandle> left;
  std::unordered_map<HostArtHandle, size_t> kept;
  for (HostArtHandle art : rerendered)
    if (kept[art]++ < own[art]) left.push_back(art);
  rerendered = std::move(left);
}

// Offsets that take a colour from a gradient are rendered again when the swatches change.
void rerenderGradientOffsets(const HostNotifierMessage&) {
  const HostLiveEffectHandle offset = offsetHandle();
  if (offset == nullptr || sAIArtSet == nullptr) return;
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return;
  const HostMatchingArtSpec any{hostart::kAny, 0, 0};
  if (sAIArtSet->MatchingArtSet(&any, 1, set) == 0) {
    size_t count = 0;
    sAIArtSet->CountArtSet(set, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      int32_t total = 0, pre = 0;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0 &&
          qxshared::countEffectInstances(art, offset, total, pre) &&
          offsetTakesColorFromGradient(withContext(), art))
        sAILiveEffect->MarkDirty(art);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
}

}  // namespace

OffsetEffectState* offsetEffectState() { return gState; }

void installOffsetEffect(PartContext& context) {
  EffectHooks& hooks = context.hooks;
  gContext = &context;
  gState = hooks.own(std::make_shared<OffsetEffectState>());

  pluginbase::LiveEffectRow offset{kOffsetNames};
  offset.artNotes = {"QXVE1Offset"};
  offset.edit = [](HostLiveEffectEditParamMessage& m) {
    return editOffsetParameters(withContext(), m);
  };
  offset.render = [](HostLiveEffectGoMessage& m) { return runOffsetEffect(withContext(), m); };
  offset.interpolate = blendKeys(context.state, kOffsetKeys);
  offset.scale = scaleKeys(context.state, kOffsetLengths);
  offset.adjustColors = adjustOffsetColors;

  pluginbase::LiveEffectRow shadow{kShadowNames};
  shadow.artNotes = {"QXVE1BlockShadow", "QXVE1BlockConsumingShadow"};
  shadow.edit = [](HostLiveEffectEditParamMessage& m) {
    return editBlockShadowParameters(withContext(), m);
  };
  shadow.render = [](HostLiveEffectGoMessage& m) { return runBlockShadowEffect(withContext(), m); };
  // The whole message, including the copy of the start dictionary into the output.
  shadow.interpolate = [](HostLiveEffectInterpParamMessage& m) {
    return interpolateBlockShadowParameters(m);
  };
  shadow.scale = scaleKeys(context.state, kShadowLengths);
  shadow.adjustColors = adjustShadowColor;

  gOffsetRow = context.effects.size();
  context.effects.push_back(std::move(offset));
  gShadowRow = context.effects.size();
  context.effects.push_back(std::move(shadow));

  hooks.effectSelect(context.effects[gShadowRow].name).select = [](int32_t kind) {
    return selectBlockShadows(withContext(), kind);
  };
  hooks.offsetGradients.revalidateGradientReference = [](bool stroke) {
    OffsetParams& p = withContext().offsetPanel();
    return revalidateGradientReference(stroke ? p.strokeGradient : p.fillGradient);
  };
  hooks.offsetGradients.takesColorFromGradient = [](HostArtHandle art) {
    return offsetTakesColorFromGradient(withContext(), art);
  };
  context.react(host::notifier::kArtObjectsChanged, rerenderChangedBlockShadows);
  context.react(host::notifier::kSwatchListChanged, rerenderGradientOffsets);
  hooks.started.push_back([] {
    // The effects are registered now: the panels and tools find their handles in the state.
    withContext();
    static_cast<void>(acquireOffsetEffectSuites());
  });
  hooks.stopping.push_back([] {
    releaseOffsetEffectSuites();
    gState = nullptr;
    gContext = nullptr;
  });
}

}  // namespace vestora
