// What the panel's files share: item access and the procedures each file gives the others.
#pragma once

#include <cstdint>
#include <string>

#include "QXDM/ADMSuites.h"
#include "seekswap/criteria/SearchColors.h"
#include "seekswap/panel/SearchPanel.h"

namespace seekswap::panel {

// The dialog manager's colour of text on the current theme.
inline constexpr int32_t kThemeTextColor = 15;

ADMItemRef itemOf(ADMDialogRef panel, int32_t id);
void showItem(ADMDialogRef panel, int32_t id, bool show);
void enableItem(ADMDialogRef panel, int32_t id, bool enable);
// Top and bottom from the line's top and the item's offset and height; left and right kept.
void placeItem(ADMDialogRef panel, int32_t id, int32_t top, int32_t height);
void selectEntryIndex(ADMItemRef popup, int32_t index);
int32_t activeEntryIndex(ADMItemRef popup);  // -1 without one
int32_t activeEntryId(ADMItemRef popup);  // -1 without one
bool userChanged(ADMNotifierRef notifier);
void setStatusText(ADMDialogRef panel, const std::string& text);

// The colour environment of the plug-in (separator and document model).
ColorEnvironment colorEnvironment();

// The handlers (PanelHandlers.cpp) the layout attaches.
void onKindChanged(ADMItemRef item, ADMNotifierRef notifier);
void onSearchWithinChanged(ADMItemRef item, ADMNotifierRef notifier);
void onHistoryStep(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean onRemoveAttribute(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean onEyedropper(ADMItemRef item, ADMTrackerRef tracker);
void onAttributeChosen(ADMItemRef item, ADMNotifierRef notifier);
void onEditorChanged(ADMItemRef item, ADMNotifierRef notifier);
void onTwirlReplace(ADMItemRef item, ADMNotifierRef notifier);
void onResetScaleRotation(ADMItemRef item, ADMNotifierRef notifier);
void onReplaceOptionChanged(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean pickSwatchColor(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean openGradientPicker(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean openPatternPicker(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean toggleGeometryChipBackground(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean toggleReplacementBackground(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackHelpButton(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean onPanelMenuTrack(ADMItemRef item, ADMTrackerRef tracker);
void panelMenuNotify(ADMItemRef item, ADMNotifierRef notifier);
void updateHistoryArrows(ADMDialogRef panel);

// Drawing (PanelDrawing.cpp). A plug-in image (0xAARRGGBB) at a point; a doubled one holds
// two pixels a unit.
// The square behind patterns' and colours' swatches: white (four-colour 0, 0, 0, 0).
HostColor swatchBackground();
void drawImage(ADMDrawerRef drawer, const PanelImage& image, ADMPoint at, bool doubled = false);
void drawPanelBanner(ADMItemRef item, ADMDrawerRef drawer);
void drawHelpButton(ADMItemRef item, ADMDrawerRef drawer);
void drawColorSwatch(ADMItemRef item, ADMDrawerRef drawer);
void drawPaintPreview(ADMItemRef item, ADMDrawerRef drawer);
void drawGeometryChip(ADMItemRef item, ADMDrawerRef drawer);
void drawReplacementPreview(ADMItemRef item, ADMDrawerRef drawer);
void drawSymbolMenuButton(ADMItemRef item, ADMDrawerRef drawer);

// The saved searches appended after the flyout's seventh entry.
void appendSavedSearchesToMenu(ADMDialogRef panel);

}  // namespace seekswap::panel
