/*
 * Runs the modal profile editor, with the available operations in a left list and the profile's
 * entries in a right one. An EditorRun travels as the dialog's user data; each notifier fetches
 * it, changes the ProfileEditor and then rebuilds or updates the items from it. The right list's
 * selection is mirrored in the entries' flags, while the left one exists just in the list item and
 * is read from there. A table of parameter items ties input fields to entry values, for showing as
 * well as for reading back. Save As and Rename run a smaller dialog that hands its result back
 * through a NameRun.
 */
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "QXDM/ADMSuites.h"
#include "host/HostUISuites.h"
#include "eve/Layout.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/dialogs/ProfileEditor.h"
#include "pathmend/helpers/Routines.h"
#include "pathmend/ops/Operations.h"
#include "pathmend/profiles/ProfileFiles.h"
#include "plugin_base/HostSuitePointers.h"
#include "products/shared/ListDialogRoutines.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {

namespace {

// These numbers are item ids and have to agree with the dialog layouts; kOK is also the result a
// modal run is compared with.
constexpr int32_t kOK = 1, kDone = 2;
constexpr int32_t kAvailable = 6, kAdd = 7, kRemove = 8, kProfiles = 13, kModified = 14, kUp = 15,
                  kDown = 16, kEntries = 18, kDelete = 20, kRename = 21, kSave = 22, kSaveAs = 23,
                  kDescription = 25;
// The profile list's rows: their height, the name column's width, the text's colour.
constexpr int32_t kRowHeight = 20, kNameColumn = 200, kTextColor = 15;
// Shown whenever the list last used has no selected row or more than one.
constexpr const char* kPrompt = "Click-select a single operation for additional information.";
constexpr const char16_t* kCouldNotSave = u"Could not save profile.";

// Lives on the stack of runProfileEditor for the whole modal run, so the pointers in it outlast
// every notifier call.
struct EditorRun {
  PathmendPlugin* plugin;
  ProfileEditor editor;
  const std::function<void()>* profilesChanged;
  // Tells which list the description follows: true for the available operations, false for the
  // profile's entries.
  bool leftFocus = true;
};

// Valid for the main dialog alone; the name dialogs carry a NameRun as their user data, and the
// cast cannot tell them apart.
EditorRun* runOf(ADMDialogRef d) {
  return reinterpret_cast<EditorRun*>(admDialogSuite->GetUserData(d));
}
ADMItemRef item(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
void enable(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = item(d, id)) admItemSuite->Enable(i, on);
}
// Null when the item is missing, so callers check before they fill.
ADMListRef listOf(ADMDialogRef d, int32_t id) {
  ADMItemRef i = item(d, id);
  return i != nullptr ? admItemSuite->GetList(i) : nullptr;
}
void clear(ADMListRef list) {
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
}
// One value per row in row order, which lets callers use the position as an index into available()
// or the entries.
std::vector<bool> selectedRows(ADMListRef list) {
  std::vector<bool> rows;
  const int32_t n = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; i < n; ++i) {
    ADMEntryRef e = admListSuite->IndexEntry(list, i);
    rows.push_back(e != nullptr && admEntrySuite->IsSelected(e));
  }
  return rows;
}

}  // namespace

// A flag as "True" or "False", a length in the ruler's units with its unit name.
std::string profileEntrySummary(const CheckupEntry& e, int32_t unitCode, char separator) {
  auto flag = [](double v) { return std::string(v != 0 ? "True" : "False"); };
  auto number = [](double v, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    std::string s = text;
    pluginbase::trimTrailingZeros(s, '.');
    return s;
  };
  auto length = [&](double v) { return formatDistanceText(v, unitCode, separator); };
  // Angles are stored in radians and shown in degrees, so a stored 0.0872665 reads as 5. The value
  // is computed for every entry but used just by operations 18, 20 and 21.
  const double degrees = e.parameters[0] * 180 / 3.141592653589793;
  switch (e.operation) {
    case 1:
      return "Ignore Blends: " + flag(e.parameters[0]) +
             "; Tolerance: " + number(e.parameters[1], "%.4f");
    case 2:
    case 14:
    case 15:
    case 17: return "Tolerance: " + length(e.parameters[0]);
    case 4:
    case 9: return "Text Bounds by Outlines: " + flag(e.parameters[0]);
    case 7: return "Ignore Blends: " + flag(e.parameters[0]);
    case 8: return "Consider Path Geometry Only: " + flag(e.parameters[0]);
    case 13:
      return "Text Bounds by Outlines: " + flag(e.parameters[0]) +
             "; Include Duplicate Artboards: " + flag(e.parameters[1]);
    case 18:
      return "Angle Tolerance: " + number(degrees, "%.3f") +
             "\xC2\xB0; Point Tolerance: " + length(e.parameters[1]);
    case 20:
    case 21: return "Angle Tolerance: " + number(degrees, "%.3f") + "\xC2\xB0";
    // Operations without a parameter text give an empty string, and the row drawer then leaves the
    // second column blank.
    default: return {};
  }
}

namespace {

// Looks for exactly one selected operation in the list last used. The left side pairs row numbers
// with available(), so it has to run after that list has been refilled.
void showDescription(ADMDialogRef d, EditorRun& r) {
  std::string text = kPrompt;
  if (r.leftFocus) {
    const std::vector<int32_t> ops = r.editor.available();
    const std::vector<bool> rows = selectedRows(listOf(d, kAvailable));
    int32_t chosen = -1, count = 0;
    for (size_t i = 0; i < rows.size() && i < ops.size(); ++i)
      if (rows[i]) chosen = ops[i], ++count;
    if (count == 1) text = std::string(operationDescription(chosen));
  } else {
    // The right side needs no list access, because the flags already hold its selection.
    int32_t chosen = -1, count = 0;
    for (const CheckupEntry& e : r.editor.edited.entries)
      if (e.flag) chosen = e.operation, ++count;
    if (count == 1) text = std::string(operationDescription(chosen));
  }
  if (ADMItemRef i = item(d, kDescription)) admItemSuite->SetText(i, text.c_str());
}

// Rebuilds the left list and selects the operations in wanted; those not on offer are ignored.
void fillAvailable(ADMDialogRef d, EditorRun& r, const std::vector<int32_t>& wanted) {
  ADMListRef list = listOf(d, kAvailable);
  if (list == nullptr) return;
  clear(list);
  bool any = false;
  int32_t row = 0;
  for (int32_t op : r.editor.available()) {
    // The row drawer writes the operation's name from the string list; the entry's own
    // text stays empty.
    ADMEntryRef e = admListSuite->InsertEntry(list, row++);
    // The id here is the operation's code, unlike the profile's list, where it is the row number.
    admEntrySuite->SetID(e, op);
    const bool on = std::find(wanted.begin(), wanted.end(), op) != wanted.end();
    admEntrySuite->Select(e, on);
    any = any || on;
  }
  // Without a match the first row is selected; an empty list has no first entry and stays as it
  // is.
  if (!any)
    if (ADMEntryRef first = admListSuite->IndexEntry(list, 0)) admEntrySuite->Select(first, true);
}

// The host's interface is dark: rows are then striped in white, else in black.
bool darkInterface() {
  // A host without the theme suite counts as light. The suite is acquired and released within one
  // call, so nothing stays held between row draws.
  const void* procs = nullptr;
  if (gBasicSuite == nullptr ||
      gBasicSuite->AcquireSuite(kHostThemeSuite, kHostThemeSuiteVersion, &procs) != 0 ||
      procs == nullptr)
    return false;
  const bool dark = static_cast<const HostThemeSuite*>(procs)->IsDarkUI() != 0;
  gBasicSuite->ReleaseSuite(kHostThemeSuite, kHostThemeSuiteVersion);
  return dark;
}

// A row of the profile's list: the list's own look (its selection), the stripe over odd
// rows, the operation's name in a first column 200 pixels wide and the summary after it.
void drawEntryRow(ADMEntryRef entry, ADMDrawerRef drawer) {
  if (entry == nullptr || drawer == nullptr) return;
  // The default drawing comes first because the stripe and the texts are painted over it.
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMItemRef list = admListSuite->GetItem(admEntrySuite->GetList(entry));
  EditorRun* r = list != nullptr ? runOf(admItemSuite->GetDialog(list)) : nullptr;
  // fillEntries stored the entry's index as the id. The range check covers a row drawn while the
  // list and the entries differ in length.
  const int32_t row = admEntrySuite->GetID(entry);
  if (r == nullptr || row < 0 || static_cast<size_t>(row) >= r->editor.edited.entries.size())
    return;
  const CheckupEntry& e = r->editor.edited.entries[static_cast<size_t>(row)];
  ADMRect bounds{};
  admDrawerSuite->GetBoundsRect(drawer, &bounds);
  // Rows count from 0, so the second, fourth and further even places get the stripe; a dark
  // interface takes the light image.
  if (row % 2 == 1) {
    const ADMImageRef stripe = darkInterface() ? r->plugin->lightStripe : r->plugin->darkStripe;
    const ADMPoint at{bounds.left, bounds.top};
    if (stripe != nullptr) admDrawerSuite->DrawADMImage(drawer, stripe, &at);
  }
  admDrawerSuite->SetADMColor(drawer, kTextColor);
  // The name starts 3 pixels in and ends where the summary's column begins: for a left edge of 0
  // it spans 3 to 200, and the summary starts at 200.
  const ADMRect name{bounds.left + 3, bounds.top, bounds.left + kNameColumn, bounds.bottom};
  const std::string operation = qxshared::operationListName(r->plugin->pluginRef, e.operation);
  admDrawerSuite->DrawTextLeft(drawer, operation.c_str(), &name);
  // Lengths in the document's ruler units, written with the user's decimal separator.
  const std::string summary =
      profileEntrySummary(e, getRulerUnitsCodePM(), r->plugin->decimalSeparator());
  const ADMRect rest{bounds.left + kNameColumn, bounds.top, bounds.right, bounds.bottom};
  if (!summary.empty()) admDrawerSuite->DrawTextLeft(drawer, summary.c_str(), &rest);
}

// Rebuilds the rows from the edited entries and restores their selection from the flags, so the
// flags must be up to date before this runs.
void fillEntries(ADMDialogRef d, EditorRun& r) {
  ADMListRef list = listOf(d, kEntries);
  if (list == nullptr) return;
  clear(list);
  int32_t row = 0;
  for (const CheckupEntry& entry : r.editor.edited.entries) {
    // The row drawer writes the name and the summary; the entry's own text stays empty.
    ADMEntryRef e = admListSuite->InsertEntry(list, row);
    // The row number is stored before it is incremented, so the id equals the index the entry was
    // inserted at.
    admEntrySuite->SetID(e, row++);
    admEntrySuite->Select(e, entry.flag);
  }
}

// Row 0 offers a new profile in the place of the list's unused slot 0, so from row 1 on the row,
// the id and the profile index are the same number.
void fillPopup(ADMDialogRef d, EditorRun& r, const std::vector<CheckupProfile>& profiles) {
  ADMListRef list = listOf(d, kProfiles);
  if (list == nullptr) return;
  clear(list);
  ADMEntryRef fresh = admListSuite->InsertEntry(list, 0);
  admEntrySuite->SetText(fresh, "[New Profile]");
  // The id -1 equals the editor's current value for an unnamed profile, which lets onProfileChosen
  // compare the two directly.
  admEntrySuite->SetID(fresh, -1);
  for (size_t i = 1; i < profiles.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    admEntrySuite->SetTextW(e, profiles[i].name.data());
    admEntrySuite->SetID(e, static_cast<int32_t>(i));
  }
  // An unnamed profile has current at -1 and selects row 0.
  const int32_t row = r.editor.current >= 1 ? r.editor.current : 0;
  if (ADMEntryRef e = admListSuite->IndexEntry(list, row)) admEntrySuite->Select(e, true);
}

// The buttons and the "(Modified)" note as the edited profile stands.
void updateState(ADMDialogRef d, EditorRun& r) {
  // Enabling follows the rules of the editor's own moves: a selected first entry turns Up off and
  // a selected last one turns Down off. With three entries and the first two selected, Up is off
  // and Down is on.
  const ProfileEditor& e = r.editor;
  bool any = false, first = false, last = false;
  for (size_t i = 0; i < e.edited.entries.size(); ++i)
    if (e.edited.entries[i].flag) {
      any = true;
      first = first || i == 0;
      last = last || i + 1 == e.edited.entries.size();
    }
  enable(d, kAdd, e.canAdd() && !e.available().empty());
  enable(d, kRemove, any);
  enable(d, kUp, any && !first);
  enable(d, kDown, any && !last);
  enable(d, kSave, e.canSave());
  enable(d, kSaveAs, e.canSaveAs());
  enable(d, kDelete, e.canRenameOrDelete());
  enable(d, kRename, e.canRenameOrDelete());
  if (ADMItemRef m = item(d, kModified)) admItemSuite->Show(m, e.modified());
}

void showParameterItems(ADMDialogRef d, EditorRun& r);

// Brings every dependent item in line with the editor. Both lists are filled before the
// description is chosen, since that reads the left list's selection. The popup is not included;
// callers refill it when the profiles themselves changed.
void refresh(ADMDialogRef d, EditorRun& r, const std::vector<int32_t>& wanted) {
  fillEntries(d, r);
  fillAvailable(d, r, wanted);
  updateState(d, r);
  showDescription(d, r);
  showParameterItems(d, r);
}

// The callback may be empty, and calling an empty std::function would throw.
void listChanged(EditorRun& r) {
  if (*r.profilesChanged) (*r.profilesChanged)();
}

// ---- the parameter items of the single selected entry

enum class Field { Switch, Plain, Length, Angle };

// One input field, the operations it serves and the parameter slot it shows and writes.
struct ParameterItem {
  int32_t label;  // 0 for a check box
  int32_t field;
  const char* text;
  std::initializer_list<int32_t> operations;
  int32_t slot;  // p1 or p2
  Field kind;
  double high = 0;  // in points or degrees
  int32_t row = 0;  // the band's first or second row
};

constexpr double kPi = 3.141592653589793;
constexpr int32_t kMillimetres = 3;

// Items for different operations share the same place in the band, which works because items are
// shown for a single operation at a time. Operations 1, 13 and 18 have two parameters and use both
// rows and both slots. A new parameter needs an entry here and a text in profileEntrySummary.
const ParameterItem kParameterItems[] = {
    {0, 50, "Ignore Unneeded Points in Blend Art", {1}, 0, Field::Switch},
    {51, 52, "Unneeded Point Tolerance:", {1}, 1, Field::Plain, 0.1, 1},
    {53, 54, "Redundant Point Tolerance:", {2}, 0, Field::Length, 1.0},
    {0, 55, "Get Bounds of Text Objects Using Text Outlines", {4, 9, 13}, 0, Field::Switch},
    {0, 56, "Ignore Unpainted Points in Blend Art", {7}, 0, Field::Switch},
    {0, 57, "Consider Path Geometry Only", {8}, 0, Field::Switch},
    {58, 59, "Short Handle Tolerance:", {14}, 0, Field::Length, 6.0},
    {60, 61, "Open Path Tolerance:", {15}, 0, Field::Length, 6.0},
    {62, 63, "Coincident Point Tolerance:", {17}, 0, Field::Length, 6.0},
    {64, 65, "Axis Alignment Angle Tolerance:", {18}, 0, Field::Angle, 5.0},
    {66, 67, "Axis Alignment Point Tolerance:", {18}, 1, Field::Length, 6.0, 1},
    {0, 68, "Include Duplicate Artboards", {13}, 1, Field::Switch, 0, 1},
    {69, 70, "Smooth Point Angle Tolerance:", {20}, 0, Field::Angle, 15.0},
    {71, 72, "Unnecessary Handle Angle Tolerance:", {21}, 0, Field::Angle, 1.0},
};

bool serves(const ParameterItem& item, int32_t operation) {
  return std::find(item.operations.begin(), item.operations.end(), operation) !=
         item.operations.end();
}

// Null for no selection and for several. The pointer leads into the edited entries, so it must not
// be kept across anything that adds, removes or replaces them.
CheckupEntry* singleSelected(ProfileEditor& e) {
  CheckupEntry* one = nullptr;
  for (CheckupEntry& entry : e.edited.entries)
    if (entry.flag) {
      if (one != nullptr) return nullptr;
      one = &entry;
    }
  return one;
}

void onParameterChanged(ADMItemRef i, ADMNotifierRef notifier);

// Made once, hidden, in the band under the profile's list.
void createParameterItems(ADMDialogRef d) {
  // The layout leaves the band free below the profile's list.
  ADMRect band{0, 0, 524, 83};
  // The fallback rectangle applies when the list is missing; otherwise the band starts at the
  // list's lower edge.
  if (ADMItemRef list = item(d, kEntries)) {
    admItemSuite->GetBoundsRect(list, &band);
    band.top = band.bottom;
  }
  for (const ParameterItem& p : kParameterItems) {
    // Rows are 32 pixels apart: below a list ending at 300, the first row starts at 308 and the
    // second at 340.
    const int32_t top = band.top + 8 + p.row * 32;
    const int32_t left = band.left + 12;
    // Check boxes carry their text themselves and have no separate label.
    if (p.label != 0) {
      const ADMRect labelRect{left, top + 3, left + 230, top + 21};
      if (ADMItemRef l = admDialogSuite->CreateItem(d, p.label, "ADM Text Static Type", &labelRect,
                                                    nullptr, 0, 0)) {
        admItemSuite->SetText(l, p.text);
        admItemSuite->Show(l, false);
      }
    }
    const bool box = p.kind == Field::Switch;
    const ADMRect fieldRect = box ? ADMRect{left, top, left + 400, top + 20}
                                  : ADMRect{left + 240, top, left + 340, top + 22};
    ADMItemRef f = admDialogSuite->CreateItem(
        d, p.field, box ? "ADM Text Check Box Type" : "ADM Spin Edit Type", &fieldRect, nullptr, 0,
        0);
    // A field that could not be created is skipped here, and showParameterItems skips it again
    // when its lookup gives null.
    if (f == nullptr) continue;
    if (box) admItemSuite->SetText(f, p.text);
    admItemSuite->SetNotifyProc(f, onParameterChanged);
    admItemSuite->Show(f, false);
  }
}

// Shown and set for the single selected entry; all hidden otherwise.
void showParameterItems(ADMDialogRef d, EditorRun& r) {
  const CheckupEntry* entry = singleSelected(r.editor);
  const bool millimetres = getRulerUnitsCodePM() == kMillimetres;
  for (const ParameterItem& p : kParameterItems) {
    // The null test comes first, and the early continue for hidden items below means that entry is
    // valid wherever its parameters are read.
    const bool shown = entry != nullptr && serves(p, entry->operation);
    ADMItemRef f = item(d, p.field);
    if (p.label != 0)
      if (ADMItemRef l = item(d, p.label)) admItemSuite->Show(l, shown);
    if (f == nullptr) continue;
    admItemSuite->Show(f, shown);
    if (!shown) continue;
    const double value = entry->parameters[static_cast<size_t>(p.slot)];
    switch (p.kind) {
      case Field::Switch: admItemSuite->SetBooleanValue(f, value != 0); break;
      case Field::Plain:
        admItemSuite->SetUnits(f, 0);
        admItemSuite->SetPrecision(f, 4);
        admItemSuite->SetSmallIncrement(f, 0.001f);
        admItemSuite->SetLargeIncrement(f, 0.01f);
        admItemSuite->SetMinFloatValue(f, 0);
        admItemSuite->SetMaxFloatValue(f, static_cast<float>(p.high));
        admItemSuite->SetRealValue(f, value);
        break;
      case Field::Length: {
        // Comes before the two increments because it sets increments of its own, which the finer
        // steps then replace.
        setUnitsAndIncrements(f);
        admItemSuite->SetSmallIncrement(f, 0.01f);
        admItemSuite->SetLargeIncrement(f, 0.1f);
        // The rounded millimetre value of the limit can be typed.
        const double high = !millimetres ? p.high : (p.high == 1.0 ? 1.00063 : 6.00095);
        // In millimetres, 1 point is 0.35278 and rounds to 0.353, which is 1.00063 points; 6
        // points are 2.11667 and round to 2.117, or 6.00095 points. With the plain limit those
        // rounded values would be out of range. The choice covers the two length limits in the
        // table, 1.0 and 6.0; another limit needs its own value.
        admItemSuite->SetMinFloatValue(f, 0);
        admItemSuite->SetMaxFloatValue(f, static_cast<float>(high));
        admItemSuite->SetRealValue(f, value);
        break;
      }
      case Field::Angle:
        admItemSuite->SetUnits(f, 7);
        admItemSuite->SetPrecision(f, 3);
        // The field limited to 1 degree gets steps ten times finer than the other angles, which
        // reach 5 and 15.
        admItemSuite->SetSmallIncrement(f, p.field == 72 ? 0.01f : 0.1f);
        admItemSuite->SetLargeIncrement(f, p.field == 72 ? 0.1f : 1.0f);
        admItemSuite->SetMinFloatValue(f, 0);
        admItemSuite->SetMaxFloatValue(f, static_cast<float>(p.high));
        // Converted from radians for display; onParameterChanged applies the inverse.
        admItemSuite->SetRealValue(f, value * 180 / kPi);
        break;
    }
  }
}

// ---- the small dialogs

bool confirm(EditorRun& r, const char* name, int32_t layout) {
  // Any result other than OK counts as a refusal, so closing the question another way leaves
  // things unchanged.
  return Eve::runModalLayout(r.plugin->pluginRef, name, layout, {}) == kOK;
}

// Carries names in and out of a name dialog: proposal is what it opens with, and typed is what the
// caller reads after OK. It lives on the caller's stack during the modal run.
struct NameRun {
  EditorRun* editor;
  StoredName proposal{};
  StoredName typed{};
  bool renaming = false;
};

// Stores the trimmed text in typed and then decides on the message and the OK button, so typed
// follows the field even while the name is refused.
void checkTypedName(ADMDialogRef d, NameRun& n, int32_t field, int32_t message) {
  char16_t text[kStoredNameUnits + 2] = {};
  if (ADMItemRef f = item(d, field)) admItemSuite->GetTextW(f, text, kStoredNameUnits + 1);
  // Forces an end at the length limit, whatever the field returned.
  text[kStoredNameUnits] = 0;
  pluginbase::trimTrailingBlanks(text);
  // Cleared first so that the tail of a longer name typed earlier cannot remain behind a shorter
  // one.
  n.typed.fill(0);
  pluginbase::copyWide64(text, n.typed.data());
  const char* refused = nullptr;
  std::string shown;
  bool allowed = true;
  // A true result means the name is refused, with the reason in refused. After that comes the
  // clash with an existing profile, from which the unchanged proposal is exempt.
  if (checkProfileName(text, refused)) {
    shown = refused;
    allowed = false;
  } else if (!pluginbase::utf16Equal(text, n.proposal.data()) &&
             profileIndexNamed(n.editor->plugin->profiles, text) >= 1) {
    // The same clash has two outcomes: a rename is blocked, while Save As warns and still allows
    // OK.
    shown = n.renaming ? "That profile name already exists."
                       : "That profile name already exists; saving will overwrite it.";
    allowed = !n.renaming;
  }
  if (ADMItemRef m = item(d, message)) {
    admItemSuite->SetText(m, shown.c_str());
    admItemSuite->Show(m, !shown.empty());
  }
  // The warning icon stands before the message and shows with it.
  if (ADMItemRef icon = item(d, message - 1)) admItemSuite->Show(icon, !shown.empty());
  enable(d, kOK, allowed);
}

// The two layouts number their items differently: the field, icon and message are 5, 6 and 7 for a
// rename, and 4, 5 and 6 for Save As.
int32_t nameField(const NameRun& n) { return n.renaming ? 5 : 4; }
int32_t messageLine(const NameRun& n) { return n.renaming ? 7 : 6; }

void onNameChanged(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (auto* n = reinterpret_cast<NameRun*>(admDialogSuite->GetUserData(d)))
    checkTypedName(d, *n, nameField(*n), messageLine(*n));
}

ADMErr initName(ADMDialogRef d) {
  auto* n = reinterpret_cast<NameRun*>(admDialogSuite->GetUserData(d));
  if (n == nullptr) return 0;
  // Lets OK return the proposal when the user changes nothing, since typed is otherwise filled by
  // the change notifier.
  n->typed = n->proposal;
  if (n->renaming) {
    qxshared::initRenameDialog(d, n->proposal.data(), onNameChanged);
    return 0;
  }
  if (ADMItemRef f = item(d, nameField(*n))) {
    admItemSuite->SetMaxTextLength(f, kStoredNameUnits);
    admItemSuite->SetTextW(f, n->proposal.data());
    admItemSuite->SetNotifyProc(f, onNameChanged);
    admItemSuite->Activate(f, true);
    // With the whole text selected, the first key typed replaces the proposal.
    admItemSuite->SelectAll(f);
  }
  // Hides the icon and the message until a change of the name calls for them.
  for (int32_t hidden : {messageLine(*n) - 1, messageLine(*n)})
    if (ADMItemRef m = item(d, hidden)) admItemSuite->Show(m, false);
  return 0;
}

// ---- the main dialog's items

void onAction(ADMItemRef i, ADMNotifierRef notifier) {
  // Handles all eight action buttons. Each case changes the editor, and the refresh at the end
  // rebuilds the items, also after a cancelled or failed action.
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  EditorRun* r = runOf(d);
  if (r == nullptr) return;
  ProfileEditor& e = r->editor;
  PathmendPlugin& p = *r->plugin;
  // Operations to select in the left list after the refresh; when it stays empty, the first row is
  // selected.
  std::vector<int32_t> wanted;
  switch (admItemSuite->GetID(i)) {
    case kAdd: {
      std::vector<int32_t> chosen;
      const std::vector<int32_t> ops = e.available();
      const std::vector<bool> rows = selectedRows(listOf(d, kAvailable));
      // The rows are matched with the operations before add() runs, because adding shortens
      // available() and shifts the positions.
      for (size_t k = 0; k < rows.size() && k < ops.size(); ++k)
        if (rows[k]) chosen.push_back(ops[k]);
      e.add(chosen);
      // The row after the last one added stays chosen in the available list.
      for (int32_t op : e.available())
        if (!chosen.empty() && op > chosen.back()) {
          // Available operations ascend, so the first one above the last added is the row that
          // followed it. After adding 3 and 5 that is 6 if still on offer; with nothing above, the
          // first row is taken.
          wanted = {op};
          break;
        }
      break;
    }
    // Removed operations return to the left list already selected, so Add can put them straight
    // back.
    case kRemove: wanted = e.remove(); break;
    case kUp: e.moveUp(); break;
    case kDown: e.moveDown(); break;
    case kSave:
      if (!e.save()) sAIUser->ErrorAlert(kCouldNotSave);
      break;
    case kSaveAs: {
      NameRun n{r, e.proposedName(), {}, false};
      if (Eve::runModalLayout(p.pluginRef, "PMSaveProfileAsDLOG", 16007, initName,
                              reinterpret_cast<intptr_t>(&n)) == kOK) {
        // A successful save reloads and renumbers the profiles, so the popup is filled again
        // before anyone is told of the change.
        if (e.saveAs(n.typed.data())) {
          fillPopup(d, *r, p.profiles);
          listChanged(*r);
        } else {
          sAIUser->ErrorAlert(kCouldNotSave);
        }
      }
      break;
    }
    case kRename: {
      NameRun n{r, e.edited.name, {}, true};
      if (Eve::runModalLayout(p.pluginRef, "PMRenameProfileDLOG", 16011, initName,
                              reinterpret_cast<intptr_t>(&n)) == kOK &&
          !pluginbase::utf16Equal(n.typed.data(), e.edited.name.data())) {
        // The two preference names are passed along so that a setting naming this profile follows
        // it to the new name. An unchanged name does not get this far.
        if (e.rename(n.typed.data(), p.prefs.manualCheckupProfileName,
                     p.prefs.autoCheckupProfileName)) {
          fillPopup(d, *r, p.profiles);
          listChanged(*r);
        } else {
          sAIUser->ErrorAlert(u"Could not rename profile.");
        }
      }
      break;
    }
    case kDelete:
      // Deleting chooses a neighbouring profile, and refilling the popup makes it show that one.
      if (confirm(*r, "PMConfirmDeleteDLOG", 16008)) {
        if (e.deleteCurrent()) {
          fillPopup(d, *r, p.profiles);
          listChanged(*r);
        } else {
          sAIUser->ErrorAlert(u"Could not delete profile.");
        }
      }
      break;
    default: break;
  }
  refresh(d, *r, wanted);
}

// The left selection is not stored in the editor, so noting the focus and updating the buttons and
// description is enough. The parameter items depend on the right list and are left alone.
void onAvailableChanged(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (EditorRun* r = runOf(d)) {
    r->leftFocus = true;
    updateState(d, *r);
    showDescription(d, *r);
  }
}

void onEntriesChanged(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (EditorRun* r = runOf(d)) {
    // Copies the list's selection into the flags first, because the three updates below read the
    // flags and not the list.
    r->editor.select(selectedRows(listOf(d, kEntries)));
    r->leftFocus = false;
    updateState(d, *r);
    showDescription(d, *r);
    showParameterItems(d, *r);
  }
}

void onParameterChanged(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  EditorRun* r = runOf(d);
  CheckupEntry* entry = r != nullptr ? singleSelected(r->editor) : nullptr;
  if (entry == nullptr) return;
  const int32_t id = admItemSuite->GetID(i);
  for (const ParameterItem& p : kParameterItems) {
    // The operation is checked besides the id because a field can serve several operations, such
    // as 55 for 4, 9 and 13.
    if (p.field != id || !serves(p, entry->operation)) continue;
    double& slot = entry->parameters[static_cast<size_t>(p.slot)];
    switch (p.kind) {
      case Field::Switch: slot = admItemSuite->GetBooleanValue(i) ? 1.0 : 0.0; break;
      case Field::Plain:
      case Field::Length: slot = admItemSuite->GetRealValue(i); break;
      // Degrees back to radians: a typed 5 is stored as about 0.0872665.
      case Field::Angle: slot = admItemSuite->GetRealValue(i) * kPi / 180; break;
    }
  }
  // Rebuilds the rows to show the new summary; the selection survives through the flags.
  // showParameterItems is not called, so the field in use is not written to while the user edits
  // it.
  fillEntries(d, *r);
  updateState(d, *r);
}

void onProfileChosen(ADMItemRef i, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(i, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  EditorRun* r = runOf(d);
  ADMListRef list = admItemSuite->GetList(i);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (r == nullptr || chosen == nullptr) return;
  const int32_t index = admEntrySuite->GetID(chosen);
  // Choosing the current profile again keeps its unsaved edits and raises no question.
  if (index != r->editor.current) {
    if (r->editor.modified() && !confirm(*r, "PMConfirmSwitchDLOG", 16009)) {
      // The popup already shows the refused choice, so filling it again puts the selection back on
      // the profile still being edited.
      fillPopup(d, *r, r->plugin->profiles);
      return;
    }
    r->editor.choose(index);
  }
  r->leftFocus = true;
  // Prefers operation 0 in the left list and falls back to the first row when the profile already
  // holds it.
  refresh(d, *r, {0});
}

void onDone(ADMItemRef i, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(i);
  EditorRun* r = runOf(d);
  // Returning before DefaultNotify keeps the dialog open with the edits intact, which is why the
  // default handling comes last here and not first as in the other notifiers.
  if (r != nullptr && r->editor.modified() && !confirm(*r, "PMConfirmExitDLOG", 16010)) return;
  admItemSuite->DefaultNotify(i, notifier);
}

// Sets up notifiers, parameter items and row drawing before the first fill, since refresh looks up
// the created items and the rows carry no text without their drawers.
ADMErr initEditor(ADMDialogRef d) {
  EditorRun* r = runOf(d);
  if (r == nullptr) return 0;
  const struct {
    int32_t id;
    const char* tip;
  } tips[] = {
      {kAdd, "Adds the selected operation(s) on the left into the profile on the right"},
      {kRemove, "Removes the selected operation(s) from the profile on the right"},
      {kProfiles, "The profile currently being edited"},
      {kUp, "Moves the profile's selected operation(s) up in the execution order"},
      {kDown, "Moves the profile's selected operation(s) down in the execution order"},
  };
  for (const auto& t : tips)
    if (ADMItemRef x = item(d, t.id)) admItemSuite->SetTipString(x, t.tip);
  for (int32_t id : {kAdd, kRemove, kUp, kDown, kSave, kSaveAs, kRename, kDelete})
    if (ADMItemRef x = item(d, id)) admItemSuite->SetNotifyProc(x, onAction);
  if (ADMItemRef x = item(d, kAvailable)) admItemSuite->SetNotifyProc(x, onAvailableChanged);
  if (ADMItemRef x = item(d, kEntries)) admItemSuite->SetNotifyProc(x, onEntriesChanged);
  if (ADMItemRef x = item(d, kProfiles)) admItemSuite->SetNotifyProc(x, onProfileChosen);
  if (ADMItemRef x = item(d, kDone)) admItemSuite->SetNotifyProc(x, onDone);
  createParameterItems(d);
  if (ADMListRef rows = listOf(d, kEntries)) {
    admListSuite->SetEntryHeight(rows, kRowHeight);
    admListSuite->SetDrawProc(rows, drawEntryRow);
  }
  if (ADMListRef available = listOf(d, kAvailable))
    admListSuite->SetDrawProc(available, qxshared::drawOperationListEntry);
  fillPopup(d, *r, r->plugin->profiles);
  refresh(d, *r, {0});
  if (ADMItemRef x = item(d, kAvailable)) admItemSuite->Activate(x, true);
  return 0;
}

}  // namespace

void runProfileEditor(PathmendPlugin& plugin, const std::function<void()>& profilesChanged) {
  // The editor is given the plugin's own profile list, and the dialog fills its popup from that
  // list too.
  EditorRun run{&plugin, ProfileEditor(plugin.profiles, plugin.prefs), &profilesChanged};
  // Starts on an unnamed, empty profile, which the popup shows as its first row.
  run.editor.choose(-1);
  Eve::runModalLayout(plugin.pluginRef, "PMProfileConfigDLOG", 16006, initEditor,
                      reinterpret_cast<intptr_t>(&run));
}

}  // namespace pathmend
