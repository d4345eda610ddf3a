// The options dialogs of Orient (layout 16009) and Orient Transform (layout 16010).
#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/tools/Orient.h"
#include "tracewise/tools/OrientTransform.h"
#include "tracewise/tools/ToolDialogs.h"

namespace tracewise {

namespace {

namespace item {
// These numbers must match the items of layout 16009. The second dialog has its own set further
// down, where 11 is a check box and help moves to 12.
inline constexpr int32_t kTolerance = 6, kColor = 9, kObjectsOnly = 10, kHelp = 11;
}
// Both dialogs use this range, once to show the tolerance and once to read it back, so the two
// calls have to stay in step.
constexpr int32_t kMinTolerance = 2, kMaxTolerance = 36;
constexpr const char* kHelpTopic = "twcd3:74fc0f39-bc68-4ff8-a189-103877354104";

// Each entry gives the first and last item that share a tip, so a label and its field, such as 5
// and 6, show the same text.
constexpr qxshared::PreferenceTip kTips[] = {
    {5, 6, "Snapping tolerance of cursor"},
    {8, 9, "Color of the snap annotations and reference line"},
    {10, 10,
     "When enabled, the reference line will not snap to the artboard or automatically-generated "
     "guidelines"},
    {11, 11, "Click for help (opens in Brivel Manager)"},
};

// Carries the dialog's texts as a type, because EffectToolDialogs is a template over it; each
// dialog thus gets its own set of helpers.
struct OrientDialogText {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<OrientDialogText>;
// The same object goes to showIdleHint while the dialog is set up and to runOptionsDialog, so each
// dialog keeps one of its own.
qxshared::ViewState gHint;

// Ties a check box to a preference member. showChecks and storeChecks walk the same table, so a
// new option needs one entry here instead of code in both handlers.
constexpr SettingCheck kChecks[] = {
    {item::kObjectsOnly, &TracewisePreferences::ORSnapToObjectsOnly}};

// The preferences are written here and not while the user edits, so leaving the dialog another way
// keeps the old values.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.ORSnapTolerance =
        pixelValue(itemOf(dialog, item::kTolerance), kMinTolerance, kMaxTolerance);
    prefs.ORAnnoColor = chosenColor(itemOf(dialog, item::kColor));
    storeChecks(dialog, prefs, kChecks);
    // Redraws the tool's marks so that a new colour shows at once.
    invalidateAnnotations(*plugin);
  }
  // Runs even without a plugin, so the button still does its normal work, and comes last so that
  // the items are read before the host acts on it.
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  Dialogs::showIdleHint(gHint);
  // Hooks up onOK, without which the edited values would not reach the preferences.
  Dialogs::setUpPreferences(dialog, onOK);
  showPixelItem(itemOf(dialog, item::kTolerance), prefs.ORSnapTolerance, kMinTolerance,
                kMaxTolerance);
  showColorPopup(itemOf(dialog, item::kColor), prefs.ORAnnoColor);
  showChecks(dialog, prefs, kChecks);
  return 0;
}

}  // namespace

HostErr editOrientOptions(TracewiseNeoPlugin& plugin) {
  return runOptionsDialog<Dialogs>(plugin, gHint, "TracewiseORPreferenceDLOG", kOrientLayout,
                                   initDialog);
}

namespace {

namespace otitem {
// Item numbers of layout 16010. Tolerance, colour and the first check box sit at the same numbers
// as in the other dialog.
inline constexpr int32_t kTolerance = 6, kColor = 9, kObjectsOnly = 10, kResets = 11, kHelp = 12;
}
constexpr const char* kTransformHelpTopic = "twcd3:f4d63dfc-8182-4e87-89a8-37319e0545aa";

constexpr qxshared::PreferenceTip kTransformTips[] = {
    {5, 6, "Snapping tolerance of cursor"},
    {8, 9, "Color of the snap annotations and reference lines"},
    {10, 10,
     "When enabled, the reference lines will not snap to the artboard, automatically-generated "
     "guidelines, or the grid"},
    {11, 11,
     "When enabled, and the first reference line has been drawn, double-clicking the tool will "
     "remove the first line to start over"},
    {12, 12, "Click for help (opens in Brivel Manager)"},
};

struct OrientTransformDialogText {
  static constexpr qxshared::EffectToolDialogText kDialogText{
      nullptr, kTransformHelpTopic, otitem::kHelp, kTransformTips, kToolIdleHint};
};
using TransformDialogs = qxshared::EffectToolDialogs<OrientTransformDialogText>;
qxshared::ViewState gTransformHint;

// Two options here: the second decides what a double click on the tool does, as its tip explains.
constexpr SettingCheck kTransformChecks[] = {
    {otitem::kObjectsOnly, &TracewisePreferences::OTSnapToObjectsOnly},
    {otitem::kResets, &TracewisePreferences::OTDoubleclickResets}};

// Works as onOK does, but on the OT preferences, so the two tools keep separate tolerances,
// colours and checks.
void onTransformOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.OTSnapTolerance =
        pixelValue(itemOf(dialog, otitem::kTolerance), kMinTolerance, kMaxTolerance);
    prefs.OTAnnoColor = chosenColor(itemOf(dialog, otitem::kColor));
    storeChecks(dialog, prefs, kTransformChecks);
    invalidateAnnotations(*plugin);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initTransformDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  // Without a plugin there are no values to show, and the items stay as the layout made them.
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  TransformDialogs::showIdleHint(gTransformHint);
  TransformDialogs::setUpPreferences(dialog, onTransformOK);
  showPixelItem(itemOf(dialog, otitem::kTolerance), prefs.OTSnapTolerance, kMinTolerance,
                kMaxTolerance);
  showColorPopup(itemOf(dialog, otitem::kColor), prefs.OTAnnoColor);
  showChecks(dialog, prefs, kTransformChecks);
  return 0;
}

}  // namespace

HostErr editOrientTransformOptions(TracewiseNeoPlugin& plugin) {
  // The dialog name, layout number, hint and init function belong together; mixing in one from the
  // other dialog would fill the wrong items.
  return runOptionsDialog<TransformDialogs>(plugin, gTransformHint, "TracewiseOTPreferenceDLOG",
                                            kOrientTransformLayout, initTransformDialog);
}

}  // namespace tracewise
