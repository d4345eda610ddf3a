/*
 * Turns the polled state of a key into a single press per stroke, by a latch that holds until a
 * poll finds the key up.
 */
#include "products/shared/KeyLatches.h"

#include "plugin_base/HostUIHelpers.h"

namespace qxshared {

bool keyDown(int virtualKey) { return pluginbase::isKeyDown(virtualKey); }

// Polls that find the key down, down, up, down answer true, false, false, true.
bool KeyLatches::pressed(int virtualKey) {
  bool& latch = latched_[static_cast<size_t>(virtualKey) & 0xFF];
  if (!keyDown(virtualKey)) {
    latch = false;
    return false;
  }
  if (latch) return false;
  latch = true;
  return true;
}

}  // namespace qxshared
