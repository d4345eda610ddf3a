// Flat Color to Gradient: the selection sorted into the three lists the Rampwright
// conversions work through, and flat fills and strokes turned into two-stop gradients by the
// recipes of a settings record.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/DocumentTypes.h"
#include "host/PaintRecords.h"
#include "tracewise/conversions/FctgSettings.h"
#include "tracewise/gradients/PocketImages.h"

namespace tracewise {

// The targeted art by what its paint is, in selection order; one object may be in several.
struct ConvertibleArt {
  std::vector<HostArtHandle> flatColors;  // a fill or stroke of a flat colour
  std::vector<HostArtHandle> gradients;  // a fill or stroke of a gradient
  std::vector<HostArtHandle> gradientFills;  // a gradient fill
};

// Replaces the three lists from the targeted art. A path inside a compound path stands for
// its compound path, listed once; every other object is listed as it comes.
void collectConvertibleArt(ConvertibleArt& lists);

// What the conversions read of the plug-in beside the settings.
struct ConversionContext {
  int32_t documentColorModel = 1;  // 0 grey, 1 RGB, 2 CMYK
  FctgPresets presets;
  // The adjuster's HSLuv switch ("GFUseHSLuv"); set for each stop and restored afterwards.
  bool* hsluvSwitch = nullptr;
  // The plug-in's shared uniform source on [0, 1).
  std::function<double()> uniform;
  // The same source a block of draws at a time, for the preview's dither (when empty the
  // preview draws from `uniform` one call a draw).
  DrawBlock uniformBlock;
};

// Whether a flat colour may be converted: grey, four- and three-colour, a global process
// colour, and a spot colour only with `convertSpotColors`.
bool isEligibleFlatColor(const HostColor& colour, const FctgSettings& settings);

// The stop colour a recipe makes of `colour` (stop 0 or 1 of the settings).
HostColor recipeStopColor(const HostColor& colour, const FctgSettings& settings, int stop,
                          ConversionContext& context);

// The angle of a new gradient: Absolute's value, Random's u x 360 - 180 (one draw a call),
// Relative's direction between the two anchors of a path (each index cut to the last
// anchor), in [0, 360); 0 for Relative without a path.
double flatColorGradientAngle(const FctgSettings& settings, HostArtHandle art,
                              ConversionContext& context);

// Replaces a flat paint by a two-stop gradient paint of a new host gradient. False, with
// the paint as it was and no gradient left behind, when the gradient or a stop cannot be
// made.
bool makeFlatColorGradient(HostColor& paint, const FctgSettings& settings, HostArtHandle art,
                           ConversionContext& context);

// The colour an object's preview shows under the settings, by the rule the conversion
// follows: its eligible fill (when fills are affected and it has no advanced fill), else its
// eligible stroke; false when it has none.
bool fctgPreviewColorOf(HostArtHandle art, const FctgSettings& settings, HostColor& colour);

// Converts the eligible flat fill and stroke of one object; true when its path style was
// changed and written back.
bool convertArtFlatColors(HostArtHandle art, const FctgSettings& settings,
                          ConversionContext& context);

}  // namespace tracewise
