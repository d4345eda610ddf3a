// The Flat Color to Gradient settings: the two stop recipes and the gradient-wide values,
// their ranges, the 21-line text form they are kept in ("FCTGLastUsed" and the named
// settings of the Rampwright folder), and the four preset amounts the Lighten, Darken,
// Saturate and Desaturate recipes take from the preferences.
#pragma once

#include <cstdint>

class QXFile;

namespace tracewise {

// Stop recipes, as the dialog's popup lists them.
namespace fctgmode {
inline constexpr int32_t kRetain = 0, kLighten = 1, kDarken = 2, kAlterBlack = 3, kSaturate = 4,
                         kDesaturate = 5, kCustom = 6;
}

// The angle of the new gradients.
namespace fctgangle {
inline constexpr int32_t kAbsolute = 0, kRelative = 1, kRandom = 2;
}

// The highest anchor index the Relative angle names.
inline constexpr int32_t kFctgLastAnchorIndex = 31999;

struct FctgSettings {
  int32_t mode0 = fctgmode::kLighten, mode1 = fctgmode::kDarken;
  int32_t hueChange0 = 0, hueChange1 = 0;
  int32_t saturationChange0 = 0, saturationChange1 = 0;
  int32_t lightnessChange0 = -25, lightnessChange1 = 25;
  // Percent of black added (positive) or taken away (negative) by Alter Black.
  double alterBlackChange0 = 0, alterBlackChange1 = 0;
  double opacity0 = 1, opacity1 = 1;
  bool useHSLuv = false;
  double midPoint = 500;  // tenths of a percent
  int32_t angleMode = fctgangle::kAbsolute;
  double angleAbsoluteVal = 0;  // degrees
  int32_t angleRelativeFromAnchorIndex = 0, angleRelativeToAnchorIndex = 1;
  bool affectFills = true, affectStrokes = false;
  // On in a constructed record (the plug-in's own two and a played action's); off after
  // reset (the "[Default Settings]" entry and the reader's start).
  bool convertSpotColors = true;

  void reset();
  void clamp();
  // The 21 lines, one a field: "key: value" with integers "%d", reals "%.15f", flags 1/0.
  void write(QXFile& file) const;
  // Resets, reads the keys the file holds (a key of no field is skipped with the rest of its
  // line; a value that does not read keeps the field), then clamps once. Answers whether the
  // file read whole: false when a value of a field did not read as a finite number.
  bool read(QXFile& file);

  // The stop's fields by index (0 the first stop, 1 the second).
  int32_t mode(int stop) const { return stop == 0 ? mode0 : mode1; }
  int32_t hueChange(int stop) const { return stop == 0 ? hueChange0 : hueChange1; }
  int32_t saturationChange(int stop) const {
    return stop == 0 ? saturationChange0 : saturationChange1;
  }
  int32_t lightnessChange(int stop) const {
    return stop == 0 ? lightnessChange0 : lightnessChange1;
  }
  double alterBlackChange(int stop) const {
    return stop == 0 ? alterBlackChange0 : alterBlackChange1;
  }
  double opacity(int stop) const { return stop == 0 ? opacity0 : opacity1; }

  bool operator==(const FctgSettings&) const = default;
};

// The amounts of the four preset recipes and whether each works in HSLuv.
struct FctgPresets {
  int32_t lighten = 40, darken = -40, saturate = 25, desaturate = -25;
  bool lightenHSLuv = false, darkenHSLuv = false, saturateHSLuv = false, desaturateHSLuv = false;
};

// The name of the last-used settings file in the Rampwright folder.
inline constexpr const char* kFctgLastUsedName = "FCTGLastUsed";

}  // namespace tracewise
