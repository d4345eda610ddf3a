// The Curvature Visualizer's panel as a part of the Vestora module: the hooks of the panel
// row the shell keeps for it (build, loading from the selection, swatch and units), the
// picker as a modal layout dialog, and the edit message's showing of the panel.
#pragma once

#include "vestora/curvature/panels/CurvatureVisualizerPanel.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

void installCurvatureVisualizerPanel(PartContext& context);
// The panel installCurvatureVisualizerPanel made (owned by the plug-in object); null before.
CurvatureVisualizerPanel* curvatureVisualizerPanel();

}  // namespace vestora
