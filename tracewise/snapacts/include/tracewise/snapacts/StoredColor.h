// The stroke colours Rectangle At Bounds and Distribute to Grid keep in their settings and
// record as bytes in their actions: what such a record may hold when it is used.
#pragma once

#include "tracewise/shell/Preferences.h"

namespace tracewise::snapacts {

// A kept colour record made usable: the label ends within its field; a kind other than
// four-colour, three-colour or custom, or a component or tint that is no finite number,
// gives four-colour black; components and tint are kept within 0..1.
void keepStoredColor(ParamColor& colour);

// A colour record read back from a recorded action's bytes: as keepStoredColor, and a
// custom colour is found again by its name when it is used (the reference the bytes hold
// belongs to the session that recorded them).
ParamColor playedBackColor(const ParamColor& bytes);

}  // namespace tracewise::snapacts
