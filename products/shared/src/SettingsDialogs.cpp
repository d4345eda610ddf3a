/*
 * Runs the Save, Rename and Manage dialogs for settings files and makes the list edits behind
 * them. The run functions pass the caller's SettingsDialogState as the dialog's user data, and the
 * procs get it back through stateOf. Save and Rename share nameNotified, which reads the typed
 * name, ends the dialog on OK and otherwise shows what the name check says. Manage changes just
 * the entries in memory, marking them renamed or deleted; no file is touched here. Its list
 * entries carry indices into that vector, so a reordered vector needs a refilled list.
 */
#include "products/shared/SettingsDialogs.h"

#include <algorithm>
#include <string>

#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace qxshared {

namespace {

using pluginbase::equalUTF16Text;
using pluginbase::utf16Equal;

// Items of the three layouts (item 1 is OK in each).
namespace saveitem {
inline constexpr int32_t kName = 4, kMarker = 5, kMessage = 6;
}
namespace manageitem {
inline constexpr int32_t kList = 3, kRename = 4, kDelete = 5;
}
namespace renameitem {
inline constexpr int32_t kOldName = 3, kName = 5, kMarker = 6, kMessage = 7;
}

// The dialog's state, or null when it has none or no words.
SettingsDialogState* stateOf(ADMDialogRef dialog) {
  // The user data is the address the run function was given. The dialog does not own the state,
  // which has to live until the modal call returns.
  auto* state = reinterpret_cast<SettingsDialogState*>(admDialogSuite->GetUserData(dialog));
  return state && state->words ? state : nullptr;
}

ADMItemRef item(ADMDialogRef dialog, int32_t id) { return admDialogSuite->GetItem(dialog, id); }

// A null message hides marker and text together. Otherwise the text is set before it is shown, so
// an old message does not appear first.
void showMessage(ADMDialogRef dialog, int32_t marker, int32_t text, const char* message) {
  if (message) admItemSuite->SetText(item(dialog, text), message);
  admItemSuite->Show(item(dialog, marker), message != nullptr);
  admItemSuite->Show(item(dialog, text), message != nullptr);
}

// The name field's text into the typed name, trailing blanks removed.
void readTypedName(ADMItemRef field, SettingsDialogState& state) {
  admItemSuite->GetTextW(field, state.typedName, static_cast<int32_t>(kSettingsNameUnits + 1));
  // The last unit is set to zero whatever the host wrote, because the trimming that follows needs
  // a terminated text.
  state.typedName[kSettingsNameUnits] = 0;
  pluginbase::trimTrailingBlanks(state.typedName);
}

// A name field of at most 64 characters showing `text`, focused with its text selected.
void prepareNameField(ADMItemRef field, const char16_t* text, ADMItemNotifyProc notify) {
  admItemSuite->SetMaxTextLength(field, static_cast<int32_t>(kSettingsNameUnits));
  admItemSuite->SetTextW(field, text);
  admItemSuite->Activate(field, 1);
  admItemSuite->SelectAll(field);
  // The proc goes on last, so none of the steps above can reach it while the field is still being
  // prepared.
  admItemSuite->SetNotifyProc(field, notify);
}

// Item 1 is OK, and the dialog ends with the result 1 that manageSettingsButton looks for. True
// tells the caller to stop, as the dialog is ending.
bool endsWithOK(ADMItemRef changed, ADMDialogRef dialog) {
  if (admItemSuite->GetID(changed) != 1) return false;
  admDialogSuite->EndModal(dialog, 1, 0);
  return true;
}

// Host Unicode order of two texts (a negative, zero or positive result).
int32_t compareText(const char16_t* a, const char16_t* b) {
  pluginbase::HostString sa = pluginbase::HostString::fromUTF16(a);
  pluginbase::HostString sb = pluginbase::HostString::fromUTF16(b);
  int32_t result = 0;
  // A failed comparison counts as equal, which makes the stable sort in renameSettingsEntry keep
  // the two in their present order.
  if (sAIUnicodeString->Compare(sa.get(), 0, -1, sb.get(), 0, -1, &result) != 0) return 0;
  return result;
}

// The entry that the active list entry names, or -1.
int32_t activeEntryIndex(ADMDialogRef dialog) {
  ADMListRef list = admItemSuite->GetList(item(dialog, manageitem::kList));
  ADMEntryRef active = list ? admListSuite->GetActiveEntry(list) : nullptr;
  // The user data is an index into the entries vector and not the place in the list; the two
  // differ once an entry before this one is deleted.
  return active ? static_cast<int32_t>(admEntrySuite->GetUserData(active)) : -1;
}

void enableManageButtons(ADMDialogRef dialog, bool on) {
  admItemSuite->Enable(item(dialog, manageitem::kRename), on);
  admItemSuite->Enable(item(dialog, manageitem::kDelete), on);
}

}  // namespace

// ---- Names and entries ----

const char* saveNameMessage(const SettingsDialogWords& words, const char16_t* typed,
                            const char16_t* proposed, const std::vector<SettingsFileEntry>& entries,
                            bool& okEnabled) {
  const char* refused = nullptr;
  // A refused name is the one case that turns OK off. A name that would overwrite a file gets a
  // warning, with OK left on.
  okEnabled = !words.refuses(typed, refused);
  if (!okEnabled) return refused;
  // Keeping the proposed name brings no overwrite warning, even if an entry has that name.
  if (equalUTF16Text(typed, proposed) || entries.empty()) return nullptr;
  // File names are compared here, not display names, and entries marked deleted do not count.
  const bool exists = std::any_of(entries.begin(), entries.end(), [&](const SettingsFileEntry& e) {
    return !e.deleted && equalUTF16Text(e.fileName, typed);
  });
  return exists ? words.willOverwrite : nullptr;
}

const char* renameNameMessage(const SettingsDialogWords& words, const char16_t* typed,
                              const char16_t* oldName,
                              const std::vector<SettingsFileEntry>& entries) {
  const char* refused = nullptr;
  if (words.refuses(typed, refused)) return refused;
  if (equalUTF16Text(typed, oldName)) return nullptr;
  // The entry that still has the old name is left out, so the one being renamed does not clash
  // with itself. Names of deleted entries are free to be used again.
  const bool taken = std::any_of(entries.begin(), entries.end(), [&](const SettingsFileEntry& e) {
    return !e.deleted && !utf16Equal(e.displayName, oldName) &&
           equalUTF16Text(e.displayName, typed);
  });
  return taken ? words.exists : nullptr;
}

// Returns where the renamed entry ends up, since the sort can move it. With B, D, F, renaming
// index 0 to E gives D, E, F and returns 1. An index past the end changes nothing and returns 0.
size_t renameSettingsEntry(std::vector<SettingsFileEntry>& entries, size_t index,
                           const char16_t* name) {
  if (index >= entries.size()) return 0;
  // An unchanged name sets no renamed mark and leaves the order alone.
  if (!utf16Equal(entries[index].displayName, name)) {
    pluginbase::copyWide64(name, entries[index].displayName);
    entries[index].renamed = 1;
    // SettingsFileEntry owns a host path: sort an order of indices and rebuild.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort works on indices and reads the names through them, so entries must stay untouched
    // until it is done. Being stable, it keeps entries with equal names in their order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return compareText(entries[a].displayName, entries[b].displayName) < 0;
    });
    std::vector<SettingsFileEntry> sorted;
    sorted.reserve(entries.size());
    for (size_t i : order) sorted.emplace_back(entries[i]);
    entries.clear();
    for (const SettingsFileEntry& e : sorted) entries.emplace_back(e);
  }
  for (size_t i = 0; i < entries.size(); ++i)
    if (utf16Equal(entries[i].displayName, name)) return i;
  return 0;
}

void deleteSettingsEntry(std::vector<SettingsFileEntry>& entries, size_t index) {
  // The entry is marked and not erased, so the indices held by the other list entries stay right
  // and a reset can bring it back.
  if (index < entries.size()) entries[index].deleted = 1;
}

// Undoes renames and deletions by taking the display name from the file name again. The order of
// the entries is not restored.
void resetSettingsEntries(std::vector<SettingsFileEntry>& entries) {
  for (SettingsFileEntry& e : entries) {
    pluginbase::copyWide64(e.fileName, e.displayName);
    e.renamed = e.deleted = 0;
  }
}

void fillSettingsManageList(ADMListRef list, const std::vector<SettingsFileEntry>& entries) {
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  // Here j counts places in the list and k entries in the vector. With the second of three entries
  // deleted, places 0 and 1 carry user data 0 and 2.
  int32_t j = 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].deleted) continue;
    ADMEntryRef entry = admListSuite->InsertEntry(list, j);
    admEntrySuite->SetID(entry, j);
    admEntrySuite->SetTextW(entry, entries[k].displayName);
    admEntrySuite->SetUserData(entry, static_cast<intptr_t>(k));
    ++j;
  }
}

// ---- Save and Rename ----

namespace {

// The name field, message marker and message text of a dialog that asks for a name.
struct NameItems {
  int32_t name, marker, message;
};
constexpr NameItems kSaveNameItems{saveitem::kName, saveitem::kMarker, saveitem::kMessage};
constexpr NameItems kRenameNameItems{renameitem::kName, renameitem::kMarker, renameitem::kMessage};

const std::vector<SettingsFileEntry>& entriesOf(const SettingsDialogState& state) {
  // The empty vector is static because the function returns a reference, which has to stay valid
  // when the state has no entries.
  static const std::vector<SettingsFileEntry> kNone;
  return state.entries ? *state.entries : kNone;
}

void initNameDialog(ADMDialogRef dialog, const SettingsDialogState& state, const NameItems& items,
                    ADMItemNotifyProc notify) {
  // The field starts with proposedName: the suggested name in Save, the old name in Rename.
  prepareNameField(item(dialog, items.name), state.proposedName, notify);
  showMessage(dialog, items.marker, items.message, nullptr);
  admItemSuite->SetNotifyProc(item(dialog, 1), notify);
}

// Every notification reads the typed name; OK ends the dialog, a change of the name shows
// the name's message and enables OK as `check` says.
template <class Check>
void nameNotified(ADMItemRef changed, ADMNotifierRef notifier, const NameItems& items,
                  Check check) {
  ADMDialogRef dialog = admItemSuite->GetDialog(changed);
  SettingsDialogState* state = stateOf(dialog);
  if (!state) return;
  // The field's own handling comes before its text is read. For OK it is skipped, as endsWithOK
  // closes the dialog itself.
  if (admItemSuite->GetID(changed) == items.name) admItemSuite->DefaultNotify(changed, notifier);
  // Reading comes before the test for OK, so the final name is already in typedName when the run
  // function returns to its caller.
  readTypedName(item(dialog, items.name), *state);
  if (endsWithOK(changed, dialog)) return;
  bool okEnabled = true;
  const char* message = check(*state, okEnabled);
  showMessage(dialog, items.marker, items.message, message);
  admItemSuite->Enable(item(dialog, 1), okEnabled);
}

}  // namespace

ADMErr initSaveSettingsDialog(ADMDialogRef dialog) {
  SettingsDialogState* state = stateOf(dialog);
  // Without a state or its words there is nothing to fill the dialog from, so the init proc
  // reports an error.
  if (!state) return kADMBadParameterErr;
  initNameDialog(dialog, *state, kSaveNameItems, saveSettingsNameChanged);
  return 0;
}

void saveSettingsNameChanged(ADMItemRef changed, ADMNotifierRef notifier) {
  nameNotified(changed, notifier, kSaveNameItems, [](const SettingsDialogState& s, bool& ok) {
    return saveNameMessage(*s.words, s.typedName, s.proposedName, entriesOf(s), ok);
  });
}

int32_t runSaveSettingsDialog(HostPluginRef plugin, SettingsDialogState& state) {
  // The address of the caller's state travels as user data. On return its typedName holds the last
  // name read from the field.
  return Eve::runModalLayout(plugin, state.words->save.name, state.words->save.resourceID,
                             initSaveSettingsDialog, reinterpret_cast<intptr_t>(&state));
}

ADMErr initRenameSettingsDialog(ADMDialogRef dialog) {
  SettingsDialogState* state = stateOf(dialog);
  if (!state) return kADMBadParameterErr;
  std::u16string label = u"Original Name: ";
  label += state->proposedName;
  admItemSuite->SetTextW(item(dialog, renameitem::kOldName), label.c_str());
  initNameDialog(dialog, *state, kRenameNameItems, renameSettingsNameChanged);
  return 0;
}

void renameSettingsNameChanged(ADMItemRef changed, ADMNotifierRef notifier) {
  nameNotified(changed, notifier, kRenameNameItems, [](const SettingsDialogState& s, bool& ok) {
    const char* message = renameNameMessage(*s.words, s.typedName, s.proposedName, entriesOf(s));
    // Any message turns OK off here, so a taken name cannot be confirmed, where Save merely warns
    // about it.
    ok = message == nullptr;
    return message;
  });
}

int32_t runRenameSettingsDialog(HostPluginRef plugin, SettingsDialogState& state) {
  return Eve::runModalLayout(plugin, state.words->rename.name, state.words->rename.resourceID,
                             initRenameSettingsDialog, reinterpret_cast<intptr_t>(&state));
}

// ---- Manage ----

ADMErr initManageSettingsDialog(ADMDialogRef dialog) {
  SettingsDialogState* state = stateOf(dialog);
  // Manage needs the entries themselves, while Save and Rename get by with an empty list when
  // there are none.
  if (!state || !state->entries) return kADMBadParameterErr;
  // The dialog starts from the files' own names, so marks left by an earlier run are dropped
  // before the list is filled.
  resetSettingsEntries(*state->entries);
  ADMItemRef listItem = item(dialog, manageitem::kList);
  fillSettingsManageList(admItemSuite->GetList(listItem), *state->entries);
  admItemSuite->SetNotifyProc(listItem, settingsListChanged);
  admItemSuite->SetNotifyProc(item(dialog, manageitem::kRename), manageSettingsButton);
  admItemSuite->SetNotifyProc(item(dialog, manageitem::kDelete), manageSettingsButton);
  // Rename and Delete act on the active entry, so they stay off until settingsListChanged finds
  // one.
  enableManageButtons(dialog, false);
  return 0;
}

void settingsListChanged(ADMItemRef listItem, ADMNotifierRef notifier) {
  // The default handling goes first so that the active entry asked for below reflects the click.
  admItemSuite->DefaultNotify(listItem, notifier);
  ADMDialogRef dialog = admItemSuite->GetDialog(listItem);
  ADMListRef list = admItemSuite->GetList(listItem);
  enableManageButtons(dialog, list && admListSuite->GetActiveEntry(list) != nullptr);
}

void manageSettingsButton(ADMItemRef button, ADMNotifierRef) {
  ADMDialogRef dialog = admItemSuite->GetDialog(button);
  SettingsDialogState* state = stateOf(dialog);
  const int32_t index = activeEntryIndex(dialog);
  // The index comes from list user data, so it is checked against the vector before it is used.
  // With no active entry it is -1 and nothing happens.
  if (!state || !state->entries || index < 0 ||
      static_cast<size_t>(index) >= state->entries->size())
    return;
  std::vector<SettingsFileEntry>& entries = *state->entries;
  ADMListRef list = admItemSuite->GetList(item(dialog, manageitem::kList));
  if (admItemSuite->GetID(button) == manageitem::kRename) {
    // The nested dialog gets a state of its own, which lives on the stack until the modal call
    // returns. It borrows the words and the entries, so a clash is judged against the same list.
    SettingsDialogState rename;
    rename.words = state->words;
    rename.entries = &entries;
    pluginbase::copyWide64(entries[static_cast<size_t>(index)].displayName, rename.proposedName);
    // A cancelled dialog or an unchanged name leaves both the entries and the list as they are.
    if (runRenameSettingsDialog(admDialogSuite->GetPluginRef(dialog), rename) != 1 ||
        utf16Equal(rename.typedName, rename.proposedName))
      return;
    const size_t chosen =
        renameSettingsEntry(entries, static_cast<size_t>(index), rename.typedName);
    // The rename may have sorted the vector, which makes the old indices in the list stale, so the
    // list is filled afresh.
    fillSettingsManageList(list, entries);
    // The entry is searched by its user data, because its place in the list falls behind its index
    // when deleted entries come before it.
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
      ADMEntryRef e = admListSuite->IndexEntry(list, i);
      if (static_cast<size_t>(admEntrySuite->GetUserData(e)) == chosen) admEntrySuite->Select(e, 1);
    }
    return;
  }
  // Delete: the list keeps its scroll position and selects the entry now in that place.
  ADMEntryRef active = admListSuite->GetActiveEntry(list);
  // This is the place in the list, needed for removal and reselection; index is the place in the
  // vector.
  const int32_t position = active ? admEntrySuite->GetIndex(active) : 0;
  const int32_t scroll = admListSuite->GetScrollPosition(list);
  deleteSettingsEntry(entries, static_cast<size_t>(index));
  // Taking out the one list entry is enough, as marking it deleted moved nothing in the vector.
  admListSuite->RemoveEntry(list, position);
  const int32_t left = admListSuite->NumberOfEntries(list);
  // Deleting position 2 of three leaves two entries, and min(2, 1) selects the new last one.
  // Deleting position 0 selects the entry that moved up into 0.
  if (left > 0)
    admEntrySuite->Select(admListSuite->IndexEntry(list, std::min(position, left - 1)), 1);
  // The scroll position is put back after the selection, which may itself move the list.
  admListSuite->SetScrollPosition(list, scroll, 1);
  // With the list empty no entry is active, so both buttons go off.
  enableManageButtons(dialog, left > 0);
}

// Renames and deletions are made in the caller's entries while the dialog is open, and a cancel
// does not undo them here. The caller has to use the result to decide whether to carry them out.
int32_t runManageSettingsDialog(HostPluginRef plugin, SettingsDialogState& state) {
  return Eve::runModalLayout(plugin, state.words->manage.name, state.words->manage.resourceID,
                             initManageSettingsDialog, reinterpret_cast<intptr_t>(&state));
}

}  // namespace qxshared
