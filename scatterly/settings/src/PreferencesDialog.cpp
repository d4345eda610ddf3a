/*
 * Shows the modal preferences dialog and writes its two checkboxes back through pointers supplied
 * by the caller. The callbacks share one static Running record, which is filled before the dialog
 * runs and has its pointers cleared afterwards, so one run at a time is assumed. The flags change
 * only in the OK handler; the run result tells how the dialog ended and whether the text
 * preference changed.
 */
#include "scatterly/settings/PreferencesDialog.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/PanelChrome.h"
#include "scatterly/Scatterly.h"

namespace scatterly {

namespace {

using namespace preferenceitem;

constexpr qxshared::PreferenceTip kTips[] = {
    {kTextAsCharacters, kTextAsCharacters,
     "When enabled, all selected text objects will be treated as if their contents were "
     "highlighted with the Text Tool, affecting their contents at the character level (except "
     "when randomizing Live Effects or Stacking Order)"},
    {kApplyImmediately, kApplyImmediately,
     "When enabled, loading a saved setting through the panel flyout menu will immediately apply "
     "that setting to any selected art (holding down the Shift key when selecting the setting "
     "inverts this behaviour)"},
    {kHelp, kHelp, "Click for help (opens in Brivel Manager)"},
};

// The dialog as the shared tool dialogs see it: its hint area, tipped items and help button.
struct PreferencesDialog {
  static constexpr qxshared::EffectToolDialogText kDialogText{
      "Scatterly", kPreferencesHelpTopic, kHelp, kTips, kScatterlyPreferenceHint};
};
using Dialogs = qxshared::EffectToolDialogs<PreferencesDialog>;

// What the running dialog edits.
struct Running {
  // A null pointer means that preference is not supplied: its box starts unchecked and OK writes
  // nothing for it.
  PreferenceFlags preferences{nullptr, nullptr};
  qxshared::ViewState hints;
};
Running& running() {
  static Running r;
  return r;
}

ADMItemRef dialogItem(ADMItemRef item, int32_t id) {
  return admDialogSuite->GetItem(admItemSuite->GetDialog(item), id);
}

// The boxes are read before the default handling of the click, while the dialog is certainly still
// there.
void onOK(ADMItemRef item, ADMNotifierRef notifier) {
  const PreferenceFlags& p = running().preferences;
  if (p.textAsCharacters)
    *p.textAsCharacters = admItemSuite->GetBooleanValue(dialogItem(item, kTextAsCharacters)) != 0;
  if (p.applyImmediately)
    *p.applyImmediately = admItemSuite->GetBooleanValue(dialogItem(item, kApplyImmediately)) != 0;
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initPreferencesDialog(ADMDialogRef dialog) {
  Dialogs::setUpPreferences(dialog, onOK);
  const PreferenceFlags& p = running().preferences;
  // A layout without this item is tolerated; the box is then skipped.
  if (ADMItemRef box = admDialogSuite->GetItem(dialog, kTextAsCharacters))
    admItemSuite->SetBooleanValue(box, p.textAsCharacters && *p.textAsCharacters);
  if (ADMItemRef box = admDialogSuite->GetItem(dialog, kApplyImmediately))
    admItemSuite->SetBooleanValue(box, p.applyImmediately && *p.applyImmediately);
  return 0;
}

}  // namespace

PreferencesDialogRun runPreferencesDialog(HostPluginRef plugin, PreferenceFlags preferences,
                                          std::function<void(const std::string&)> showHelp) {
  Running& r = running();
  r.preferences = preferences;
  r.hints.preferenceHint = kScatterlyPreferenceHintText;
  // A caller without a help handler of its own gets the shared help page for this product.
  if (!showHelp)
    showHelp = [](const std::string& topic) { qxshared::showHelpPage(kProductIdentifier, topic); };
  // The bound address is that of the static record's hints, so it stays valid for the whole run.
  Dialogs::bind({&r.hints, nullptr, std::move(showHelp)});
  // The old value is taken before the run because OK overwrites the caller's flag in place.
  const bool textAsCharacters = preferences.textAsCharacters && *preferences.textAsCharacters;
  PreferencesDialogRun run;
  run.endedBy = Eve::runModalLayout(plugin, kPreferencesDialogName, kPreferencesLayoutID,
                                    initPreferencesDialog);
  run.textAsCharactersChanged =
      preferences.textAsCharacters && *preferences.textAsCharacters != textAsCharacters;
  // The binding and the flag pointers are dropped once the dialog is over, since the caller's
  // flags may not live longer. The hint text stays.
  Dialogs::bind({});
  r.preferences = {nullptr, nullptr};
  return run;
}

// Refers to the static record: empty before the first run, and the hint text from then on.
const std::u16string& preferencesHelpText() { return running().hints.preferenceHint; }

}  // namespace scatterly
