// The Gradient Foundry panel menu's edits of the gradient (Combine and Stack of the selected
// stops) and which of its entries the menu offers when it opens. Like the stop commands, an
// edit answers the undo text of the step the panel commits (empty: nothing to commit).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tracewise/gradient_foundry/StopCommands.h"
#include "tracewise/gradients/GradientModel.h"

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

}  // namespace tracewise
