// The Offset panel ("QX Offset"): its items built in code, the panel parameters pushed
// into them, the loading of the selection's Offset instances with mixed values and the
// instance chooser, the editing of every item into the targeted instances, the colour
// and gradient swatches, and the named settings of its flyout.
//
// Sections: mixed values of a selection; the panel object; the procedures the dialog
// manager calls; swatch images.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/offset/panels/EffectSettingsFiles.h"
#include "vestora/effect_panels/PanelServices.h"
#include "vestora/settings/SettingsFolders.h"

class QXFile;

namespace vestora {

// ---- Mixed values of a selection ----

// Mixed-value flags of the panel, in this order.
enum OffsetMixedFlag : int {
  kOffsetShowsMixed = 0,
  kStrokeColorMixed,
  kStrokeFromGradientMixed,
  kStrokeGradientMixed,
  kFillColorMixed,
  kFillFromGradientMixed,
  kFillGradientMixed,
  kRandomSeedMixed,
};

// The fields of OffsetParams in their order.
enum class OffsetField : int {
  kDistance,
  kDistanceIsTotal,
  kBothSides,
  kCornerType,
  kMiterLimit,
  kPositioning,
  kStepCount,
  kLoopsInvert,
  kUseEasing,
  kEasingValue,
  kUseRandomization,
  kRandomizationValue,
  kRandomSeed,
  kUseOpacity,
  kOpacityValue,
  kKnockoutGroup,
  kStrokeOp,
  kStrokeColorFromGradient,
  kStrokeColor,
  kStrokeGradient,
  kStrokeWeight,
  kFillOp,
  kFillColorFromGradient,
  kFillColor,
  kFillGradient,
  kGroupsAsCompound,
  kCount
};

// How the records of the targeted instances disagree: every record after the first is
// compared with the first (numbers exactly, colours as colorsDiffer does).
struct OffsetComparison {
  bool flags[8] = {};
  std::bitset<static_cast<size_t>(OffsetField::kCount)> differs;
  bool anyStepCountOne = false;
  bool fieldDiffers(OffsetField f) const { return differs[static_cast<size_t>(f)]; }
};
OffsetComparison compareOffsetRecords(const std::vector<OffsetParams>& records);

// ---- The panel object ----

ADMErr buildOffsetPanelLayout(ADMDialogRef dialog);

// The panel's own record besides the base's (EffectPanelBase.h); its pattern-warning flag
// is "LOPatternEditingWarningDisabled".
class OffsetPanel : public EffectPanelBase<OffsetPanel, OffsetParams> {
 public:
  // Its name, layout, icons, first named setting, build procedure, instances in undo
  // names, Apply button and tool-preferences entry (EffectPanelTraits).
  static constexpr EffectPanelTraits kTraits{
      "QX Offset", 16012, 8652, 8152, 11, buildOffsetPanelLayout, "QX Offsets", 43, 5};

  bool pickerCancelled = false;
  uint64_t pickerSelection = 0;
  SharedFlag preEffectForComplex{false};  // "LOPreEffectForComplex"
  SharedFlag complexTipDisabled{false};  // "LOCFTTipDisabled"
  uint32_t seedState[4] = {123456789, 362436000, 521288629, 7654321};  // JKISS32 x, y, z, c

  GradientByName findGradient = findDocumentGradient;
  // The gradient picker for a swatch (its modal dialog, initialised by
  // initGradientPickerDialog with the swatch as user data); 1 when it ended with OK.
  std::function<int32_t(ADMItemRef swatch)> pickGradient;
  // 200 samples of a gradient from its start to its end (RGB 0..1 and opacity), as the
  // effect's gradient colours give them; false when the gradient gives none.
  std::function<bool(const ParamColor& gradient, double (*colours)[3], double* opacities)>
      sampleGradient;
  // The selection change that the previews' temporary art causes is not the user's: the
  // shell skips its next panel refresh.
  std::function<void()> skipNextSelectionRefresh;
  // The modal "Enter Random Seed" dialog (initialised by initRandomSeedDialog with the
  // panel as user data); 1 when it ended with OK.
  std::function<int32_t(OffsetPanel& panel)> runSeedDialog;
  // Apply's other question: whether an art that is not a group has strokes that need the
  // effect above them (then the complex-stroke tip runs as a modal dialog). The tool's
  // preferences are flyout entry 5.
  std::function<bool(HostArtHandle art)> hasComplexStroke;

  ADMImageRef strokeGradientImage = nullptr;  // 40 x 40 pixels each
  ADMImageRef fillGradientImage = nullptr;
  ADMImageRef checkerboardImage = nullptr;
  std::vector<ADMImageRef> pickerImages;  // one per gradient picker entry while it is open

  OffsetPanel();
  ~OffsetPanel();

  // Items from the panel parameters.
  void loadOffsetPanelItems();
  void refreshOffsetPanelMainItems();
  void resetOffsetPanelToDefaults();
  void refreshOffsetPanelScale();
  void refreshOffsetPanelUnits();
  void disableOffsetApplyButton();

  // The selection.
  std::vector<OffsetParams> readOffsetInstances(HostArtHandle art, int32_t index);
  void updateOffsetPanelFromSelection();

  // Named settings (flyout entries 7, 8 and 11 on).
  bool saveSettings();
  bool loadSettings(size_t position);

  // Editing: one item's new value into the panel parameters and the targets.
  void offsetItemChanged(int32_t id);
  void offsetMenuChosen(int32_t index);
  // Apply QX Offset: asks about complex strokes and Nibwave strokes first; false when the
  // user ended it there (nothing was changed).
  bool applyOffset(bool detach);
  // The next seed of the plug-in's JKISS32 generator.
  int32_t nextSeed();

  // Swatches.
  // The current document's gradient swatches into the picker's list, `current` selected
  // (else the first entry, which becomes the picker selection).
  void fillGradientPickerList(ADMListRef list, uint64_t current);
  void destroyPickerImages();
  void refreshOffsetGradientSwatch(bool stroke);
  void refreshOffsetColorSwatches(bool modelChanged);

 private:
  void writeToTargets(const char* key, const EffectValue& value) {
    EffectPanelBase::writeToTargets(key, value, true, nullptr);
  }
  void showSide(bool stroke);
  void showMainItems();
};

// Renders a gradient, pattern or colour as the gradient pickers list it (this panel's and
// the Curvature Visualizer's): a square of the paint rasterised to 40 x 40 pixels
// (transparent for a gradient or pattern without one). `beforeArt` runs before the
// square is made (the art it makes and removes changes the selection).
void renderGradientPreview(const HostColor& paint, ADMImageRef image,
                           const std::function<void()>& beforeArt);

// ---- Procedures the dialog manager calls ----

void onEasingSlider(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackEasingSlider(ADMItemRef item, ADMTrackerRef tracker);
void onApplyOffsetButton(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackOffsetPanelMenu(ADMItemRef item, ADMTrackerRef tracker);
void drawOffsetColorSwatch(ADMItemRef item, ADMDrawerRef drawer);
// The gradient picker ("LOGradientPickerDLOG", layout 16018); its user data is the swatch.
ADMErr initGradientPickerDialog(ADMDialogRef dialog);
// The random-seed dialog ("LORandomSeed", layout 16014); its user data is the panel.
ADMErr initRandomSeedDialog(ADMDialogRef dialog);
void onRandomSeedOK(ADMItemRef item, ADMNotifierRef notifier);
// The complex-stroke tip ("LOComplexStrokeTipDLOG", layout 16015), also shown by the
// Offset tool: its user data is the panel, else the panel made last.
ADMErr initComplexStrokeTipDialog(ADMDialogRef dialog);
void onComplexStrokeTipButton(ADMItemRef item, ADMNotifierRef notifier);
void onGradientListNotify(ADMItemRef item, ADMNotifierRef notifier);
void onGradientPickerOK(ADMItemRef item, ADMNotifierRef notifier);
void drawGradientPickerEntry(ADMEntryRef entry, ADMDrawerRef drawer);
// One entry of a gradient picker's list (this panel's and the Curvature Visualizer's): the
// entry's preview (images[its id], over `backdrop` when given) in a dark frame and the
// name of the gradient that is its user data.
void drawGradientListEntry(ADMEntryRef entry, ADMDrawerRef drawer,
                           const std::vector<ADMImageRef>& images, ADMImageRef backdrop);
ADMBoolean trackOffsetColorSwatch(ADMItemRef item, ADMTrackerRef tracker);

// ---- Swatch images (40 x 40 pixels, bytes blue, green, red, alpha, top row first) ----

inline constexpr int kGradientPreviewSide = 40;
// The default gradient: column i grey 255 - trunc(i / 40 * 255), opaque.
void makeGreyRampPixels(uint8_t* pixels);
// The ramp of a gradient's colours sampled at 200 points, 5 to a column; `colours` and
// `opacities` hold the 200 samples (RGB, 0..1; no opacities: opaque).
void makeRampPixels(const double (*colours)[3], const double* opacities, uint8_t* pixels);
// A raster's pixels (alpha, red, green, blue bytes; rows of `rowBytes`) copied centred
// into a preview; only 32-bit rasters are copied (false otherwise, the preview cleared).
bool copyRasterToPreviewPixels(const uint8_t* raster, int32_t bitsPerPixel, int32_t width,
                               int32_t height, size_t rowBytes, uint8_t* pixels);
// The same from raster art through the host; its size is its bounds' right - left and
// bottom - top. False (the preview cleared) when the raster is not 32-bit or unreadable.
bool copyRasterToPreviewImage(HostArtHandle raster, ADMImageRef image);
// Pixels of a preview image (null when it has none); the access ends with endPreviewPixels.
uint8_t* beginPreviewPixels(ADMImageRef image);
void endPreviewPixels(ADMImageRef image);

}  // namespace vestora
