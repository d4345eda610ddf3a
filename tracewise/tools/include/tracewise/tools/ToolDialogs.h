// What the tools' option dialogs share beyond the suite's preferences dialog frame.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "QXDM/ADMTypes.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/shell/Preferences.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/Annotations.h"

namespace tracewise {

// The hint of the tools' option dialogs while the pointer is over none of their items.
inline constexpr const char* kToolIdleHint =
    "Hold the cursor over a preference for additional information.";

// Hides `hidden` and moves `moved` up into its place (by the distance from its top to the
// top of `below`), the dialog as much shorter: the option a dialog offers only with the
// other product that makes circles dynamic.
void closeItemGap(ADMDialogRef dialog, int32_t hidden, int32_t below,
                  std::initializer_list<int32_t> moved);

// The dialog's item of that id.
ADMItemRef itemOf(ADMDialogRef dialog, int32_t id);

// A check box of an options dialog and the setting it shows.
struct SettingCheck {
  int32_t item;
  bool TracewisePreferences::*setting;
};
// The check boxes set from the settings, and the settings from the check boxes.
void showChecks(ADMDialogRef dialog, const TracewisePreferences& prefs,
                std::span<const SettingCheck> checks);
void storeChecks(ADMDialogRef dialog, TracewisePreferences& prefs,
                 std::span<const SettingCheck> checks);

// The annotation-colour popup (products/shared/AnnotationColors.h) showing colour `index`,
// and the index of the colour chosen in it.
void showColorPopup(ADMItemRef popup, int32_t index);
int32_t chosenColor(ADMItemRef popup);

// A whole-number item of pixels from `low` to `high` in steps of 1, and its value clamped.
void showPixelItem(ADMItemRef item, int32_t value, int32_t low, int32_t high);
int32_t pixelValue(ADMItemRef item, int32_t low, int32_t high);

// Runs a tool's options dialog (`Dialogs`, the tool's qxshared::EffectToolDialogs) from its
// layout, its hint area showing `hint` and its help button opening the tool's topic.
template <class Dialogs>
HostErr runOptionsDialog(TracewiseNeoPlugin& plugin, qxshared::ViewState& hint, const char* name,
                         int32_t layout, ADMErr (*init)(ADMDialogRef)) {
  qxshared::EffectToolDialogBinding binding;
  binding.view = &hint;
  binding.showHelp = [](const std::string& topic) { pluginbase::showHelpTopic(topic); };
  Dialogs::bind(std::move(binding));
  Eve::runModalLayout(plugin.pluginRef, name, layout, init);
  return 0;
}

// The options dialog of a tool whose settings are a snap tolerance in pixels (item 6, 2 to
// 36) and check boxes. `Spec` holds kDialogText, kName, kLayout, kTolerance (the setting)
// and kChecks, and may hold afterOK(plugin), run once the settings are stored.
template <class Spec>
struct ToleranceDialog {
  using Dialogs = qxshared::EffectToolDialogs<Spec>;
  static constexpr int32_t kToleranceItem = 6, kMinTolerance = 2, kMaxTolerance = 36;
  static inline qxshared::ViewState hint;

  static void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
    TracewiseNeoPlugin* plugin = tracewisePlugin();
    ADMDialogRef dialog = admItemSuite->GetDialog(ok);
    if (plugin != nullptr) {
      TracewisePreferences& prefs = plugin->preferences;
      prefs.*Spec::kTolerance =
          pixelValue(itemOf(dialog, kToleranceItem), kMinTolerance, kMaxTolerance);
      storeChecks(dialog, prefs, Spec::kChecks);
      if constexpr (requires { Spec::afterOK(*plugin); }) Spec::afterOK(*plugin);
      invalidateAnnotations(*plugin);
    }
    admItemSuite->DefaultNotify(ok, notifier);
  }

  static ADMErr init(ADMDialogRef dialog) {
    TracewiseNeoPlugin* plugin = tracewisePlugin();
    if (plugin == nullptr) return 0;
    const TracewisePreferences& prefs = plugin->preferences;
    Dialogs::showIdleHint(hint);
    Dialogs::setUpPreferences(dialog, onOK);
    showPixelItem(itemOf(dialog, kToleranceItem), prefs.*Spec::kTolerance, kMinTolerance,
                  kMaxTolerance);
    showChecks(dialog, prefs, Spec::kChecks);
    return 0;
  }

  static HostErr run(TracewiseNeoPlugin& plugin) {
    return runOptionsDialog<Dialogs>(plugin, hint, Spec::kName, Spec::kLayout, init);
  }
};

}  // namespace tracewise
