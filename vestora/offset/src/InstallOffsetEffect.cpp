/*
 * Connects the Offset and Block Shadow effects to the plug-in's hook table. Most hooks go through
 * current(), which refreshes the shared state from the plug-in object before handing it on;
 * interpolation needs only its message. The state is handed to the hooks, and gState is a plain
 * pointer to it, set at installation and cleared at stopping.
 */
#include "vestora/offset/InstallOffsetEffect.h"

#include <memory>

#include "vestora/VestoraPlugin.h"
#include "vestora/offset/BlockShadowEffect.h"
#include "vestora/offset/BlockShadowInstances.h"
#include "vestora/offset/EffectParameters.h"
#include "vestora/offset/OffsetEffect.h"

namespace vestora {

namespace {

OffsetEffectState* gState = nullptr;

// The state with what the plug-in object knows now: the registered effects, the
// document's scale and the list of art the module itself re-rendered.
OffsetEffectState& current() {
  // Without a plug-in object the state keeps the values of the last refresh.
  if (VestoraPlugin* p = plugin()) {
    gState->offsetEffect = p->effects[static_cast<int>(Effect::Offset)];
    gState->shadowEffect = p->effects[static_cast<int>(Effect::BlockShadow)];
    // A scale of zero or below becomes 1, so users of the state get a positive factor.
    gState->documentScale = p->documentScale > 0 ? p->documentScale : 1;
    // Points at the plug-in's own list, so changes made through it show there.
    gState->editedArt = &p->rerenderedArt;
    gState->pluginRef = p->pluginRef;
  }
  return *gState;
}

}  // namespace

OffsetEffectState* offsetEffectState() { return gState; }

void installOffsetEffect(EffectHooks& hooks) {
  gState = hooks.own(std::make_shared<OffsetEffectState>());
  hooks.offset.edit = [](HostLiveEffectEditParamMessage& m) {
    return editOffsetParameters(current(), m);
  };
  hooks.offset.run = [](HostLiveEffectGoMessage& m) { return runOffsetEffect(current(), m); };
  hooks.blockShadow.edit = [](HostLiveEffectEditParamMessage& m) {
    return editBlockShadowParameters(current(), m);
  };
  hooks.blockShadow.run = [](HostLiveEffectGoMessage& m) {
    return runBlockShadowEffect(current(), m);
  };
  hooks.blockShadow.interpolate = [](HostLiveEffectInterpParamMessage& m) {
    return interpolateBlockShadowParameters(m);
  };
  hooks.blockShadowPanel.select = [](int32_t kind) { return selectBlockShadows(current(), kind); };
  hooks.offsetGradients.revalidateGradientReference = [](bool stroke) {
    OffsetParams& p = current().offsetPanel();
    return revalidateGradientReference(stroke ? p.strokeGradient : p.fillGradient);
  };
  hooks.offsetGradients.takesColorFromGradient = [](HostArtHandle art) {
    return offsetTakesColorFromGradient(current(), art);
  };
  hooks.started.push_back([] { acquireOffsetEffectSuites(); });
  // After this runs gState is null, and a hook that calls current() would dereference it.
  hooks.stopping.push_back([] {
    releaseOffsetEffectSuites();
    gState = nullptr;
  });
}

}  // namespace vestora
