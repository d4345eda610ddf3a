// What the Tintwell panel shows of the targeted art: one record per style read (which of
// the plug-in's effects it carries, which are hidden, and the values of the eight
// adjusters the panel edits), the merge of the targets' records into what the panel
// shows (flags ORed, values mixed where a target differs from the first), and the
// conversions between effect values and the panel's slider positions.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace tintwell {

using qxadjust::AdjustmentColorRecord;

struct PanelEffectState {
  PanelEffectState();

  bool levelsPresent = false, curvesPresent = false;
  bool duotonePresent = false, halftonePresent = false, topRowHidden = false;
  bool levelsHidden = false, curvesHidden = false, duotoneHidden = false, halftoneHidden = false;
  bool brightnessContrastPresent = false, brightnessContrastHidden = false;
  double brightness = 0, contrast = 0;
  bool hueSaturationPresent = false, hueSaturationHidden = false;
  int16_t hue = 0, saturation = 0, lightness = 0;
  bool exposurePresent = false, exposureHidden = false;
  double exposure = 0;
  bool temperatureTintPresent = false, temperatureTintHidden = false;
  double temperature = 0, tint = 0;
  bool shiftPresent = false, shiftHidden = false;
  AdjustmentColorRecord shiftColor;
  double shiftAmount = 0;
  bool invertPresent = false, invertHidden = false;
  int32_t invertAppearance = 1;
  bool desaturatePresent = false, desaturateHidden = false;
  int32_t grayTone = 0;
  bool prepressPresent = false, prepressHidden = false;
  bool removeOverprintWhite = false;
  bool overprintPureBlack = false;
  double overprintPureBlackValue = 1.0;
  bool overprintPureBlackText = false;
  std::vector<int32_t> applyToFills, applyToStrokes, applyToTexts;

  // The present and hidden flags of the effect type (0 to 11); the top row's four are
  // their own.
  bool present(int32_t effectIndex) const;
  bool hidden(int32_t effectIndex) const;
  void setPresent(int32_t effectIndex, bool on);
  void setHidden(int32_t effectIndex, bool on);
};

// The default shift colour: RGB 1, 0, 0 with the owner's flags 0x3000.
AdjustmentColorRecord defaultShiftColor();
// The panel's comparison of two shift colours: the link when the first is linked, else
// the kind and the kind's components (none always equal, other kinds never).
bool sameShiftColors(const AdjustmentColorRecord& first, const AdjustmentColorRecord& other);

// One apply-to option over the targets: the candidate value and whether any differs.
struct ApplyToValue {
  bool set = false;
  int32_t value = 1;
  bool mixed = false;
};

// The values that differ between targets.
struct PanelMixedFlags {
  bool brightness = false, contrast = false, hue = false, saturation = false, lightness = false;
  bool exposure = false, temperature = false, tint = false;
  bool shiftColor = false, shiftAmount = false;
  bool invertPresent = false, invertAppearance = false;
  bool desaturatePresent = false, grayTone = false;
  bool removeOverprintWhite = false, overprintPureBlack = false, overprintPureBlackValue = false,
       overprintPureBlackText = false;
};

struct PanelMerge {
  PanelEffectState state;  // the first record, its flags ORed over all
  PanelMixedFlags mixed;
  ApplyToValue fill, stroke, text;
};

// Merges the records of the targets in target order (at least one).
PanelMerge mergePanelStates(std::span<const PanelEffectState> records);

// The four Prepress Correct values of the layers' effects: the first layer's, mixed where
// another layer differs.
struct PrepressValues {
  bool removeOverprintWhite = false, overprintPureBlack = false;
  double overprintPureBlackValue = 1.0;
  bool overprintPureBlackText = false;
};
struct PrepressMerge {
  PrepressValues values;
  bool mixed[4] = {};
};
PrepressMerge mergePrepressValues(std::span<const PanelEffectState> layers);

// Slider positions: brightness × 255, contrast, temperature, tint and amount × 100, each
// rounded to the nearest integer; the exposure through the panel's scale × 10000.
int32_t sliderPosition(double value, double scale);
double exposureSliderValue(double exposure);
// Back from the sliders: the integer position over the scale in single precision; the
// exposure from the real position.
double valueFromSlider(int32_t position, double scale);
double exposureFromSlider(double position);

}  // namespace tintwell
