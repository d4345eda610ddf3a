/*
 * Runs two modal dialogs, one that renames a settings entry and one that names a new one, and
 * checks the typed name on each notification from the field or the confirm button. A run function
 * passes the address of the caller's request to the layout, the init function fills the items and
 * installs a notify handler, and the handler writes the name back into that same request. The
 * request must therefore outlive the modal run. The name is rewritten even when it is then
 * refused, so it counts as accepted only when the run function returns 1.
 */
#include "tracewise/conversions/SettingsDialogs.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/conversions/NamedSettings.h"

namespace tracewise {

namespace {

constexpr int32_t kRenameSettingsLayout = 16116;
// Rename Settings: the original name, the field, the warning picture and text, OK.
constexpr int32_t kRenameOriginal = 3, kRenameField = 5, kRenameWarningPicture = 6,
                  kRenameWarningText = 7, kRenameOk = 1;
// The working names hold 64 units; the field the name less the prefix.
constexpr size_t kWorkingNameUnits = 64;

// The cast is unchecked: it holds only for the rename dialog, whose user data is a
// RenameSettingsRequest. The save dialog has its own accessor.
RenameSettingsRequest* requestOf(ADMDialogRef d) {
  return reinterpret_cast<RenameSettingsRequest*>(admDialogSuite->GetUserData(d));
}

// A name no longer than the prefix gives an empty string. The size test also keeps substr from
// throwing on a name shorter than the prefix.
std::u16string withoutPrefix(const std::u16string& working) {
  return working.size() > kFctgPrefixUnits ? working.substr(kFctgPrefixUnits) : std::u16string();
}

// Reads the field into the entered name: "FCTG" and the typed text, cut to 64 units, trailing
// blanks removed. Answers the problem with it, or null.
const char* readRenameField(ADMDialogRef d, RenameSettingsRequest& request) {
  // Zero-filled with one unit extra for the terminator, so a missing field item reads as empty
  // text.
  char16_t typed[kWorkingNameUnits + 1] = {};
  if (ADMItemRef field = admDialogSuite->GetItem(d, kRenameField))
    admItemSuite->GetTextW(field, typed, static_cast<int32_t>(kWorkingNameUnits + 1));
  std::u16string entered = std::u16string(kFctgPrefix) + typed;
  // Cutting comes before trimming, so a blank left at the end by the cut goes too. With the
  // four-unit prefix, 64 typed units make 68 and the last four are dropped. Typing only blanks
  // leaves the bare prefix, which is checked as an empty name.
  if (entered.size() > kWorkingNameUnits) entered.resize(kWorkingNameUnits);
  request.enteredName = trimTrailingBlanks(entered);
  static const std::vector<qxshared::SettingsFileEntry> none;
  return renameNameWarning(withoutPrefix(request.enteredName), request.oldName,
                           request.entries != nullptr ? *request.entries : none);
}

// Serves both the field and OK. The name is read again for either one, so OK decides on the
// current text and not on an earlier result.
void onRenameNotify(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  RenameSettingsRequest* request = requestOf(d);
  if (request == nullptr) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  const char* problem = readRenameField(d, *request);
  if (admItemSuite->GetID(item) == kRenameOk) {
    // OK is disabled while the name has a problem; a name with one never closes the dialog.
    if (problem == nullptr) admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  admItemSuite->DefaultNotify(item, notifier);
  if (ADMItemRef text = admDialogSuite->GetItem(d, kRenameWarningText)) {
    admItemSuite->SetText(text, problem != nullptr ? problem : "");
    admItemSuite->Show(text, problem != nullptr);
  }
  if (ADMItemRef picture = admDialogSuite->GetItem(d, kRenameWarningPicture))
    admItemSuite->Show(picture, problem != nullptr);
  // OK follows the same result as the warning, so here a visible warning means a disabled button.
  if (ADMItemRef ok = admDialogSuite->GetItem(d, kRenameOk))
    admItemSuite->Enable(ok, problem == nullptr);
}

constexpr int32_t kSaveSettingsLayout = 16114;
// Save Settings: the field, the warning picture and text, Save.
constexpr int32_t kSaveField = 4, kSaveWarningPicture = 5, kSaveWarningText = 6, kSaveButton = 1;

SaveSettingsRequest* saveRequestOf(ADMDialogRef d) {
  return reinterpret_cast<SaveSettingsRequest*>(admDialogSuite->GetUserData(d));
}

void showSaveWarning(ADMDialogRef d, const char* warning) {
  if (ADMItemRef text = admDialogSuite->GetItem(d, kSaveWarningText)) {
    admItemSuite->SetText(text, warning != nullptr ? warning : "");
    admItemSuite->Show(text, warning != nullptr);
  }
  if (ADMItemRef picture = admDialogSuite->GetItem(d, kSaveWarningPicture))
    admItemSuite->Show(picture, warning != nullptr);
}

// Works like the rename handler, but stores the typed text with no prefix added.
void onSaveNotify(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  SaveSettingsRequest* request = saveRequestOf(d);
  if (request == nullptr) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  char16_t typed[kWorkingNameUnits + 1] = {};
  if (ADMItemRef field = admDialogSuite->GetItem(d, kSaveField))
    admItemSuite->GetTextW(field, typed, static_cast<int32_t>(kWorkingNameUnits + 1));
  request->enteredName = trimTrailingBlanks(typed);
  static const std::vector<qxshared::SettingsFileEntry> none;
  bool valid = false;
  // The warning and the verdict are separate results: the text and picture follow the warning,
  // while the button follows valid. A name can thus show a warning and still be saved.
  const char* warning = saveNameWarning(
      request->enteredName, request->entries != nullptr ? *request->entries : none, valid);
  if (admItemSuite->GetID(item) == kSaveButton) {
    // Save is disabled while the name is refused; a refused name never closes the dialog.
    if (valid) admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  admItemSuite->DefaultNotify(item, notifier);
  showSaveWarning(d, warning);
  if (ADMItemRef save = admDialogSuite->GetItem(d, kSaveButton)) admItemSuite->Enable(save, valid);
}

}  // namespace

ADMErr initSaveSettingsDialog(ADMDialogRef d) {
  SaveSettingsRequest* request = saveRequestOf(d);
  if (request == nullptr) return 0;
  if (ADMItemRef field = admDialogSuite->GetItem(d, kSaveField)) {
    admItemSuite->SetMaxTextLength(field, static_cast<int32_t>(kFctgNameUnits));
    admItemSuite->SetTextW(field, request->proposedName.c_str());
    admItemSuite->Activate(field, true);
    admItemSuite->SelectAll(field);
    // Installed after the text is set, so filling the field cannot run the handler.
    admItemSuite->SetNotifyProc(field, &onSaveNotify);
  }
  // The button needs the handler too: a proposed name confirmed without editing is still checked.
  if (ADMItemRef save = admDialogSuite->GetItem(d, kSaveButton))
    admItemSuite->SetNotifyProc(save, &onSaveNotify);
  showSaveWarning(d, nullptr);
  return 0;
}

// Returns 1 when the dialog ends with the Save item's number. Every other outcome, a null plugin
// included, becomes 2.
int32_t runSaveSettingsDialog(HostPluginRef plugin, SaveSettingsRequest& request) {
  if (plugin == nullptr) return 2;
  return Eve::runModalLayout(plugin, "FCTGSaveSettingsDLOG", kSaveSettingsLayout,
                             &initSaveSettingsDialog, reinterpret_cast<intptr_t>(&request)) == 1
             ? 1
             : 2;
}

ADMErr initRenameSettingsDialog(ADMDialogRef d) {
  RenameSettingsRequest* request = requestOf(d);
  if (request == nullptr) return 0;
  // The user sees and edits the name without its prefix; readRenameField puts it back.
  const std::u16string old = withoutPrefix(request->oldName);
  if (ADMItemRef original = admDialogSuite->GetItem(d, kRenameOriginal))
    admItemSuite->SetTextW(original, (u"Original Name: " + old).c_str());
  if (ADMItemRef field = admDialogSuite->GetItem(d, kRenameField)) {
    admItemSuite->SetMaxTextLength(field, static_cast<int32_t>(kFctgNameUnits));
    admItemSuite->SetTextW(field, old.c_str());
    admItemSuite->Activate(field, true);
    admItemSuite->SelectAll(field);
    admItemSuite->SetNotifyProc(field, &onRenameNotify);
  }
  // The warning starts hidden, and the handler decides from then on whether it shows.
  for (int32_t id : {kRenameWarningPicture, kRenameWarningText})
    if (ADMItemRef i = admDialogSuite->GetItem(d, id)) admItemSuite->Show(i, false);
  if (ADMItemRef ok = admDialogSuite->GetItem(d, kRenameOk))
    admItemSuite->SetNotifyProc(ok, &onRenameNotify);
  return 0;
}

// Uses the same results as the save dialog: 1 for OK, 2 for anything else.
int32_t runRenameSettingsDialog(HostPluginRef plugin, RenameSettingsRequest& request) {
  if (plugin == nullptr) return 2;
  return Eve::runModalLayout(plugin, "GRFCTGRenameSettingsDLOG", kRenameSettingsLayout,
                             &initRenameSettingsDialog, reinterpret_cast<intptr_t>(&request)) == 1
             ? 1
             : 2;
}

}  // namespace tracewise
