#include "tracewise/gradient_foundry/MenuCommands.h"

#include <vector>

#include "host/PaintRecords.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

namespace {

ColorRecord meanColor(const GradientModel& g, const std::vector<size_t>& sel, int32_t model) {
  bool allGrey = true;
  for (size_t i : sel) allGrey = allGrey && g.stops[i].color.kind == colorkind::kGray;
  const double n = static_cast<double>(sel.size());
  ColorRecord out;
  if (allGrey) {
    double sum = 0;
    for (size_t i : sel) sum += g.stops[i].color.component(0);
    out.kind = colorkind::kGray;
    out.setComponent(0, sum / n);
  } else if (model == 1) {
    double sum[3] = {0, 0, 0};
    for (size_t i : sel) {
      ColorRecord c = g.stops[i].color;
      c.toRGB();
      for (int k = 0; k < 3; ++k) sum[k] += c.component(k);
    }
    out.kind = colorkind::kThree;
    for (int k = 0; k < 3; ++k) out.setComponent(k, sum[k] / n);
  } else {
    double sum[4] = {0, 0, 0, 0};
    for (size_t i : sel) {
      ColorRecord c = g.stops[i].color;
      if (c.kind == colorkind::kGray) {
        sum[3] += c.component(0);
        continue;
      }
      c.toCMYK();
      for (int k = 0; k < 4; ++k) sum[k] += c.component(k);
    }
    out.kind = colorkind::kFour;
    for (int k = 0; k < 4; ++k) out.setComponent(k, sum[k] / n);
  }
  out.markNotComputed();
  out.updateLabel();
  return out;
}

void removeSelectedBetween(GradientModel& g, size_t first, size_t last, bool keepLast) {
  for (size_t k = last + (keepLast ? 0 : 1); k-- > first + 1;)
    if (g.stops[k].selected) g.stops.erase(g.stops.begin() + static_cast<std::ptrdiff_t>(k));
}

}  // namespace

std::string combineSelectedStops(GradientModel& g, FoundrySelection& sel,
                                 int32_t documentColorModel) {
  std::vector<size_t> chosen;
  g.selectedStopIndices(chosen);
  // A gradient keeps two stops at least: all of them cannot become one.
  if (chosen.size() < 2 || chosen.size() == g.stops.size()) return {};
  sel.remembered = sel.selectedStops;
  double position = 0, opacity = 0;
  for (size_t i : chosen) {
    position += g.stops[i].rampPoint;
    opacity += g.stops[i].opacity;
  }
  const double n = static_cast<double>(chosen.size());
  GradientStop& first = g.stops[chosen.front()];
  first.color = meanColor(g, chosen, documentColorModel);
  toDisplayRGB16(first.color, first.displayColor);
  first.rampPoint = first.startRampPoint = position / n;
  first.opacity = opacity / n;
  removeSelectedBetween(g, chosen.front(), chosen.back(), false);
  g.sortStops();
  g.layoutStopRows();
  sel.refreshStops(g);
  return "Combine Gradient Stops";
}

std::string stackSelectedStops(GradientModel& g, FoundrySelection& sel, bool alignLeft) {
  std::vector<size_t> chosen;
  g.selectedStopIndices(chosen);
  if (chosen.size() < 2) return {};
  sel.remembered = sel.selectedStops;
  GradientStop& first = g.stops[chosen.front()];
  GradientStop& last = g.stops[chosen.back()];
  if (alignLeft) {
    last.rampPoint = last.startRampPoint = first.rampPoint;
  } else {
    double position = 0;
    for (size_t i : chosen) position += g.stops[i].rampPoint;
    position /= static_cast<double>(chosen.size());
    first.rampPoint = first.startRampPoint = position;
    last.rampPoint = last.startRampPoint = position;
  }
  removeSelectedBetween(g, chosen.front(), chosen.back(), true);
  g.sortStops();
  g.layoutStopRows();
  sel.refreshStops(g);
  return "Stack Gradient Stops";
}

PanelMenuEntries panelMenuEntries(const GradientModel& g, const PanelMenuFacts& facts) {
  PanelMenuEntries m;
  m.texts = {"",
             "Combine Selected Stops",
             facts.shift ? "Stack Selected Stops (Align Left)" : "Stack Selected Stops",
             "Swatches to Gradient...",
             "Artwork Fills to Gradient...",
             "Build Gradient From Lines...",
             facts.expandedPockets ? "Hide Additional Pocket Rows" : "Show Additional Pocket Rows",
             "Reset Tip Dialogs",
             "Gradient Foundry Preferences..."};
  if (facts.documentOpen) {
    const size_t selected = g.countSelectedStops(false);
    bool spot = false;
    for (const GradientStop& s : g.stops) spot = spot || (s.selected && s.color.isSpot());
    m.enabled[1] = selected >= 2 && selected < g.stops.size() && !spot;
    m.enabled[2] = selected >= 2;
    m.enabled[3] = facts.swatchColors > 0;
    m.enabled[4] = facts.fillArt;
    m.enabled[5] = true;
  }
  m.enabled[6] = true;
  m.enabled[7] = facts.tipDialogSwitchedOff;
  m.enabled[8] = true;
  return m;
}

}  // namespace tracewise
