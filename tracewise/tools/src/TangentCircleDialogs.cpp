/*
 * Runs two dialogs for the tangent circle tool: one edits its stored preferences, the other tries
 * out a radius while the circle is previewed on the canvas. The options dialog fills its controls
 * from the preferences and copies them back when OK is pressed. The radius dialog is live: each
 * user change is written to the default radius at once and passed to a callback from the tool,
 * whose answer shows or hides a warning. That callback sits in a file-level variable for as long
 * as the modal dialog runs, because the notifier functions have no argument to carry it.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/Units.h"
#include "tracewise/tools/TangentCircle.h"
#include "tracewise/tools/ToolDialogs.h"

namespace tracewise {

namespace {

// Both strings are matched by other parties, the help system and the dialog notifier, so they are
// not display text to reword.
constexpr const char* kHelpTopic = "twcd3:5c1e4663-0f17-4d20-972c-adc6e37c6d9a";
constexpr const char* kUserChanged = "ADM User Changed Notifier";

namespace item {
// These numbers also appear as the id ranges at the start of each kTips entry: kDefaultRadius, 14,
// ends the range 13 to 14. Renumbering an item means changing its tip entry too.
inline constexpr int32_t kOK = 1, kCenter = 5, kRadii = 6, kColor = 8, kTolerance = 10,
                         kWithoutGuides = 12, kDefaultRadius = 14, kAskForRadius = 15,
                         kAutoUpdate = 16, kAddPoints = 17, kHelp = 18;
// The radius dialog.
inline constexpr int32_t kRadius = 4, kNoneIcon = 5, kNoneText = 6;
}  // namespace item

// The snap tolerance's range in pixels, and the radii a user may enter (points times the
// document scale): the kernel's circles reach no further.
constexpr int32_t kMinTolerance = 2, kMaxTolerance = 36;
constexpr double kMinRadius = 0.001, kMaxRadius = 16384;
// Decimals of the radius items.

constexpr qxshared::PreferenceTip kTips[] = {
    {5, 5, "When enabled, the center point of the circle is shown"},
    {6, 6, "When enabled, lines showing the radii of the circle from its tangent points are shown"},
    {7, 8, "Color of snap and circle annotations"},
    {9, 10,
     "Snapping tolerance when locating the circle (when Smart Guides are enabled, its tolerance "
     "is used if larger)"},
    {12, 12,
     "When enabled, and Smart Guides are off, the cursor is still snapped to paths using the "
     "above tolerance"},
    {13, 14,
     "When anchored circle mode is overridden with the Shift key, Tracewise will attempt to "
     "locate a circle of this radius between the marked paths; its position may vary"},
    {15, 15,
     "When enabled, and a drag is not initiated from the second clicked point, a dialog will be "
     "presented allowing the circle radius to be adjusted"},
    {16, 16,
     "When enabled, changing the desired radius through the radius dialog will also change the "
     "default radius"},
    {17, 17,
     "When enabled, points are added to the path(s) at the positions where the circle is "
     "tangent (temporarily invert this setting on the fly with the Alt key)"},
    {18, 18, "Click for help (opens in Brivel Manager)"},
};

struct TangentCircleDialogText {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<TangentCircleDialogText>;
// Filled when initOptions shows the idle hint and handed to runOptionsDialog by
// editTangentCircleOptions, so both have to use this same object.
qxshared::ViewState gHint;

// One table serves both directions, showChecks on opening and storeChecks on OK, so a new checkbox
// added here is loaded and saved together.
constexpr SettingCheck kChecks[] = {
    {item::kCenter, &TracewisePreferences::TCAnnotateCenter},
    {item::kRadii, &TracewisePreferences::TCAnnotateRadii},
    {item::kWithoutGuides, &TracewisePreferences::TCSnapWithoutSG},
    {item::kAskForRadius, &TracewisePreferences::TCAskForRadius},
    {item::kAutoUpdate, &TracewisePreferences::TCAskUpdatesDefault},
    {item::kAddPoints, &TracewisePreferences::TCAddPointsToExisting}};

// A length item in the ruler units, stepping and showing as the unit's other length items
// do, within the radii a user may enter.
void setUpRadiusItem(ADMItemRef radius, double value) {
  if (radius == nullptr) return;
  configureUnitItem(radius, 1);
  admItemSuite->ShowUnits(radius, 1);
  admItemSuite->SetMinFloatValue(radius, static_cast<float>(kMinRadius));
  admItemSuite->SetMaxFloatValue(radius, static_cast<float>(kMaxRadius));
  admItemSuite->SetRealValue(radius, value);
}

// Clamps again on reading instead of relying on the item's own limits: 20000 gives 16384 and 0
// gives 0.001. The result is therefore never zero, the value the tool uses for no circle.
double radiusOf(ADMItemRef radius) {
  return std::clamp(admItemSuite->GetRealValue(radius), kMinRadius, kMaxRadius);
}

// Copies the controls into the preferences, while initOptions only reads them. The values are
// taken before the default handling of OK, which runs even when there is no plugin so that the
// button still works.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.TCAnnoColor = chosenColor(itemOf(dialog, item::kColor));
    prefs.TCSnapTolerance =
        pixelValue(itemOf(dialog, item::kTolerance), kMinTolerance, kMaxTolerance);
    prefs.TCDefaultRadius = radiusOf(itemOf(dialog, item::kDefaultRadius));
    storeChecks(dialog, prefs, kChecks);
    // The annotation colour and the centre and radii choices affect what is on the canvas, so it
    // has to be drawn again.
    invalidateAnnotations(*plugin);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

// Without a plugin there is nothing to show, so the controls stay as the layout made them. onOK is
// attached here and reads back the same items that are filled below.
ADMErr initOptions(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  Dialogs::showIdleHint(gHint);
  Dialogs::setUpPreferences(dialog, onOK);
  showChecks(dialog, prefs, kChecks);
  showColorPopup(itemOf(dialog, item::kColor), prefs.TCAnnoColor);
  showPixelItem(itemOf(dialog, item::kTolerance), prefs.TCSnapTolerance, kMinTolerance,
                kMaxTolerance);
  setUpRadiusItem(itemOf(dialog, item::kDefaultRadius), prefs.TCDefaultRadius);
  return 0;
}

// ---------------------------------------------------------------- the radius dialog

std::function<bool(double)> gTryRadius;

// The warning is an icon and a text that appear together; either may be absent from the layout.
void showNoCircle(ADMDialogRef dialog, bool show) {
  for (int32_t id : {item::kNoneIcon, item::kNoneText})
    if (ADMItemRef it = itemOf(dialog, id)) admItemSuite->Show(it, show);
}

// Reacts only to changes made by the user; other notifications just get the default handling. The
// preference is overwritten even if the user later cancels, which is why confirmRadius in the tool
// keeps the old value and restores it.
void onRadiusChanged(ADMItemRef radius, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin != nullptr && admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    const double value = radiusOf(radius);
    plugin->preferences.TCDefaultRadius = value;
    // An unset callback counts as no circle found, so the warning shows.
    const bool found = gTryRadius && gTryRadius(value);
    showNoCircle(admItemSuite->GetDialog(radius), !found);
    // The callback only invalidates annotations; the redraw makes the new preview appear while the
    // modal dialog is still open.
    if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
  }
  admItemSuite->DefaultNotify(radius, notifier);
}

ADMErr initRadius(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  // The cursor tip is hidden and the document redrawn before the user sees the dialog, so that no
  // stale tip stays on the canvas behind it.
  plugin->tool.cursorTips[0].visible = false;
  invalidateAnnotations(*plugin);
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
  ADMItemRef radius = itemOf(dialog, item::kRadius);
  // confirmRadius has by now put the radius of an anchored circle in this preference, so the field
  // opens with the radius on the canvas.
  setUpRadiusItem(radius, plugin->preferences.TCDefaultRadius);
  // Attached after the starting value is set, so that filling the field does not run the callback.
  if (radius != nullptr) admItemSuite->SetNotifyProc(radius, onRadiusChanged);
  // The warning is up from the start when the tool arrives without a circle, for instance after a
  // miss at the default radius.
  showNoCircle(dialog, plugin->tool.circle.radius == 0);
  return 0;
}

}  // namespace

HostErr editTangentCircleOptions(TracewiseNeoPlugin& plugin) {
  plugin.tool.hintText = u"Hold the cursor over a preference for additional information.";
  return runOptionsDialog<Dialogs>(plugin, gHint, "TracewiseTCPreferenceDLOG", kTangentCircleLayout,
                                   initOptions);
}

// The radii passed to tryRadius include the document scale, and the caller divides it out. There
// is a single callback slot, so only one of these dialogs can run at a time. The caller treats an
// answer of 1 as accepted.
int32_t runTangentCircleRadiusDialog(TracewiseNeoPlugin& plugin,
                                     std::function<bool(double shownRadius)> tryRadius) {
  gTryRadius = std::move(tryRadius);
  const int32_t answer = Eve::runModalLayout(plugin.pluginRef, "TracewiseTCRadiusDLOG",
                                             kTangentCircleRadiusLayout, initRadius);
  // The callback holds a pointer to the tool and is meant for this run only, so it is dropped once
  // the dialog closes.
  gTryRadius = nullptr;
  return answer;
}

}  // namespace tracewise
