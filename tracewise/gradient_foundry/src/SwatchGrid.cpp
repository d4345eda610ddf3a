/*
 * Lays out colour swatches as a scrolling grid, maps points to swatches and back, and applies a
 * chosen swatch to gradient stops. Nothing is kept here between calls: the caller owns the scroll
 * row and the gradient model. A drop first turns its ramp position into a stop location, then
 * inserts a selected stop there, which re-sorts the list, so stop indices taken earlier may no
 * longer hold. Swatch and stop lookups return -1 when nothing matches.
 */
#include "tracewise/gradient_foundry/SwatchGrid.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "host/PaintRecords.h"
#include "tracewise/gradient_foundry/RampEditing.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

bool listedSwatchKind(int32_t kind, bool registration) {
  switch (kind) {
    case colorkind::kGray:
    case colorkind::kFour:
    case colorkind::kThree: return true;
    case colorkind::kCustom: return !registration;
    default: return false;
  }
}

// Counts rows rounded up, less the visible ones; one entry more than a full grid gives 1.
uint64_t maxScrollRow(size_t n) {
  if (n <= kSwatchColumns * kSwatchRows) return 0;
  return (n + kSwatchColumns - 1) / kSwatchColumns - kSwatchRows;
}

// Moves the view by the fewest rows that bring the swatch into sight, and returns true only when
// `scrollRow` changed.
bool scrollToHighlightedSwatch(int32_t highlighted, uint64_t& scrollRow) {
  if (highlighted < 0) return false;
  const auto r = static_cast<uint64_t>(highlighted / kSwatchColumns);
  if (r < scrollRow) {
    scrollRow = r;
    return true;
  }
  if (r <= scrollRow + kSwatchRows - 1) return false;
  scrollRow = r - (kSwatchRows - 1);
  return true;
}

int32_t swatchAtPoint(int32_t x, int32_t y, uint64_t scrollRow, size_t entries) {
  // Negatives are refused before dividing, since division truncates towards zero and would put x =
  // -1 in column 0.
  if (x < 0 || y < 0 || x / kSwatchChip >= kSwatchColumns) return -1;
  const uint64_t entry = (y / kSwatchChip + scrollRow) * kSwatchColumns + x / kSwatchChip;
  return entry < entries ? static_cast<int32_t>(entry) : -1;
}

// Needs all selected stops to share one colour; the first equal entry wins.
int32_t findSwatchForSelection(const std::vector<ColorRecord>& entries, const GradientModel& g) {
  const ColorRecord* wanted = nullptr;
  for (const GradientStop& s : g.stops) {
    if (!s.selected) continue;
    if (wanted == nullptr) wanted = &s.color;
    else if (!colorsEqual(*wanted, s.color)) return -1;
  }
  if (wanted == nullptr) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (colorsEqual(entries[i], *wanted)) return static_cast<int32_t>(i);
  return -1;
}

namespace {

std::string trimmed(double value, bool decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, decimals ? "%.2f" : "%.0f", value);
  std::string s = buffer;
  // Zeros are stripped only after a decimal point, otherwise "100" would become "1". 12.50 gives
  // "12.5" and 40.00 gives "40".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

}  // namespace

std::string describeSwatchColor(const ColorRecord& c) {
  if (c.hasCustomColor()) {
    std::string name;
    for (size_t i = 0; i < pluginbase::kLabelUnits && c.label[i] != 0; ++i)
      name += c.label[i] < 0x80 ? static_cast<char>(c.label[i]) : '?';
    return name;
  }
  switch (c.kind) {
    case colorkind::kGray: return "K=" + trimmed(c.component(0) * 100, true);
    case colorkind::kThree:
      return "R=" + trimmed(std::round(c.component(0) * 255), false) +
             " G=" + trimmed(std::round(c.component(1) * 255), false) +
             " B=" + trimmed(std::round(c.component(2) * 255), false);
    case colorkind::kFour:
      return "C=" + trimmed(c.component(0) * 100, true) +
             " M=" + trimmed(c.component(1) * 100, true) +
             " Y=" + trimmed(c.component(2) * 100, true) +
             " K=" + trimmed(c.component(3) * 100, true);
    default: return {};
  }
}

void giveStopSwatchColor(GradientStop& stop, const ColorRecord& swatch, bool keepTint) {
  const bool ownTint = keepTint && swatch.hasCustomColor() && stop.color.hasCustomColor();
  // Saved now because the assignment below overwrites the whole colour, tint included.
  const double tint = stop.color.tint;
  stop.color = swatch;
  if (ownTint) {
    stop.color.tint = tint;
    stop.color.markNotComputed();
  }
  // Comes last so that the display colour reflects a kept tint.
  toDisplayRGB16(stop.color, stop.displayColor);
}

double swatchDropLocation(int32_t rampX, const GradientModel& g, bool snapToCenters,
                          bool snapLocations, double increment, bool ctrl, int& markedGap) {
  markedGap = -1;
  // The ramp is 500 pixels wide for locations 0..1000, so pixel 125 is location 250.
  const double at = rampX * 2.0;
  if (ctrl) return snapStopLocation(at, snapLocations, increment);
  std::vector<RampGap> gaps, unselected;
  rebuildGapLists(g, gaps, unselected);
  if (snapToCenters) {
    const int k = nearestGapCenter(at, gaps);
    if (k >= 0) {
      markedGap = k;
      // A gap centre is returned as it is, without rounding to the location increment.
      return gaps[k].centre;
    }
  }
  const double snapped = snapStopLocation(at, snapLocations, increment);
  // Marks a gap only if the snapped location equals its centre exactly; the last such gap wins.
  for (size_t k = 0; k < gaps.size(); ++k)
    if (gaps[k].centre == snapped) markedGap = static_cast<int>(k);
  return snapped;
}

size_t addDroppedStop(GradientModel& g, const ColorRecord& colour, double location) {
  g.clearStopSelection();
  g.clearMidPointSelection();
  GradientStop s;
  s.reset();
  s.rampPoint = s.startRampPoint = location;
  s.midPoint = s.startMidPoint = 500;
  s.color = colour;
  toDisplayRGB16(s.color, s.displayColor);
  s.opacity = 1.0;
  s.selected = true;
  s.orderIndex = UINT64_MAX;  // found again after the sort
  g.stops.push_back(s);
  g.sortStops();
  size_t index = 0;
  // Sorting may move the new stop, so its sentinel order index identifies it while every stop is
  // renumbered by position.
  for (size_t i = 0; i < g.stops.size(); ++i) {
    if (g.stops[i].orderIndex == UINT64_MAX) index = i;
    g.stops[i].orderIndex = i;
  }
  g.layoutStopRows();
  return index;
}

bool stepStopSelection(GradientModel& g, bool backwards) {
  const size_t n = g.stops.size();
  std::vector<size_t> sel;
  g.selectedStopIndices(sel);
  // With every stop selected, a step would give the same selection, so nothing changes.
  if (sel.empty() || sel.size() == n) return false;
  g.clearStopSelection();
  // Wraps at both ends; adding n - 1 avoids unsigned underflow, so stepping back from 0 of 4 stops
  // gives 3.
  for (size_t i : sel) g.stops[backwards ? (i + n - 1) % n : (i + 1) % n].selected = true;
  return true;
}

std::string swatchDropUndoText(bool globalEditing) {
  return globalEditing ? "Modify Global Gradient" : "Modify Gradient";
}

}  // namespace tracewise

namespace tracewise {

int hitStopMarker(const GradientModel& g, int32_t x, int32_t y) {
  // Walks from the last stop down, so where markers overlap the later stop is hit.
  for (size_t k = g.stops.size(); k-- > 0;) {
    const GradientStop& s = g.stops[k];
    // Location 250 lies 125 pixels along the ramp, so its marker covers x from 138 to 150.
    const auto left = static_cast<int32_t>(20 + std::floor(s.rampPoint / 1000 * 500 + 0.5) - 7);
    const int32_t top = 44 + s.rowOffset;
    if (x >= left && x < left + 13 && y >= top && y < top + 21) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace tracewise

namespace tracewise {

SwatchScrollButtons swatchScrollButtons(size_t entries, uint64_t scrollRow, bool adjustMode,
                                        bool hasStops) {
  SwatchScrollButtons b;
  if (adjustMode || entries <= kSwatchColumns * kSwatchRows) return b;
  b.shown = true;
  // Without stops the buttons are shown but their enabled flags keep their defaults.
  if (!hasStops) return b;
  b.upEnabled = scrollRow > 0;
  b.downEnabled = scrollRow < maxScrollRow(entries);
  return b;
}

// Moves one row at most; at either limit it returns false and leaves `scrollRow` alone.
bool scrollSwatchGrid(bool down, size_t entries, uint64_t& scrollRow) {
  if (down && scrollRow < maxScrollRow(entries)) {
    ++scrollRow;
    return true;
  }
  if (!down && scrollRow > 0) {
    --scrollRow;
    return true;
  }
  return false;
}

}  // namespace tracewise
