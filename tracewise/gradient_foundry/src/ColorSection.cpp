/*
 * Decides which controls of the colour section are visible and enabled, applies a hue, saturation
 * and lightness adjustment to the gradient's stops, and supplies the help sentences of the panel's
 * items. Adjust mode and set mode use different item ids, and both the visibility rules and the
 * text lookup follow that split. Callers pass in the mode, the model and the gradient, and act on
 * the values returned. Stops with spot colours are left unadjusted, and a separate test tells
 * whether an adjustment would meet one.
 */
#include "tracewise/gradient_foundry/ColorSection.h"

#include "tracewise/gradient_foundry/StopColorEditor.h"
#include "tracewise/gradients/ColorAdjust.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

ColorSectionItems colorSectionItems(const ColorSectionState& s) {
  ColorSectionItems out;
  // Both ends of the range are included: set(36, 48, ...) covers 13 items.
  auto set = [&out](int32_t from, int32_t to, bool shown, bool enabled) {
    for (int32_t id = from; id <= to; ++id) {
      out.visible[id] = shown;
      out.enabled[id] = enabled;
    }
  };
  if (s.adjustMode) {
    set(36, 48, true, true);
    set(50, 50, true, true);
    set(49, 49, s.spotAffected, true);
    set(51, 51, s.useHsluv, true);
    return out;
  }
  set(52, 53, true, true);
  set(72, 72, true, true);
  const bool on = s.stopSelected && s.colorToSet;
  const int32_t rows = componentCount(s.model);
  // Each component owns four consecutive ids, so a model with three components sets 56 to 67 and
  // leaves 68 to 71 alone.
  for (int32_t j = 0; j < rows; ++j) set(56 + 4 * j, 59 + 4 * j, true, on);
  set(74, 74, s.model == colormodel::kTint, on);
  return out;
}

// With no stop selected the whole gradient counts, the same rule previewAdjustment uses, so the
// two must change together.
bool adjustmentTouchesSpot(const GradientModel& g) {
  const bool none = g.countSelectedStops(false) == 0;
  for (const GradientStop& s : g.stops)
    if ((none || s.selected) && s.color.isSpot()) return true;
  return false;
}

// Changes the stops' colours in place, so a second call during the same slider drag adds to the
// first unless the caller has put the starting colours back.
void previewAdjustment(GradientModel& g, const AdjustAmounts& a, int32_t documentColorModel,
                       bool useHsluv) {
  // An empty selection means the whole gradient: all stops are selected for the loop and cleared
  // again at the end, which leaves the selection empty as it was found.
  const bool temporary = g.countSelectedStops(false) == 0;
  if (temporary) g.selectAllStops();
  for (GradientStop& s : g.stops) {
    if (!s.selected || s.color.isSpot()) continue;
    adjustColorHsl(s.color, a.hue, a.saturation, a.lightness, documentColorModel, useHsluv);
    // displayColor is kept beside the stop's colour, so it has to be worked out again after each
    // change or it would still show the old one.
    toDisplayRGB16(s.color, s.displayColor);
  }
  if (temporary) g.clearStopSelection();
}

const char* colorSectionInfoText(int32_t id) {
  switch (id) {
    case 35: return "Click to switch between 'Adjust Colors' mode and 'Set Colors' mode.";
    case 48:
      return "Adjust the color of the selected stop(s). Stops with spot colors will not be "
             "changed. Alt-click to reset all values.";
    case 39:
    case 42:
    case 45: return "Click to reset this slider's value.";
    case 40: return "Amount to change the hue (changes are previewed when moving the slider).";
    case 43:
      return "Amount to change the saturation (changes are previewed when moving the slider).";
    case 46:
      return "Amount to change the lightness (changes are previewed when moving the slider).";
    default: return nullptr;
  }
}

}  // namespace tracewise

namespace tracewise {

namespace {

struct InfoText {
  int32_t id;
  const char* text;
};
// Lookup is by id from the top, so the order is free but a repeated id would never be reached. The
// sliders' texts (40, 43, 46) are in colorSectionInfoText, not here.
const InfoText kInfoTexts[] = {
    {2, "The source of the gradient currently being displayed (if any)."},
    {3,
     "Lets you choose between the fill and the stroke for the source of the gradient currently "
     "being displayed."},
    {5, "Specifies the type of the gradient currently being displayed (linear or radial)."},
    {7,
     "In Global mode, all instances of the gradient are immediately changed, regardless of the "
     "artwork's selection or lock status."},
    {8,
     "Changes are displayed to artwork in real time when gradient stops are being dragged (may "
     "cause panel UI lag)."},
    {12, "The location of the selected gradient stop(s) or midpoint(s)."},
    {14, "The opacity of the selected gradient stop(s)."},
    {15,
     "Deletes the selected gradient stop(s). Stops cannot be deleted if doing so would leave "
     "the gradient with fewer than two."},
    {16, "Dragged stops will have their locations snapped to multiples of the specified value."},
    {17, "Snapped stops will have their locations snapped to multiples of this value."},
    {18,
     "When dragging a single stop, its location will snap to places which are equidistant from "
     "adjacent stops."},
    {20, "Selects all stops in the gradient (Alt-click to select every other stop)."},
    {21, "Inverts the stop selection."},
    {22,
     "Selects the previous stop(s), wrapping around the gradient when necessary (Shift-click to "
     "extend the selection)."},
    {23,
     "Selects the next stop(s), wrapping around the gradient when necessary (Shift-click to "
     "extend the selection)."},
    {24, "Selects stops with the same color as the selected stop or stops."},
    {25, "Selects stops with the same opacity as the selected stop or stops."},
    {27,
     "Evenly distributes the selected stops; if no stops are selected, distributes all the "
     "stops (Shift-click to retain midpoints; Alt-click to use eased distribution)."},
    {28,
     "Reverses the positions of the selected stops; if no stops are selected, reverses the "
     "entire gradient."},
    {29, "Snaps the selected stop(s) to the 'grid' formed by multiples of the snapping value."},
    {30,
     "Crops the gradient at the selected stops and normalizes stop positions so the first stop "
     "is at 0% and the last is at 100%."},
    {31, "Mirrors the entire gradient across its right edge."},
    {32,
     "Moves the selected stop(s) to the left by the specified amount (Shift-click to move them "
     "by ten times this amount)."},
    {33, "The distance that stops are moved by the Move Left and Move Right buttons."},
    {34,
     "Moves the selected stop(s) to the right by the specified amount (Shift-click to move them "
     "by ten times this amount)."},
    {36,
     "Rotates the colors of the selected stop(s) from right to left. The stops' positions are "
     "not changed."},
    {37,
     "Rotates the colors of the selected stop(s) from left to right. The stops' positions are "
     "not changed."},
    {38,
     "Randomizes the order of the colors of the selected stop(s). The stops' positions are not "
     "changed."},
    {41, "Amount to change the hue."},
    {44, "Amount to change the saturation."},
    {47, "Amount to change the lightness."},
    {50, "Allows switching between standard HSL color space and HSLuv color space."},
    {51, "Indicates that the HSLuv color space is in use."},
    {72, "Allows switching between color spaces for specifying stop color."},
    {73, "Indicates that the HSLuv color space is in use."},
};

const char* fixedInfoText(int32_t id) {
  for (const InfoText& t : kInfoTexts)
    if (t.id == id) return t.text;
  return nullptr;
}

}  // namespace

// Settles whether text is shown for the item the pointer entered, and which. An item of the mode
// that is off gives show = false; the component fields depend on the model too; the rest come from
// the fixed table, where an unlisted id leaves the text null.
InfoTextEntry infoTextOnEnter(int32_t id, bool adjustMode, int32_t model) {
  InfoTextEntry e;
  const bool adjustItem = id == 41 || id == 44 || id == 47 || id == 50 || id == 51;
  const bool setItem = id == 72 || id == 73;
  if ((adjustItem && !adjustMode) || (setItem && adjustMode)) {
    e.show = false;
    return e;
  }
  // The value fields of the four component rows, 58 + 4 * j. Their text changes with the model, so
  // the fixed table cannot hold it; in adjust mode they also set result to false, which the branch
  // above leaves alone.
  if (id == 58 || id == 62 || id == 66 || id == 70) {
    if (adjustMode) {
      e.show = false;
      e.result = false;
      return e;
    }
    e.text = componentInfoText(id, model);
    return e;
  }
  e.text = fixedInfoText(id);
  return e;
}

}  // namespace tracewise
