// The Gradient Foundry panel menu's edits of the gradient (Combine and Stack of the selected
// stops) and which of its entries the menu offers when it opens. Like the stop commands, an
// edit answers the undo text of the step the panel commits (empty: nothing to commit).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <vector>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "tracewise/gradient_foundry/StopCommands.h"
#include "tracewise/gradients/GradientModel.h"
#include "tracewise/gradients/GradientSwatches.h"

namespace tracewise {

// The first selected stop takes the selected stops' mean position, colour and opacity (its
// midpoint stays); the others go. The colour is worked in the document's model (1 RGB, else
// CMYK), grey only when every colour is grey.
std::string combineSelectedStops(GradientModel& g, FoundrySelection& sel,
                                 int32_t documentColorModel);
// Two stops stay, stacked: with `alignLeft` at the first selected stop's position, else both
// at the selected stops' mean; the selected stops between them go.
std::string stackSelectedStops(GradientModel& g, FoundrySelection& sel, bool alignLeft);

struct PanelMenuFacts {
  bool documentOpen = false;
  bool shift = false;  // held when the menu opened
  size_t swatchColors = 0;
  bool fillArt = false;
  bool expandedPockets = false;
  bool tipDialogSwitchedOff = false;
};
struct PanelMenuEntries {
  std::array<std::string, 9> texts{};  // by entry id, 1 to 8
  std::array<bool, 9> enabled{};
};
PanelMenuEntries panelMenuEntries(const GradientModel& g, const PanelMenuFacts& facts);

// The colours of the swatches selected in the Swatches panel: first the selected swatches
// outside selected groups (grey, four-colour, custom, gradient and three-colour kept), then
// each selected group's grey, four-colour, custom and three-colour swatches in order.
void collectSelectedSwatchColors(const HostSwatchLibrariesSuite* libraries,
                                 const HostSwatchGroupSuite* groups,
                                 const HostSwatchListSuite* list, std::vector<HostColor>& colours);

// Each stop of the host gradient as {colour, opacity}, in order.
void appendGradientStopColors(GradientSourceGroup& group, HostGradientHandle gradient);

// One group per colour: a gradient's stop colours, any other colour at opacity 1. A single
// colour in all is listed twice, so that the gradient has two stops.
std::vector<GradientSourceGroup> swatchColorGroups(const std::vector<HostColor>& colours);

// The selected art whose fill can become a gradient, a compound path's member standing for
// its compound path (each compound taken once), in selection order.
void collectFillArt(std::vector<HostArtHandle>& art);

// One group per object of the list taken from its end: a gradient fill its stop colours,
// any other fill its colour at the object's opacity times its focus fill's; a single colour
// in all is listed twice.
std::vector<GradientSourceGroup> artworkFillGroups(const std::vector<HostArtHandle>& art,
                                                   const HostBlendStyleSuite* blendStyle);

}  // namespace tracewise
