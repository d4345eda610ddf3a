// What a filter run of an adjuster does around its work: the parameters read from the
// filter's block, and the run recorded as the adjuster's action while the host records.
#pragma once

#include "host/PlumbingSuites.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

// The block's stream form read into the adjuster, then validated; a block that cannot be
// sized or locked (or no memory suite) is left unread.
void readFilterParameterBlock(SAdjustmentCore& adjuster, const HostMdMemorySuite* memory,
                              HostMdMemoryHandle block);
// While the host records: the run as the adjuster's action event, with its parameters and
// the dialog offered on replay (state 3) when it has a dialog, else without (state 0). A
// value that cannot be made records nothing.
void recordFilterRun(SAdjustmentCore& adjuster);

}  // namespace qxadjust
