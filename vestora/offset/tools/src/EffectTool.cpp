#include "vestora/offset/tools/EffectTool.h"

#include <windows.h>

namespace vestora {

const HostRGBColor kAnnotationPalette[6] = {{65535, 0, 0},     {0, 32768, 65535},
                                            {65535, 0, 65535}, {0, 65535, 0},
                                            {0, 0, 0},         {32768, 32768, 32768}};

bool escapeDown() { return keyDown(VK_ESCAPE); }

bool modifierDown(const HostToolMessage& message, int32_t bit, int virtualKey) {
  return (message.event.modifiers & bit) != 0 || keyDown(virtualKey);
}

bool shiftDown(const HostToolMessage& message) {
  return modifierDown(message, kHostShiftKey, VK_SHIFT);
}

bool altDown(const HostToolMessage& message) { return modifierDown(message, kHostAltKey, VK_MENU); }

}  // namespace vestora
