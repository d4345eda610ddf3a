// The Curvature Visualizer effect as a part of the Vestora module: its edit and render in
// the live-effect row the shell keeps for it, and the effect's state (the panel state and
// the instance the panel shows), which the module keeps and the panel reaches through
// curvatureVisualizerState().
#pragma once

#include "vestora/curvature/effect/CurvatureVisualizerParameters.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

void installCurvatureVisualizer(PartContext& context);
// The state installCurvatureVisualizer made (owned by the plug-in object); null before.
CurvatureVisualizerState* curvatureVisualizerState();

}  // namespace vestora
