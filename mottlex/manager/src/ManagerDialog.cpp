/*
 * Runs the texture list dialog on a working copy: opening it copies the library's entries into
 * rows, the controls change those rows, and only OK turns them into edit records for the library,
 * its files and the document. The callbacks share one global state, in which the list shows the
 * rows that are not deleted and `listed` maps its positions back to them. After a change that can
 * alter the order, the rows are sorted and the list refilled; where the selection or the
 * categories may have changed, the dependent items are updated too. Sorting moves the rows, so row
 * pointers must be fetched again afterwards. Sort order and preview mode go straight to the
 * preferences and do not wait for OK.
 */
#include "mottlex/manager/ManagerDialog.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/library/FolderPicker.h"
#include "mottlex/library/LibraryEdits.h"
#include "mottlex/library/TextureFiles.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "mottlex/library/TexturePng.h"
#include "mottlex/manager/ManagerRows.h"
#include "mottlex/names/TextureNames.h"
#include "mottlex/panel/DialogPreview.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"

namespace mottlex {

namespace {

namespace fs = std::filesystem;

constexpr int32_t kManagerLayout = 16015, kNewCategoryLayout = 16016, kRenameLayout = 16017,
                  kExportConflictLayout = 16018, kDeleteWarningLayout = 16020;
namespace item {
// Item numbers within the manager's layout; initialise ties them to their procs. kOk is also the
// value the modal run ends with after a commit.
constexpr int32_t kOk = 1, kHeader = 3, kList = 4, kRename = 5, kCategory = 7, kRepeating = 8,
                  kBlend = 10, kFavourite = 11, kExport = 12, kDelete = 13, kPreview = 14;
}
namespace exportanswer {
// The answers of the conflict dialog. They are its item numbers too, which lets endWithOwnNumber
// serve both Replace and Skip.
constexpr int32_t kRename = 1, kCancel = 2, kReplace = 3, kSkip = 4;
}
constexpr const char* kPositionKey = "MXManageDlgPos";
// Pictures: the header's sort arrows, the rows' mark and the preview's magnifiers.
constexpr int32_t kSortAscending = 1292, kSortDescending = 1294, kRowMark = 1296,
                  kFitMagnifier = 1280, kDetailMagnifier = 1282;
// Colours of the theme: the selection, the background and the text.
constexpr int32_t kSelectionColour = 2, kBackgroundColour = 8, kTextColour = 15;
constexpr uint32_t kKeyDownMask = 1u << 31, kHeaderMask = 1u << 2;
constexpr uint32_t kControlHeld = 0x40, kShiftHeld = 0x20;
constexpr int32_t kKeyAction = -15, kPressAction = 2;
// The x range of a texture's name in the preview, to the right of its thumbnail.
constexpr int32_t kNameLeft = 233, kNameRight = 350;

// The header's titles and the rows' fields share these x ranges.
struct ColumnRange {
  // Left and right are offsets from the left edge of the header or row being drawn.
  const char16_t* title;
  int32_t left, right;
};
// Indexed by ManagerColumn, so the order here must follow that enum; drawHeader compares the index
// with the sort state and drawRow looks its cells up by column.
constexpr ColumnRange kColumns[] = {{u"Name", 3, 203},        {u"Category", 203, 313},
                                    {u"Repeating", 313, 396}, {u"Initial Blend", 396, 488},
                                    {u"Mode", 488, 564},      {u"Size", 564, 632},
                                    {u"Favorite", 632, 712}};
namespace rename {
// Used by both the texture and the category rename dialogs, whose layouts number their items
// alike.
constexpr int32_t kOk = 1, kOriginal = 3, kEdit = 5, kSign = 6, kMessage = 7;
}
namespace newcategory {
constexpr int32_t kOk = 1, kEdit = 4, kSign = 5, kMessage = 6;
}
constexpr int32_t kWarningText = 4, kProceed = 1;
// The category popup: "New...", "Manage...", a separator, "[None]", a separator, names.
constexpr int32_t kNewEntry = 0, kManageEntry = 1, kNoneEntry = 3, kFirstCategory = 5;
// The notifier type that userChanged tests for, and the one trackListKeys sends after it has
// changed the selection itself.
constexpr const char* kUserChanged = "ADM User Changed Notifier";
// The position is the blend mode's number, 0 to 16. The popup is filled in this order, so an
// entry's index can be stored as the mode directly.
constexpr const char16_t* kBlendNames[] = {
    u"Normal",      u"Multiply",   u"Screen", u"Overlay",    u"Soft Light", u"Hard Light",
    u"Color Dodge", u"Color Burn", u"Darken", u"Lighten",    u"Difference", u"Exclusion",
    u"Hue",         u"Saturation", u"Color",  u"Luminosity", u"Knockout"};

// Reads a fixed-size name field: stops at the first zero or after `most` units, so a field filled
// to its last unit needs no terminator.
std::u16string textOf(const char16_t* units, size_t most) {
  size_t n = 0;
  while (n < most && units[n] != 0) ++n;
  return std::u16string(units, n);
}
std::u16string nameOf(const TextureName& n) { return textOf(n.data(), n.size()); }

// What one run of the dialog works on. It is reset before the run and again after it, so nothing
// carries over to the next opening.
struct ManagerState {
  MottlexPlugin* plugin = nullptr;
  ADMDialogRef dialog = nullptr;
  std::vector<ManagerRow> rows;
  // Rebuilt by fillList. The indices hold only until `rows` is sorted again, so a sort must be
  // followed by a refill.
  std::vector<size_t> listed;  // the list's entries: indices into `rows`
  // Categories made while no texture was selected. No row carries them yet, so without this list
  // they would be lost when the popup is next rebuilt.
  std::vector<std::u16string> createdCategories;
  // Popup entry 5 + k stands for popupNames[k]; fillCategoryPopup and onCategory both count on
  // this.
  std::vector<std::u16string> popupNames;  // the names after the popup's fixed entries
  MagnifierSquare magnifier;
};
// The notify, track and draw procs are plain functions without captures, so they reach the
// dialog's state through this global.
ManagerState gManager;

ADMItemRef get(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
// Null until initialise has stored the dialog, so callers test the result.
ADMItemRef get(int32_t id) { return gManager.dialog ? get(gManager.dialog, id) : nullptr; }
void enable(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = get(d, id)) admItemSuite->Enable(i, on);
}
void show(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = get(d, id)) admItemSuite->Show(i, on);
}
// The text of an item, or an empty string when the layout lacks it. The buffer starts zeroed and
// is cut at the first zero.
std::u16string itemText(ADMDialogRef d, int32_t id) {
  std::u16string text(kNameUnitsMax * 4 + 1, u'\0');
  if (ADMItemRef i = get(d, id))
    admItemSuite->GetTextW(i, text.data(), static_cast<int32_t>(text.size()));
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}
// True for a finished change by the user, which the caller then handles itself. Other
// notifications go to the default handler here, so the caller has only to return.
bool userChanged(ADMItemRef i, ADMNotifierRef n) {
  if (admNotifierSuite->IsNotifierType(n, kUserChanged)) return true;
  admItemSuite->DefaultNotify(i, n);
  return false;
}

// The selected rows in list order, as pointers into gManager.rows. They stay right only until the
// next sort, which moves other rows into the same places; use them before sortAndFill and ask
// again afterwards.
std::vector<ManagerRow*> selectedRows() {
  std::vector<ManagerRow*> out;
  for (size_t i : gManager.listed)
    if (gManager.rows[i].selected && !gManager.rows[i].deleted) out.push_back(&gManager.rows[i]);
  return out;
}

// ---- the list and the items that follow its selection

void fillList() {
  // Rebuilds the list from the rows in their present order. The selection lives in the rows, not
  // in the entries, which is why it survives the removal of the entries.
  ADMItemRef list = get(item::kList);
  ADMListRef entries = list != nullptr ? admItemSuite->GetList(list) : nullptr;
  if (entries == nullptr) return;
  gManager.listed.clear();
  // Read before the entries go, as emptying the list would lose the place the user had scrolled
  // to.
  const int32_t scrolled = admListSuite->GetScrollPosition(entries);
  while (admListSuite->NumberOfEntries(entries) > 0) admListSuite->RemoveEntry(entries, 0);
  for (size_t i = 0; i < gManager.rows.size(); ++i) {
    const ManagerRow& row = gManager.rows[i];
    // Deleted rows stay in `rows` for the commit but get no entry. With rows A, B and C and B
    // deleted, `listed` becomes {0, 2}.
    if (row.deleted) continue;
    const int32_t at = static_cast<int32_t>(gManager.listed.size());
    ADMEntryRef e = admListSuite->InsertEntry(entries, at);
    // A failed insertion adds nothing to `listed`, so the next row takes the same position and
    // entries and indices stay in step.
    if (e == nullptr) continue;
    // drawRow finds its row through this number.
    admEntrySuite->SetID(e, at);
    admEntrySuite->SetTextW(e, row.name.c_str());
    admEntrySuite->Select(e, row.selected);
    gManager.listed.push_back(i);
  }
  admListSuite->SetScrollPosition(entries, scrolled, true);
  // The preview shows the selected rows in list order, so a new order or a deletion changes it as
  // well.
  if (ADMItemRef preview = get(item::kPreview)) admItemSuite->Invalidate(preview);
}

void sortAndFill() {
  // The stored state comes from the preferences and may be out of range; validSortState turns such
  // a value into 0, ascending by name.
  sortManagerRows(gManager.rows, validSortState(gManager.plugin->prefs.managedSort));
  fillList();
}

// Rebuilds the category popup for the given selection and marks the category its rows share.
// Without a selection only "New..." and "Manage..." remain, as there is nothing to assign a
// category to.
void fillCategoryPopup(const std::vector<ManagerRow*>& selected) {
  ADMItemRef popup = get(item::kCategory);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  // Takes the categories of deleted rows too, since the loop does not look at the flag.
  std::vector<std::u16string> rowCategories;
  for (const ManagerRow& r : gManager.rows) rowCategories.push_back(r.category);
  gManager.popupNames = categoryPopupNames(gManager.createdCategories, rowCategories);
  std::vector<std::u16string> texts{u"New...", u"Manage..."};
  if (!selected.empty()) {
    // These three entries put the first name at kFirstCategory; adding or dropping one means
    // changing the constants.
    texts.insert(texts.end(), {u"-", u"[None]", u"-"});
    texts.insert(texts.end(), gManager.popupNames.begin(), gManager.popupNames.end());
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    if (e == nullptr) continue;
    admEntrySuite->SetID(e, static_cast<int32_t>(i));
    if (texts[i] == u"-") admEntrySuite->MakeSeparator(e, true);
    else admEntrySuite->SetTextW(e, texts[i].c_str());
  }
  if (selected.empty()) return;
  const std::u16string& common = selected.front()->category;
  // Rows of different categories leave the popup without a selected entry, so it does not suggest
  // that they agree.
  if (std::any_of(selected.begin(), selected.end(),
                  [&](const ManagerRow* r) { return r->category != common; }))
    return;
  int32_t shown = kNoneEntry;
  // With popupNames {"Rock", "Wood"} and a common "Wood", the position is 1 and entry 6 is
  // selected; an empty category selects "[None]".
  if (!common.empty()) {
    const auto at = std::find(gManager.popupNames.begin(), gManager.popupNames.end(), common);
    shown = kFirstCategory + static_cast<int32_t>(at - gManager.popupNames.begin());
  }
  if (ADMEntryRef e = admListSuite->IndexEntry(list, shown)) admEntrySuite->Select(e, true);
}

// Brings the items below the list in line with the selection. Call it after a change of selection,
// and after a change of categories so that the popup is rebuilt.
void afterSelection() {
  const std::vector<ManagerRow*> selected = selectedRows();
  ADMDialogRef d = gManager.dialog;
  // A name must be unique, so renaming takes exactly one texture; the other actions work on
  // several at once.
  enable(d, item::kRename, selected.size() == 1);
  for (int32_t id :
       {item::kRepeating, item::kBlend, item::kFavourite, item::kExport, item::kDelete})
    enable(d, id, !selected.empty());
  fillCategoryPopup(selected);
  // With nothing selected the flags and the blend popup are disabled, so their values are left as
  // they were.
  if (selected.empty()) return;
  // Compares one field of the selected rows with that of the first; front() needs the selection
  // not to be empty, which the return above ensures.
  auto common = [&](auto field) {
    return std::all_of(selected.begin(), selected.end(),
                       [&](const ManagerRow* r) { return field(*r) == field(*selected.front()); });
  };
  // A flag the rows differ in shows its mixed state.
  auto showFlag = [](int32_t id, bool same, bool on) {
    ADMItemRef i = get(id);
    if (i == nullptr) return;
    if (same) admItemSuite->SetBooleanValue(i, on);
    else admItemSuite->Known(i, false);
  };
  showFlag(item::kRepeating, common([](const ManagerRow& r) { return r.repeating; }),
           selected.front()->repeating);
  showFlag(item::kFavourite, common([](const ManagerRow& r) { return r.favourite; }),
           selected.front()->favourite);
  // The blend popup shows no entry when the rows differ.
  const bool sameBlend = common([](const ManagerRow& r) { return r.blendMode; });
  if (ADMItemRef i = get(item::kBlend))
    if (ADMListRef l = admItemSuite->GetList(i))
      for (int32_t k = 0; k < admListSuite->NumberOfEntries(l); ++k)
        if (ADMEntryRef e = admListSuite->IndexEntry(l, k))
          admEntrySuite->Select(e, sameBlend && k == selected.front()->blendMode);
}

// Copies the selection from the list's entries into the rows, where the rest of the dialog reads
// it.
void onList(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMListRef list = admItemSuite->GetList(i);
  for (size_t k = 0; k < gManager.listed.size(); ++k) {
    ADMEntryRef e = admListSuite->IndexEntry(list, static_cast<int32_t>(k));
    // A position without an entry counts as not selected.
    gManager.rows[gManager.listed[k]].selected = e != nullptr && admEntrySuite->IsSelected(e);
  }
  afterSelection();
}

// ---- Rename Texture

ManagerRow* gRenamed = nullptr;

// Checks the name being typed and lets OK work only while there is no problem. Trailing blanks are
// cut first, as onRenameOk does, so the name tested is the one that gets stored.
void checkRename(ADMDialogRef d) {
  const std::u16string name = withoutTrailingBlanks(itemText(d, rename::kEdit));
  const char* problem = textureNameProblem(name, [](std::u16string_view n) {
    return std::any_of(gManager.rows.begin(), gManager.rows.end(), [&](const ManagerRow& r) {
      // The renamed row is the only selected one, so leaving out selected rows keeps it from
      // clashing with its own name. Deleted rows are left out too, which frees their names for
      // reuse.
      return !r.selected && !r.deleted && sameNameCaseless(r.name, n);
    });
  });
  if (ADMItemRef message = get(d, rename::kMessage))
    admItemSuite->SetText(message, problem != nullptr ? problem : "");
  show(d, rename::kSign, problem != nullptr);
  show(d, rename::kMessage, problem != nullptr);
  enable(d, rename::kOk, problem == nullptr);
}

// Runs on every notification from the field, not just a finished change, so the message and the OK
// button follow the typing.
void onRenameEdit(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  checkRename(admItemSuite->GetDialog(i));
}

void onRenameOk(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMDialogRef d = admItemSuite->GetDialog(i);
  // Written into the row at once. The rows are not sorted before the modal run has returned, so
  // the pointer still names the right one.
  if (gRenamed != nullptr) gRenamed->name = withoutTrailingBlanks(itemText(d, rename::kEdit));
  admDialogSuite->EndModal(d, rename::kOk, 0);
}

void onRename(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  const std::vector<ManagerRow*> selected = selectedRows();
  if (selected.size() != 1) return;
  gRenamed = selected.front();
  // A copy, because onRenameOk replaces the row's name while the dialog is still up. The lambda
  // may hold it by reference, as it is used within this call.
  const std::u16string start = gRenamed->name;
  const int32_t result = Eve::runModalLayout(
      gManager.plugin->pluginRef, "MXManageRenameDLOG", kRenameLayout,
      [&start](ADMDialogRef d) -> ADMErr {
        if (ADMItemRef original = get(d, rename::kOriginal))
          admItemSuite->SetTextW(original, (u"Original Name: " + start).c_str());
        if (ADMItemRef edit = get(d, rename::kEdit)) {
          // Keeps the typed name within the length a texture name may have.
          admItemSuite->SetMaxTextLength(edit, static_cast<int32_t>(kNameUnitsMax));
          admItemSuite->SetTextW(edit, start.c_str());
          admItemSuite->SelectAll(edit);
          admItemSuite->SetNotifyProc(edit, onRenameEdit);
        }
        if (ADMItemRef ok = get(d, rename::kOk)) admItemSuite->SetNotifyProc(ok, onRenameOk);
        // The sign and the message start hidden; the first check comes with a notification from
        // the field.
        show(d, rename::kSign, false);
        show(d, rename::kMessage, false);
        return 0;
      });
  // Cleared before the sort, after which the pointer would name whichever row landed in that
  // place.
  gRenamed = nullptr;
  // The new name may belong elsewhere in the order. The same row stays selected, so the other
  // items need no update.
  if (result == rename::kOk) sortAndFill();
}

// ---- New Texture Category

std::u16string gNewCategory;

// Refuses only reserved names. An existing category is not tested for here, and an empty result is
// dealt with in newCategory.
void checkNewCategory(ADMDialogRef d) {
  const bool reserved =
      isReservedNewCategory(withoutTrailingBlanks(itemText(d, newcategory::kEdit)));
  show(d, newcategory::kSign, reserved);
  show(d, newcategory::kMessage, reserved);
  enable(d, newcategory::kOk, !reserved);
}
void onNewCategoryEdit(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  checkNewCategory(admItemSuite->GetDialog(i));
}
void onNewCategoryOk(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMDialogRef d = admItemSuite->GetDialog(i);
  // Handed over through the global, since the modal run itself returns just a number.
  gNewCategory = withoutTrailingBlanks(itemText(d, newcategory::kEdit));
  admDialogSuite->EndModal(d, newcategory::kOk, 0);
}

// Asks for a name and gives it to the selected rows, or keeps it in createdCategories when none is
// selected.
void newCategory() {
  // Cleared so that a cancelled run cannot pick up the name from an earlier one.
  gNewCategory.clear();
  const int32_t result = Eve::runModalLayout(
      gManager.plugin->pluginRef, "MXManageNewCategoryDLOG", kNewCategoryLayout,
      [](ADMDialogRef d) -> ADMErr {
        if (ADMItemRef edit = get(d, newcategory::kEdit)) {
          admItemSuite->SetMaxTextLength(edit, static_cast<int32_t>(kNameUnitsMax));
          admItemSuite->SetNotifyProc(edit, onNewCategoryEdit);
        }
        if (ADMItemRef ok = get(d, newcategory::kOk))
          admItemSuite->SetNotifyProc(ok, onNewCategoryOk);
        show(d, newcategory::kSign, false);
        show(d, newcategory::kMessage, false);
        return 0;
      });
  const std::vector<ManagerRow*> selected = selectedRows();
  // Cancelling, or OK with an empty name, changes no row. The popup is still rebuilt, because the
  // user's click left it on "New..." instead of the rows' category.
  if (result != newcategory::kOk || gNewCategory.empty()) {
    afterSelection();
    return;
  }
  if (selected.empty()) gManager.createdCategories.push_back(gNewCategory);
  else
    for (ManagerRow* r : selected) r->category = gNewCategory;
  // Sorting comes first: afterSelection fetches its row pointers itself and so sees the new order.
  sortAndFill();
  afterSelection();
}

// ---- Manage Categories and Rename Category

constexpr int32_t kCategoriesLayout = 16027, kRenameCategoryLayout = 16028;
namespace categories {
constexpr int32_t kOk = 1, kList = 3, kRename = 4, kDelete = 5;
}
// The categories as edited in the Manage Categories dialog. Renames and deletions stay here until
// its OK, so cancelling leaves the rows as they were.
std::vector<CategoryEditRow> gWorking;
std::vector<size_t> gWorkingListed;  // the list's entries: indices into gWorking
// An index into gWorking, not a list position. It is valid from the opening of the rename dialog
// until gWorking is sorted.
size_t gRenamedCategory = 0;
std::u16string gCategoryName;

// Rebuilds the category list from the entries not deleted. `select` is a position in the visible
// list, and -1 selects nothing.
void fillWorkingList(ADMDialogRef d, int32_t select) {
  ADMItemRef item = get(d, categories::kList);
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  gWorkingListed.clear();
  for (size_t i = 0; i < gWorking.size(); ++i) {
    if (gWorking[i].deleted) continue;
    const int32_t at = static_cast<int32_t>(gWorkingListed.size());
    ADMEntryRef e = admListSuite->InsertEntry(list, at);
    if (e == nullptr) continue;
    admEntrySuite->SetID(e, at);
    admEntrySuite->SetTextW(e, gWorking[i].currentName.c_str());
    if (at == select) admEntrySuite->Select(e, true);
    gWorkingListed.push_back(i);
  }
  // Tested against the finished list, so Rename and Delete are enabled only when the wanted
  // position really exists.
  const bool on = select >= 0 && static_cast<size_t>(select) < gWorkingListed.size();
  enable(d, categories::kRename, on);
  enable(d, categories::kDelete, on);
}

// The position of the selected category or -1. The active entry may have lost its selection, so it
// has to be both active and selected to count.
int32_t selectedWorkingEntry(ADMDialogRef d) {
  ADMItemRef item = get(d, categories::kList);
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return e != nullptr && admEntrySuite->IsSelected(e) ? admEntrySuite->GetIndex(e) : -1;
}

void onWorkingList(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMDialogRef d = admItemSuite->GetDialog(i);
  const bool on = selectedWorkingEntry(d) >= 0;
  enable(d, categories::kRename, on);
  enable(d, categories::kDelete, on);
}

void onWorkingDelete(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMDialogRef d = admItemSuite->GetDialog(i);
  const int32_t at = selectedWorkingEntry(d);
  if (at < 0 || static_cast<size_t>(at) >= gWorkingListed.size()) return;
  // Only marked, so that applyCategoryEdits still learns of the deletion on OK.
  gWorking[gWorkingListed[static_cast<size_t>(at)]].deleted = true;
  // The list has not been refilled yet, so one is taken off its size to get what remains.
  const int32_t left = static_cast<int32_t>(gWorkingListed.size()) - 1;
  // Selects the entry that moves up into the gap, or the new last one. Deleting position 2 of 3
  // gives min(2, 1) = 1; deleting the sole entry gives -1, which turns the buttons off.
  fillWorkingList(d, std::min(at, left - 1));
}

void checkCategoryName(ADMDialogRef d) {
  const std::u16string name = withoutTrailingBlanks(itemText(d, rename::kEdit));
  // The index goes along with the name so that the check can tell the renamed category from the
  // others.
  const char* problem = categoryRenameProblem(gWorking, gRenamedCategory, name);
  if (ADMItemRef message = get(d, rename::kMessage))
    admItemSuite->SetText(message, problem != nullptr ? problem : "");
  show(d, rename::kSign, problem != nullptr);
  show(d, rename::kMessage, problem != nullptr);
  enable(d, rename::kOk, problem == nullptr);
}
void onCategoryNameEdit(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  checkCategoryName(admItemSuite->GetDialog(i));
}
void onCategoryNameOk(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMDialogRef d = admItemSuite->GetDialog(i);
  // Kept aside instead of written to gWorking, because onWorkingRename has to compare it with the
  // old name first.
  gCategoryName = withoutTrailingBlanks(itemText(d, rename::kEdit));
  admDialogSuite->EndModal(d, rename::kOk, 0);
}

void onWorkingRename(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMDialogRef d = admItemSuite->GetDialog(i);
  const int32_t at = selectedWorkingEntry(d);
  if (at < 0 || static_cast<size_t>(at) >= gWorkingListed.size()) return;
  // Translates the list position into an index of gWorking; the two differ once a category before
  // it has been deleted.
  gRenamedCategory = gWorkingListed[static_cast<size_t>(at)];
  const std::u16string start = gWorking[gRenamedCategory].currentName;
  gCategoryName.clear();
  const int32_t result = Eve::runModalLayout(
      gManager.plugin->pluginRef, "MXRenameCategoryDLOG", kRenameCategoryLayout,
      [&start](ADMDialogRef r) -> ADMErr {
        if (ADMItemRef original = get(r, rename::kOriginal))
          admItemSuite->SetTextW(original, (u"Original Name: " + start).c_str());
        if (ADMItemRef edit = get(r, rename::kEdit)) {
          admItemSuite->SetMaxTextLength(edit, static_cast<int32_t>(kNameUnitsMax));
          admItemSuite->SetTextW(edit, start.c_str());
          admItemSuite->SelectAll(edit);
          admItemSuite->SetNotifyProc(edit, onCategoryNameEdit);
        }
        if (ADMItemRef ok = get(r, rename::kOk)) admItemSuite->SetNotifyProc(ok, onCategoryNameOk);
        show(r, rename::kSign, false);
        show(r, rename::kMessage, false);
        return 0;
      });
  CategoryEditRow& entry = gWorking[gRenamedCategory];
  // A cancelled run or an unchanged name must not set nameChanged or disturb the order.
  if (result != rename::kOk || gCategoryName == entry.currentName) return;
  entry.currentName = gCategoryName;
  entry.nameChanged = true;
  // A copy, since the sort moves the elements and `entry` would then refer to a different
  // category.
  const CategoryEditRow renamed = entry;
  std::stable_sort(gWorking.begin(), gWorking.end(),
                   [](const CategoryEditRow& a, const CategoryEditRow& b) {
                     return lessNameCaseless(a.currentName, b.currentName);
                   });
  int32_t select = 0;
  // Finds where the renamed category now stands among the visible ones. With a deleted "A" before
  // "B" and the renamed "C", its index is 2 but its list position is 1.
  for (size_t k = 0, shown = 0; k < gWorking.size(); ++k) {
    if (gWorking[k].deleted) continue;
    if (gWorking[k].startingName == renamed.startingName &&
        gWorking[k].currentName == renamed.currentName)
      select = static_cast<int32_t>(shown);
    ++shown;
  }
  fillWorkingList(d, select);
}

// Hands over pointers to the rows' own categories, deleted rows included, so the edits can be
// written in place together with createdCategories.
void onWorkingOk(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  std::vector<std::u16string*> rowCategories;
  for (ManagerRow& r : gManager.rows) rowCategories.push_back(&r.category);
  applyCategoryEdits(gWorking, rowCategories, gManager.createdCategories);
  admDialogSuite->EndModal(admItemSuite->GetDialog(i), categories::kOk, 0);
}

void manageCategories() {
  std::vector<std::u16string> rowCategories;
  for (const ManagerRow& r : gManager.rows) rowCategories.push_back(r.category);
  // Built from the rows afresh at each opening, so it includes categories assigned since the last
  // time.
  gWorking = buildCategoryWorkingList(gManager.createdCategories, rowCategories);
  Eve::runModalLayout(gManager.plugin->pluginRef, "MXManageCategoriesDLOG", kCategoriesLayout,
                      [](ADMDialogRef d) -> ADMErr {
                        const std::pair<int32_t, ADMItemNotifyProc> notifiers[] = {
                            {categories::kList, onWorkingList},
                            {categories::kRename, onWorkingRename},
                            {categories::kDelete, onWorkingDelete},
                            {categories::kOk, onWorkingOk}};
                        for (const auto& [id, proc] : notifiers)
                          if (ADMItemRef i = get(d, id)) admItemSuite->SetNotifyProc(i, proc);
                        // Nothing is selected at first, which also leaves Rename and Delete
                        // disabled.
                        fillWorkingList(d, -1);
                        return 0;
                      });
  gWorking.clear();
  // Runs after a cancel as well: the popup was left on "Manage..." and has to show the rows'
  // category again.
  sortAndFill();
  afterSelection();
}

// The first two entries are commands and open dialogs of their own; the others assign a category
// to the selected rows.
void onCategory(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMListRef list = admItemSuite->GetList(i);
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (e == nullptr) return;
  const int32_t index = admEntrySuite->GetIndex(e);
  if (index == kNewEntry) {
    newCategory();
    return;
  }
  if (index == kManageEntry) {
    manageCategories();
    return;
  }
  const std::vector<ManagerRow*> selected = selectedRows();
  if (selected.empty()) {
    afterSelection();
    return;
  }
  // Stays empty for "[None]", and an empty category is how a row without one is stored.
  std::u16string chosen;
  if (index >= kFirstCategory &&
      static_cast<size_t>(index - kFirstCategory) < gManager.popupNames.size()) {
    // Entry 6 gives popupNames[1]. A copy is taken, as popupNames is rebuilt further down.
    chosen = gManager.popupNames[static_cast<size_t>(index - kFirstCategory)];
    auto& created = gManager.createdCategories;
    // Once rows carry the category it reaches the popup through them, so it need not be remembered
    // as created any longer.
    created.erase(std::remove(created.begin(), created.end(), chosen), created.end());
  } else if (index != kNoneEntry) {
    return;
  }
  for (ManagerRow* r : selected) r->category = chosen;
  sortAndFill();
  afterSelection();
}

void onFlag(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  const bool on = admItemSuite->GetBooleanValue(i) != 0;
  // Repeating and Favorite share this proc, and the item's number tells which field to set.
  const bool repeating = admItemSuite->GetID(i) == item::kRepeating;
  for (ManagerRow* r : selectedRows()) (repeating ? r->repeating : r->favourite) = on;
  // The list may be sorted by this very flag, so the rows can change places. The clicked item
  // already shows the new value, so afterSelection is not needed.
  sortAndFill();
}

void onBlend(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMListRef list = admItemSuite->GetList(i);
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (e == nullptr) return;
  const int32_t mode = admEntrySuite->GetIndex(e);
  // Keeps the mode within kBlendNames, which has entries 0 to 16.
  if (mode < 0 || mode > 16) return;
  for (ManagerRow* r : selectedRows()) r->blendMode = mode;
  sortAndFill();
}

// ---- Delete

void onDelete(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  const std::vector<ManagerRow*> selected = selectedRows();
  if (selected.empty()) return;
  const TextureLibraryState& library = textureLibrary();
  std::vector<std::u16string> usedNames;
  for (const TextureName& name : collectDocumentTextureNames()) usedNames.push_back(nameOf(name));
  std::vector<std::string> warned;
  for (const ManagerRow* r : selected) {
    // The document knows a texture by the library's name until OK, so the test uses that name; a
    // row renamed in this dialog would otherwise look unused.
    const std::u16string own = nameOf(library.entries[r->texture]->name);
    if (std::find(usedNames.begin(), usedNames.end(), own) == usedNames.end()) continue;
    // The warning shows the name from the row, which is the one the user sees in the list. The
    // path converts it from UTF-16 to UTF-8.
    const std::u8string utf8 = fs::path(r->name).u8string();
    warned.emplace_back(utf8.begin(), utf8.end());
  }
  // The warning appears only if a selected texture is in use, and one refusal keeps the whole
  // selection, unused textures included.
  if (!warned.empty()) {
    const std::string utf8 = deleteWarningText(warned, selected.size());
    const std::u16string text = fs::path(std::u8string(utf8.begin(), utf8.end())).u16string();
    const int32_t answer =
        Eve::runModalLayout(gManager.plugin->pluginRef, "DeleteTextureWarningDLOG",
                            kDeleteWarningLayout, [&text](ADMDialogRef d) -> ADMErr {
                              if (ADMItemRef t = get(d, kWarningText))
                                admItemSuite->SetTextW(t, text.c_str());
                              return 0;
                            });
    // Anything but the proceed button counts as a refusal, closing the dialog by other means too.
    if (answer != kProceed) return;
  }
  // Only the rows are marked; the library's entries are dealt with at commit, so cancelling the
  // manager keeps them. Dropping the selection disables the buttons that act on it.
  for (ManagerRow* r : selected) {
    r->deleted = true;
    r->selected = false;
  }
  // The order has not changed, so a refill without a sort is enough.
  fillList();
  afterSelection();
}

// ---- Export

// The texture's file under the row's name in `folder`, with the row's settings written into
// its chunks when they differ from what the library's file carries.
bool exportRow(const ManagerRow& row, const fs::path& destination) {
  const TextureLibraryEntry& texture = *textureLibrary().entries[row.texture];
  // Returns false on any failure, here for an entry without a file, and onExport then leaves the
  // row out of its count.
  if (!texture.file) return false;
  std::vector<uint8_t> bytes = readLibraryFile(hostPathToFsPath(texture.file->get()));
  if (bytes.empty()) return false;
  const std::u16string stored =
      textOf(texture.categoryStored.data(), texture.categoryStored.size());
  // Compared with the values stored in the file, not the library's current ones. When they agree,
  // the file's bytes are copied unchanged.
  if (row.repeating != texture.repeatingStored || row.category != stored ||
      row.blendMode != texture.blendModeStored) {
    TextureLibraryEntry settings;
    settings.repeating = row.repeating;
    settings.blendMode = row.blendMode;
    // At most one unit less than the field is copied, which leaves room for the closing zero.
    std::copy_n(row.category.begin(), std::min(row.category.size(), settings.category.size() - 1),
                settings.category.begin());
    std::vector<uint8_t> rewritten = rewrittenTexturePng(bytes, settings);
    // An empty result means the rewrite failed; nothing is written then.
    if (rewritten.empty()) return false;
    bytes = std::move(rewritten);
  }
  return writeLibraryFile(destination, bytes);
}

// Ends the dialog with the clicked item's number as the answer, 3 for Replace and 4 for Skip.
void endWithOwnNumber(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  admDialogSuite->EndModal(admItemSuite->GetDialog(i), admItemSuite->GetID(i), 0);
}

void onExport(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  const std::vector<ManagerRow*> selected = selectedRows();
  if (selected.empty()) return;
  // An empty path means no folder was chosen, and the export stops without a message.
  const std::u16string chosen = chooseDestinationFolder(textureLibrary());
  if (chosen.empty()) return;
  const fs::path folder(chosen);
  // One planned file. Destinations and conflicts are settled for the whole selection before the
  // first file is written.
  struct Export {
    const ManagerRow* row;
    fs::path destination;
    bool conflict;
  };
  std::vector<Export> exports;
  bool anyConflict = false;
  for (const ManagerRow* r : selected) {
    fs::path destination = folder / fs::path(r->name + u".png");
    // With an error code, exists answers false on a failure where it would otherwise throw through
    // the dialog's callback.
    std::error_code ec;
    const bool conflict = fs::exists(destination, ec);
    anyConflict = anyConflict || conflict;
    exports.push_back({r, std::move(destination), conflict});
  }
  // Asked once, and the answer holds for all conflicts of this export.
  if (anyConflict) {
    const int32_t answer =
        Eve::runModalLayout(gManager.plugin->pluginRef, "MXTextureExportConflictDLOG",
                            kExportConflictLayout, [](ADMDialogRef d) -> ADMErr {
                              for (int32_t id : {exportanswer::kReplace, exportanswer::kSkip})
                                if (ADMItemRef button = get(d, id))
                                  admItemSuite->SetNotifyProc(button, endWithOwnNumber);
                              // Rename is the default and takes the focus, so a plain Enter does
                              // not overwrite files.
                              admDialogSuite->SetDefaultItemID(d, exportanswer::kRename);
                              if (ADMItemRef rename = get(d, exportanswer::kRename))
                                admItemSuite->Activate(rename, true);
                              return 0;
                            });
    // Any other answer gives up the whole export, including the files without a conflict.
    if (answer != exportanswer::kRename && answer != exportanswer::kReplace &&
        answer != exportanswer::kSkip)
      return;
    // Skip drops the conflicting files. Replace needs no step of its own, as their destinations
    // already point at the existing files.
    if (answer == exportanswer::kSkip)
      exports.erase(std::remove_if(exports.begin(), exports.end(),
                                   [](const Export& e) { return e.conflict; }),
                    exports.end());
    // Only conflicting files get a numbered name; the others keep the plain one.
    if (answer == exportanswer::kRename)
      for (Export& e : exports)
        if (e.conflict)
          e.destination = renamedExportFile(folder, e.row->name, [](const fs::path& f) {
            std::error_code ec;
            return fs::exists(f, ec);
          });
  }
  // Counts the files that were written; with none there is no message.
  int32_t copied = 0;
  for (const Export& e : exports)
    if (exportRow(*e.row, e.destination)) ++copied;
  if (copied > 0) {
    const std::string text = "Successfully exported " + std::to_string(copied) + " texture" +
                             (copied == 1 ? "" : "s") + ".";
    admBasicSuite->MessageAlert(text.c_str());
  }
}

// ---- the header, the rows, the preview and the list's keys

MottlexPreferences& prefs() { return gManager.plugin->prefs; }

// Draws the titles, with the sort arrow behind the title of the column in use.
void drawHeader(ADMItemRef header, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, kBackgroundColour);
  admDrawerSuite->FillRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, kTextColour);
  const int32_t state = validSortState(prefs().managedSort);
  for (size_t k = 0; k < std::size(kColumns); ++k) {
    const ColumnRange& c = kColumns[k];
    const ADMRect cell{r.left + c.left, r.top, r.left + c.right, r.bottom};
    admDrawerSuite->DrawTextLeftW(drawer, c.title, &cell);
    // Taking off the descending bit leaves the column: state 21 is 16 + 5, so the arrow goes to
    // Size and points down.
    if (static_cast<int32_t>(k) != (state & ~kDescending)) continue;
    // The arrow stands 3 units behind the title's text, so its place depends on the title's width.
    const ADMPoint at{cell.left + admDrawerSuite->GetTextWidthW(drawer, c.title) + 3,
                      (r.top + r.bottom) / 2 - 2};
    admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(header),
                                   state & kDescending ? kSortDescending : kSortAscending, &at);
  }
}

ADMBoolean trackHeader(ADMItemRef header, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == kPressAction) {
    ADMPoint at{0, 0};
    admTrackerSuite->GetPoint(tracker, &at);
    // The stored state is made valid before the step, so that a bad value cannot carry over into
    // the new one.
    prefs().managedSort = nextSortState(validSortState(prefs().managedSort), managerColumnAt(at.h));
    sortAndFill();
    // The list is refilled by sortAndFill, but the arrow belongs to the header, which must be
    // redrawn as well.
    admItemSuite->Invalidate(header);
  }
  return admItemSuite->DefaultTrack(header, tracker);
}

std::u16string sizeText(uint32_t width, uint32_t height) {
  // The digits pass through a path just to turn them into UTF-16; 512 and 256 become "512 × 256".
  return fs::path(std::to_string(width)).u16string() + u" \u00D7 " +
         fs::path(std::to_string(height)).u16string();
}

// Draws one list row. The entry holds only the name, so the other columns are read from the row
// behind it.
void drawRow(ADMEntryRef entry, ADMDrawerRef drawer) {
  const int32_t at = admEntrySuite->GetID(entry);
  // The number set by fillList is a position in `listed`; one that does not fit the present list
  // is not drawn.
  if (at < 0 || static_cast<size_t>(at) >= gManager.listed.size()) return;
  const ManagerRow& row = gManager.rows[gManager.listed[static_cast<size_t>(at)]];
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  if (admEntrySuite->IsSelected(entry)) {
    admDrawerSuite->SetADMColor(drawer, kSelectionColour);
    admDrawerSuite->FillRect(drawer, &r);
  }
  admDrawerSuite->SetADMColor(drawer, kTextColour);
  HostPluginRef plugin = gManager.plugin->pluginRef;
  auto text = [&](size_t column, const std::u16string& value) {
    const ADMRect cell{r.left + kColumns[column].left, r.top, r.left + kColumns[column].right,
                       r.bottom};
    admDrawerSuite->DrawTextLeftW(drawer, value.c_str(), &cell);
  };
  // Places the mark that stands for a set flag, x counted from the row's left edge; a clear flag
  // leaves its cell empty.
  auto mark = [&](int32_t x) {
    const ADMPoint p{r.left + x, r.top + 6};
    admDrawerSuite->DrawResPicture(drawer, plugin, kRowMark, &p);
  };
  text(kColumnName, row.name);
  text(kColumnCategory, row.category);
  if (row.repeating) mark(337);
  // The clamp keeps a mode from the library inside the 17 names, so an unexpected value cannot
  // read past the table.
  text(kColumnBlend, kBlendNames[std::clamp(row.blendMode, 0, 16)]);
  text(kColumnMode, row.grey ? u"Grayscale" : u"Color");
  text(kColumnSize, sizeText(row.width, row.height));
  if (row.favourite) mark(650);
}

// True if a selected texture is larger than a thumbnail on either side. For smaller ones
// computeTextureThumbnails makes crop and fit the same, so switching between them would show no
// difference.
bool anyLargeSelected(const std::vector<ManagerRow*>& selected) {
  return std::any_of(selected.begin(), selected.end(), [](const ManagerRow* r) {
    return r->width > static_cast<uint32_t>(kThumbnailSide) ||
           r->height > static_cast<uint32_t>(kThumbnailSide);
  });
}

// One texture fills a whole thumbnail; several share the height as strips, each cut from the
// middle of its thumbnail.
void drawPreview(ADMItemRef preview, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, kBackgroundColour);
  admDrawerSuite->FillRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, kTextColour);
  std::vector<ManagerRow*> selected = selectedRows();
  if (selected.empty()) {
    admDrawerSuite->DrawTextCentered(drawer, "No texture selected", &r);
    return;
  }
  // Decided before the selection is cut to 24, because trackPreview also tests the full selection
  // and the magnifier must be drawn when it can be clicked.
  const bool large = anyLargeSelected(selected);
  if (selected.size() > static_cast<size_t>(kPreviewMostRows))
    selected.resize(static_cast<size_t>(kPreviewMostRows));
  TextureLibraryState& library = textureLibrary();
  const bool fit = prefs().managedThumbFit;
  // Thumbnails are made ready when a texture is first drawn here, so opening the dialog does not
  // wait for the whole library. The result is a reference into the entry, not a copy.
  auto thumbnail = [&](const ManagerRow& row) -> const std::vector<uint8_t>& {
    TextureLibraryEntry& e = *library.entries[row.texture];
    ensureTextureThumbnails(e);
    return fit ? e.fitThumbnail : e.cropThumbnail;
  };
  if (selected.size() == 1) {
    drawThumbnailRows(drawer, thumbnail(*selected.front()), 0, kThumbnailSide, {r.left, r.top});
    const ADMRect name{r.left + kNameLeft, r.top, r.left + kNameRight, r.top + 20};
    admDrawerSuite->DrawTextLeftW(drawer, selected.front()->name.c_str(), &name);
  } else {
    // Four textures get strips 112 high. If a thumbnail is 224 high, each strip starts at its row
    // (224 - 112) / 2 = 56.
    const std::vector<PreviewStrip> strips = previewStrips(selected.size());
    for (size_t k = 0; k < strips.size(); ++k) {
      const PreviewStrip& s = strips[k];
      // The middle rows of the thumbnail.
      drawThumbnailRows(drawer, thumbnail(*selected[k]), (kThumbnailSide - s.height) / 2, s.height,
                        {r.left, r.top + s.top});
      const ADMRect name{r.left + kNameLeft, r.top + s.top, r.left + kNameRight,
                         r.top + s.top + s.height};
      admDrawerSuite->DrawTextLeftW(drawer, selected[k]->name.c_str(), &name);
    }
  }
  if (gManager.magnifier.hovered && large) {
    // Must match the corner set in trackPreview, or the picture and the area that reacts to the
    // mouse would part.
    const ADMPoint at{r.left + 194, r.top + (selected.size() == 1 ? 194 : 418)};
    admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(preview),
                                   fit ? kFitMagnifier : kDetailMagnifier, &at);
  }
}

ADMBoolean trackPreview(ADMItemRef preview, ADMTrackerRef tracker) {
  const std::vector<ManagerRow*> selected = selectedRows();
  // Set anew on each call, as the corner moves down from 194 to 418 once more than one texture is
  // selected.
  gManager.magnifier.corner = {194, selected.size() == 1 ? 194 : 418};
  // A click on the magnifier switches between crop and fit; the choice goes into the preferences
  // and so outlives this run.
  if (trackMagnifier(preview, tracker, gManager.magnifier, anyLargeSelected(selected)))
    prefs().managedThumbFit = !prefs().managedThumbFit;
  return 1;
}

// Ctrl+A selects every entry, Ctrl+Shift+A none; the list then tells of a user change.
ADMBoolean trackListKeys(ADMItemRef list, ADMTrackerRef tracker) {
  const uint32_t held = admTrackerSuite->GetModifiers(tracker);
  const uint8_t key = admTrackerSuite->GetVirtualKey(tracker);
  // Other keys and other actions keep the list's usual behaviour.
  if (admTrackerSuite->GetAction(tracker) != kKeyAction || (held & kControlHeld) == 0 ||
      (key != 'A' && key != 'a'))
    return admItemSuite->DefaultTrack(list, tracker);
  const bool all = (held & kShiftHeld) == 0;
  ADMListRef entries = admItemSuite->GetList(list);
  // Selecting the entries does not touch the rows; that follows with the notification below.
  for (int32_t k = 0; entries != nullptr && k < admListSuite->NumberOfEntries(entries); ++k)
    if (ADMEntryRef e = admListSuite->IndexEntry(entries, k)) admEntrySuite->Select(e, all);
  // Reaches onList, which copies the new selection into the rows and updates the items.
  admItemSuite->SendNotify(list, kUserChanged);
  // Reports the key as handled, without passing it to the default tracker.
  return 1;
}

// ---- OK

void commit() {
  // Turns the rows into one edit record each, unchanged and deleted ones included, and leaves it
  // to applyManagedTextureEdits to carry them out.
  TextureLibraryState& library = textureLibrary();
  std::vector<LibraryEditRecord> edits;
  for (const ManagerRow& r : gManager.rows) {
    LibraryEditRecord e;
    // `texture` was taken when the dialog opened, so the library's entries must not be added to,
    // removed or reordered while it is up. The record borrows the entry and does not own it.
    e.entry = library.entries[r.texture].get();
    e.remove = r.deleted;
    // Names longer than the field are cut, with its last unit left for the closing zero.
    std::copy_n(r.name.begin(), std::min(r.name.size(), e.newName.size() - 1), e.newName.begin());
    std::copy_n(r.category.begin(), std::min(r.category.size(), e.category.size() - 1),
                e.category.begin());
    e.repeating = r.repeating;
    e.favourite = r.favourite;
    e.blendMode = r.blendMode;
    edits.push_back(e);
  }
  DocumentTextureEffects document;
  // Called back for a rename, so that the document's uses of a texture follow its new name.
  document.rename = [](const TextureDigest&, const char16_t* from, const char16_t* to) {
    TextureName name{};
    // Copies up to the closing zero and stops one short of the end; the zeroed array supplies the
    // terminator.
    for (size_t k = 0; k + 1 < name.size() && to[k] != 0; ++k) name[k] = to[k];
    renameTextureInDocument(from, name);
  };
  applyManagedTextureEdits(library, edits, document);
}

void onOk(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  // Commits while the rows still exist, as openTextureManagerDialog throws them away once the
  // modal run returns.
  commit();
  // The position is remembered on OK only; a cancelled run leaves the stored one alone.
  storeDialogPosition(admItemSuite->GetDialog(i), kPositionKey);
  admDialogSuite->EndModal(admItemSuite->GetDialog(i), item::kOk, 0);
}

// Ties the procs to the items and fills the dialog before it is first used. An item missing from
// the layout is passed over.
ADMErr initialise(ADMDialogRef d) {
  // Comes first, because fillList and afterSelection look up their items through this field.
  gManager.dialog = d;
  const std::pair<int32_t, ADMItemNotifyProc> notifiers[] = {
      {item::kList, onList},      {item::kRename, onRename},  {item::kCategory, onCategory},
      {item::kRepeating, onFlag}, {item::kFavourite, onFlag}, {item::kBlend, onBlend},
      {item::kDelete, onDelete},  {item::kExport, onExport},  {item::kOk, onOk}};
  for (const auto& [id, proc] : notifiers)
    if (ADMItemRef i = get(d, id)) admItemSuite->SetNotifyProc(i, proc);
  constexpr int32_t kMultipleSelection = 0x1;
  if (ADMItemRef list = get(d, item::kList)) {
    admItemSuite->SetItemStyle(list, kMultipleSelection);
    // Adds key presses to what the list already tracks; without the bit trackListKeys would not be
    // told of Ctrl+A.
    admItemSuite->SetMask(list, admItemSuite->GetMask(list) | kKeyDownMask);
    admItemSuite->SetTrackProc(list, trackListKeys);
    if (ADMListRef entries = admItemSuite->GetList(list)) {
      // The row height has to suit drawRow, which puts its marks 6 units below the row's top.
      admListSuite->SetEntryHeight(entries, 20);
      admListSuite->SetDrawProc(entries, drawRow);
    }
  }
  if (ADMItemRef header = get(d, item::kHeader)) {
    admItemSuite->SetDrawProc(header, drawHeader);
    admItemSuite->SetMask(header, kHeaderMask);
    admItemSuite->SetTrackProc(header, trackHeader);
  }
  if (ADMItemRef preview = get(d, item::kPreview)) {
    admItemSuite->SetDrawProc(preview, drawPreview);
    admItemSuite->SetMask(preview, kPreviewTrackMask);
    admItemSuite->SetTrackProc(preview, trackPreview);
  }
  if (ADMItemRef blend = get(d, item::kBlend))
    if (ADMListRef list = admItemSuite->GetList(blend)) {
      while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
      // Entry k is blend mode k, which onBlend and afterSelection take for granted.
      for (int32_t k = 0; k <= 16; ++k)
        if (ADMEntryRef e = admListSuite->InsertEntry(list, k)) {
          admEntrySuite->SetID(e, k);
          admEntrySuite->SetTextW(e, kBlendNames[k]);
        }
    }
  // Fills `listed`, which afterSelection needs to find the selected rows, so the order of these
  // two calls matters.
  sortAndFill();
  afterSelection();
  restoreDialogPosition(d, kPositionKey);
  return 0;
}

}  // namespace

// Copies the library into rows, runs the dialog and lets a waiting refresh go ahead afterwards.
// The call returns when the dialog has closed.
void openTextureManagerDialog(MottlexPlugin& plugin) {
  AppContextScope context(plugin.pluginRef);
  TextureLibraryState& library = textureLibrary();
  // Starts from a clean state, so the dialog pointer and rows of an earlier run cannot be used by
  // mistake.
  gManager = ManagerState{};
  gManager.plugin = &plugin;
  for (size_t i = 0; i < library.entries.size(); ++i) {
    const TextureLibraryEntry& e = *library.entries[i];
    if (nameOf(e.name) == nameOf(library.noiseName)) continue;
    ManagerRow row;
    row.name = nameOf(e.name);
    row.category = textOf(e.category.data(), e.category.size());
    row.repeating = e.repeating;
    row.favourite = e.favourite;
    row.grey = e.grey;
    row.blendMode = e.blendMode;
    row.width = e.width;
    row.height = e.height;
    // Sorting changes a row's place, so the row keeps the index of its library entry for
    // thumbnails, export and commit.
    row.texture = i;
    // Textures named in workNames start out selected. The list is cleared below, so the next
    // opening does not select them again.
    row.selected = std::any_of(library.workNames.begin(), library.workNames.end(),
                               [&](const TextureName& n) { return nameOf(n) == row.name; });
    gManager.rows.push_back(std::move(row));
  }
  library.workNames.clear();
  // Holds off a refresh while rows refer to library entries by index; it is set before the modal
  // run and cleared before the refresh hook is called.
  library.libraryBusy = true;
  Eve::runModalLayout(plugin.pluginRef, "MXManageTexturesDLOG", kManagerLayout, initialise);
  library.libraryBusy = false;
  // The rows are dropped before the refresh, which may change the entries their indices point to.
  gManager = ManagerState{};
  // Either flag can ask for the refresh, and it runs only if a hook has been installed.
  if ((plugin.libraryRefreshPending || library.refreshPending) &&
      plugin.hooks.refreshTextureLibrary)
    plugin.hooks.refreshTextureLibrary();
}

void installTextureManager(MottlexPlugin& plugin) {
  // The hook holds the plugin by reference, so the plugin has to live as long as the hook can be
  // called.
  plugin.hooks.openTextureManager = [&plugin] { openTextureManagerDialog(plugin); };
}

}  // namespace mottlex
