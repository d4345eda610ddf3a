// The Circle by Points tool: an exact circle through points placed with the host's cursor
// snapping, two points the ends of a diameter, three points on the circle; previewed with
// its centre, radii and diameter tip, created as a closed path at the insertion point.
#pragma once

#include <cstdint>

#include "host/CanvasSuites.h"
#include "products/shared/AnnotationColors.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The key-hint code of the tool.
inline constexpr uint8_t kCircleByPointsCode = 23;
// The undo step of every circle it makes.
inline constexpr const char* kCircleByPointsUndo = "Circle by Points";

// The construction phases.
namespace cbp {
inline constexpr int32_t kLocked = 0, kReady = 1, kSecondFollows = 2, kSecondDragged = 3,
                         kThirdFollows = 4, kThirdDragged = 5, kCancelled = 6;
}

// The annotation colour of a settings index (products/shared/AnnotationColors.h) as the
// annotator drawer takes it.
constexpr HostRGBColor annotationColor(int32_t index) {
  const ADMRGBColor& c =
      qxshared::kAnnotationColors[index < 0 || index >= qxshared::kAnnotationColorCount ? 0
                                                                                        : index];
  return {c.red, c.green, c.blue};
}

// Links the tool's row and annotator to the plug-in object, and its reset to the
// document-changed notifier.
void installCircleByPoints(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
