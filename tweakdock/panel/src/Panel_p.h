// What the panel's files share: the item ids, the rows of the current switches, and the
// routines the layout, drawing and commands call on one another.
#pragma once

#include <cstdint>
#include <string>

#include "QXDM/ADMTypes.h"
#include "tweakdock/panel/TweakdockPanel.h"

namespace tweakdock::panel {

namespace item {
inline constexpr int32_t kDial = 1, kAngleLabel = 2, kAngleDisplay = 3, kZero = 4, kLock = 5,
                         kFirstAnglePreset = 6, kAngleSeparator = 9, kIncrementLabel = 10,
                         kIncrementDisplay = 11, kFirstIncrementPreset = 12,
                         kIncrementSeparator = 15, kGuidesLabel = 16, kGuidesVisible = 17,
                         kGuidesLocked = 18, kGridLabel = 19, kGridVisible = 20, kSnapToGrid = 21,
                         kLast = 21, kFlyout = -5;
}  // namespace item

// Pictures (light ids; the dialog manager takes the dark twin).
namespace picture {
inline constexpr int32_t kVisible = 2610, kHidden = 2612, kLocked = 2614, kUnlocked = 2616,
                         kSnapped = 2618, kNotSnapped = 2620, kConstrainLock = 2622;
}

// The banner's help topic and the docs request's product.
inline constexpr const char* kProductName = "com.brivelgraphics.tweakdock";

PanelRows rowsOf(const TweakdockPlugin& p);
// The lock switch shows: rotation supported and the show-lock switch on.
bool lockShown(const TweakdockPlugin& p);

// The item's notifier is the user's change (its default notification aside).
bool userChanged(ADMNotifierRef notifier);

ADMItemRef itemOf(ADMDialogRef panel, int32_t id);
void showItem(ADMDialogRef panel, int32_t id, bool show);
void enableItem(ADMDialogRef panel, int32_t id, bool enable);
void redrawItem(ADMDialogRef panel, int32_t id);

// Layout and refresh (PanelLayout.cpp).
ADMErr layoutTweakdockPanel(ADMDialogRef dialog);
void refreshTweakdockPanel();
void refreshTweakdockValues();
void updateGuideGridButtons();
void applyPanelDisabledState();

// Texts (PanelDrawing.cpp): the host's number formatting of an angle with the degree
// sign, and of a length in ruler units.
std::u16string angleText(double angle);
std::u16string lengthText(double points);
void formatAngleText(ADMItemRef item, double angle);
void formatLengthText(ADMItemRef item, double length);
void drawAngleDial(ADMItemRef item, ADMDrawerRef drawer);
void drawAngleDisplay(ADMItemRef item, ADMDrawerRef drawer);
void drawIncrementDisplay(ADMItemRef item, ADMDrawerRef drawer);

// Procedures (PanelCommands.cpp).
void onAngleButton(ADMItemRef item, ADMNotifierRef notifier);
void onZeroOrLock(ADMItemRef item, ADMNotifierRef notifier);
void onIncrementButton(ADMItemRef item, ADMNotifierRef notifier);
void onGuideGridButton(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean onAngleDisplayClick(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean onIncrementDisplayClick(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean preparePanelMenu(ADMItemRef item, ADMTrackerRef tracker);
void onPanelMenu(ADMItemRef item, ADMNotifierRef notifier);
void onPanelBounds(ADMDialogRef dialog, ADMNotifierRef notifier);

// The modal dialogs (PanelDialogs.cpp); each answers the item that closed it.
int32_t runConstrainAngleDialog(HostPluginRef plugin);
int32_t runCustomAngleDialog(HostPluginRef plugin);
int32_t runKeyboardIncrementDialog(HostPluginRef plugin);
int32_t runCustomIncrementDialog(HostPluginRef plugin);
int32_t runIsolationOpacityDialog(HostPluginRef plugin);
int32_t runViewRotationIncrementDialog(HostPluginRef plugin);
int32_t runPreferencesDialog(HostPluginRef plugin);

// The current view's guide and grid states.
struct GuideGridState {
  bool guidesShown = false, guidesEditable = true, gridShown = false, snapToGrid = false;
};
bool readGuideGridState(GuideGridState& state);

}  // namespace tweakdock::panel
