// The line tools' options dialog (layout 16004): the length annotation, the snapping
// tolerance and whether it applies without Smart Guides, adding anchors to the touched
// paths, bisecting corners and ignoring a first path begun at a corner.
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/tools/LineTools.h"
#include "tracewise/tools/ToolDialogs.h"

namespace tracewise {

namespace {

namespace item {
inline constexpr int32_t kAnnotateLength = 5, kTolerance = 7, kWithoutGuides = 9, kAddPoints = 10,
                         kBisect = 11, kIgnoreCorners = 12, kHelp = 13;
}

constexpr int32_t kMinTolerance = 2, kMaxTolerance = 36;
constexpr const char* kHelpTopic = "twcd3:4e3ca636-60ae-4e71-a1a6-3af7c595b93c";

// Items 6 and 7 share their hint; the "pixels" label (8) has none.
constexpr qxshared::PreferenceTip kTips[] = {
    {5, 5, "When enabled, the length of the line being extended from a path is displayed"},
    {6, 7,
     "Snapping tolerance when starting or ending a line (when Smart Guides are enabled, its "
     "tolerance is used if larger)"},
    {9, 9,
     "When enabled, and Smart Guides are off, the cursor is still snapped to paths using the "
     "above tolerance"},
    {10, 10,
     "When enabled, points are added to the path(s) at the position(s) where the line "
     "originates and/or ends (temporarily invert this setting on the fly with the Alt key)"},
    {11, 11,
     "When enabled, corner anchor points are considered to have a perpendicular which bisects "
     "the angle made by the path at that point (and its tangent is 90 degrees to this)"},
    {12, 12,
     "When enabled, and a path-to-path line is begun at a corner anchor point, the first path "
     "is ignored (i.e., the tool acts as if the first path were not present). To always "
     "ignore the first path, use the 'Increase Diameter' keyboard shortcut key."},
    {13, 13, "Click for help (opens in Brivel Manager)"},
};

struct LineToolsDialogs {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<LineToolsDialogs>;
qxshared::ViewState gHint;

constexpr SettingCheck kChecks[] = {
    {item::kAnnotateLength, &TracewisePreferences::PLTLAnnotateLength},
    {item::kWithoutGuides, &TracewisePreferences::PLTLSnapWithoutSG},
    {item::kAddPoints, &TracewisePreferences::PLTLAddPointsToExisting},
    {item::kBisect, &TracewisePreferences::PLTLBisectCorners},
    {item::kIgnoreCorners, &TracewisePreferences::PLTLIgnoreStartingCornerPoints}};

void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.PLTLSnapTolerance =
        pixelValue(itemOf(dialog, item::kTolerance), kMinTolerance, kMaxTolerance);
    storeChecks(dialog, prefs, kChecks);
    invalidateAnnotations(*plugin);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  Dialogs::showIdleHint(gHint);
  Dialogs::setUpPreferences(dialog, onOK);
  showPixelItem(itemOf(dialog, item::kTolerance), prefs.PLTLSnapTolerance, kMinTolerance,
                kMaxTolerance);
  showChecks(dialog, prefs, kChecks);
  return 0;
}

}  // namespace

HostErr editLineToolsOptions(TracewiseNeoPlugin& plugin) {
  return runOptionsDialog<Dialogs>(plugin, gHint, "TracewisePLTLPreferenceDLOG", kLineToolsLayout,
                                   initDialog);
}

}  // namespace tracewise
