#include "vestora/curvature/effect/InstallCurvatureVisualizer.h"

#include <cstring>
#include <memory>

#include "vestora/curvature/effect/CurvatureVisualizerEffect.h"
#include "vestora/curvature/effect/CurvatureVisualizerNames.h"

namespace vestora {

namespace {

CurvatureVisualizerState* gState = nullptr;

}  // namespace

CurvatureVisualizerState* curvatureVisualizerState() { return gState; }

void installCurvatureVisualizer(PartContext& context) {
  gState = context.hooks.own(std::make_shared<CurvatureVisualizerState>());
  // The shell registers the effect with its names and blend table; the part gives the
  // row its edit and render, and reads the handle from the row once it is registered.
  for (size_t i = 0; i < context.effects.size(); ++i) {
    if (std::strcmp(context.effects[i].name, kCurvatureVisualizerEffect) != 0) continue;
    auto withHandle = [&effects = context.effects, i]() -> CurvatureVisualizerState& {
      gState->effect = effects[i].handle;
      return *gState;
    };
    context.effects[i].edit = [withHandle](HostLiveEffectEditParamMessage& m) {
      return editCurvatureVisualizerParameters(withHandle(), m);
    };
    context.effects[i].render = [withHandle](HostLiveEffectGoMessage& m) {
      return runCurvatureVisualizerEffect(withHandle(), m);
    };
  }
}

}  // namespace vestora
