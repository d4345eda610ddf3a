// The on-canvas tools read their modifier and command keys from the keyboard inside each
// tool message; a latch per key makes a held key act once per press.
#pragma once

#include <array>

namespace qxshared {

// Whether a key is held (the platform's keyboard state).
bool keyDown(int virtualKey);

// One latch per virtual key: a toggle acts once per press of its key.
class KeyLatches {
 public:
  // True once when the key goes down; the latch clears when the key is seen up.
  bool pressed(int virtualKey);
  void clear() { latched_.fill(false); }

 private:
  std::array<bool, 256> latched_{};
};

}  // namespace qxshared
