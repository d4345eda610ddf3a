// The gradient model and the host's gradients (the host keeps ramp points and midpoints in
// percent, the model ten times that): read from a host gradient, written into one, and the
// host's own colour at a location of the model.
#pragma once

#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

// Loads type and stops (in the host's order); fewer than two stops read give two default
// ones. A null handle empties the stops and keeps the rest.
void readFromGradient(GradientModel& model, HostGradientHandle handle);
// Writes the stops and type into an existing host gradient: "Gradient invalid!" for a handle
// of no gradient; false without writing for a model of fewer than two stops or a host
// gradient the host does not let hold two.
bool writeToGradient(const GradientModel& model, HostGradientHandle handle);
// The host's interpolated colour at a location of the model's gradient, or of a temporary
// gradient the model is written into (deleted again); false when the host gives none.
bool hostColorAt(const GradientModel& model, double location, HostColor& colour);

}  // namespace tracewise
