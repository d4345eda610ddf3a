// What the tools' option dialogs share beyond the suite's preferences dialog frame.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "QXDM/ADMTypes.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/shell/Preferences.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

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

}  // namespace tracewise
