// Splatter's warning before a long render (layout 16023, "SPLTimeWarning"); the panel
// flyout's "Reset Warning Dialog" switches it on again.
#include "vestora/helpers/LongRenderWarning.h"
#include "vestora/splatter/effect/InstallSplatterEffect.h"

namespace vestora {

bool runSplatterTimeWarning(SplatterEffectState& state) {
  LongRenderWarning warning{"SPLTimeWarning", 16023,
                            "Reset warning using the QX Splatter panel flyout menu",
                            &state.showTimeWarning};
  return runLongRenderWarning(state.pluginRef, warning);
}

}  // namespace vestora
