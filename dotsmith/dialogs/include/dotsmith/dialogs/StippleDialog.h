// The Stipple dialog (layout 16001): the parameters of one Stipple instance, with a live
// preview that writes every change into the instance's dictionary and asks the host to
// render it again, and the number of dots the last render made.
#pragma once

#include <cstdint>

#include "QXDM/ADMSuites.h"
#include "dotsmith/dialogs/CurveGraph.h"
#include "dotsmith/params/StippleParams.h"
#include "host/EffectSuites.h"

namespace dotsmith {

class DotsmithPlugin;

inline constexpr const char* kStippleDialogName = "StippleLEParamsDLOG";
inline constexpr int32_t kStippleDialogLayout = 16001;
inline constexpr const char* kStippleDialogPosKey = "StippleLEDlgPos";

// The dialog's user data; the curve binding comes first (the graph's procedures read it).
struct StippleDialogData {
  CurveDialogBinding curve;
  DotsmithPlugin* plugin = nullptr;
  StippleParams* params = nullptr;
  HostLiveEffectEditParamMessage* message = nullptr;
};

// Runs the dialog on the record; the id of the item that ended it (1 OK, 2 Cancel, -1 when
// it could not be built).
int32_t runStippleDialog(DotsmithPlugin& plugin, StippleParams& params,
                         HostLiveEffectEditParamMessage& message);

ADMErr initStippleDialog(ADMDialogRef dialog);
void onStippleDialogItem(ADMItemRef item, ADMNotifierRef notifier);
void onStippleDialogOK(ADMItemRef item, ADMNotifierRef notifier);
// The colour swatch: draws the record's colour framed; a press shows the host's colour
// picker on it.
void drawColorSwatch(ADMItemRef item, ADMDrawerRef drawer);
ADMBoolean trackColorSwatch(ADMItemRef item, ADMTrackerRef tracker);
// The swatch's picture and picker on a given colour (both parameter dialogs).
void drawSwatch(ADMItemRef item, ADMDrawerRef drawer, const StippleColor* colour);
void pickSwatchColor(ADMItemRef item, DotsmithPlugin& plugin, StippleColor& colour);

// A numeric field in the ruler units: the unit's small and large steps (the user's, from
// the "Dotsmith" section) times `factor`, and the unit always shown.
void setUpUnitField(ADMItemRef item, double factor);

}  // namespace dotsmith
