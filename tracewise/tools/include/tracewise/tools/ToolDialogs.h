// What the tools' option dialogs share beyond the suite's preferences dialog frame.
#pragma once

#include <initializer_list>

#include "QXDM/ADMTypes.h"

namespace tracewise {

// Hides `hidden` and moves `moved` up into its place (by the distance from its top to the
// top of `below`), the dialog as much shorter: the option a dialog offers only with the
// other product that makes circles dynamic.
void closeItemGap(ADMDialogRef dialog, int32_t hidden, int32_t below,
                  std::initializer_list<int32_t> moved);

}  // namespace tracewise
