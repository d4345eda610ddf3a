// The set editor's window (layout 16033) and its save-as, rename and confirmation dialogs
// (16034-16038).
#include <algorithm>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "pathmend/unoutline/SetEditor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/ListDialogRoutines.h"

namespace pathmend {

namespace {

// Item numbers as the layouts give them; they must change together with the layouts. kOK is also
// the result that the name and confirmation dialogs return on acceptance.
constexpr int32_t kOK = 1, kDone = 2;
constexpr int32_t kAvailable = 6, kAdd = 7, kRemove = 8, kSets = 13, kModified = 14, kSetList = 15,
                  kDelete = 16, kRename = 17, kSave = 18, kSaveAs = 19;

// The state of one run of the window. It lives on the stack of runSetEditor, and the dialog's user
// data points to it, so it must outlast the modal call.
struct EditorRun {
  HostPluginRef plugin;
  SetEditor editor;
  // Points to the caller's variable, so that a rename can update it.
  StoredName* chosenSetName;
  // Which of the two lists updateState makes active: the available fonts when true, the set's
  // fonts when false.
  bool focusAvailable = true;
};

EditorRun* runOf(ADMDialogRef d) {
  return reinterpret_cast<EditorRun*>(admDialogSuite->GetUserData(d));
}
ADMItemRef item(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
// An item missing from the layout is passed over.
void enable(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = item(d, id)) admItemSuite->Enable(i, on);
}
ADMListRef listOf(ADMDialogRef d, int32_t id) {
  ADMItemRef i = item(d, id);
  return i != nullptr ? admItemSuite->GetList(i) : nullptr;
}
void clear(ADMListRef list) {
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
}
// Element i stands for row i. A missing list gives no rows, which callers treat as nothing
// selected.
std::vector<bool> selectedRows(ADMListRef list) {
  std::vector<bool> rows;
  const int32_t n = list != nullptr ? admListSuite->NumberOfEntries(list) : 0;
  for (int32_t i = 0; i < n; ++i) {
    ADMEntryRef e = admListSuite->IndexEntry(list, i);
    rows.push_back(e != nullptr && admEntrySuite->IsSelected(e));
  }
  return rows;
}

// The available fonts, those of `wanted` selected (the first row when none is).
void fillAvailable(ADMDialogRef d, EditorRun& r, const std::vector<std::string>& wanted) {
  ADMListRef list = listOf(d, kAvailable);
  if (list == nullptr) return;
  clear(list);
  bool any = false;
  int32_t row = 0;
  // Rows follow the order of available(), and the Add button relies on this to turn selected rows
  // back into names.
  for (const std::string& name : r.editor.available()) {
    ADMEntryRef e = admListSuite->InsertEntry(list, row);
    admEntrySuite->SetText(e, name.c_str());
    admEntrySuite->SetID(e, row++);
    const bool on = std::find(wanted.begin(), wanted.end(), name) != wanted.end();
    admEntrySuite->Select(e, on);
    any = any || on;
  }
  // The fallback keeps one row selected whenever the list has any, so Add has something to work
  // on.
  if (!any)
    if (ADMEntryRef first = admListSuite->IndexEntry(list, 0)) admEntrySuite->Select(first, true);
}

// Rows stand in the order of working.fonts and take their selection from the flags, so row i is
// font i.
void fillSetList(ADMDialogRef d, EditorRun& r) {
  ADMListRef list = listOf(d, kSetList);
  if (list == nullptr) return;
  clear(list);
  int32_t row = 0;
  for (const UnoutlineSetFont& f : r.editor.working.fonts) {
    ADMEntryRef e = admListSuite->InsertEntry(list, row);
    admEntrySuite->SetText(e, f.fontName.c_str());
    admEntrySuite->SetID(e, row++);
    admEntrySuite->Select(e, f.flag != 0);
  }
}

// "[New Set]" is row 0 with ID -1, and set i is row i + 1 with ID i, so an entry's ID can go
// straight to choose(). With current at 2, row 3 is selected; with -1, row 0.
void fillPopup(ADMDialogRef d, EditorRun& r) {
  ADMListRef list = listOf(d, kSets);
  if (list == nullptr) return;
  clear(list);
  ADMEntryRef fresh = admListSuite->InsertEntry(list, 0);
  admEntrySuite->SetText(fresh, "[New Set]");
  admEntrySuite->SetID(fresh, -1);
  const std::vector<UnoutlineSet>& sets = r.editor.sets();
  for (size_t i = 0; i < sets.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i + 1));
    admEntrySuite->SetTextW(e, sets[i].name.data());
    admEntrySuite->SetID(e, static_cast<int32_t>(i));
  }
  if (ADMEntryRef e = admListSuite->IndexEntry(list, r.editor.current + 1))
    admEntrySuite->Select(e, true);
}

// The buttons, "(Modified)" and the focus as the working set stands.
void updateState(ADMDialogRef d, EditorRun& r) {
  const SetEditor& e = r.editor;
  // The selections are read from the lists on screen, not from the editor, so both lists must be
  // filled before this runs.
  const std::vector<bool> available = selectedRows(listOf(d, kAvailable));
  const std::vector<bool> chosen = selectedRows(listOf(d, kSetList));
  enable(d, kAdd,
         e.canAdd() && std::find(available.begin(), available.end(), true) != available.end());
  enable(d, kRemove, std::find(chosen.begin(), chosen.end(), true) != chosen.end());
  enable(d, kSave, e.canSave());
  enable(d, kSaveAs, e.canSaveAs());
  enable(d, kDelete, e.canRenameOrDelete() && e.current >= 0);
  enable(d, kRename, e.canRenameOrDelete() && e.current >= 0);
  if (ADMItemRef m = item(d, kModified)) admItemSuite->Show(m, e.modified());
  if (ADMItemRef f = item(d, r.focusAvailable ? kAvailable : kSetList))
    admItemSuite->Activate(f, true);
}

// The order matters: updateState reads the rows that the two fills have just selected.
void refresh(ADMDialogRef d, EditorRun& r, const std::vector<std::string>& wanted) {
  fillSetList(d, r);
  fillAvailable(d, r, wanted);
  updateState(d, r);
}

// Any result other than OK counts as a refusal.
bool confirm(EditorRun& r, const char* name, int32_t layout) {
  return Eve::runModalLayout(r.plugin, name, layout, {}) == kOK;
}

// Each char becomes one UTF-16 unit, which is right for ASCII messages only.
void alert(const char* text) {
  const std::u16string wide(text, text + std::char_traits<char>::length(text));
  sAIUser->ErrorAlert(wide.c_str());
}

// ---- the save-as and rename dialogs

struct NameRun {
  const std::vector<UnoutlineSet>* sets;
  // The name the field starts with. Typing exactly this name brings no warning that it exists.
  StoredName proposal{};
  // The name as last checked, trimmed. The caller reads it after the dialog closes with OK.
  StoredName typed{};
  bool renaming = false;
};

// The items of the rename layout are numbered one higher than those of the save-as layout, here
// and in the next two functions.
int32_t nameField(const NameRun& n) { return n.renaming ? 5 : 4; }
int32_t warningImage(const NameRun& n) { return n.renaming ? 6 : 5; }
int32_t messageLine(const NameRun& n) { return n.renaming ? 7 : 6; }

// A null text hides both the message and the image.
void showWarning(ADMDialogRef d, const NameRun& n, const char* text) {
  if (ADMItemRef m = item(d, messageLine(n))) {
    admItemSuite->SetText(m, text != nullptr ? text : "");
    admItemSuite->Show(m, text != nullptr);
  }
  if (ADMItemRef image = item(d, warningImage(n))) admItemSuite->Show(image, text != nullptr);
}

// Runs on each change of the name field, keeping `typed`, the warning and the OK button in step
// with it.
void checkTypedName(ADMDialogRef d, NameRun& n) {
  char16_t text[kStoredNameUnits + 2] = {};
  if (ADMItemRef f = item(d, nameField(n))) admItemSuite->GetTextW(f, text, kStoredNameUnits + 1);
  // Cuts the text at the longest name that can be stored, however much the field returned.
  text[kStoredNameUnits] = 0;
  pluginbase::trimTrailingBlanks(text);
  // Cleared first, so that no units of a longer earlier name are left behind the new one.
  n.typed.fill(0);
  pluginbase::copyWide64(text, n.typed.data());
  const char* refused = nullptr;
  const char* shown = nullptr;
  bool allowed = true;
  // An invalid name is refused before any look at the existing sets. A name that is taken only
  // warns when saving, since overwriting is allowed there, but turns OK off when renaming.
  if (!validateSetName(text, refused)) {
    shown = refused;
    allowed = false;
  } else if (!pluginbase::utf16Equal(text, n.proposal.data()) &&
             setIndexNamed(*n.sets, text) >= 0) {
    shown = n.renaming ? setmessage::kExists : setmessage::kWillOverwrite;
    allowed = !n.renaming;
  }
  showWarning(d, n, shown);
  enable(d, kOK, allowed);
}

void onNameChanged(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (auto* n = reinterpret_cast<NameRun*>(admDialogSuite->GetUserData(d))) checkTypedName(d, *n);
}

// `typed` starts as the proposal, so pressing OK without touching the field still returns a name.
ADMErr initName(ADMDialogRef d) {
  auto* n = reinterpret_cast<NameRun*>(admDialogSuite->GetUserData(d));
  if (n == nullptr) return 0;
  n->typed = n->proposal;
  if (n->renaming) {
    // The shared routine prepares the rename field, with the same change handler as the save-as
    // field gets below.
    qxshared::initRenameDialog(d, n->proposal.data(), onNameChanged);
    return 0;
  }
  if (ADMItemRef f = item(d, nameField(*n))) {
    admItemSuite->SetMaxTextLength(f, kStoredNameUnits);
    admItemSuite->SetTextW(f, n->proposal.data());
    admItemSuite->SetNotifyProc(f, onNameChanged);
    admItemSuite->Activate(f, true);
    admItemSuite->SelectAll(f);
  }
  showWarning(d, *n, nullptr);
  return 0;
}

// ---- the editor's items

void onAction(ADMItemRef i, ADMNotifierRef notifier) {
  // One handler serves all six buttons. Each case changes the editor, and the refresh at the end
  // redraws both lists, even after a cancelled dialog or a failure. `wanted` holds the names to
  // select among the available fonts.
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  EditorRun* r = runOf(d);
  if (r == nullptr) return;
  SetEditor& e = r->editor;
  std::vector<std::string> wanted;
  switch (admItemSuite->GetID(i)) {
    case kAdd: {
      // Names and rows must both be read before add(), which shortens the available list. They are
      // matched by position.
      const std::vector<std::string> names = e.available();
      const std::vector<bool> rows = selectedRows(listOf(d, kAvailable));
      std::vector<std::string> chosen;
      for (size_t k = 0; k < rows.size() && k < names.size(); ++k)
        if (rows[k]) chosen.push_back(names[k]);
      // The selection moves on to a font that stays behind: with A, B, C and D listed and B added,
      // C is selected next.
      const int32_t next = nextSelectedRow(rows);
      if (next >= 0 && static_cast<size_t>(next) < names.size())
        wanted = {names[static_cast<size_t>(next)]};
      e.add(chosen);
      break;
    }
    case kRemove:
      // The removed fonts show up selected on the left, so Add can put them straight back.
      wanted = e.remove();
      r->focusAvailable = false;
      break;
    case kSave:
      if (!e.save()) alert(setmessage::kCouldNotSave);
      break;
    case kSaveAs: {
      // The dialog checks typed names against the editor's own sets. They do not change while it
      // is open, because saveAs runs after it closes.
      NameRun n{&e.sets(), e.proposedName(), {}, false};
      if (Eve::runModalLayout(r->plugin, "UOSSaveSetAsDLOG", 16034, initName,
                              reinterpret_cast<intptr_t>(&n)) == kOK) {
        // Saving can add a set and change the order, so the popup is rebuilt on success.
        if (e.saveAs(n.typed.data())) fillPopup(d, *r);
        else alert(setmessage::kCouldNotSave);
      }
      break;
    }
    case kRename: {
      // The current name is the proposal, and pressing OK with it unchanged is treated as a
      // cancel.
      NameRun n{&e.sets(), e.working.name, {}, true};
      if (Eve::runModalLayout(r->plugin, "UOSRenameSetDLOG", 16035, initName,
                              reinterpret_cast<intptr_t>(&n)) == kOK &&
          !pluginbase::utf16Equal(n.typed.data(), e.working.name.data())) {
        if (e.rename(n.typed.data(), *r->chosenSetName)) fillPopup(d, *r);
        else sAIUser->ErrorAlert(u"Could not rename the unoutline set.");
      }
      break;
    }
    case kDelete:
      // Deletion removes the file from disk, so it is confirmed first. On success the popup shows
      // the set that deleteCurrent chose in its place.
      if (confirm(*r, "PMConfirmUOSDeleteDLOG", 16036)) {
        if (e.deleteCurrent()) fillPopup(d, *r);
        else sAIUser->ErrorAlert(u"Could not delete the unoutline set.");
      }
      break;
    default: break;
  }
  refresh(d, *r, wanted);
}

// Selecting available fonts does not alter the working set, so only the buttons and the focus are
// brought up to date.
void onAvailableChanged(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (EditorRun* r = runOf(d)) {
    r->focusAvailable = true;
    updateState(d, *r);
  }
}

void onSetListChanged(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (EditorRun* r = runOf(d)) {
    const std::vector<bool> rows = selectedRows(listOf(d, kSetList));
    // Rows can be matched to fonts only when the counts agree. Otherwise the list is redrawn from
    // the working set and its selection is not read.
    if (rows.size() != r->editor.working.fonts.size()) fillSetList(d, *r);
    else r->editor.select(rows);
    r->focusAvailable = false;
    updateState(d, *r);
  }
}

void onSetChosen(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  EditorRun* r = runOf(d);
  ADMListRef list = admItemSuite->GetList(i);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (r == nullptr || chosen == nullptr) return;
  // The ID is the index of the set, or -1 for "[New Set]".
  const int32_t index = admEntrySuite->GetID(chosen);
  // Choosing the set that is already current does not reload it, so its unsaved edits stay.
  if (index != r->editor.current) {
    if (r->editor.modified() && !confirm(*r, "PMConfirmUOSSwitchDLOG", 16037)) {
      // The popup already shows the new choice, so a refusal rebuilds it to select the set still
      // being edited.
      fillPopup(d, *r);
      updateState(d, *r);
      return;
    }
    r->editor.choose(index);
  }
  r->focusAvailable = true;
  refresh(d, *r, {});
}

// Here DefaultNotify comes last, unlike in the other handlers: if the user refuses to drop unsaved
// changes, it is not called and the window stays open.
void onDone(ADMItemRef i, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(i);
  EditorRun* r = runOf(d);
  if (r != nullptr && r->editor.modified() && !confirm(*r, "PMConfirmUOSExitDLOG", 16038)) return;
  admItemSuite->DefaultNotify(i, notifier);
}

// Attaches the handlers, then fills the popup and the lists from the set chosen before the window
// opened.
ADMErr initEditor(ADMDialogRef d) {
  EditorRun* r = runOf(d);
  if (r == nullptr) return 0;
  const struct {
    int32_t id;
    const char* tip;
  } tips[] = {
      {kAdd, "Adds the selected font(s) on the left into the set on the right"},
      {kRemove, "Removes the selected font(s) from the set on the right"},
      {kSets, "The set currently being edited"},
  };
  for (const auto& t : tips)
    if (ADMItemRef x = item(d, t.id)) admItemSuite->SetTipString(x, t.tip);
  for (int32_t id : {kAdd, kRemove, kSave, kSaveAs, kRename, kDelete})
    if (ADMItemRef x = item(d, id)) admItemSuite->SetNotifyProc(x, onAction);
  if (ADMItemRef x = item(d, kAvailable)) admItemSuite->SetNotifyProc(x, onAvailableChanged);
  if (ADMItemRef x = item(d, kSetList)) admItemSuite->SetNotifyProc(x, onSetListChanged);
  if (ADMItemRef x = item(d, kSets)) admItemSuite->SetNotifyProc(x, onSetChosen);
  if (ADMItemRef x = item(d, kDone)) admItemSuite->SetNotifyProc(x, onDone);
  fillPopup(d, *r);
  refresh(d, *r, {});
  return 0;
}

}  // namespace

// Returns only after the window has closed. `sets` is replaced, so references into it do not
// survive the call, and chosenSetName changes if the set it names is renamed.
void runSetEditor(HostPluginRef plugin, std::vector<UnoutlineSet>& sets,
                  const std::vector<std::string>& usableFontNames, StoredName& chosenSetName) {
  EditorRun run{plugin, SetEditor(sets, editorFontNamesFor(usableFontNames, sets)), &chosenSetName};
  // The window opens on a new, empty set. This must come before the layout runs, because
  // initEditor shows whatever is current.
  run.editor.choose(-1);
  Eve::runModalLayout(plugin, "PMUnoutlineSetConfigDLOG", kSetEditorDialog, initEditor,
                      reinterpret_cast<intptr_t>(&run));
  // The caller gets what is on disk, so edits that were never saved are dropped here.
  sets = loadUnoutlineSets();
}

}  // namespace pathmend
