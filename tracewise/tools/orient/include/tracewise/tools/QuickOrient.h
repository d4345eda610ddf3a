// The Quick Orient tool: one click turns an object back to the host's constrain angle (its
// accumulated rotation, or an image's edge direction, made equal to it); hovering shows the
// turned outline first. Alt orients to the path segment under the cursor, Shift takes the
// object's top-level group, Space adds an eighth of a turn, and a marquee over empty canvas
// turns every misoriented object it touches about its own centre.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/tools/OrientPreview.h"

namespace tracewise {

inline constexpr uint8_t kQuickOrientCode = 30;
inline constexpr const char* kQuickOrientUndo = "Quick Orient";
// Accumulated rotations this close to the constrain angle count as oriented.
inline constexpr double kOrientedTolerance = 0.000001;
inline constexpr int32_t kMarqueeCursor = 16035;

void installQuickOrient(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
