/*
 * Runs the options dialog of the circle-by-points tool and moves its settings between the dialog's
 * items and the plugin's preferences. editCircleByPointsOptions starts the dialog,
 * initCircleByPointsDialog fills the items from the preferences, and onOK writes them back. Both
 * directions work from the same tables of item numbers and preference members.
 */
#include "tracewise/tools/CircleByPointsDialog.h"

#include <array>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/ToolDialogs.h"

namespace tracewise {

namespace {

// The dialog's items.
namespace item {
// These numbers must agree with the items of the dialog's layout, and kTips repeats them as plain
// numbers, so a renumbered item has to be changed there too.
inline constexpr int32_t kOK = 1, kHintIcon = 3, kHintArea = 4, kCenter = 5, kRadii = 6,
                         kDiameter = 7, kColor = 9, kStandard = 10, kThirdDragged = 11,
                         kDynamic = 12, kHelp = 13;
}

constexpr qxshared::PreferenceTip kTips[] = {
    {5, 5, "When enabled, the center point of the circle is shown"},
    {6, 6,
     "When enabled, lines showing the radii of the circle from the specified points are "
     "shown"},
    {7, 7, "When enabled, the numerical value of the circle's current diameter is shown"},
    {8, 9, "Color of any circle annotations such as the center and radii"},
    {10, 10,
     "When enabled, the circle is always created using four anchor points in the standard "
     "north-east-south-west positions (taking into account the constrain angle)"},
    {11, 11,
     "When enabled, clicking twice with the mouse will create a two-point circle; to create a "
     "three-point circle, click-and-drag on the second point. When disabled, a two-point circle "
     "may be created by either click-and-dragging on the first point, or by double-clicking the "
     "second point."},
    {12, 12,
     "When enabled, circles will be automatically made dynamic for use with Nodecraft's Morph "
     "Figures tool when possible (circles with non-standard point positions are not eligible)"},
    {13, 13, "Click for help (opens in Brivel Manager)"},
};

struct CircleByPointsDialogs {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kCircleByPointsHelpTopic,
                                                              item::kHelp, kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<CircleByPointsDialogs>;

// The hint the dialog's hint area shows while it runs.
qxshared::ViewState gHint;

// Each row ties a check box to a preference member. showChecks and storeChecks both take this
// table, so a new row is loaded and saved without further code.
constexpr SettingCheck kChecks[] = {
    {item::kCenter, &TracewisePreferences::CBPAnnotateCenter},
    {item::kRadii, &TracewisePreferences::CBPAnnotateRadii},
    {item::kDiameter, &TracewisePreferences::CBPAnnotateDiameterValue},
    {item::kStandard, &TracewisePreferences::CBPStandardAnchorPlacement},
    {item::kThirdDragged, &TracewisePreferences::CBPThirdPtMustBeDragged}};
// Shown and stored only while the other product that makes circles dynamic is there.
constexpr SettingCheck kDynamicCheck[] = {{item::kDynamic, &TracewisePreferences::CBPMakeDynamic}};

// Preferences change only here, so a dialog left without OK keeps the old values.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.CBPAnnoColor = chosenColor(itemOf(dialog, item::kColor));
    storeChecks(dialog, prefs, kChecks);
    // Without newerNC the item is not on show, so its preference is left as it was.
    if (plugin->newerNC) storeChecks(dialog, prefs, kDynamicCheck);
    // Colour and annotation choices affect what the tool draws, so a preview on screen has to be
    // painted again.
    invalidateAnnotations(*plugin);
  }
  // Runs even when there is no plugin, so the button keeps its default behaviour.
  admItemSuite->DefaultNotify(ok, notifier);
}

}  // namespace

ADMErr initCircleByPointsDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  // Without the plugin there are no preferences to show; the dialog is left unfilled and 0 is
  // still returned.
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  Dialogs::showIdleHint(gHint);
  // Hands over onOK, which is how the values filled in below get back to the preferences.
  Dialogs::setUpPreferences(dialog, onOK);
  showChecks(dialog, prefs, kChecks);
  showColorPopup(itemOf(dialog, item::kColor), prefs.CBPAnnoColor);
  // Without the other product that makes circles dynamic its option is left out.
  if (plugin->newerNC) showChecks(dialog, prefs, kDynamicCheck);
  else
    closeItemGap(dialog, item::kDynamic, item::kHintArea,
                 {item::kOK, 2, item::kHintIcon, item::kHintArea, item::kHelp});
  return 0;
}

HostErr editCircleByPointsOptions(TracewiseNeoPlugin& plugin) {
  // gHint is the same object the init function passes to showIdleHint, so both must go on using
  // one variable.
  return runOptionsDialog<Dialogs>(plugin, gHint, "TracewiseCBPPreferenceDLOG",
                                   kCircleByPointsLayout, initCircleByPointsDialog);
}

}  // namespace tracewise
