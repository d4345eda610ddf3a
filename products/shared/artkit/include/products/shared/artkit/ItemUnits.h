// Numeric edit items in the document's ruler units: units, small and large increments and
// decimals. The increments of inches, millimetres, centimetres, picas, pixels and points are
// the user's, read from the calling product's preference section.
#pragma once

#include "QXDM/ADMSuites.h"

namespace qxartkit {

// One unit's set-up of a numeric item: its increments in points (a preference key, when the
// user may set it, with the value it falls back to) and its decimals.
struct UnitSteps {
  int32_t unitCode;
  const char* smallKey;  // null: the fixed value
  double small;
  const char* largeKey;
  double large;
  int32_t decimals;
};
// Sets the item's units to `unitCode` and its increments (times `factor`) and decimals from
// the row, the keyed increments read from `section` at each call.
void applyUnitSteps(ADMItemRef item, const UnitSteps& steps, int32_t unitCode, const char* section,
                    double factor = 1);

// `section` names the product's preferences; the increments are multiplied by `factor`
// (a document scale) before they are set.
void applyRulerUnitsToItem(ADMItemRef item, const char* section, double factor = 1);

}  // namespace qxartkit
