// What the Flat Color to Gradient dialog does with its items' values, apart from the items:
// the working copy at opening, the recipe popup's entries by document model, the anchor
// index pair, the affect boxes, the black change's sign, the angle widget, the preview's
// angle and its 208 x 64 picture.
#pragma once

#include <cstdint>
#include <functional>

#include "tracewise/conversions/FctgSettings.h"
#include "tracewise/gradients/GradientModel.h"
#include "tracewise/gradients/PocketImages.h"

namespace tracewise {

inline constexpr int32_t kFctgPreviewWidth = 208, kFctgPreviewHeight = 64;

// The working copy the dialog opens with: in an RGB document (model 1) a stop of Alter Black
// becomes Custom with hue and saturation 0 and lightness minus its black change cut to an
// integer.
FctgSettings openingWorkingCopy(const FctgSettings& current, int32_t documentColorModel);

// The recipe of a popup index (RGB documents list no Alter Black: indexes 3 on are one
// further), and the index a recipe shows.
int32_t recipeOfPopupIndex(int32_t index, int32_t documentColorModel);
int32_t popupIndexOfRecipe(int32_t recipe, int32_t documentColorModel);

// The anchor index fields: the other index moves on when the two would be equal.
void enterFromAnchorIndex(FctgSettings& s, int32_t value);
void enterToAnchorIndex(FctgSettings& s, int32_t value);
// The affect boxes: turning one off while the other is off turns the other on.
void enterAffectFills(FctgSettings& s, bool on);
void enterAffectStrokes(FctgSettings& s, bool on);
// The black magnitude typed while the direction popup shows "Subtract" (or "Add").
void enterBlackMagnitude(FctgSettings& s, int stop, double magnitude, bool subtract);
void enterBlackDirection(FctgSettings& s, int stop, bool subtract);

// The angle widget's angle for the pointer at (x, y) about the centre (cx, cy), in whole
// degrees counter-clockwise from the right (the screen's y pointing down); 0 with Shift.
double angleWidgetAngle(double x, double y, double cx, double cy, bool shift);

// The preview's angle: Absolute's value, Random's u x 360 - 180, Relative between the corners
// (0, 0), (208, 0), (208, -64), (0, -64) of the preview (indexes cut to 3), in [0, 360).
double fctgPreviewAngle(const FctgSettings& s, const std::function<double()>& uniform);
// The position along the gradient of pixel column j of row i (0 at the top).
double fctgPreviewPosition(int32_t column, int32_t row, double angleDegrees);

// Paints the preview, pixels as blue, green, red, alpha, row after row: the gradient's colour
// at each pixel's position, dithered by three draws a pixel, alpha from the opacities when a
// stop is not opaque. Without a source (an empty `uniform`) no pixel moves.
void renderFctgPreview(const GradientModel& gradient, double angleDegrees,
                       const std::function<double()>& uniform, uint8_t* pixels);
// The same with the dither's reals taken a block at a time from `draws` (the same reals in the
// same order as one call a draw).
void renderFctgPreview(const GradientModel& gradient, double angleDegrees, const DrawBlock& draws,
                       uint8_t* pixels);

}  // namespace tracewise
