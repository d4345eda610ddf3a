/*
 * Edits the selected stops of a gradient, works out the state of the panel menu, and gathers
 * colours from swatches or artwork as source groups. Both stop edits follow one order: read the
 * chosen indices, save the old selection in sel.remembered, change the stops, then sort, lay out
 * the rows and refresh sel, because erasing and sorting make the old indices stale. Source colours
 * pass through two steps, collecting from the host and then grouping with an opacity for each
 * colour. Grouping ends by doubling a lone colour.
 */
#include "tracewise/gradient_foundry/MenuCommands.h"

#include <unordered_set>
#include <vector>

#include "host/PaintRecords.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradients/ColorOps.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise {

namespace {

// Averages the chosen stops' colours in one shared model: grey if they are all grey, three
// components if model is 1, four otherwise. sel must not be empty, as the sums are divided by its
// size; the caller guarantees at least two.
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
        // A grey goes straight into the fourth sum, so it stays pure black ink. Grey 60 with (10,
        // 20, 30, 40) sums to (10, 20, 30, 100) and averages to (5, 10, 15, 50).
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
  // Runs from the back so that an erase doesn't shift the indices still to be visited. first
  // itself is never touched; with first 1 and last 4, it visits 4, 3, 2, or 3, 2 when keepLast is
  // set.
  for (size_t k = last + (keepLast ? 0 : 1); k-- > first + 1;)
    if (g.stops[k].selected) g.stops.erase(g.stops.begin() + static_cast<std::ptrdiff_t>(k));
}

}  // namespace

// Merges the chosen stops into the first of them, at their mean position, opacity and colour;
// stops at 200, 300 and 700 leave one at 400. An empty result means that nothing was changed.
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
  // The mean has to be taken before the other chosen stops are erased below, since it reads their
  // colours.
  first.color = meanColor(g, chosen, documentColorModel);
  toDisplayRGB16(first.color, first.displayColor);
  first.rampPoint = first.startRampPoint = position / n;
  first.opacity = opacity / n;
  removeSelectedBetween(g, chosen.front(), chosen.back(), false);
  // The merged stop can pass an unselected one: chosen stops at 100 and 500 meet at 300, beyond a
  // neighbour at 200.
  g.sortStops();
  g.layoutStopRows();
  sel.refreshStops(g);
  return "Combine Gradient Stops";
}

// Keeps the first and last chosen stops and puts both at one point, which makes a hard colour
// edge; chosen stops in between are erased. Stops at 200, 300 and 700 end as a pair at 200 with
// alignLeft, or at 400, the mean, without it. Unlike combining, this may take the whole gradient,
// since two stops remain.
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
    // The mean includes the stops about to be erased, so it must come before the removal.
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

// Texts and enabled flags share one index, and entry 0 is an empty text. Entries 1 to 5 are set
// only while a document is open; the last three don't depend on one.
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
    // Repeats the size limits of combineSelectedStops, and also bars spot colours, because
    // meanColor yields just grey, three- or four-component colours and would drop the spot.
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

namespace {

bool flatKind(int32_t kind) {
  return kind == colorkind::kGray || kind == colorkind::kFour || kind == colorkind::kCustom ||
         kind == colorkind::kThree;
}

// Copies the group holding the only colour, so that a gradient has two to run between. It counts
// colours, not groups: one colour beside two empty groups is still doubled, while a single group
// of two colours is left alone.
void doubleLoneColor(std::vector<GradientSourceGroup>& groups) {
  size_t total = 0;
  for (const GradientSourceGroup& g : groups) total += g.size();
  if (total != 1) return;
  for (size_t k = 0; k < groups.size(); ++k)
    if (!groups[k].empty()) {
      groups.push_back(groups[k]);
      return;
    }
}

}  // namespace

// Gathers the loose selected swatches first, then the members of selected swatch groups. Loose
// swatches may be gradients, but group members must be flat colours. colours is emptied at the
// start, and a failure in the group part leaves the loose colours already found.
void collectSelectedSwatchColors(const HostSwatchLibrariesSuite* libraries,
                                 const HostSwatchGroupSuite* groups,
                                 const HostSwatchListSuite* list, std::vector<HostColor>& colours) {
  colours.clear();
  if (libraries == nullptr) return;
  int32_t outside = 0, inGroups = 0;
  if (libraries->CountSelectedSwatches(&outside, &inGroups) != 0) return;
  if (outside > 0) {
    std::vector<HostColor> picked(static_cast<size_t>(outside));
    if (libraries->GetSelectedSwatchColors(picked.data(), outside) == 0)
      for (const HostColor& c : picked)
        if (flatKind(c.kind) || c.kind == colorkind::kGradient) colours.push_back(c);
  }
  const int32_t groupCount = libraries->CountSelectedSwatchGroups();
  if (groupCount <= 0 || groups == nullptr || list == nullptr) return;
  std::vector<HostSwatchGroupRef> chosen(static_cast<size_t>(groupCount));
  if (libraries->GetSelectedSwatchGroups(chosen.data(), groupCount) != 0) return;
  for (HostSwatchGroupRef group : chosen) {
    int32_t count = 0;
    if (group == nullptr || groups->CountSwatches(group, &count) != 0) continue;
    for (int32_t n = 0; n < count; ++n) {
      HostSwatchRef swatch = nullptr;
      HostColor c{};
      if (groups->GetNthSwatch(group, n, &swatch) == 0 && swatch != nullptr &&
          list->GetAIColor(swatch, &c) == 0 && flatKind(c.kind))
        colours.push_back(c);
    }
  }
}

// Adds one entry per readable stop, each with the stop's own opacity. If the gradient can't be
// read, the group stays as it was.
void appendGradientStopColors(GradientSourceGroup& group, HostGradientHandle gradient) {
  int16_t count = 0;
  if (sAIGradient == nullptr || gradient == nullptr ||
      sAIGradient->GetGradientStopCount(gradient, &count) != 0)
    return;
  for (int16_t n = 0; n < count; ++n) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(gradient, n, &stop) == 0)
      group.push_back({stop.color, stop.opacity});
  }
}

// Gives each colour its own group: a flat colour makes a group of one at full opacity, a gradient
// one entry per stop. A flat colour and a three-stop gradient give groups of 1 and 3, so nothing
// is doubled.
std::vector<GradientSourceGroup> swatchColorGroups(const std::vector<HostColor>& colours) {
  std::vector<GradientSourceGroup> groups;
  for (const HostColor& c : colours) {
    GradientSourceGroup group;
    if (c.kind == colorkind::kGradient) appendGradientStopColors(group, c.c.gradient.gradient);
    else group.push_back({c, 1.0});
    groups.push_back(std::move(group));
  }
  doubleLoneColor(groups);
  return groups;
}

// Lists the selected art that can carry a gradient fill. A path inside a compound is replaced by
// its nearest compound ancestor, and further paths of that compound are dropped, so three selected
// pieces of one compound add it once.
void collectFillArt(std::vector<HostArtHandle>& art) {
  art.clear();
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  std::unordered_set<HostArtHandle> compounds;
  for (size_t i = 0; set != nullptr && i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) != 0 || a == nullptr) continue;
    if (pluginbase::isPathInCompound(a)) {
      HostArtHandle compound = pluginbase::artParent(a);
      while (compound != nullptr && !pluginbase::isCompoundPath(compound))
        compound = pluginbase::artParent(compound);
      if (compound == nullptr || !compounds.insert(compound).second) continue;
      a = compound;
    }
    if (hasGradientCapableFill(a)) art.push_back(a);
  }
  // The loop above has no early return, so a set that was obtained always reaches this call.
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

// Builds the groups in the reverse of the order in art. Art whose style can't be read gets no
// group, so the result may be shorter than art.
std::vector<GradientSourceGroup> artworkFillGroups(const std::vector<HostArtHandle>& art,
                                                   const HostBlendStyleSuite* blendStyle) {
  std::vector<GradientSourceGroup> groups;
  for (auto it = art.rbegin(); it != art.rend(); ++it) {
    HostPathStyle style{};
    HostBool advanced = 0;
    if (sAIPathStyle == nullptr || sAIPathStyle->GetPathStyle(*it, &style, &advanced) != 0)
      continue;
    GradientSourceGroup group;
    const HostColor& fill = style.fill.color;
    if (fill.kind == colorkind::kGradient) {
      appendGradientStopColors(group, fill.c.gradient.gradient);
    } else {
      // Object and fill opacity multiply: 0.5 and 0.8 give 0.4. Without the blend suite, the
      // object counts as fully opaque.
      const double opacity =
          (blendStyle != nullptr ? blendStyle->GetOpacity(*it) : 1.0) * getFillOpacity(*it);
      group.push_back({fill, opacity});
    }
    groups.push_back(std::move(group));
  }
  doubleLoneColor(groups);
  return groups;
}

}  // namespace tracewise
