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
                                                              item::kHelp, kTips};
};
using Dialogs = qxshared::EffectToolDialogs<CircleByPointsDialogs>;

// The hint the dialog's hint area shows while it runs.
qxshared::ViewState gHint;

struct Check {
  int32_t item;
  bool TracewisePreferences::*setting;
};
constexpr Check kChecks[] = {{item::kCenter, &TracewisePreferences::CBPAnnotateCenter},
                             {item::kRadii, &TracewisePreferences::CBPAnnotateRadii},
                             {item::kDiameter, &TracewisePreferences::CBPAnnotateDiameterValue},
                             {item::kStandard, &TracewisePreferences::CBPStandardAnchorPlacement},
                             {item::kThirdDragged, &TracewisePreferences::CBPThirdPtMustBeDragged}};

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return admDialogSuite->GetItem(dialog, id); }

int32_t activeIndex(ADMListRef list) {
  ADMEntryRef active = list ? admListSuite->GetActiveEntry(list) : nullptr;
  const int32_t n = list ? admListSuite->NumberOfEntries(list) : 0;
  for (int32_t i = 0; i < n; ++i)
    if (admListSuite->IndexEntry(list, i) == active) return i;
  return 0;
}

void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.CBPAnnoColor = activeIndex(admItemSuite->GetList(itemOf(dialog, item::kColor)));
    for (const Check& c : kChecks)
      prefs.*c.setting = admItemSuite->GetBooleanValue(itemOf(dialog, c.item)) != 0;
    invalidateAnnotations(*plugin);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

}  // namespace

ADMErr initCircleByPointsDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  qxshared::setPreferenceHintDefault(gHint);
  Dialogs::setUpPreferences(dialog, onOK);
  for (const Check& c : kChecks)
    admItemSuite->SetBooleanValue(itemOf(dialog, c.item), prefs.*c.setting);
  if (ADMItemRef color = itemOf(dialog, item::kColor)) {
    qxshared::useAnnotationColorPopup(color);
    if (ADMListRef list = admItemSuite->GetList(color))
      if (ADMEntryRef e = admListSuite->IndexEntry(list, prefs.CBPAnnoColor)) {
        admEntrySuite->Select(e, 1);
        admEntrySuite->Activate(e);
      }
  }
  // Without the other product that makes circles dynamic its option is left out.
  closeItemGap(dialog, item::kDynamic, item::kHintArea,
               {item::kOK, 2, item::kHintIcon, item::kHintArea, item::kHelp});
  return 0;
}

HostErr editCircleByPointsOptions(TracewiseNeoPlugin& plugin) {
  qxshared::EffectToolDialogBinding binding;
  binding.view = &gHint;
  binding.showHelp = [](const std::string& topic) { pluginbase::showHelpTopic(topic); };
  Dialogs::bind(std::move(binding));
  Eve::runModalLayout(plugin.pluginRef, "TracewiseCBPPreferenceDLOG", kCircleByPointsLayout,
                      initCircleByPointsDialog);
  return 0;
}

}  // namespace tracewise
