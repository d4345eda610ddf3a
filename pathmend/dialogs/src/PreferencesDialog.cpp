/*
 * Two tables tie check boxes and number fields to members of the preferences, and the callbacks
 * walk them to fill, reset and store the dialog. The callbacks share the running context through
 * gContext, which runPreferencesDialog sets for the length of the modal call. Edits stay in the
 * items until onOK stores them. The unoutline set is the exception: its popup writes the
 * preference at once, so runPreferencesDialog keeps the old name and restores it unless OK closed
 * the dialog. Pointer tracking swaps the information text and has item 81 redrawn.
 */
#include "pathmend/dialogs/PreferencesDialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kOK = 1, kReset = 3, kRepeatLimit = 46, kRepeatText = 47, kInfo = 81;
constexpr int32_t kFontPopup = 35, kSetPopup = 37, kConfigure = 38, kRerun = 43, kAutofix = 44;
constexpr int32_t kHelp = 48, kFirstTracked = 3, kLastTracked = 48;
constexpr int32_t kNoUnits = 0, kDegreeUnits = 7, kMillimetres = 3;
constexpr int32_t kMouseEntered = 11, kMouseExited = -11;
constexpr uint32_t kEnterAndLeave = 0x8000800u;
constexpr int32_t kTextColor = 15, kPaletteFont = 2, kInfoTopInset = 3;

using Prefs = PathmendPreferences;

// A check box and the flag it shows.
struct Check {
  int32_t item;
  bool Prefs::*flag;
  bool reset;
};
// The last column is what Reset puts in the box, not the current value. onOK stores these rows by
// item number, in the groups up to 8, 27 to 33, and from 39 on. A check box numbered outside those
// groups would be shown but not stored.
constexpr Check kChecks[] = {
    {4, &Prefs::textBoundsByOutline, true},
    {5, &Prefs::unneededIgnoreBlends, true},
    {6, &Prefs::unpaintedIgnoreBlends, true},
    {7, &Prefs::duplicateArtPathGeometryOnly, false},
    {8, &Prefs::unusedArtboardsIncludeDup, false},
    {27, &Prefs::superSmartProtectCorners, false},
    {30, &Prefs::rejoinDifferentStyles, false},
    {31, &Prefs::rejoinDifferentDirections, true},
    {32, &Prefs::rejoinVSWPaths, false},
    {33, &Prefs::combineRetainsSpacing, true},
    {39, &Prefs::unoutlineCombinesGlyphs, true},
    {40, &Prefs::unoutlineIgnoresClipping, true},
    {41, &Prefs::autoCheckupCenterViewOnShow, true},
    {42, &Prefs::affectLockedItems, false},
    {43, &Prefs::rerunChecksAfterFixAll, false},
    {44, &Prefs::rerunningChecksAutofixes, false},
};

enum class Kind { Plain, Length, Angle };

// A number field and the real it shows (lengths in points, angles stored in radians and
// shown in degrees). `clamp`: OK stores the value clamped to low..high.
struct Number {
  int32_t item;
  double Prefs::*value;
  Kind kind;
  double low, high;
  int32_t decimals;
  float small, large;
  // Given in the unit the field shows, so an angle's reset value is in degrees.
  double reset;
  bool clamp;
};
// For axisAlignTol, Reset shows 0.5 degrees and OK then stores about 0.00873 radians. onOK stores
// the rows up to item 24 before it rebuilds the "[Check All Issues]" profile and the later ones
// after it, so the item number also decides whether the rebuild sees the new value.
constexpr Number kNumbers[] = {
    {10, &Prefs::unneededPointTol, Kind::Plain, 0, 0.1, 4, 0.001f, 0.01f, 0.005, false},
    {12, &Prefs::redundantPointTol, Kind::Length, 0, 1.0, 0, 0.01f, 0.1f, 0.01, true},
    {14, &Prefs::shortHandleTol, Kind::Length, 0, 6.0, 0, 0.01f, 0.1f, 0.01, true},
    {16, &Prefs::openPathTol, Kind::Length, 0, 6.0, 0, 0.01f, 0.1f, 0.1, true},
    {18, &Prefs::coincidentPointTol, Kind::Length, 0, 6.0, 0, 0.01f, 0.1f, 0.01, true},
    {20, &Prefs::axisAlignTol, Kind::Angle, 0, 5.0, 3, 0.1f, 1.0f, 0.5, false},
    {22, &Prefs::smoothPointTol, Kind::Angle, 0, 15.0, 3, 0.1f, 1.0f, 3.0, false},
    {24, &Prefs::unnecessaryHandleTol, Kind::Angle, 0, 1.0, 3, 0.01f, 0.1f, 0.1, false},
    {26, &Prefs::superSmartRemoveTol, Kind::Plain, 0, 200.0, 1, 1.0f, 10.0f, 20.0, false},
    {29, &Prefs::rejoinPathsTol, Kind::Length, 0, 6.0, 0, 0.01f, 0.1f, 0.1, true},
};

struct InfoText {
  int32_t first, last;
  const char* text;
};
constexpr InfoText kInfoTexts[] = {
    {3, 3, "Resets all values to their defaults."},
    {4, 4,
     "When enabled, the bounds of text objects are determined by the actual text they contain "
     "(for use with issues which require the bounds of an object: removing unnecessary clip "
     "groups, removing off-artboard art, and removing unused artboards). Default value: "
     "enabled."},
    {5, 5,
     "When enabled, blend objects are ignored when checking for unneeded points, because these "
     "points may be needed to maintain the look of the blend. Default value: enabled."},
    {6, 6,
     "When enabled, blend objects are ignored when looking for unpainted paths, because these "
     "paths may be used to define the spine of a blend. Default value: enabled."},
    {7, 7,
     "When enabled, duplicate path art is determined solely by its geometry (i.e., as it "
     "appears in Outline View), ignoring all other attributes like color, stroke width, "
     "transparency, etc. Use with caution, as this may cause the look of the document to "
     "change. Default value: disabled."},
    {8, 8,
     "When enabled, duplicate artboards (those that lie exactly on top of another artboard) "
     "will be considered unused. Default value: disabled."},
    {9, 10,
     "Tolerance for detecting unneeded points (higher values will remove more points, but the "
     "path may lose subtle deviations from straight). Default value: 0.005."},
    {11, 12,
     "Tolerance for detecting redundant points (points further from each other than the "
     "specified distance are not considered redundant). Default value: 0.01 pt."},
    {13, 14,
     "Tolerance for detecting short handles (handles longer than the specified distance will "
     "be ignored when removing short handles). Default value: 0.01 pt."},
    {15, 16,
     "Tolerance for detecting barely open paths (if a path's endpoints are further apart than "
     "the specified distance, then the path will not be closed when closing barely-open "
     "paths). Default value: 0.1 pt."},
    {17, 18,
     "Tolerance for detecting close points (points further apart than the specified distance "
     "will be ignored when aligning close points). This setting is also used when "
     "axis-aligning paths, to keep touching corners together. Default value: 0.01 pt."},
    {19, 20,
     "Tolerance for detecting path segments which can aligned when axis-aligning paths "
     "(segments more than this value away from vertical or horizontal will be ignored). "
     "Default value: 0.5 degrees."},
    {21, 22,
     "Tolerance for detecting anchor points which should be smooth type (points with handles "
     "further than the specified angle from 180 degrees opposed will not be considered "
     "smooth). Default value: 3.0 degrees."},
    {23, 24,
     "Tolerance for detecting unnecessary handles (higher values will remove more handles, "
     "but the path may lose subtle deviations from straight). Default value: 0.1 degrees"},
    {25, 26,
     "Tolerance for Super Smart Removing points. The higher the tolerance, the more points are "
     "removed (but the more likely it is that the path will become somewhat distorted). "
     "Default value: 20.0."},
    {27, 27,
     "When Super Smart Removing points, points at which the path makes a sharp turn in "
     "direction will always be left intact. Default value: false."},
    {28, 29,
     "Tolerance for joining paths. Only paths whose endpoints are closer than the specified "
     "distance can be joined. Default value: 0.1 pt."},
    {30, 30,
     "When enabled, paths may be joined even if their styles are different. This will force "
     "one of the paths to assume the style of the other. Default value: disabled."},
    {31, 31,
     "When enabled, paths may be joined even if they run in opposite directions (i.e. joined "
     "head-to-head or tail-to-tail). This will force one of the paths to reverse direction. "
     "Default value: enabled."},
    {32, 32,
     "When enabled, paths may be joined even if they have variable width strokes. The "
     "combined path will assume just one of the VSW profiles, which may change its "
     "appearance. Default value: disabled."},
    {33, 33,
     "When enabled, attempts to recreate the exact spacing between joined text objects by "
     "using spaces, kerning and/or tracking (when disabled, any of these features already "
     "present in existing point text objects are not affected). Default value: enabled."},
    {34, 35, "The font with which to replace missing fonts."},
    {36, 37, "Specifies which fonts to consider when attempting to unoutline paths."},
    {38, 38, "Configure unoutline sets in a separate dialog."},
    {39, 39,
     "When enabled, editable text glyphs created from the outline paths are automatically "
     "joined when possible (can be switched on the fly with the Shift key). Default value: "
     "enabled."},
    {40, 40,
     "When enabled, clipping paths are not considered for the purposes of creating editable "
     "text. Default value: enabled."},
    {41, 41,
     "When enabled, using the panel 'Show button' on an issue moves the document view so the "
     "issue is in the center of the screen. Default value: enabled."},
    {42, 42,
     "When enabled, checking or fixing an issue in the document will include items that are "
     "locked. Default value: disabled."},
    {43, 43,
     "When enabled, fixing all issues in a checkup will cause the checkup to automatically be "
     "re-run immediately. Default value: disabled."},
    {44, 44,
     "When enabled, checkups which are automatically re-run will also automatically have all "
     "issues (if any) fixed. Default value: disabled."},
    {45, 47,
     "The maximum number of times to repeat automatically re-running a checkup and fixing all "
     "issues until no further issues appear. Default value: 3."},
    {48, 48, "Click for help (opens in Brivel Manager)"},
};

// The one dialog that runs (it is modal).
PreferenceDialogContext* gContext = nullptr;

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return admDialogSuite->GetItem(dialog, id); }

// Handlers use this to act only on a change made by the user and to ignore other notifications
// sent to the same item.
bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0;
}

void enable(ADMDialogRef dialog, int32_t id, bool on) {
  if (ADMItemRef item = itemOf(dialog, id)) admItemSuite->Enable(item, on);
}

// An item the layout lacks counts as unchecked, so onOK stores false for its flag. Number fields
// differ: a missing one leaves its preference alone.
bool checked(ADMDialogRef dialog, int32_t id) {
  ADMItemRef item = itemOf(dialog, id);
  return item != nullptr && admItemSuite->GetBooleanValue(item) != 0;
}

// Items 45 to 47 follow the two re-run switches; 44 the first.
void enableRepeatItems(ADMDialogRef dialog) {
  // The limit matters only when checkups are both re-run and fixed automatically, so both boxes
  // must be ticked.
  const bool on = checked(dialog, kRerun) && checked(dialog, kAutofix);
  for (int32_t id : {kRepeatLimit, 45, kRepeatText}) enable(dialog, id, on);
}

// Keeps the word after the limit in step with the number: 1 gives "time", 3 gives "times".
void setRepeatText(ADMDialogRef dialog) {
  ADMItemRef field = itemOf(dialog, kRepeatLimit);
  ADMItemRef text = itemOf(dialog, kRepeatText);
  if (field == nullptr || text == nullptr) return;
  admItemSuite->SetText(text, admItemSuite->GetIntValue(field) == 1 ? "time" : "times");
  admItemSuite->Invalidate(text);
}

// Returns an empty string when a suite is missing or a host call fails. Once the host string
// exists, each path reaches Dispose, and the characters are copied out before that.
std::u16string fontName(HostFontKey font) {
  std::u16string out;
  HostUnicodeString name = nullptr;
  if (sAIUnicodeString == nullptr || sAIFont == nullptr ||
      sAIUnicodeString->NewFromUTF8("", 0, &name) != 0)
    return out;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIFont->GetFullFontName(font, name) == 0 &&
      sAIUnicodeString->GetUTF16(name, &text, &length) == 0 && text != nullptr)
    out.assign(text, static_cast<size_t>(length));
  sAIUnicodeString->Dispose(name);
  return out;
}

std::u16string defaultFontName() {
  HostFontKey font = nullptr;
  return sAIFont != nullptr && sAIFont->FindFont("", &font) == 0 ? fontName(font) : u"";
}

// Selects the entry reading `text`, else the one reading the default font's name, else the
// entry with id 0.
void selectFont(ADMListRef list, const std::u16string& text) {
  // An empty name skips the search and goes straight to the default font.
  ADMEntryRef e = text.empty() ? nullptr : admListSuite->FindEntryW(list, text.c_str());
  if (e == nullptr) {
    const std::u16string fallback = defaultFontName();
    if (!fallback.empty()) e = admListSuite->FindEntryW(list, fallback.c_str());
  }
  // The last resort looks for the id and not the row, since initDialog gives each entry its host
  // font index as id. If no entry has id 0, the selection stays as it is.
  for (int32_t i = 0, n = admListSuite->NumberOfEntries(list); e == nullptr && i < n; ++i) {
    ADMEntryRef at = admListSuite->IndexEntry(list, i);
    if (at != nullptr && admEntrySuite->GetID(at) == 0) e = at;
  }
  if (e != nullptr) admEntrySuite->Select(e, true);
}

ADMListRef listOf(ADMDialogRef dialog, int32_t id) {
  ADMItemRef item = itemOf(dialog, id);
  return item != nullptr ? admItemSuite->GetList(item) : nullptr;
}

// Gives -1 both for a missing list and for a list with nothing selected, so callers need one test
// only.
int32_t activeIndex(ADMListRef list) {
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return e != nullptr ? admEntrySuite->GetIndex(e) : -1;
}

// Runs when the dialog opens and again after the sets were configured. Entry 0 is the "[All]" row
// and must already be there: only the entries after it are removed and rebuilt, always at index 1
// because the rest move up.
void fillUnoutlineSetPopup(ADMListRef list) {
  if (list == nullptr || gContext == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 1) admListSuite->RemoveEntry(list, 1);
  const std::vector<std::u16string>& sets = gContext->unoutlineSets;
  for (size_t i = 0; i < sets.size(); ++i)
    if (ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i + 1))) {
      // Ids count the sets from 0, so the first set shares id 0 with the "[All]" entry that
      // initDialog inserts. The choice is therefore read by index and not by id.
      admEntrySuite->SetID(e, static_cast<int32_t>(i));
      admEntrySuite->SetTextW(e, sets[i].c_str());
    }
  const std::u16string current(gContext->prefs->unoutlineSetName.data());
  // 0 stands for "[All]" and also means "not found yet", which ends the loop at the first match. A
  // match at sets[2] selects entry 3. A stored name that matches no loaded set shows "[All]", and
  // OK then stores kAllSets in its place.
  int32_t chosen = 0;
  for (size_t i = 0; i < sets.size() && chosen == 0; ++i)
    if (sets[i] == current) chosen = static_cast<int32_t>(i + 1);
  if (ADMEntryRef e = admListSuite->IndexEntry(list, chosen)) admEntrySuite->Select(e, true);
}

// Turns the popup row into a stored name: row 0 gives kAllSets and row 2 gives sets[1]. A row
// beyond the sets also gives kAllSets, which keeps the index in range. With nothing selected the
// preference stays as it is.
void takeUnoutlineSet(ADMListRef list) {
  const int32_t index = activeIndex(list);
  if (index < 0 || gContext == nullptr) return;
  const std::vector<std::u16string>& sets = gContext->unoutlineSets;
  storeName(gContext->prefs->unoutlineSetName,
            index == 0 || static_cast<size_t>(index) > sets.size()
                ? std::u16string_view(kAllSets)
                : std::u16string_view(sets[static_cast<size_t>(index - 1)]));
}

// The choice is stored at once so that fillUnoutlineSetPopup, which selects by the stored name,
// can find it again after the sets are configured. Cancel is covered by the name kept in
// runPreferencesDialog.
void onSetPopup(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (userChanged(notifier)) takeUnoutlineSet(admItemSuite->GetList(item));
}

void onConfigure(ADMItemRef item, ADMNotifierRef notifier) {
  if (gContext != nullptr && gContext->configureSets) {
    // The callback may change the context's list of sets, so the popup is refilled right after it.
    // Cancelling the preferences later puts back the chosen name only, not what this callback did.
    gContext->configureSets();
    fillUnoutlineSetPopup(listOf(admItemSuite->GetDialog(item), kSetPopup));
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void onRerun(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  // Item 44 depends on item 43 alone. Items 45 to 47 depend on both, so they are worked out again
  // when 43 changes.
  enable(dialog, kAutofix, checked(dialog, kRerun));
  enableRepeatItems(dialog);
}

void onAutofix(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  // Testing 44 alone is enough here: the user can only click it while it is enabled, which
  // requires 43 to be ticked.
  const bool on = checked(dialog, kAutofix);
  for (int32_t id : {kRepeatLimit, 45, kRepeatText}) enable(dialog, id, on);
}

void onRepeatLimit(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  setRepeatText(admItemSuite->GetDialog(item));
}

void onHelp(ADMItemRef item, ADMNotifierRef notifier) {
  if (gContext != nullptr && gContext->help) gContext->help();
  admItemSuite->DefaultNotify(item, notifier);
}

// Changes the items only. The preferences take these values when OK is pressed, and Cancel still
// drops them.
void onReset(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  for (const Check& c : kChecks)
    if (ADMItemRef i = itemOf(dialog, c.item)) admItemSuite->SetBooleanValue(i, c.reset);
  // No conversion is needed, as the reset values are already in the unit shown.
  for (const Number& n : kNumbers)
    if (ADMItemRef i = itemOf(dialog, n.item)) admItemSuite->SetRealValue(i, n.reset);
  // When the default font's name cannot be read, the empty string makes selectFont fall through to
  // the entry with id 0.
  if (ADMListRef fonts = listOf(dialog, kFontPopup)) selectFont(fonts, defaultFontName());
  if (ADMListRef sets = listOf(dialog, kSetPopup))
    if (ADMEntryRef e = admListSuite->IndexEntry(sets, 0)) admEntrySuite->Select(e, true);
  if (ADMItemRef i = itemOf(dialog, kRepeatLimit)) admItemSuite->SetIntValue(i, 3);
  admItemSuite->DefaultNotify(item, notifier);
}

// Stores in a fixed order: first the clean-up defaults (checks up to item 8, numbers up to item
// 24), then the "[Check All Issues]" profile built from them, then everything else. Moving the
// rebuild ahead of the first group would build the profile from the old values.
void onOK(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  if (gContext != nullptr) {
    Prefs& p = *gContext->prefs;
    for (const Check& c : kChecks)
      if (c.item <= 8) p.*c.flag = checked(dialog, c.item);
    auto storeNumber = [&](const Number& n) {
      ADMItemRef i = itemOf(dialog, n.item);
      if (i == nullptr) return;
      // The value comes back in the field's unit. Angles become radians, and lengths are clamped
      // because millimetre rulers let the field go slightly past the limit: 6.00095 is stored as
      // 6.0.
      double v = admItemSuite->GetRealValue(i);
      if (n.kind == Kind::Angle) v = v * kPi / 180;
      else if (n.clamp) v = std::clamp(v, n.low, n.high);
      p.*n.value = v;
    };
    for (const Number& n : kNumbers)
      if (n.item <= 24) storeNumber(n);
    // The defaults of new profiles and the "[Check All Issues]" profile follow at once.
    if (gContext->checkAllIssues != nullptr) {
      // The rebuild replaces the whole profile, name included, so the current name is kept aside
      // and put back.
      const std::array<char16_t, 65> name = gContext->checkAllIssues->name;
      *gContext->checkAllIssues = checkAllIssuesProfile(p);
      gContext->checkAllIssues->name = name;
    }
    for (const Number& n : kNumbers)
      if (n.item > 24) storeNumber(n);
    for (const Check& c : kChecks)
      if (c.item >= 27 && c.item <= 33) p.*c.flag = checked(dialog, c.item);
    if (ADMListRef fonts = listOf(dialog, kFontPopup)) {
      if (ADMEntryRef e = admListSuite->GetActiveEntry(fonts)) {
        // Room for 255 characters and the terminator. The buffer starts zeroed, so it reads as an
        // empty name if nothing is written to it.
        char16_t text[256] = {};
        admEntrySuite->GetTextW(e, text, 256);
        p.replacementFontName = text;
      }
    }
    // Read again here because a selection made by code, as in onReset, is not a user change and
    // may not have passed through onSetPopup.
    takeUnoutlineSet(listOf(dialog, kSetPopup));
    for (const Check& c : kChecks)
      if (c.item >= 39) p.*c.flag = checked(dialog, c.item);
    if (ADMItemRef i = itemOf(dialog, kRepeatLimit))
      p.rerunChecksRepeatLimit = admItemSuite->GetIntValue(i);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// Paints the context's current text from scratch. It shows a new text only after the item is
// invalidated, which trackForInfo does.
void drawInfo(ADMItemRef item, ADMDrawerRef drawer) {
  (void)item;
  ADMRect box{};
  admDrawerSuite->GetBoundsRect(drawer, &box);
  admDrawerSuite->Clear(drawer);
  // Moves only this local copy of the bounds, so the text starts a little below the item's top
  // edge.
  box.top += kInfoTopInset;
  admDrawerSuite->SetADMColor(drawer, kTextColor);
  admDrawerSuite->SetFont(drawer, kPaletteFont);
  if (gContext != nullptr) admDrawerSuite->DrawTextInABoxW(drawer, &box, gContext->info.c_str());
}

// Widens each char by itself, which is right only for plain ASCII such as the hint and the table's
// texts. The pointer must not be null.
std::u16string widened(const char* text) { return std::u16string(text, text + std::strlen(text)); }

// Shared by items 3 to 48. Entering an item shows its text and leaving it brings back the general
// hint; other actions go only to the default tracking.
ADMBoolean trackForInfo(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  const int32_t id = admItemSuite->GetID(item);
  if (gContext != nullptr && (action == kMouseEntered || action == kMouseExited)) {
    const char* text = action == kMouseExited ? kPreferenceHint : preferenceInfoText(id);
    // An item without a text leaves the previous one standing. The text is cut to 511 characters.
    if (text != nullptr) gContext->info = widened(text).substr(0, 511);
    if (ADMItemRef info = itemOf(dialog, kInfo)) admItemSuite->Invalidate(info);
  }
  return 0;
}

// Fills the items from the preferences and then attaches the callbacks. Check boxes come first,
// because enableRepeatItems near the end reads their state from the dialog and not from the
// preferences.
ADMErr initDialog(ADMDialogRef dialog) {
  if (gContext == nullptr) return 0;
  const Prefs& p = *gContext->prefs;
  admItemSuite->SetNotifyProc(itemOf(dialog, kOK), onOK);
  admItemSuite->SetNotifyProc(itemOf(dialog, kReset), onReset);
  for (const Check& c : kChecks)
    if (ADMItemRef i = itemOf(dialog, c.item)) admItemSuite->SetBooleanValue(i, p.*c.flag);
  // Read once for all fields. It widens only the upper limits of lengths, and storeNumber in onOK
  // brings a stored value back to the limit in points.
  const bool millimetres = getRulerUnitsCodePM() == kMillimetres;
  for (const Number& n : kNumbers) {
    ADMItemRef i = itemOf(dialog, n.item);
    if (i == nullptr) continue;
    double high = n.high;
    if (n.kind == Kind::Length) {
      setUnitsAndIncrements(i);
      // Millimetre rulers round the limits: 1 and 6 points read as 1.00063 and 6.00095.
      if (millimetres) high = n.high == 1.0 ? 1.00063 : 6.00095;
    } else if (n.kind == Kind::Angle) {
      // Angle fields accept arithmetic and typed units, and show the degree sign or name beside
      // the number.
      admItemSuite->SetAllowMath(i, true);
      admItemSuite->SetAllowUnits(i, true);
      admItemSuite->SetUnits(i, kDegreeUnits);
      admItemSuite->ShowUnits(i, true);
      admItemSuite->SetPrecision(i, n.decimals);
    } else {
      admItemSuite->SetUnits(i, kNoUnits);
      admItemSuite->SetPrecision(i, n.decimals);
    }
    admItemSuite->SetMinFloatValue(i, static_cast<float>(n.low));
    admItemSuite->SetMaxFloatValue(i, static_cast<float>(high));
    admItemSuite->SetSmallIncrement(i, n.small);
    admItemSuite->SetLargeIncrement(i, n.large);
    // A stored angle of about 0.05236 radians shows as 3 degrees. Lengths are handed over in
    // points, whatever the ruler unit.
    admItemSuite->SetRealValue(i, n.kind == Kind::Angle ? p.*n.value * 180 / kPi : p.*n.value);
  }
  ADMErr answer = 0;
  if (ADMListRef fonts = listOf(dialog, kFontPopup); fonts != nullptr && sAIFont != nullptr) {
    int32_t count = 0;
    // If the fonts cannot be counted the popup gets no entries from here, and the rest of the
    // dialog is still set up.
    if (sAIFont->CountFonts(&count) != 0) count = 0;
    for (int32_t i = 0; i < count; ++i) {
      HostFontKey font = nullptr;
      if (sAIFont->GetNthFont(i, &font) != 0) continue;
      if (ADMEntryRef e = admListSuite->InsertEntry(fonts, i)) {
        admEntrySuite->SetID(e, i);
        admEntrySuite->SetTextW(e, fontName(font).c_str());
      }
    }
    // Must follow the loop, since the stored name is looked up among the entries just inserted.
    selectFont(fonts, p.replacementFontName);
  }
  if (ADMItemRef sets = itemOf(dialog, kSetPopup)) {
    ADMListRef list = admItemSuite->GetList(sets);
    // Adds the "[All]" row only when the layout brought no entries, so it is not doubled.
    // fillUnoutlineSetPopup then keeps whatever stands at index 0.
    if (list != nullptr && admListSuite->NumberOfEntries(list) == 0)
      if (ADMEntryRef e = admListSuite->InsertEntry(list, 0)) {
        admEntrySuite->SetID(e, 0);
        admEntrySuite->SetTextW(e, kAllSets);
      }
    admItemSuite->SetNotifyProc(sets, onSetPopup);
    fillUnoutlineSetPopup(list);
  }
  if (ADMItemRef configure = itemOf(dialog, kConfigure)) {
    admItemSuite->SetNotifyProc(configure, onConfigure);
    // Without a callback the button would do nothing, so it is disabled.
    admItemSuite->Enable(configure, static_cast<bool>(gContext->configureSets));
  }
  admItemSuite->SetNotifyProc(itemOf(dialog, kRerun), onRerun);
  // Takes the state of item 44 from the stored re-run flag; onRerun keeps it in step afterwards.
  enable(dialog, kAutofix, p.rerunChecksAfterFixAll);
  admItemSuite->SetNotifyProc(itemOf(dialog, kAutofix), onAutofix);
  if (ADMItemRef limit = itemOf(dialog, kRepeatLimit)) {
    admItemSuite->SetUnits(limit, kNoUnits);
    admItemSuite->SetPrecision(limit, 0);
    admItemSuite->SetMinIntValue(limit, 1);
    admItemSuite->SetMaxIntValue(limit, 10);
    admItemSuite->SetIntValue(limit, p.rerunChecksRepeatLimit);
    admItemSuite->SetNotifyProc(limit, onRepeatLimit);
  }
  enableRepeatItems(dialog);
  // Only the singular is written here. For other limits the layout's own text stays until the user
  // changes the number.
  if (p.rerunChecksRepeatLimit == 1)
    if (ADMItemRef text = itemOf(dialog, kRepeatText)) admItemSuite->SetText(text, "time");
  admItemSuite->SetNotifyProc(itemOf(dialog, kHelp), onHelp);
  admItemSuite->SetDrawProc(itemOf(dialog, kInfo), drawInfo);
  for (int32_t id = kFirstTracked; id <= kLastTracked; ++id)
    if (ADMItemRef i = itemOf(dialog, id)) {
      // The two events are added to the mask the item already has, so its usual tracking keeps
      // working. Without them the item would not be told when the pointer enters or leaves.
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave);
      admItemSuite->SetTrackProc(i, trackForInfo);
    }
  return answer;
}

}  // namespace

// Both ends of a range count, so that a label and its field share a text: 45, 46 and 47 all find
// the same row. Items 2 and 49 match nothing and give null.
const char* preferenceInfoText(int32_t item) {
  for (const InfoText& t : kInfoTexts)
    if (item >= t.first && item <= t.last) return t.text;
  return nullptr;
}

// Without preferences the dialog is not shown and the result stays at ok false.
PreferenceDialogResult runPreferencesDialog(HostPluginRef plugin,
                                            PreferenceDialogContext& context) {
  PreferenceDialogResult result;
  if (context.prefs == nullptr) return result;
  context.info = widened(kPreferenceHint);
  // A copy, not a reference, because the popup overwrites the field while the dialog is open.
  const StoredName savedSet = context.prefs->unoutlineSetName;
  // The previous pointer is kept and put back after the modal call, so a nested run would hand the
  // outer dialog its own context again. Outside any run the pointer is null, which the callbacks
  // test for.
  PreferenceDialogContext* outer = std::exchange(gContext, &context);
  const int32_t closedBy =
      Eve::runModalLayout(plugin, "PathmendPreferenceDLOG", kPreferencesDialog, initDialog, 0);
  gContext = outer;
  result.ok = closedBy == kOK;
  // Only the name has to be undone, since the other preferences are not written before OK. After
  // OK the same saved name tells whether the set differs from the one at opening.
  if (!result.ok) context.prefs->unoutlineSetName = savedSet;
  else result.unoutlineSetChanged = context.prefs->unoutlineSetName != savedSet;
  return result;
}

}  // namespace pathmend
