// The stop colour editor's model popup (panel item 72): the entry of the model shown is the
// only one ticked, and the entries are enabled or disabled together (disabled while the
// selected stops differ, so that no model can be chosen for colours that do not agree).
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"

namespace tracewise {

// Ticks entry `model` and unticks every other; nothing without a list.
void checkColorModelEntry(ADMItemRef popup, int32_t model);

// Enables or disables every entry of the popup's list; nothing without a list.
void enableColorModelEntries(ADMItemRef popup, bool enable);

}  // namespace tracewise
