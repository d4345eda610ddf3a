/*
 * Runs the modal dialog in which saved settings are renamed or deleted. The caller's entries are
 * copied, tagged with their kind and handed to the shared dialog code in a state on the stack,
 * which the callbacks reach through the dialog's user data. Edits touch only those copies until
 * the dialog ends with OK; then they are applied to the files and the folder is listed afresh.
 * Rename opens a second modal dialog that works on names without their prefix and puts the prefix
 * back afterwards.
 */
#include "scatterly/settings/ManageSettingsDialog.h"

#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/SettingsDialogs.h"
#include "scatterly/settings/SaveSettingsDialog.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly {

namespace {

constexpr size_t kPrefixUnits = 4;
// What the name field takes: behind the four-character prefix a file name keeps 60 of its
// 64 units.
constexpr int32_t kTypedUnits = int32_t(qxshared::kSettingsNameUnits - kPrefixUnits);

// Both dialog states point at this one table, so it has to outlive the dialogs.
const qxshared::SettingsDialogWords kWords{
    validateSettingsName,
    qxshared::settingsmessage::kWillOverwrite,
    kRenameCollision,
    {kSaveSettingsDialogName, kSaveSettingsLayoutID},
    {kManageSettingsDialogName, kManageSettingsLayoutID},
    {kRenameSettingsDialogName, kRenameSettingsLayoutID},
};

// The dialog entries keep their setting's kind in their spare byte.
int32_t kindOf(const qxshared::SettingsFileEntry& e) { return e.extra; }

// Widens byte by byte, which is right for ASCII alone; the kind names and prefixes are the texts
// passed in.
std::u16string wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

ADMItemRef item(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

qxshared::SettingsDialogState* stateOf(ADMDialogRef d) {
  return reinterpret_cast<qxshared::SettingsDialogState*>(admDialogSuite->GetUserData(d));
}

// The shared list shows file names; Scatterly's shows "<kind>: <name behind the prefix>".
void fillList(ADMDialogRef d, const std::vector<qxshared::SettingsFileEntry>& entries) {
  ADMListRef list = admItemSuite->GetList(item(d, manageitem::kList));
  qxshared::fillSettingsManageList(list, entries);
  for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
    ADMEntryRef e = admListSuite->IndexEntry(list, i);
    // The row's user data, not its position in the list, is the index into the entries.
    const qxshared::SettingsFileEntry& entry = entries[size_t(admEntrySuite->GetUserData(e))];
    const std::u16string text =
        wide(kindNames[size_t(kindOf(entry))]) + u": " + settingNamePart(entry.displayName);
    admEntrySuite->SetTextW(e, text.c_str());
  }
}

ADMErr initRename(ADMDialogRef d) {
  const ADMErr err = qxshared::initRenameSettingsDialog(d);
  // The limit is set after the shared set-up and leaves room for the prefix: 4 + 60 = 64 units.
  admItemSuite->SetMaxTextLength(item(d, renameitem::kName), kTypedUnits);
  return err;
}

// Rename works on the names behind the prefix, among the entries of the renamed one's kind
// (the shared checks compare whole display names).
void onRename(ADMItemRef button, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(button);
  qxshared::SettingsDialogState* state = stateOf(d);
  ADMListRef list = admItemSuite->GetList(item(d, manageitem::kList));
  ADMEntryRef active = admListSuite->GetActiveEntry(list);
  // With no active row there is nothing to rename, so the click gets just the default handling.
  if (!state || !state->entries || !active) return admItemSuite->DefaultNotify(button, notifier);
  std::vector<qxshared::SettingsFileEntry>& entries = *state->entries;
  const size_t index = size_t(admEntrySuite->GetUserData(active));
  const int32_t kind = kindOf(entries[index]);

  // Deleted entries are left out, so their names are free again. The names are shortened in these
  // copies only; the real entries keep their prefix.
  std::vector<qxshared::SettingsFileEntry> sameKind;
  for (const qxshared::SettingsFileEntry& e : entries) {
    if (e.deleted || kindOf(e) != kind) continue;
    sameKind.emplace_back(e);
    pluginbase::copyWide64(settingNamePart(e.displayName).c_str(), sameKind.back().displayName);
  }
  qxshared::SettingsDialogState rename;
  rename.words = &kWords;
  rename.entries = &sameKind;
  pluginbase::copyWide64(settingNamePart(entries[index].displayName).c_str(), rename.proposedName);
  const int32_t ended =
      Eve::runModalLayout(admDialogSuite->GetPluginRef(d), kRenameSettingsDialogName,
                          kRenameSettingsLayoutID, initRename, reinterpret_cast<intptr_t>(&rename));
  // An unchanged name counts as no rename, even when the dialog ended with OK.
  if (ended == renameitem::kOK && !pluginbase::utf16Equal(rename.typedName, rename.proposedName)) {
    const std::u16string full = wide(kindFilePrefixes[size_t(kind)]) + rename.typedName;
    // The rename goes to the full list by its own index, since positions in sameKind differ once
    // an entry is skipped.
    const size_t chosen = qxshared::renameSettingsEntry(entries, index, full.c_str());
    fillList(d, entries);
    // After the refill the renamed row is found again by its user data and selected.
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
      ADMEntryRef e = admListSuite->IndexEntry(list, i);
      if (size_t(admEntrySuite->GetUserData(e)) == chosen) admEntrySuite->Select(e, 1);
    }
  }
  admItemSuite->DefaultNotify(button, notifier);
}

ADMErr initManage(ADMDialogRef d) {
  const ADMErr err = qxshared::initManageSettingsDialog(d);
  // The state is used only after the shared set-up has succeeded; the rename handler is then
  // installed on top of it.
  if (err != 0) return err;
  fillList(d, *stateOf(d)->entries);
  admItemSuite->SetNotifyProc(item(d, manageitem::kRename), onRename);
  return 0;
}

}  // namespace

std::optional<std::vector<SavedSetting>> runManageSettingsDialog(
    HostPluginRef plugin, const std::vector<SavedSetting>& saved) {
  std::vector<qxshared::SettingsFileEntry> entries;
  entries.reserve(saved.size());
  for (const SavedSetting& s : saved) {
    entries.emplace_back(s.file);
    // The kind must fit a byte here; kindOf reads it back for the list text and for grouping in a
    // rename.
    entries.back().extra = uint8_t(s.kind);
  }
  qxshared::SettingsDialogState state;
  state.words = &kWords;
  state.entries = &entries;
  const int32_t ended =
      Eve::runModalLayout(plugin, kManageSettingsDialogName, kManageSettingsLayoutID, initManage,
                          reinterpret_cast<intptr_t>(&state));
  // Any other ending drops the edited copies, and the caller's list and the files stay as they
  // were.
  if (ended != manageitem::kOK) return std::nullopt;
  // Deletions first, then renames through names of their own: chains and swaps keep every
  // file. Single failures are not reported; the list is what the folder then holds.
  qxshared::applySettingsChanges(entries);
  return listSavedSettings();
}

}  // namespace scatterly
