// The Gradient Foundry panel's edits of its gradient: the location, opacity and Delete
// controls, Adjust, the stop selection buttons and the arrangement commands, each on the
// edited model; and which of the panel's controls the stops and selection enable. An edit
// answers the undo text of the step the panel then commits (empty: nothing changed, nothing
// to commit); `undoTextFor` gives the text's Global variant.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

// The selections the panel keeps across the reload after a commit.
struct FoundrySelection {
  std::vector<size_t> selectedStops;
  std::vector<size_t> selectedMidpoints;
  std::vector<size_t> remembered;

  void refreshStops(const GradientModel& g) { g.selectedStopIndices(selectedStops); }
};

// "Change Gradient Type" -> "Change Global Gradient Type" when editing globally.
std::string undoTextFor(const std::string& text, bool globalEditing);

// Location field, in percent: the selected stops (0..1000) or, with none, the selected
// midpoints (130..870); the stops sorted again.
std::string setSelectionLocation(GradientModel& g, FoundrySelection& sel, double percent);
// Opacity field, in percent, rounded to a whole percent.
std::string setSelectionOpacity(GradientModel& g, double percent);
// Removes the selected stops while two would remain; the stop before a single or
// contiguous selection is selected afterwards.
std::string deleteSelectedStops(GradientModel& g, FoundrySelection& sel);

struct AdjustAmounts {
  int32_t hue = 0, saturation = 0, lightness = 0;
};
// Adjust: the amounts applied to the colours as loaded (`loaded`), to the selected stops
// or, with none, to all; spot colours kept; in HSLuv with `useHsluv`. Alt restores the loaded
// gradient and resets the amounts without a step; Shift resets them after the step.
std::string adjustStopColors(GradientModel& g, const GradientModel& loaded, AdjustAmounts& amounts,
                             bool alt, bool shift, int32_t documentColorModel,
                             bool useHsluv = false);

// Selection buttons (nothing to commit; true when the selection changed).
bool selectAllStops(GradientModel& g, bool alt);
bool selectInverseStops(GradientModel& g);
bool selectPreviousStops(GradientModel& g, bool shift);
bool selectNextStops(GradientModel& g, bool shift);
// Same colour and same opacity look the selected stops' colours and opacities up in a hash.
bool selectSameColorStops(GradientModel& g);
bool selectSameOpacityStops(GradientModel& g);
// The straightforward form of same colour: every unselected stop against every selected one
// (kept for the tests and the benchmark, which compare it with the hashed one).
bool selectSameColorStopsPairwise(GradientModel& g);

// Arrangement commands. `easing` is 50 for an even spread; with Alt the panel passes
// 100 - the dialog's value.
std::string distributeStops(GradientModel& g, double easing, bool keepMidpoints);
std::string reverseStops(GradientModel& g, FoundrySelection& sel);
std::string snapStopsToGrid(GradientModel& g, double increment);
std::string cropToSelectedStops(GradientModel& g, FoundrySelection& sel);
// The same crop erasing the unselected stops one at a time (for the tests and the benchmark).
std::string cropToSelectedStopsByErasing(GradientModel& g, FoundrySelection& sel);

enum class MirrorRefusal { None, TooManyStops, AllAtEnd };
// Refuses (changing nothing) a gradient of more than 16383 stops, whose mirror would pass
// the host's limit, and one whose stops all stand at the end, whose mirror would keep a
// single stop.
std::string mirrorStops(GradientModel& g, FoundrySelection& sel, MirrorRefusal& refusal);
std::string moveSelectedStops(GradientModel& g, FoundrySelection& sel, bool right,
                              double shiftValue, bool shift);
std::string rotateStopColors(GradientModel& g, bool left);
std::string randomizeStopColors(GradientModel& g, std::mt19937& random);

inline constexpr const char* kMirrorLimitAlert =
    "The gradient cannot be mirrored, because doing so would cause it to exceed the maximum "
    "number of stops allowed.";

// The enabled state of the panel's stop controls (items 11 to 48) and what the location and
// opacity fields show.
struct FoundryControlStates {
  std::array<bool, 80> enabled{};
  int locationMenu = 704;  // 705 for midpoints
  std::string locationText, opacityText;
  double locationMin = 0, locationMax = 100;
};
// `previous` holds the states before: with no stops only the stop controls go off.
FoundryControlStates updatePanelControlStates(const GradientModel& g,
                                              const FoundryControlStates& previous);

}  // namespace tracewise
