/*
 * Runs a modal preferences dialog with two check boxes and a help button. The caller's values are
 * copied, and the address of the copy travels through the dialog's user data to the init routine,
 * which fills the boxes, and to the OK handler, which reads them back. The caller's values change
 * only when the dialog returns 1.
 */
#include "tracewise/gradients/FoundryPreferences.h"

#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/EffectToolDialogs.h"

namespace tracewise {

namespace {

constexpr int32_t kInfoTextBox = 5, kAltBox = 6, kHelpButton = 7;

constexpr qxshared::PreferenceTip kTips[] = {
    {kInfoTextBox, kInfoTextBox,
     "When enabled, informational text is shown at the bottom of the panel whenever the cursor "
     "is over a control."},
    {kAltBox, kAltBox,
     "When enabled, the Alt key needs to be held down when clicking below the gradient to create "
     "a new stop."},
    {kHelpButton, kHelpButton, "Click for help (opens in Brivel Manager)"},
};
struct FoundryPreferencesText {
  static constexpr qxshared::EffectToolDialogText kDialogText{
      nullptr, kFoundryPreferencesHelpTopic, kHelpButton, kTips,
      "Hold the cursor over a preference for additional information."};
};
using FoundryPreferencesDialog = qxshared::EffectToolDialogs<FoundryPreferencesText>;

// A function-local static, because the binding keeps a pointer to this state that has to outlive
// foundryPrefsInit.
qxshared::ViewState& hintState() {
  static qxshared::ViewState state;
  return state;
}

FoundryPreferenceValues* valuesOf(ADMDialogRef d) {
  return reinterpret_cast<FoundryPreferenceValues*>(admDialogSuite->GetUserData(d));
}

// A missing item reads as unchecked, so pressing OK without it would store false.
bool checked(ADMDialogRef d, int32_t id) {
  ADMItemRef i = admDialogSuite->GetItem(d, id);
  return i != nullptr && admItemSuite->GetBooleanValue(i) != 0;
}

void foundryPrefsOK(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(ok);
  // The boxes are read before the default handling of the OK item runs, so the values are already
  // stored when it proceeds.
  if (FoundryPreferenceValues* values = valuesOf(d)) {
    values->displayInfoText = checked(d, kInfoTextBox);
    values->altToAddStop = checked(d, kAltBox);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

}  // namespace

ADMErr foundryPrefsInit(ADMDialogRef d) {
  hintState().preferenceHint = u"Hold the cursor over a preference for additional information.";
  qxshared::EffectToolDialogBinding binding;
  binding.view = &hintState();
  binding.showHelp = [](const std::string& topic) { pluginbase::showHelpTopic(topic); };
  FoundryPreferencesDialog::bind(std::move(binding));
  FoundryPreferencesDialog::setUpPreferences(d, foundryPrefsOK);
  const FoundryPreferenceValues* values = valuesOf(d);
  // Without a values pointer both boxes start unchecked; an item absent from the layout is
  // skipped.
  if (ADMItemRef i = admDialogSuite->GetItem(d, kInfoTextBox))
    admItemSuite->SetBooleanValue(i, values != nullptr && values->displayInfoText);
  if (ADMItemRef i = admDialogSuite->GetItem(d, kAltBox)) {
    admItemSuite->SetText(i, "Require Alt to Add New Stop");
    admItemSuite->SetBooleanValue(i, values != nullptr && values->altToAddStop);
  }
  return 0;
}

int32_t runFoundryPreferencesDialog(HostPluginRef plugin, FoundryPreferenceValues& values) {
  // This local is what the dialog edits through a raw pointer, which stays valid because the modal
  // call finishes before the function returns. With any result other than 1 the edits are dropped
  // along with it.
  FoundryPreferenceValues shown = values;
  const int32_t result = Eve::runModalLayout(plugin, "GFPreferencesDLOG", kFoundryPreferencesLayout,
                                             foundryPrefsInit, reinterpret_cast<intptr_t>(&shown));
  if (result == 1) values = shown;
  return result;
}

}  // namespace tracewise
