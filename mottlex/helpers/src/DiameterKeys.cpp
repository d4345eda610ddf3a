#include "mottlex/helpers/DiameterKeys.h"

namespace mottlex {

void pressDiameterKey(DiameterKeyState& state, double& size, bool up) {
  if (up != state.up) {
    state.reset();
    state.up = up;
  }
  size += up ? state.step : -state.step;
  ++state.count;
  if (state.count % 8 == 0) state.step *= 2;
  if (size > kMaxBrushSize) size = kMaxBrushSize;
  if (size < kMinBrushSize) {
    size = kMinBrushSize;
    state.step = 1.0;
  }
}

}  // namespace mottlex
