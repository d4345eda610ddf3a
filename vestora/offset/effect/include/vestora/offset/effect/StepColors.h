// Colours of the Offset effect's steps: ramps from the source art's colour towards a
// target colour (process blends, or tint ramps of custom colours), and colours and
// opacities picked from a document gradient at each step's position.
#pragma once

#include <cstdint>
#include <vector>

#include "host/PaintRecords.h"
#include "plugin_base/ParamColor.h"

namespace vestora {

using pluginbase::ParamColor;

// The colour as the host takes it: a custom colour with its host tint, a gradient as it
// is, any other colour in the document's colour model.
HostColor hostColorOf(const ParamColor& colour);

// `count` host colours from `start` towards `target`, the last being the target in host
// form. Process colours of one kind blend component by component; ramps that involve a
// custom colour run along its tint; colours that cannot blend repeat the target.
std::vector<HostColor> blendSteps(const ParamColor& start, const ParamColor& target, int32_t count);
// A tint ramp: the start colour (or, when it is white, the target) with its host tint
// moving towards the target's; white counts as no ink.
std::vector<HostColor> tintSteps(const ParamColor& start, const ParamColor& target, int32_t count);
// `a` moved towards `b` by the fraction, component by component; false (out untouched)
// when the two are not process colours of one kind.
bool lerpProcessColor(const HostColor& a, const HostColor& b, double fraction, HostColor& out);

// The colour of a document gradient's stops at ramp position p (0..1), in the stops' own
// kind (the host keeps stop colours as RGB).
HostColor gradientColorAt(const std::vector<HostGradientStop>& stops, double p);
// A colour and, when the gradient has transparency, an opacity per step for the step
// distances. The gradient's reference is checked first; without a gradient the ramp runs
// from white at the first step to black at the last, in the document's colour model.
void gradientStepColors(const std::vector<double>& distances, ParamColor& gradient,
                        std::vector<HostColor>& colors, std::vector<double>& opacities);

}  // namespace vestora
