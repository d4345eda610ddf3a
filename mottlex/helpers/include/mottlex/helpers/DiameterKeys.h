// The bracket keys' acceleration of a brush's size: each press moves the size by the
// step, every eighth press in one direction doubles the step, and a change of direction
// (or moving the cursor) starts over at step 1.
#pragma once

namespace mottlex {

inline constexpr double kMinBrushSize = 1, kMaxBrushSize = 1000;

struct DiameterKeyState {
  double step = 1.0;
  int count = 0;
  bool up = true;
  // The cursor moved, or a tool was selected: the acceleration starts over.
  void reset() {
    step = 1.0;
    count = 0;
  }
};

// One press on `size` (kept within 1 and 1000); at the lower end the step starts over.
void pressDiameterKey(DiameterKeyState& state, double& size, bool up);

}  // namespace mottlex
