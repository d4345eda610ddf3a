// The six annotation colours the tools' preferences index (red, blue, magenta, green,
// black, grey) and the popup that chooses one in their option dialogs: each entry, and the
// popup's face for the chosen one, shows a swatch of its colour.
#pragma once

#include <cstdint>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"

namespace qxshared {

// 16-bit red, green, blue.
inline constexpr ADMRGBColor kAnnotationColors[6] = {{65535, 0, 0},     {0, 32768, 65535},
                                                     {65535, 0, 65535}, {0, 65535, 0},
                                                     {0, 0, 0},         {32768, 32768, 32768}};
inline constexpr int32_t kAnnotationColorCount = 6;

// The popup item's draw procedure (the swatch of the selected entry) and its list's entry
// draw procedure.
void annotationColorFaceDraw(ADMItemRef item, ADMDrawerRef drawer);
void annotationColorEntryDraw(ADMEntryRef entry, ADMDrawerRef drawer);
// Sets both on a popup item.
void useAnnotationColorPopup(ADMItemRef popup);

}  // namespace qxshared
