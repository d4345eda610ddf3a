// The host's filter, replay and live-effect messages for Swap Channels.
#pragma once

#include "host/ActionSuites.h"
#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/HostTypes.h"

namespace huefinder {

// "Get Parameters": the dialog over the selection; 0, "STOP" (cancelled, or a filter whose
// adjustment was withdrawn: the About box instead) or "S!Fd".
HostErr handleFilterParameters(HostFilterMessage* message);
// "Go": the selection (or the text being edited) adjusted, and the step recorded.
HostErr handleFilterGo(HostFilterMessage* message);
// "Do Action": a recorded menu command or filter step played again.
HostErr handleDoAction(HostDoActionMessage* message);
// The live effect's dialog, and its render.
HostErr handleEditParameters(HostLiveEffectEditParamMessage* message);
HostErr handleGoLive(HostLiveEffectGoMessage* message);

}  // namespace huefinder
