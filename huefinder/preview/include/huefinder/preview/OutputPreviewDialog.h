// The Output Preview dialog (layout 16807): one area shared by the three modes, the pan pad
// and zoom field that move the document view, the overprint colours and dim, the Quick
// Separations ink list, the ink-level edits with their ramp, the coverage table with its
// units and clipboard copies. The arithmetic of the items is here too, free of the host.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "huefinder/preview/InkLevels.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace huefinder {

class SOutputPreview;

// The dialog's items.
namespace opitem {
inline constexpr int32_t kDone = 2, kModePopup = 4, kModeCluster = 5, kPan = 52, kZoom = 54;
inline constexpr int32_t kPresetsMenu = 100, kInksCluster = 101, kInksPopup = 127, kRamp = 128,
                         kBlend = 129, kBaseOnProfile = 130, kCoverageCluster = 132,
                         kUnitsPopup = 133, kTotalArea = 135, kCoverageList = 136,
                         kTotalPercent = 138, kTotalSum = 139, kCopyMenu = 140;
inline constexpr int32_t kAreaColour = 152, kWhiteColour = 154, kDim = 156;
inline constexpr int32_t kInkList = 148, kGenerate = 149;
inline constexpr int32_t kWarningImage = 285, kWarningMore = 286, kWarningText = 287;
// Edit i (1..4) of level i - 1 is 101 + 5 i, its warning 104 + 5 i, swatch i 103 + 5 i.
constexpr int32_t levelEdit(int i) { return 101 + 5 * i; }
constexpr int32_t levelWarning(int i) { return 104 + 5 * i; }
constexpr int32_t levelSwatch(int i) { return 103 + 5 * i; }
}  // namespace opitem

// What the open dialog keeps besides the settings: where the items of the shared area were
// laid out, the records its colour swatches edit, the coverage units, the mode shown.
struct PlacedItem {
  int32_t id;
  ADMRect at;
};
struct OutputPreviewDialogState {
  std::vector<PlacedItem> placed;
  std::array<qxadjust::AdjustmentColorRecord, 2> overprintSwatches;  // area, white
  std::array<qxadjust::AdjustmentColorRecord, 5> levelSwatches;  // of the shown set
  int unitIndex = 4;
  std::u16string unitSuffix;
  bool coverageTableFilled = false;
  int shownMode = 0;
  std::filesystem::path presetFolder;  // empty when there is none
  std::vector<std::u16string> presetNames;  // in the folder's listing order
  uint32_t lastCopyClock = 0;  // the user suite's clock at the last Control+C copy
};

// The pan pad's state word: the step in points above bit 16, the horizontal and vertical
// directions (-1, 0, 1) as signed bytes in bits 8-15 and 0-7.
struct PanState {
  int32_t step = 10;
  int32_t horizontal = 0;
  int32_t vertical = 0;
};
uint32_t packPanState(const PanState& s);
PanState unpackPanState(uint32_t word);
// The direction of a position within an extent, by thirds: -1, 0, 1.
int32_t panDirection(int32_t position, int32_t extent);
// 10 points, 20 with Control, 40 with Shift.
int32_t panStep(bool control, bool shift);
// The view's scroll for a state, the step divided by `divisor`: +step to the right for
// horizontal 1, -step for vertical 1 (down the pad is down the page).
void panDelta(const PanState& s, double divisor, double& dx, double& dy);
// The pad's picture for a state (16255 to 16263).
int32_t panPicture(const PanState& s);

// The zoom in percent that fits an artboard of `width` x `height` into a view showing
// `viewWidth` x `viewHeight` artwork units at `zoom`, in a document of `scale`: two decimals
// of the zoom cut, as a percentage of the document scale.
double fitZoomPercent(double viewWidth, double viewHeight, double zoom, double width, double height,
                      double scale);
// The artboard number of a zoom entry ("Artboard %d"), 0 when the text names none.
int32_t artboardOfZoomText(const std::u16string& text);

// Level edit i (1..4) of a set: its value and bounds in percent (the last has no maximum:
// `max` is negative then).
struct LevelEditRange {
  double value, min, max;
};
LevelEditRange levelEditRange(const InkLevelSet& set, int i);
// Edit i changed to `percent`: the level in single precision.
void setLevelFromEdit(InkLevelSet& set, int i, double percent);

// The ink-level preset folder, "Brivel Graphics/Huefinder/Presets/Ink Coverage" below the
// roaming application-data folder, with the built-in presets written into it when it is
// new; empty when it cannot be had.
std::filesystem::path inkPresetFolder();

// The dialog's procedures, with the `SOutputPreview` as the dialog's user data.
ADMErr initOutputPreviewDialog(ADMDialogRef dialog);
void notifyOutputPreviewDialog(ADMDialogRef dialog, ADMNotifierRef notifier);

}  // namespace huefinder
