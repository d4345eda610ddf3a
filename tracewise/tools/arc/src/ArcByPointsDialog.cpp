// The Arc by Points options dialog (layout 16003).
#include <algorithm>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/tools/ArcByPoints.h"
#include "tracewise/tools/ToolDialogs.h"

namespace tracewise {

namespace {

namespace item {
// Item numbers of the layout. The number pairs in kTips refer to the same items (kDirection is 5
// and has the first tip, kColor 8 lies in the pair 7, 8), so a renumbered layout has to be
// followed in both places.
inline constexpr int32_t kOK = 1, kColor = 8, kDirection = 5, kCenter = 6, kRadius = 9,
                         kSnapEnds = 10, kSnapTangent = 11, kAutoJoin = 12, kReplace = 13,
                         kRetain = 14, kDivider = 16, kHelp = 17;
}
constexpr const char* kHelpTopic = "twcd3:ccb0fff0-5d4a-47ae-baf9-5d702f2921c2";
// Applied twice: as the field's own limits in initDialog and again as a clamp when OK stores the
// value.
constexpr double kMinDivider = 1.0, kMaxDivider = 500.0;
constexpr int32_t kDividerPrecision = 3;
// The dialog manager's unit code of a plain number.
constexpr int32_t kNoUnits = 0;

constexpr qxshared::PreferenceTip kTips[] = {
    {5, 5,
     "When enabled, the third dragged or clicked point indicates the direction of the arc rather "
     "than the point through which the arc must pass. Switch on the fly using the 'Increase "
     "Diameter' keyboard shortcut key."},
    {6, 6, "When enabled, the radial point of the arc is shown"},
    {7, 8, "Color of the arc annotations"},
    {9, 9, "When enabled, the numerical value of the arc's current radius is shown"},
    {10, 10,
     "When enabled, the cursor will snap (even without Smart Guides) to path anchor points"},
    {11, 11,
     "When enabled, and the arc being drawn starts or ends at an anchor point on an existing "
     "path, the cursor will snap to positions in which the arc continues in a tangent (or 180 "
     "degree opposed) angle (the arc must be created using 'Third Point Indicates Direction' "
     "mode)"},
    {12, 12,
     "When enabled, and the arc begins or ends at the endpoint of an existing open path, the arc "
     "will be joined to that path (can be temporarily toggled when dragging the arc by pressing "
     "the 'J' key)"},
    {13, 13,
     "When enabled, and the arc begins at an existing point of a path and ends at an adjacent "
     "point on the path, the arc will replace the spanned segment"},
    {14, 14,
     "When enabled, objects which were already selected when an arc was drawn will stay "
     "selected"},
    {15, 16,
     "Specifies the factor by which to divide the movement of the cursor when slow-dragging"},
    {17, 17, "Click for help (opens in Brivel Manager)"},
};

struct ArcDialogText {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<ArcDialogText>;
// Shared between editArcByPointsOptions, which hands it to runOptionsDialog, and initDialog, which
// passes it to showIdleHint.
qxshared::ViewState gHint;

// One row ties a checkbox to its preference through a member pointer. showChecks and storeChecks
// both take this table, so a row added here is loaded and saved without further code.
constexpr SettingCheck kChecks[] = {
    {item::kDirection, &TracewisePreferences::ABPThirdPointIsDirection},
    {item::kCenter, &TracewisePreferences::ABPAnnotateCenter},
    {item::kRadius, &TracewisePreferences::ABPAnnotateRadiusValue},
    {item::kSnapEnds, &TracewisePreferences::ABPSnapToEndpoints},
    {item::kSnapTangent, &TracewisePreferences::ABPSnapToTangentJoins},
    {item::kAutoJoin, &TracewisePreferences::ABPAutoJoin},
    {item::kReplace, &TracewisePreferences::ABPReplaceSegments},
    {item::kRetain, &TracewisePreferences::ABPRetainSelection}};

// The item values are read before DefaultNotify gets the event, because the default handling of an
// OK button may end the dialog. Preferences are written here and nowhere else in the dialog's
// code, so leaving it another way keeps the old settings.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.ABPAnnoColor = chosenColor(itemOf(dialog, item::kColor));
    storeChecks(dialog, prefs, kChecks);
    // The clamp keeps the divider usable whatever the field returns: 0.2 is stored as 1 and 900 as
    // 500, so a zero never reaches the preference.
    prefs.ABPSlowDragDivider = std::clamp(
        admItemSuite->GetRealValue(itemOf(dialog, item::kDivider)), kMinDivider, kMaxDivider);
    // The annotation colour and switches may just have changed, so what is on screen has to be
    // drawn again.
    invalidateAnnotations(*plugin);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

// Replacing segments is offered only while arcs join.
void onAutoJoin(ADMItemRef join, ADMNotifierRef notifier) {
  // The default handling runs first, so that the value read below is the checkbox's state after
  // the click has been dealt with.
  admItemSuite->DefaultNotify(join, notifier);
  ADMItemRef replace = itemOf(admItemSuite->GetDialog(join), item::kReplace);
  if (replace != nullptr) admItemSuite->Enable(replace, admItemSuite->GetBooleanValue(join));
}

// Without a plugin the items stay unfilled, yet 0 is still returned and the dialog is not refused.
ADMErr initDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  Dialogs::showIdleHint(gHint);
  Dialogs::setUpPreferences(dialog, onOK);
  showChecks(dialog, prefs, kChecks);
  showColorPopup(itemOf(dialog, item::kColor), prefs.ABPAnnoColor);
  if (ADMItemRef join = itemOf(dialog, item::kAutoJoin))
    admItemSuite->SetNotifyProc(join, onAutoJoin);
  // The notifier runs on a change of the checkbox, so the initial enabled state has to be set here
  // from the stored preference.
  if (ADMItemRef replace = itemOf(dialog, item::kReplace))
    admItemSuite->Enable(replace, prefs.ABPAutoJoin);
  if (ADMItemRef divider = itemOf(dialog, item::kDivider)) {
    // Units, precision and limits are in place before the value is set, so the stored divider is
    // shown as a plain number with three decimals.
    admItemSuite->SetUnits(divider, kNoUnits);
    admItemSuite->SetPrecision(divider, kDividerPrecision);
    admItemSuite->SetMinFloatValue(divider, static_cast<float>(kMinDivider));
    admItemSuite->SetMaxFloatValue(divider, static_cast<float>(kMaxDivider));
    admItemSuite->SetRealValue(divider, prefs.ABPSlowDragDivider);
  }
  return 0;
}

}  // namespace

HostErr editArcByPointsOptions(TracewiseNeoPlugin& plugin) {
  return runOptionsDialog<Dialogs>(plugin, gHint, "TracewiseABPPreferenceDLOG", kArcByPointsLayout,
                                   initDialog);
}

}  // namespace tracewise
