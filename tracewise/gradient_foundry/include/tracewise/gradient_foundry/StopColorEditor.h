// The Gradient Foundry's stop colour editor: the colour of the selected stops shown as the
// components of one model (grayscale, RGB, HSB, HSLuv, CMYK or the tint of a spot or global
// colour), the rows the model lays out, the linked drags of RGB and CMYK, and the writing of
// the editor's values into every selected stop. The panel owns the items; this is the state
// and the arithmetic it shows and writes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

namespace colormodel {
inline constexpr int32_t kGray = 0, kRGB = 1, kHSB = 2, kHSLuv = 3, kCMYK = 4, kTint = 5;
}  // namespace colormodel

// Components of each model: 1, 3, 3, 3, 4, 1.
int32_t componentCount(int32_t model);

struct StopColorEditor {
  std::array<double, 4> startValues{};
  std::array<double, 4> componentValues{};  // 0..1; hue as a fraction of 360
  std::array<bool, 4> componentDiffers{};
  bool linkedDrag = false;
  std::array<double, 4> linkRatios{};
  ColorRecord editorColor;
  uint64_t spotColor = 0;  // the custom colour whose tint model 5 edits
  bool mixedKinds = false, mixedSpots = false;
  int32_t editorModel = colormodel::kRGB;
  int32_t shownModel = -1;
  int32_t previousModel = colormodel::kRGB;
  bool popupEnabled = false;
};

// Reads the selected stops into the editor. `spotValid` answers whether the document still
// holds a custom colour; `documentColorModel` is 1 for RGB, 2 for CMYK.
void loadStopColorEditor(StopColorEditor& e, const GradientModel& g, bool (*spotValid)(uint64_t),
                         int32_t documentColorModel);

// The model popup's choice: the editor colour converted into the model and the values set
// from it; false (nothing done) when the model is already shown.
bool chooseColorModel(StopColorEditor& e, int32_t model);

// Red, green and blue (0..1) as HSB values: hue / 360, saturation, brightness.
std::array<double, 3> hsbValues(double red, double green, double blue);

// The component rows a model lays out: rectangles of the label, slider and value field of
// row j, and whether the row shows.
struct EditorRow {
  bool visible = false;
  int32_t labelTop = 0, labelBottom = 0, sliderTop = 0, sliderBottom = 0, fieldTop = 0,
          fieldBottom = 0;
};
std::array<EditorRow, 4> componentRows(int32_t model, bool adjustMode, bool panelBanners,
                                       bool expandedPockets);
// The label and unit texts of row j ("" past the model's rows); the degree sign in UTF-8.
const char* componentLabel(int32_t model, int32_t row);
const char* componentUnit(int32_t model, int32_t row);
// The value field's text unit: value x 255 in RGB, x 360 for a hue, x 100 otherwise.
double componentFieldScale(int32_t model, int32_t row);

// A press on component c's slider: whether a linked drag can follow (RGB and CMYK, the
// component not at its end value, no component differing), with its ratios.
void pressComponentSlider(StopColorEditor& e, int32_t c);
// A press or drag step at `percent` (0..100 along the slider); `linked` with Shift or Ctrl
// held. True when the other components moved.
bool dragComponentSlider(StopColorEditor& e, int32_t c, double percent, bool linked);

// Writes the editor's values (component 0..3, or 99 for all) into every selected stop by
// the shown model; display colours recomputed. Answers the number of stops written.
size_t applyEditorToStops(StopColorEditor& e, GradientModel& g, int32_t component,
                          int32_t documentColorModel);

// "Set (Global) Gradient Stop Color(s)".
std::string stopColorUndoText(size_t selectedStops, bool globalEditing);

// The information text of a component slider or field (items 57..70) in a model; null for
// a combination that has none.
const char* componentInfoText(int32_t itemId, int32_t model);

}  // namespace tracewise
