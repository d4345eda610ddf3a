// Gradients built from collected colours for a new gradient swatch: stops evenly spaced over
// groups of colours (swatches, artwork fills) or placed by the lines they came from, the lines'
// order.
#pragma once

#include <vector>

#include "host/PaintRecords.h"
#include "tracewise/gradients/GradientLines.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

// One collected colour; the colours of one swatch, art object or gradient form a group.
struct GradientSourceColor {
  HostColor colour{};
  double opacity = 1;
};
using GradientSourceGroup = std::vector<GradientSourceColor>;

// The stop a collected colour becomes at `position` (0..1000): midpoint 500, the colour and
// its drawing colour from the host colour value, its opacity, no selection.
GradientStop stopFromSourceColor(const HostColor& colour, double opacity, double position);

// True when `a` lies left of `b`, or at the same position and lower.
bool compareLinePositions(const GradientLine& a, const GradientLine& b);

// One stop per line at its position; reversed, the lines come in the opposite order and each
// position p becomes 1000 - p.
void appendPositionedStops(const std::vector<GradientLine>& lines, GradientModel& model,
                           bool reverse);

// Every colour of every group in order, the c-th of N at c / (N - 1) x 1000; reversed, the
// groups come in the opposite order while each keeps its own colours' order. Fewer than two
// colours append nothing.
void appendEvenlySpacedStops(const std::vector<GradientSourceGroup>& groups, GradientModel& model,
                             bool reverse);

}  // namespace tracewise
