/*
 * Turns source colours into gradient stops on a 0 to 1000 ramp and appends them after those
 * already in the model, placed either by each line's x or evenly across all groups.
 */
#include "tracewise/gradients/GradientSwatches.h"

#include <algorithm>

namespace tracewise {

GradientStop stopFromSourceColor(const HostColor& colour, double opacity, double position) {
  GradientStop stop;
  stop.reset();
  stop.startRampPoint = stop.rampPoint = position;
  // In thousandths of the gap to the next stop, so 500 is halfway.
  stop.startMidPoint = stop.midPoint = 500;
  stop.color = ColorRecord();
  stop.color.tint = 1.0;
  stop.color.assignFromAIColor(colour);
  // If the conversion fails, the display colour becomes black.
  if (!pluginbase::colorToRGB16(stop.color, stop.displayColor))
    std::fill(std::begin(stop.displayColor), std::end(stop.displayColor), uint16_t{0});
  stop.opacity = opacity;
  return stop;
}

bool compareLinePositions(const GradientLine& a, const GradientLine& b) {
  // Equal x falls back to top, which keeps the order strict for sorting.
  if (a.x != b.x) return a.x < b.x;
  return a.top < b.top;
}

void appendPositionedStops(const std::vector<GradientLine>& lines, GradientModel& model,
                           bool reverse) {
  // Lines keep the order given; nothing is sorted here.
  std::vector<GradientLine> copy = lines;
  if (reverse) {
    std::reverse(copy.begin(), copy.end());
    // Mirrors the position, 200 becoming 800; with the reversal above, ascending input stays
    // ascending.
    for (GradientLine& line : copy) line.x = 1000 - line.x;
  }
  for (const GradientLine& line : copy)
    model.stops.push_back(stopFromSourceColor(line.stroke, line.opacity, line.x));
}

void appendEvenlySpacedStops(const std::vector<GradientSourceGroup>& groups, GradientModel& model,
                             bool reverse) {
  std::vector<GradientSourceGroup> copy = groups;
  if (reverse) std::reverse(copy.begin(), copy.end());
  size_t total = 0;
  for (const GradientSourceGroup& group : copy) total += group.size();
  // A single colour would make total - 1 zero in the division below, so nothing is appended.
  if (total < 2) return;
  size_t made = 0;
  for (const GradientSourceGroup& group : copy)
    for (const GradientSourceColor& c : group) {
      // Counted across groups: three colours land at 0, 500 and 1000.
      const double position = static_cast<double>(made) / static_cast<double>(total - 1) * 1000;
      model.stops.push_back(stopFromSourceColor(c.colour, c.opacity, position));
      ++made;
    }
}

}  // namespace tracewise
