// The keys a brush reads while a stroke is dragged: the arrows for hardness and noise
// before the drag has moved (size once it has), the digits for opacity, the brackets for
// size, X for the readouts and D or E for the preview colours (each once per press).
#pragma once

#include <cstdint>
#include <functional>

#include "mottlex/helpers/Preferences.h"

namespace mottlex {

// Platform virtual-key codes of the keys read.
namespace brushkey {
inline constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kDigit0 = 0x30,
                     kD = 0x44, kE = 0x45, kX = 0x58, kOpenBracket = 0xDB, kCloseBracket = 0xDD;
}

// Keys that act once per press: held since the last poll.
struct BrushKeyLatches {
  bool x = false, d = false, e = false;
};

// What one poll changed.
struct BrushKeyChanges {
  bool size = false, hardness = false, noise = false, opacity = false;
  bool readouts = false, colour = false;
  bool values() const { return size || hardness || noise || opacity; }
};

// One poll; `down` answers whether a key is held. The colours change only when there is
// something to paint.
BrushKeyChanges pollBrushKeys(BrushSettings& brush, BrushKeyLatches& latches, bool moved,
                              bool somethingToPaint, const std::function<bool(int)>& down);

}  // namespace mottlex
