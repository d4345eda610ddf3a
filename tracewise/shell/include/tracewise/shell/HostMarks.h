// The host's own display settings for anchors and handles, which the tools' marks copy.
#pragma once

#include <cstdint>

#include "tracewise/shell/ToolState.h"

namespace tracewise {

// The smallest anchor size the marks are drawn at.
inline constexpr int32_t kMinAnchorSize = 3;

// Whether the host draws the newer round handles: version 22.1 or later.
bool hostHasNewHandleStyle(int32_t major, int32_t minor);

// Reads the host's mark preferences into `marks`: with the newer style the anchor size
// (raised to 3) and the hollow-handle switch; otherwise the older anchor mark types (large
// when above 1 unselected, above 2 selected) and the handle mark type. The style flag itself
// comes from the host's version (AI Runtime Suite; the newer style when it cannot be read).
void readHostAnchorPreferences(MarkStyle& marks);

}  // namespace tracewise
