/*
 * Asks for the name under which a setting is saved. The dialog starts with a free default name,
 * checks the field at each notification, shows a warning or refusal and disables Save while the
 * name is refused. Its callbacks share a static Running record that borrows the caller's list for
 * the length of the run. The result is the typed name, or nothing when the dialog was not saved.
 */
#include "scatterly/settings/SaveSettingsDialog.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/SettingsFolders.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly {

namespace {

using namespace saveitem;
namespace message = qxshared::settingsmessage;

// The dialog's state while it runs (one modal dialog at a time).
struct Running {
  int32_t kind = 0;
  // Borrowed from the caller; set before the dialog runs and cleared right after it.
  const std::vector<SavedSetting>* saved = nullptr;
  std::u16string proposed, typed;
};
Running& running() {
  static Running r;
  return r;
}

std::u16string typedName(ADMDialogRef d) {
  // One unit more than the longest name, for the terminating zero.
  char16_t text[qxshared::kSettingsNameUnits + 1] = {};
  admItemSuite->GetTextW(admDialogSuite->GetItem(d, kName), text, int32_t(std::size(text)));
  pluginbase::trimTrailingBlanks(text);
  return text;
}

// A null text hides both the message line and the warning picture.
void showMessage(ADMDialogRef d, const char* text) {
  ADMItemRef line = admDialogSuite->GetItem(d, kMessage);
  if (text) admItemSuite->SetText(line, text);
  admItemSuite->Show(line, text != nullptr);
  admItemSuite->Show(admDialogSuite->GetItem(d, kWarningPicture), text != nullptr);
}

void onItem(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  Running& r = running();
  // The name is stored for Save as well as for edits, because the caller reads it from the record
  // after the dialog has closed.
  r.typed = typedName(d);
  if (admItemSuite->GetID(item) != kName) return;  // Save ends the dialog by default
  bool refused = false;
  const char* text = saveNameMessage(r.typed, r.proposed, r.kind, *r.saved, refused);
  showMessage(d, text);
  admItemSuite->Enable(admDialogSuite->GetItem(d, kSave), !refused);
}

ADMErr initDialog(ADMDialogRef d) {
  const Running& r = running();
  admItemSuite->SetNotifyProc(admDialogSuite->GetItem(d, kSave), onItem);
  ADMItemRef name = admDialogSuite->GetItem(d, kName);
  constexpr int32_t kTypedUnits = 60;  // what the field takes; files keep 64
  admItemSuite->SetMaxTextLength(name, kTypedUnits);
  admItemSuite->SetTextW(name, r.proposed.c_str());
  admItemSuite->SetNotifyProc(name, onItem);
  admItemSuite->Activate(name, 1);
  admItemSuite->SelectAll(name);
  showMessage(d, nullptr);
  return 0;
}

}  // namespace

const char* saveNameMessage(const std::u16string& name, const std::u16string& proposed,
                            int32_t kind, const std::vector<SavedSetting>& saved, bool& refused) {
  const char* text = nullptr;
  // A true result means refusal, and the text then gives the reason.
  refused = validateSettingsName(name.c_str(), text);
  if (refused) return text;
  // An overwrite is only warned about: refused stays false, so Save remains enabled.
  if (name == proposed || !saveWouldOverwrite(saved, kind, name)) return nullptr;
  return message::kWillOverwrite;
}

std::optional<std::u16string> runSaveSettingsDialog(HostPluginRef plugin, int32_t kind,
                                                    const std::vector<SavedSetting>& saved) {
  Running& r = running();
  r = {kind, &saved, defaultSettingsName(saved), {}};
  // Pressing Save without typing thus yields the proposed name.
  r.typed = r.proposed;
  const int32_t ended =
      Eve::runModalLayout(plugin, kSaveSettingsDialogName, kSaveSettingsLayoutID, initDialog);
  r.saved = nullptr;
  bool refused = false;
  // The final name is checked once more, so a refused one is never returned.
  saveNameMessage(r.typed, r.proposed, kind, saved, refused);
  if (ended != kSave || refused) return std::nullopt;
  return r.typed;
}

}  // namespace scatterly
