// The Block Shadow effect's time warning: the shared long-render warning from the layout
// "LLSTimeWarning", whose "Don't show again" box switches the warning off.
#include "vestora/helpers/LongRenderWarning.h"
#include "vestora/offset/effect/BlockShadowEffect.h"

namespace vestora {

namespace {

inline constexpr int32_t kTimeWarningLayout = 16024;

}  // namespace

bool confirmLongRender(OffsetEffectState& state) {
  if (state.confirmLongRender) return state.confirmLongRender(state);
  LongRenderWarning warning{"LLSTimeWarning", kTimeWarningLayout,
                            "Reset warning using the QX Block Shadow panel flyout menu",
                            &state.showTimeWarning};
  return runLongRenderWarning(state.pluginRef, warning);
}

}  // namespace vestora
