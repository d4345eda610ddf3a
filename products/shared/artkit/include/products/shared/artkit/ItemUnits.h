// Numeric edit items in the document's ruler units: units, small and large increments and
// decimals. The increments of inches, millimetres, centimetres, picas, pixels and points are
// the user's, read from the calling product's preference section.
#pragma once

#include "QXDM/ADMSuites.h"

namespace qxartkit {

// `section` names the product's preferences; the increments are multiplied by `factor`
// (a document scale) before they are set.
void applyRulerUnitsToItem(ADMItemRef item, const char* section, double factor = 1);

}  // namespace qxartkit
