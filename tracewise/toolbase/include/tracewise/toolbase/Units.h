// Lengths as the user sees them: the unit codes' factors, the ruler unit of the front
// document, a length as text for the tips, and dragged lengths rounded to a step of the
// zoom ladder.
#pragma once

#include <cstdint>
#include <string>

#include "QXDM/ADMSuites.h"
#include "host/DocumentTypes.h"

namespace tracewise {

// Points per unit of the dialog manager's unit codes. Picas, Q, pixels and codes not
// listed pass unchanged (the dialog manager shows them from point values itself).
double pointsToUnits(double points, int32_t unit);
double unitsToPoints(double units, int32_t unit);

// The front document's ruler unit, else the application's "rulerType" (points for codes
// outside the host's lists).
int32_t currentRulerUnit();

// The application's "strokeUnits" (points when missing), mapped as "rulerType" is.
int32_t strokeUnitCode();

// A number item of an option dialog set to the ruler unit: units, typed units and
// arithmetic, the arrow-key increments of the unit (the preferences "SI..." and "LI..."
// where stored) times `factor` (halved at 0.01 or less) and the unit's precision.
void configureUnitItem(ADMItemRef item, double factor);
// The same for stroke widths: the stroke unit, fixed increments, precision 4.
void configureStrokeUnitItem(ADMItemRef item, double factor);
// The index of a pop-up item's selected entry; -1 when none is.
int32_t getSelectedPopupIndex(ADMItemRef item);

// The first step of the zoom ladder greater than `d` (ruler units); 0 when none is.
double zoomLadderStep(double d);
// A length in points rounded to the ladder step above two screen pixels at `zoom`, in
// `unit`; unchanged when no step is large enough.
double roundToZoomStep(double points, double zoom, int32_t unit);

// `points` times the document scale in `unit` with its suffix: 4 decimals for inches,
// centimetres, feet and inches, metres, yards and feet; 3 otherwise.
std::string formatLength(double points, double documentScale, int32_t unit);

// How the rulers show artwork coordinates: relative to the active artboard (its position
// rectangle and ruler origin) when artboard rulers are on, y pointing down when the
// application's "isRulerIn4thQuad" is set, lengths times the document scale.
struct RulerFrame {
  bool artboardRulers = false;
  bool yDown = true;
  double documentScale = 1;
  HostRealRect artboard{};
  HostRealPoint origin{};
};
// An artwork point as the rulers show it, and back (the exact inverse); `relative`
// converts a distance, which the artboard does not move.
void toRulerCoordinates(const RulerFrame& frame, double& x, double& y, bool relative);
void fromRulerCoordinates(const RulerFrame& frame, double& x, double& y, bool relative);

}  // namespace tracewise
