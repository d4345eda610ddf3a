// The host's own application preferences that Tweakdock edits for the user: the constrain
// angle (with its cosine and sine) and the cursor key length, and the redraw of the
// document views that follows a change the host draws (the grid runs along the
// constrain angle). The small and large steps of numeric fields in ruler units.
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"
#include "host/ArtSuites.h"

namespace tweakdock {

// Host preference keys (outside any section).
namespace hostpref {
inline constexpr const char* kConstrainAngle = "constrain/angle";
inline constexpr const char* kConstrainCos = "constrain/cos";
inline constexpr const char* kConstrainSin = "constrain/sin";
inline constexpr const char* kCursorKeyLength = "cursorKeyLength";
inline constexpr const char* kEditableGuides = "editableGuides";
}  // namespace hostpref

// The largest keyboard increment the host takes: 18 inches at document scale 1.
inline constexpr double kKeyboardIncrementLimit = 1296;  // points

// A document scale that is no finite positive number counts as 1: the increment is
// divided by it.
double usableDocumentScale(double scale);

// Puts "constrain/angle" = a, then its cosine and sine, then redraws the views whose grid
// shows. `views` may be null (no view suite yet): nothing is redrawn.
void writeConstrainAngle(double angle, const HostDocumentViewSuiteBase* views);
// Puts "cursorKeyLength" = min(1296 x s, x) / s.
void writeKeyboardIncrement(double length, double documentScale);
// Lowers a stored cursor key length above 1296 x s to it; answers whether it wrote.
bool limitKeyboardIncrement(double documentScale);
// The host's cursor key length in points (0 when it has none).
double cursorKeyLength();

// Marks the whole bounds of every document view (of those with the grid shown) for
// redraw; nothing without an open document.
void redrawAllViews(const HostDocumentViewSuiteBase* views);
void redrawGridViews(const HostDocumentViewSuiteBase* views);

// The small and large step of a numeric field in the units of a dialog-manager unit code,
// in points (keys "SI<unit>" and "LI<unit>" of the product's section where the unit has
// them).
struct FieldSteps {
  double small, large;
};
FieldSteps fieldStepsOf(int32_t unitCode);
// Sets an edit item's units to the ruler units and its steps from fieldStepsOf; it sets
// no precision.
void applyRulerUnitsToItem(ADMItemRef item);

}  // namespace tweakdock
