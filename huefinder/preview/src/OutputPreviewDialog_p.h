// What the files of the Output Preview dialog share: the dialog manager's codes it reads,
// its strings and pictures, and the steps one file's items take from another's.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/HostUISuites.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/InkSwatch.h"
#include "huefinder/preview/OutputPreview.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace huefinder::opdialog {

inline constexpr const char* kUserChanged = "ADM User Changed Notifier";
inline constexpr int32_t kMouseMovedUp = -1, kMouseMovedDown = 1, kButtonDown = 2, kButtonUp = -2;
inline constexpr int32_t kOtherKeyDown = -15;
inline constexpr uint32_t kOtherKeyDownBit = 1u << 31;
inline constexpr uint32_t kShiftKey = 0x20, kControlKey = 0x40, kAltKey = 0x80;
inline constexpr int32_t kPlainCursor = -4, kEyeCursor = -6;
inline constexpr int32_t kEyeShown = 16231, kEyeHidden = 16230;
inline constexpr int32_t kInkEntryHeight = 24, kCoverageEntryHeight = 22;
inline constexpr int32_t kHeaderColour = 7, kFrameColour = 15;
inline constexpr int32_t kProcessHeader = -1, kSpotHeader = -2;
inline constexpr int32_t kArtboardFormat = 14011, kWarningString = 18017;
inline constexpr const char* kCoverageSection = "Huefinder Ink Coverage";
inline constexpr const char* kUnitsKey = "dlgInkCoverageUnits";
inline constexpr const char* kModeEntries[3] = {"Quick Separations", "Overprint", "Ink Coverage"};
inline constexpr const char* kUnitEntries[5] = {"Meters", "Centimeters", "Millimeters", "Feet",
                                                "Inches"};

// OutputPreviewHelpers
SOutputPreview* ownerOf(ADMDialogRef dialog);
ADMItemRef itemOf(ADMDialogRef dialog, int32_t id);
void showItem(ADMDialogRef dialog, int32_t id, bool shown);
ADMRect boundsOf(ADMDialogRef dialog, int32_t id);
void redraw();
std::u16string widen(const std::string& s);
std::u16string singleString(int32_t id);
double documentScale();
ADMListRef listOf(ADMDialogRef dialog, int32_t id);
void clearList(ADMListRef list);
ADMEntryRef appendEntry(ADMListRef list, const std::u16string& text, intptr_t userData, int32_t id);
int32_t chosenIndex(ADMItemRef popup);
void selectIndex(ADMItemRef popup, int32_t index);
HostDocumentView frontView();
// The view's bounds invalidated; a view that does not repaint on that alone is scrolled by
// half its width and back first.
void repaintView();
// The colour of a record as four CMYK components (a record without four-colour values
// keeps `fallback`).
void recordToComponents(const qxadjust::AdjustmentColorRecord& r, double (&out)[4]);
void componentsToRecord(const double (&v)[4], qxadjust::AdjustmentColorRecord& r);
InkLevelSet& shownSet(SOutputPreview& p);

// InkListItem
SOutputPreview* listOwner(ADMEntryRef entry);
// Paints the entry's rectangle (`r`, the entry's own) white, the ground of a list's entry;
// the list's owner.
SOutputPreview* clearedEntry(ADMEntryRef entry, ADMDrawerRef drawer, ADMRect& r);
void fillInkList(ADMDialogRef dialog, SOutputPreview& p);

// PanAndZoomItems
SOutputPreview* dialogOwner(ADMItemRef item);
double viewZoom();
void drawPanControl(ADMItemRef item, ADMDrawerRef drawer);
ADMBoolean trackPanControl(ADMItemRef item, ADMTrackerRef tracker);
// A number typed keeps the dialog manager's reading; any other text fits an artboard (the
// one named, else the active one) into the view.
ADMBoolean parseZoomText(ADMItemRef item, const char* text, float* value);
void zoomChanged(ADMDialogRef dialog);

// CoverageTable
void setUnitSuffix(SOutputPreview& p);
void showTotals(ADMDialogRef dialog, SOutputPreview& p);
void readUnits(SOutputPreview& p);
void fillCoverageTable(ADMDialogRef dialog, SOutputPreview& p);
// The clipboard text of the measured channels: true when it was placed there.
bool copyInkCoverageToClipboard(ADMDialogRef dialog, SOutputPreview& p, bool withPercentage,
                                bool withArea, bool withUnits);
// The dialog's tracker: Control+C copies the coverage table while it is shown (percentages
// unless Shift is held, units unless Alt is held), once per press: a key repeating within a
// clock tick of the last copy is let go. Every event takes the highlight off the two option
// buttons before the dialog manager tracks it as usual.
ADMBoolean trackOutputPreviewDialog(ADMDialogRef dialog, ADMTrackerRef tracker);

// InkLevelItems
void showInkLevelSet(ADMDialogRef dialog, SOutputPreview& p);
void drawInkRamp(ADMItemRef item, ADMDrawerRef drawer);

// InkPresetItems
inline constexpr int32_t kPresetEntries = 3;  // Save, Manage, the separator
inline constexpr int32_t kSavePresetLayout = 17002, kProposalString = 14009;
void fillPresetsMenu(ADMDialogRef dialog, SOutputPreview& p);
void savePreset(ADMDialogRef dialog, SOutputPreview& p);
void managePresets(ADMDialogRef dialog, SOutputPreview& p);
// A preset chosen: true when its levels are shown now.
bool loadPreset(ADMDialogRef dialog, SOutputPreview& p, size_t index);

// OutputPreviewModes
void modeChanged(ADMDialogRef dialog, SOutputPreview& p, int m);
// The heat map drawn again for the shown set.
void refreshHeatMap(ADMDialogRef dialog, SOutputPreview& p, bool revert);
void overprintChanged(ADMDialogRef dialog, SOutputPreview& p, int32_t id);
// Ink Coverage items: true when the heat map is to be drawn again (`revert` false when the
// change already reverted).
bool coverageChanged(ADMDialogRef dialog, SOutputPreview& p, int32_t id, bool& revert);
void storeDialogPosition(ADMDialogRef dialog, SOutputPreview& p);

}  // namespace huefinder::opdialog
