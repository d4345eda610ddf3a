// The Gradient Origin Setter: the Rampwright panel's set-point icon selects it, and one
// click on the artboard sets the origin (Shift: the centre; R held: the angles towards the
// point) of every selected gradient to the snapped point; then the tool selected before is
// back. Escape ends it without a change. It shares its host tool with the reference
// setters of the quick operations, whose messages it passes on while it is not the one
// selected.
#pragma once

#include <memory>

#include "tracewise/rampwright/RampwrightEdits.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

class GradientOriginSetter;

// Links the shared tool's messages and annotator "BrivelTracewiseGRAnnotator" in front of
// the reference setters' links.
std::shared_ptr<GradientOriginSetter> installGradientOriginSetter(TracewiseNeoPlugin& plugin,
                                                                  Rampwright& rampwright);

// The set-point icon's press: with a document open and the setter not already active, the
// tool is selected in its gradient-origin role (the angles mode cleared).
void startGradientOriginSetter(GradientOriginSetter& setter);

// The tip the setter shows for the keys held.
const char* gradientOriginSetterTip(bool anglesMode, bool shift);

}  // namespace tracewise
