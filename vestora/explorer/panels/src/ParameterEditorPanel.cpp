/*
 * Builds the Parameter Editor's dialog, fills it from the targeted art and turns the user's
 * actions into the edits of ParameterEdits.cpp. updateFromSelection is the main path: it scans the
 * art into the model, then fills the effect, copy and parameter popups, the summary and the value
 * controls, each step relying on the choice made before it. User changes arrive through
 * itemChanged or the tracking callbacks, which run an edit and show its status in item 23. Effect
 * and parameter are remembered by name and the copy by index, so the choice can survive a new
 * scan.
 */
#include "vestora/explorer/panels/ParameterEditorPanel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectPanel.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/helpers/ItemUnits.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using namespace qxshared::panelitems;
using namespace qxshared::panelitems::itemkind;
using namespace paramtype;

constexpr const char* kHelpTopic = nullptr;  // the panel's topic is the shell's
constexpr int32_t kBannerIcon = 8696, kPlainIcon = 8196;
// The nine reference point pictures are consecutive, 2020 to 2028 for points 0 to 8, and the
// picture without a point follows them.
constexpr int32_t kWarningPicture = 2550, kNoPointPicture = 2029, kFirstPointPicture = 2020;
constexpr int32_t kMouseDown = 2, kMouseUp = -2;
constexpr int32_t kAltModifier = 0x80;
// Room beside a radio button's name: its circle and the gap after it.
constexpr double kRadioRoom = 18, kRadioGap = 12;
constexpr const char* kSyncTip =
    "Changes all selected effect parameters to match those in the key object";
constexpr const char* kNoSyncTip =
    "To sync, multiple objects containing the effect must be selected, and one must be clicked "
    "again to make it the 'key' object (as with alignment)";

// The ids are used as plain numbers throughout this file, in itemChanged, kValueItems and the show
// loops, so renumbering a row means changing those too. Items 11 and 13 to 17 overlap on purpose:
// one kind of value control shows at a time. Item 24 lies over the editor's items and takes their
// place when there is nothing to edit.
const ItemRow kItems[] = {
    {1, kStatic, {7, 14, 41, 26}, "Effect:"},
    {2,
     kPopup,
     {43, 9, 231, 30},
     nullptr,
     "Only effects present in at least one targeted object are shown"},
    {3, kPushButton, {15, 36, 61, 55}, "Sync"},
    {4,
     kPushButton,
     {69, 36, 119, 55},
     "Remove",
     "Remove the selected effect from all targeted objects"},
    {5, kPopup, {127, 35, 207, 56}},
    {6, "ADM Picture Static Type", {214, 38, 229, 53}, nullptr, nullptr, kWarningPicture},
    {7, kStatic, {7, 70, 61, 82}, "Parameter:"},
    {8,
     kPopup,
     {63, 65, 231, 86},
     nullptr,
     "Parameters with an asterisk are in a mixed state in the selection"},
    {9, "ADM Text Static Multi Line Type", {15, 91, 230, 117}, ""},
    {10, kStatic, {7, 129, 42, 141}, "Value:"},
    {11, kSpin, {42, 125, 132, 144}},
    {12, kStatic, {134, 129, 194, 141}, ""},
    {13, kPopup, {42, 124, 202, 145}},
    {14, kRadio, {44, 126, 80, 142}, ""},
    {15, kRadio, {100, 126, 136, 142}, ""},
    {16, kUser, {44, 125, 62, 143}},
    {17, "ADM Picture Static Type", {44, 124, 66, 146}, nullptr, nullptr, kNoPointPicture},
    {18, kStatic, {7, 153, 77, 165}, "Change Value:"},
    {19, kSpin, {79, 149, 142, 168}},
    {20, kStatic, {144, 153, 158, 165}, "%"},
    {21, kPushButton, {168, 149, 192, 168}, "+", "Increase value"},
    {22, kPushButton, {200, 149, 224, 168}, "-", "Decrease value"},
    {23, kStatic, {7, 180, 229, 192}, ""},
    {24, kUser, {7, 80, 229, 110}},
};
// The items that only show while effects are listed.
constexpr int32_t kFirstEditorItem = 1, kLastEditorItem = 22,
                  kValueItems[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

void onItem(ADMItemRef item, ADMNotifierRef notifier) {
  onPanelItem<ParameterEditorPanel, &ParameterEditorPanel::itemChanged>(item, notifier);
}

// The flyout is handled by the entry's index, unlike the popups, which go by the entry's ID.
void onFlyout(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<ParameterEditorPanel>(item, notifier, [item](ParameterEditorPanel& p) {
    ADMListRef list = admItemSuite->GetList(item);
    if (ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr)
      p.flyoutChosen(admEntrySuite->GetIndex(chosen));
  });
}

// Draws nothing but a cleared area when message is 2. It has a second duty: the first drawing
// provides the drawer that measureNames needs, and updates of the panel wait for that.
void drawMessage(ADMItemRef item, ADMDrawerRef drawer) {
  ParameterEditorPanel* p = panelOfItem<ParameterEditorPanel>(item);
  ADMRect r;
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->ClearRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, 15);
  admDrawerSuite->SetFont(drawer, 2);
  if (p && p->message == 0) {
    ADMRect t = r;
    t.top += static_cast<int32_t>(2 * p->uiSizeFactor);
    admDrawerSuite->DrawTextLeft(drawer, "Please target the art to edit", &t);
  } else if (p && p->message == 1) {
    // Each of the two lines gets a box 14 high and the second starts 13 further down.
    ADMRect t{r.left, r.top, r.right, r.top + 14};
    admDrawerSuite->DrawTextLeft(drawer, "The targeted art does not contain", &t);
    t.top += 13;
    t.bottom += 13;
    admDrawerSuite->DrawTextLeft(drawer, "any handled effects", &t);
  }
  // This comes after SetFont, so the names are measured in the font chosen above.
  if (p && !p->namesMeasured) p->measureNames(drawer);
}

// Shows one of three states: the mixed well when the copies disagree, the representative colour
// when it can be read, and otherwise the document's default colour.
void drawSwatch(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  ParameterEditorPanel* p = panelOfItem<ParameterEditorPanel>(item);
  if (!p) return;
  // showValueControls sets this flag before it invalidates the swatch.
  if (p->colourMixed) {
    drawMixedWell(drawer);
    return;
  }
  ADMRect r;
  admDrawerSuite->GetBoundsRect(drawer, &r);
  ParamColor colour;
  // Gives the well a valid colour for the case that no colour is read below.
  colour.resetForDocument();
  const ParameterEditorModel& m = p->model;
  // A drawing can be asked for while the rows are empty, so both indices are checked before use.
  if (p->selectedEffect < m.rows.size() &&
      p->selectedParam < m.rows[p->selectedEffect].params.size()) {
    HostColor c{};
    if (representativeColour(m.rows[p->selectedEffect].params[p->selectedParam], m.selectedCopy, c))
      colour.assignFromAIColor(c);
  }
  drawColorWell(drawer, r, colour, admItemSuite->GetPluginRef(item), 2556, 2558);
}

// The picker acts on mouse down: it swaps the picture at once and then writes the point to the
// targets.
ADMBoolean trackPoint(ADMItemRef item, ADMTrackerRef tracker) {
  ParameterEditorPanel* p = panelOfItem<ParameterEditorPanel>(item);
  if (p && admTrackerSuite->GetAction(tracker) == kMouseDown) {
    ADMRect r;
    admItemSuite->GetLocalRect(item, &r);
    ADMPoint at;
    admTrackerSuite->GetPoint(tracker, &at);
    // The max keeps a very small item from giving a cell size of 0 and a division by zero.
    const int32_t w = std::max(1, (r.right - r.left) / 3), h = std::max(1, (r.bottom - r.top) / 3);
    // Whole-number division leaves a remainder at the right and bottom edges, which the clamp puts
    // in the last cell. In an item 22 wide a cell is 7, so a click at 21 gives 3 and is brought
    // back to 2.
    const int32_t column = std::clamp(at.h / w, 0, 2), line = std::clamp(at.v / h, 0, 2);
    const int32_t point = column + 3 * line;
    admItemSuite->SetPictureID(item, kFirstPointPicture + point, nullptr);
    // A dialog callback needs the plug-in's application context before it calls the host's art
    // suites; the scope holds it until the end of this block.
    AppContextScope context(admItemSuite->GetPluginRef(item));
    editReferencePoint(p->model, p->selectedEffect, p->selectedParam, point);
    if (ADMItemRef status = p->item(23)) admItemSuite->SetText(status, p->model.status.c_str());
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// Default tracking runs first and its answer is returned on all paths; the colour is picked only
// when the mouse is released.
ADMBoolean trackSwatch(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  ParameterEditorPanel* p = panelOfItem<ParameterEditorPanel>(item);
  if (!p || admTrackerSuite->GetAction(tracker) != kMouseUp || !p->pickColor) return result;
  ParameterEditorModel& m = p->model;
  if (p->selectedEffect >= m.rows.size()) return result;
  HostColor c{};
  // The picker opens on the current representative colour. If there is none to read, it does not
  // open.
  if (!representativeColour(m.rows[p->selectedEffect].params.at(p->selectedParam), m.selectedCopy,
                            c))
    return result;
  AppContextScope context(admItemSuite->GetPluginRef(item));
  // A cancelled picker leaves the art and the status text as they were.
  if (!p->pickColor(c)) return result;
  editColour(m, p->selectedEffect, p->selectedParam, c);
  if (ADMItemRef status = p->item(23)) admItemSuite->SetText(status, m.status.c_str());
  return result;
}

// An Alt-click on the sign beside the step field switches between percent, mode 0, and fixed
// amount, mode 1. The modifier is read when the mouse is released.
ADMBoolean trackChangeMode(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  ParameterEditorPanel* p = panelOfItem<ParameterEditorPanel>(item);
  if (!p || admTrackerSuite->GetAction(tracker) != kMouseUp ||
      (admTrackerSuite->GetModifiers(tracker) & kAltModifier) == 0)
    return result;
  StepSettings& s = p->model.steps;
  s.mode = s.mode == 0 ? 1 : 0;
  // Percent and amount are kept separately, so switching brings back the number last used in that
  // mode, and the sign changes with it.
  admItemSuite->SetRealValue(p->item(19), s.mode == 1 ? s.amount : s.percent);
  admItemSuite->SetTextW(item, s.mode == 1 ? u"\u00B1" : u"%");
  admItemSuite->Invalidate(item);
  return result;
}

// updateFromSelection does nothing while the panel is hidden, so selection changes from that time
// are caught up with here.
void onShown(ADMDialogRef dialog, ADMBoolean visible) {
  ParameterEditorPanel* p = ParameterEditorPanel::of(dialog);
  if (!p || !visible) return;
  AppContextScope context(admDialogSuite->GetPluginRef(dialog));
  p->updateFromSelection();
}

// The names of the document's symbols, without the variants (a name with one "_var_" that
// does not start it): the choices of Symbol Stipple's symbol.
void collectSymbolNames(std::set<std::string>& names) {
  // Names are added to the set the caller passes, which removes duplicates and sorts them. Without
  // the symbol suite, or when counting fails, the set stays as it was.
  int32_t count = 0;
  if (!sAISymbol || sAISymbol->CountSymbols(&count) != 0) return;
  for (int32_t i = 0; i < count; ++i) {
    HostPatternHandle symbol = nullptr;
    // GetSymbolName writes into an existing host string, so an empty one is made for each symbol.
    pluginbase::HostString name = pluginbase::HostString::fromPlatform("");
    int32_t marker = 0;
    // The checks run in order, so a name is only examined after it was read. A symbol that fails
    // any of them is left out and the loop goes on.
    if (sAISymbol->GetNthSymbol(i, &symbol) != 0 || !symbol ||
        sAISymbol->GetSymbolName(symbol, name.get()) != 0 ||
        pluginbase::findVarMarker(name.get(), marker))
      continue;
    char text[256] = {};
    size_t length = 0;
    if (sAIUnicodeString->GetUTF8(name.get(), text, sizeof text, &length) == 0)
      names.insert(std::string(text, std::min(length, sizeof text - 1)));
  }
}

void setText(ADMItemRef item, const std::string& text) {
  if (item) admItemSuite->SetText(item, text.c_str());
}

// Removing entry 0 again and again empties the list, as the rest move up each time. A null popup
// is accepted.
void clearEntries(ADMItemRef popup) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  while (list && admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
}

// The id is what itemChanged later reads back: the index of the row, copy, parameter or choice.
// Entries are appended, so in the popups filled here the id equals the position. Null is returned
// when there is no list or the insertion fails.
ADMEntryRef addEntry(ADMItemRef popup, int32_t id, const std::string& text) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef e =
      list ? admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list)) : nullptr;
  if (!e) return nullptr;
  admEntrySuite->SetID(e, id);
  admEntrySuite->SetText(e, text.c_str());
  return e;
}

}  // namespace

// Null for a null dialog, or when no panel has been stored as its user data; the callbacks test
// for that before they go on.
ParameterEditorPanel* ParameterEditorPanel::of(ADMDialogRef d) {
  return d ? reinterpret_cast<ParameterEditorPanel*>(admDialogSuite->GetUserData(d)) : nullptr;
}

// Answers null before the dialog is built and after the module has stopped, so callers must be
// ready for a missing item.
ADMItemRef ParameterEditorPanel::item(int32_t id) const {
  return dialog ? admDialogSuite->GetItem(dialog, id) : nullptr;
}

// The pointer leads into model.rows and must not be kept across an update, which clears and sorts
// that vector.
EditorRow* ParameterEditorPanel::row() {
  return selectedEffect < model.rows.size() ? &model.rows[selectedEffect] : nullptr;
}

// Creates the items and attaches their callbacks, but fills in no art data; that comes when the
// panel is shown. Without a panel in the user data no item is made.
ADMErr buildParameterEditorLayout(ADMDialogRef d) {
  ParameterEditorPanel* p = ParameterEditorPanel::of(d);
  if (!p) return 0;
  // From here on item() can find the dialog's items.
  p->dialog = d;
  // The banner row takes dy at the top. The same amount moves each item down and is added to the
  // dialog's height at the end.
  const int32_t dy =
      createBannerRow(d, "Vestora", kHelpTopic, ParameterEditorPanel::kWidth, p->banners,
                      p->helpButtons, trackPanelBanner<ParameterEditorPanel>);
  for (const ItemRow& row : kItems) {
    ADMItemRef item = createItem(d, row, dy);
    if (!item) continue;
    admItemSuite->SetNotifyProc(item, onItem);
    // At first only the status line, 23, and the message area, 24, are visible. The message area
    // has to be drawn once before the first update can run.
    show(item, row.id >= 23);
    switch (row.id) {
      case 5:
        // These two entries only stand in until fillCopyPopup replaces them with the copies really
        // found.
        if (ADMListRef list = admItemSuite->GetList(item)) {
          const char* const copies[] = {"Copy 1", "Copy 2"};
          fillEntries(list, copies, 0);
        }
        break;
      case 6:
      case 20: admItemSuite->SetItemStyle(item, 2); break;
      case 11: admItemSuite->ShowUnits(item, false); break;
      case 16:
        admItemSuite->SetDrawProc(item, drawSwatch);
        admItemSuite->SetTrackProc(item, trackSwatch);
        break;
      case 17: admItemSuite->SetTrackProc(item, trackPoint); break;
      case 19:
        // The lower bound of 0 keeps the step from being negative; the direction comes from the +
        // and - buttons.
        setNumeric(item, 0, 1e9, kUnitNone, false, 3);
        admItemSuite->SetRealValue(item, p->model.steps.mode == 1 ? p->model.steps.amount
                                                                  : p->model.steps.percent);
        break;
      case 24: admItemSuite->SetDrawProc(item, drawMessage); break;
      default: break;
    }
    // Item 20 shares its case above with item 6, so its own tracking and sign are set separately.
    if (row.id == 20) {
      admItemSuite->SetTrackProc(item, trackChangeMode);
      if (p->model.steps.mode == 1) admItemSuite->SetTextW(item, u"\u00B1");
    }
  }
  if (ADMItemRef flyout = admDialogSuite->GetItem(d, -5))
    if (ADMListRef list = admItemSuite->GetList(flyout)) {
      admItemSuite->SetNotifyProc(flyout, onFlyout);
      const char* const entries[] = {"Sync Single Object Effect Copies..."};
      fillEntries(list, entries, 0);
      // The entry starts disabled; refreshSyncButton enables it when exactly one object has the
      // effect more than once.
      if (ADMEntryRef e = admListSuite->IndexEntry(list, 0)) admEntrySuite->Enable(e, false);
    }
  admDialogSuite->SetNotifyProc(d, onPanelNotify<ParameterEditorPanel>);
  setPanelIconPicture(d, p->banners ? kBannerIcon : kPlainIcon);
  admDialogSuite->SetPanelVisibilityProc(d, onShown);
  const ADMRect size{0, 0, ParameterEditorPanel::kWidth, ParameterEditorPanel::kHeight + dy};
  admDialogSuite->SetLocalRect(d, &size);
  return 0;
}

// Only parameters with exactly two choices are measured, since those can become a radio pair.
// Widths are stored by name, so a name shared by several effects takes one place.
void ParameterEditorPanel::measureNames(ADMDrawerRef drawer) {
  if (catalogue)
    for (const EffectCatalogueEntry& e : *catalogue)
      for (const EffectParamInfo& info : e.params)
        if (info.choiceNames.size() == 2)
          for (const std::string& name : info.choiceNames)
            nameWidths[name] = admDrawerSuite->GetTextWidth(drawer, name.c_str());
  // Must be set before the waiting update runs, because updateFromSelection would otherwise just
  // mark itself pending again.
  namesMeasured = true;
  if (refreshPending) {
    refreshPending = false;
    updateFromSelection();
  }
}

// Rebuilds model and controls from scratch. Row and parameter indices from before the call have no
// meaning afterwards, which is why the popups find the old choice by name.
void ParameterEditorPanel::updateFromSelection() {
  if (!dialog || !admDialogSuite->IsVisible(dialog) || !catalogue) return;
  // The request is noted and made good by measureNames at the end of the first drawing.
  if (!namesMeasured) {
    refreshPending = true;
    return;
  }
  // Copied before the model is cleared, to be compared with the new list below.
  const std::vector<HostArtHandle> before = model.targets;
  model.clear();
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  std::vector<HostArtHandle> targeted;
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle a = nullptr;
    // Art that cannot be fetched is left out of the list.
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0) targeted.push_back(a);
  }
  // The status text goes only when the targeted list differs from the art scanned last time, so
  // the report of an edit survives a refresh over the same list.
  if (targeted != before) setText(item(23), "");
  // Taken before the set is pruned, so that the message can tell no targeted art from art that
  // holds no handled effect.
  const size_t targetedCount = targeted.size();
  if (set) {
    pluginbase::pruneArtSetByStyle(set);
    // Pruning changes the set, so the earlier count may no longer be used for its indices.
    sAIArtSet->CountArtSet(set, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle a = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &a) != 0 || !a) continue;
      model.scanArt(a, *catalogue);
      model.targets.push_back(a);
    }
    // The set belongs to this function and is disposed of here; the art handles live on in
    // model.targets.
    sAIArtSet->DisposeArtSet(&set);
  }
  ADMItemRef flyout = admDialogSuite->GetItem(dialog, -5);
  ADMListRef flyoutList = flyout ? admItemSuite->GetList(flyout) : nullptr;
  if (model.rows.empty()) {
    // Hides items 1 to 22. The status line is not in the range, so a report such as the one after
    // a removal can stay visible.
    for (int32_t id = kFirstEditorItem; id <= kLastEditorItem; ++id) show(item(id), false);
    show(item(24), true);
    message = targetedCount == 0 ? 0 : 1;
    if (ADMItemRef area = item(24)) admItemSuite->Invalidate(area);
    if (ADMEntryRef e = flyoutList ? admListSuite->IndexEntry(flyoutList, 0) : nullptr)
      admEntrySuite->Enable(e, false);
  } else {
    show(item(24), false);
    message = 2;
    // Items 5 and 6 are shown here for the moment; fillCopyPopup hides them again when there is
    // just one copy. Items 11 to 22 are left to showValueControls.
    for (int32_t id = 1; id <= 10; ++id) show(item(id), true);
    // Sorted by display name; the look-up table follows the new order.
    std::stable_sort(
        model.rows.begin(), model.rows.end(),
        [](const EditorRow& a, const EditorRow& b) { return a.displayName < b.displayName; });
    model.rowOfEffect.clear();
    for (size_t i = 0; i < model.rows.size(); ++i)
      model.rowOfEffect.emplace(model.rows[i].effectName, i);
    // The order of these calls matters. fillEffectPopup settles the row that the others work on,
    // and fillCopyPopup settles the copy that the asterisks, the summary and the value controls
    // depend on.
    fillEffectPopup();
    refreshSyncButton();
    fillCopyPopup();
    fillParameterPopup();
    showSummary();
    showValueControls();
  }
  admDialogSuite->Invalidate(dialog);
}

// Looks for the remembered effect by its display name, because its index changes with the
// selection. The rows must not be empty, as the fallback uses the first one.
void ParameterEditorPanel::fillEffectPopup() {
  ADMItemRef popup = item(2);
  clearEntries(popup);
  selectedEffect = 0;
  bool found = false;
  for (size_t i = 0; i < model.rows.size(); ++i) {
    ADMEntryRef e = addEntry(popup, static_cast<int32_t>(i), model.rows[i].displayName);
    if (!found && model.rows[i].displayName == selectedEffectName) {
      found = true;
      selectedEffect = i;
      if (e) admEntrySuite->Select(e, true);
    }
  }
  // When the remembered effect is gone the first row is chosen, and its name becomes the
  // remembered one.
  if (!found) {
    selectedEffectName = model.rows.front().displayName;
    selectEntryById(popup, 0);
    if (ADMListRef list = admItemSuite->GetList(popup))
      if (ADMEntryRef e = admListSuite->IndexEntry(list, 0)) admEntrySuite->Select(e, true);
  }
}

// Low and high are the smallest and largest number of copies among the objects. The warning shows
// when the selected copy is beyond the smallest count. With 1 and 3 copies, the first copy (index
// 0) exists everywhere and gives no warning, while the second (index 1) does, as 0 < 1.
void ParameterEditorPanel::decideCopyWarning(int32_t low, int32_t high) {
  ADMItemRef warning = item(6);
  if (low != high && low - 1 < model.selectedCopy) {
    const std::string tip = "Objects with fewer than " + std::to_string(high) +
                            " copies will use their last copy of the effect";
    admItemSuite->SetTipString(warning, tip.c_str());
    show(warning, true);
  } else {
    show(warning, false);
  }
}

// Offers as many copies as the object with the most has, and decides model.selectedCopy.
void ParameterEditorPanel::fillCopyPopup() {
  EditorRow* r = row();
  const auto [low, high] = r ? model.instanceCountRange(*r) : std::make_pair(0, 0);
  ADMItemRef popup = item(5);
  if (!r || r->instances.empty() || high < 2) {
    show(popup, false);
    show(item(6), false);
    // Only the model's copy is reset. rememberedCopy keeps its value, so a later selection with
    // enough copies returns to it.
    model.selectedCopy = 0;
    return;
  }
  clearEntries(popup);
  for (int32_t i = 0; i < high; ++i) addEntry(popup, i, "Copy " + std::to_string(i + 1));
  // The remembered index must exist in this effect. Index 2 with 2 copies gives 3 > 2, so the
  // first copy is taken.
  if (rememberedCopy + 1 > high) rememberedCopy = 0;
  model.selectedCopy = rememberedCopy;
  if (ADMListRef list = admItemSuite->GetList(popup))
    if (ADMEntryRef e = admListSuite->IndexEntry(list, model.selectedCopy))
      admEntrySuite->Select(e, true);
  show(popup, true);
  decideCopyWarning(low, high);
}

// Needs at least one row; both ways in have checked that. The popup is rebuilt on a change of
// effect or copy, since names and asterisks depend on them.
void ParameterEditorPanel::fillParameterPopup() {
  if (selectedEffect >= model.rows.size()) selectedEffect = 0;
  EditorRow& r = model.rows[selectedEffect];
  ADMItemRef popup = item(8);
  clearEntries(popup);
  bool found = false;
  for (size_t i = 0; i < r.params.size(); ++i) {
    const std::string& name = r.params[i].info.displayName;
    // The asterisk is part of the entry's text only. The remembered name is compared without it,
    // so a parameter is found again when its mixed state changes.
    ADMEntryRef e = addEntry(popup, static_cast<int32_t>(i),
                             name + (r.isParamMixed(i, model.selectedCopy) ? " *" : ""));
    if (!found && name == selectedParamName) {
      found = true;
      selectedParam = i;
      if (e) admEntrySuite->Select(e, true);
    }
  }
  // A parameter the effect does not have falls back to the first one; an effect without parameters
  // leaves the remembered name empty.
  if (!found) {
    selectedParam = 0;
    selectedParamName = r.params.empty() ? std::string() : r.params.front().info.displayName;
    if (ADMListRef list = admItemSuite->GetList(popup))
      if (ADMEntryRef e = admListSuite->IndexEntry(list, 0)) admEntrySuite->Select(e, true);
  }
  if (popup) admItemSuite->Invalidate(popup);
}

// The text is emptied when no row or parameter is chosen, so an old summary does not remain.
void ParameterEditorPanel::showSummary() {
  EditorRow* r = row();
  const std::string text =
      r && selectedParam < r->params.size()
          ? summariseParameterValues(model, *r, selectedParam, hostValueFormat(decimalSeparator))
          : std::string();
  setText(item(9), text);
  if (ADMItemRef summary = item(9)) admItemSuite->Invalidate(summary);
}

// Called from showValueControls after it has checked the row and parameter that are used unchecked
// here.
void ParameterEditorPanel::fillValuePopup() {
  EditorRow& r = model.rows[selectedEffect];
  const EditorParam& p = r.params[selectedParam];
  ADMItemRef popup = item(13);
  clearEntries(popup);
  if (p.info.valueType == kText) {
    // The set lists each text once and in order. Each art gives the text of its selected copy, or
    // of its last one if it has fewer.
    std::set<std::string> texts;
    for (const ArtParamValues& v : p.currentValues)
      if (!v.texts.empty())
        texts.insert(
            v.texts[std::min<size_t>(static_cast<size_t>(model.selectedCopy), v.texts.size() - 1)]);
    // Symbol Stipple's symbol popup also offers the document's symbols, so that one not yet used
    // in the selection can be chosen.
    if (r.displayName == "Symbol Stipple" && p.info.displayName == "Symbol Name")
      collectSymbolNames(texts);
    int32_t n = 0;
    for (const std::string& t : texts) addEntry(popup, n++, t);
    return;
  }
  // The catalogue's order is kept, because the id given here is the position editChoice turns into
  // a stored value.
  for (size_t i = 0; i < p.info.choiceNames.size(); ++i)
    addEntry(popup, static_cast<int32_t>(i), p.info.choiceNames[i]);
}

// Hides the value items and then shows those the parameter's control kind needs, with the current
// value in them. Starting from hidden means no case has to know which controls the parameter
// before it used.
void ParameterEditorPanel::showValueControls() {
  EditorRow* r = row();
  for (int32_t id : kValueItems) show(item(id), false);
  if (!r || selectedParam >= r->params.size()) return;
  const EditorParam& p = r->params[selectedParam];
  const EffectParamInfo& info = p.info;
  const int32_t k = model.selectedCopy;
  // Mixed means that the instances disagree at the selected copy; in the cases below no single
  // value is then presented as the common one.
  const bool mixed = r->isParamMixed(selectedParam, k);
  switch (info.controlKind) {
    case paramcontrol::kNumberField:
    case paramcontrol::kNumberFieldWithSuffix: {
      for (int32_t id : {11, 18, 19, 20, 21, 22}) show(item(id), true);
      ADMItemRef field = item(11);
      if (info.controlKind == paramcontrol::kNumberFieldWithSuffix) {
        show(item(12), true);
        setText(item(12), info.suffix);
      }
      // Integers use a whole factor of at least 1, as editFieldValue does when it divides: a
      // displayFactor of 0.5 is cut to 0 and raised to 1. If the two places differed, a value
      // would change just by being shown and entered again.
      const bool whole = info.valueType == kInteger;
      const double factor =
          whole ? std::max(1.0, std::trunc(info.displayFactor)) : info.displayFactor;
      switch (info.unit) {
        case paramunit::kDistance:
          // Lengths take their unit from the ruler preference, and their limits go in without the
          // display factor.
          qxartkit::applyRulerUnitsToItem(field, kPreferenceSection);
          admItemSuite->ShowUnits(field, true);
          admItemSuite->SetMinFloatValue(field, static_cast<float>(info.minimum));
          admItemSuite->SetMaxFloatValue(field, static_cast<float>(info.maximum));
          break;
        case paramunit::kAngle:
          setNumeric(field, info.minimum, info.maximum, kUnitDegrees, true, 3);
          break;
        default:
          // Other numbers have their limits in shown units: a stored range of 0 to 1 with a factor
          // of 100 becomes 0 to 100.
          setNumeric(field, info.minimum * factor, info.maximum * factor,
                     info.unit == paramunit::kPercent ? kUnitPercent : kUnitNone,
                     info.unit == paramunit::kPercent, info.unit == paramunit::kPercent ? 3 : 4);
          break;
      }
      double v = 0;
      int32_t i = 0;
      // The value is read with the type the parameter is stored as, and an integer is then carried
      // over into v for display.
      const bool known = whole ? representativeInteger(p, k, i) : representativeReal(p, k, v);
      if (whole) v = i;
      // The second argument is true when there is no common value or none could be read; v may
      // then be just its initial 0.
      showReal(field, mixed || !known, shownValueOf(info, v, model.documentScale));
      break;
    }
    case paramcontrol::kPopupList: {
      show(item(13), true);
      fillValuePopup();
      double v = 0;
      int32_t i = 0;
      std::string t;
      // No entry has the index -1, so a mixed or unreadable value leaves nothing selected.
      int32_t entry = -1;
      if (!mixed) {
        // This undoes editChoice. A real is divided by secondFactor, so 1.5 with 0.5 is entry 3.
        // An enumeration is translated by choiceValues, and a number outside that table is used as
        // the entry itself. A text is searched for among the entries just filled in.
        if (info.valueType == kRealChoice && representativeReal(p, k, v))
          entry = static_cast<int32_t>(v / info.secondFactor);
        else if (info.valueType == kEnumeration && representativeInteger(p, k, i))
          entry = info.choiceValues.empty() || i < 0 ||
                          static_cast<size_t>(i) >= info.choiceValues.size()
                      ? i
                      : info.choiceValues[static_cast<size_t>(i)];
        else if (info.valueType == kText && representativeText(p, k, t)) {
          ADMListRef list = admItemSuite->GetList(item(13));
          for (int32_t n = 0; list && n < admListSuite->NumberOfEntries(list); ++n) {
            char text[256] = {};
            admEntrySuite->GetText(admListSuite->IndexEntry(list, n), text, sizeof text);
            if (t == text) entry = n;
          }
        }
      }
      ADMListRef list = admItemSuite->GetList(item(13));
      // Each entry is set explicitly, which also deselects the one chosen before.
      for (int32_t n = 0; list && n < admListSuite->NumberOfEntries(list); ++n)
        admEntrySuite->Select(admListSuite->IndexEntry(list, n), n == entry);
      break;
    }
    case paramcontrol::kRadioPair: {
      ADMItemRef first = item(14), second = item(15);
      show(first, true);
      show(second, true);
      // The pair is laid out from the measured names, so the second button follows the first
      // closely.
      if (info.choiceNames.size() == 2) {
        ADMRect a{}, b{};
        admItemSuite->GetBoundsRect(first, &a);
        // With a left edge of 44, a first name 40 wide and a size factor of 1, the first button
        // ends at 44 + 40 + 18 = 102 and the second starts at 102 + 12 = 114. A name that was not
        // measured counts as 0 wide.
        a.right = a.left +
                  static_cast<int32_t>(nameWidths[info.choiceNames[0]] + kRadioRoom * uiSizeFactor);
        b = a;
        b.left = a.right + static_cast<int32_t>(kRadioGap * uiSizeFactor);
        b.right = b.left +
                  static_cast<int32_t>(nameWidths[info.choiceNames[1]] + kRadioRoom * uiSizeFactor);
        admItemSuite->SetBoundsRect(first, &a);
        admItemSuite->SetBoundsRect(second, &b);
        setText(first, info.choiceNames[0]);
        setText(second, info.choiceNames[1]);
      }
      bool on = false;
      if (!mixed) {
        bool b = false;
        double v = 0;
        int32_t i = 0;
        // The first button stands for true in a boolean, but for 0 in a number, which matches what
        // editChoice stores for position 0.
        if (info.valueType == kBoolean && representativeBoolean(p, k, b)) on = b;
        else if (info.valueType == kRealChoice && representativeReal(p, k, v)) on = v == 0;
        else if (info.valueType == kEnumeration && representativeInteger(p, k, i)) on = i == 0;
        admItemSuite->SetBooleanValue(first, on);
        admItemSuite->SetBooleanValue(second, !on);
      } else {
        // Neither button is on while the instances disagree.
        admItemSuite->SetBooleanValue(first, false);
        admItemSuite->SetBooleanValue(second, false);
      }
      break;
    }
    case paramcontrol::kColourSwatch:
      show(item(16), true);
      // Handed over to drawSwatch, which runs later, when the invalidated item is drawn.
      colourMixed = mixed;
      if (ADMItemRef swatch = item(16)) admItemSuite->Invalidate(swatch);
      break;
    case paramcontrol::kReferencePoint: {
      ADMItemRef picker = item(17);
      show(picker, true);
      int32_t i = 0;
      // The reverse of trackPoint: point 5 shows picture 2025. Disagreeing or unreadable points
      // show the picture without a point.
      if (info.valueType == kEnumeration)
        admItemSuite->SetPictureID(
            picker,
            mixed || !representativeInteger(p, k, i) ? kNoPointPicture : kFirstPointPicture + i,
            nullptr);
      break;
    }
    default: break;
  }
}

// Fetches the key object and stores it in the model, where syncToKeyArt reads it. Called for each
// new scan and on a change of effect or copy, as the answer depends on both; the shell's main
// panel hook calls it as well.
void ParameterEditorPanel::refreshSyncButton() {
  if (!dialog) return;
  HostArtHandle key = nullptr;
  // A failed call counts as having no key object.
  if (sAIArt && sAIArt->GetKeyArt(&key) != 0) key = nullptr;
  model.keyArt = key;
  EditorRow* r = row();
  const EffectInstanceRef* ref = r && key ? r->instanceOf(key) : nullptr;
  // Sync needs at least two objects with the effect, and the key object must itself have the
  // selected copy. A key with 2 copies allows indices 0 and 1; with index 2 the button is off, and
  // the tip explains what is required.
  const bool on = r && r->instances.size() > 1 && ref && ref->count > model.selectedCopy;
  enable(item(3), on);
  admItemSuite->SetTipString(item(3), on ? kSyncTip : kNoSyncTip);
  ADMItemRef flyout = admDialogSuite->GetItem(dialog, -5);
  ADMListRef list = flyout ? admItemSuite->GetList(flyout) : nullptr;
  // The flyout entry is for the opposite case, one object with several copies, so it and the Sync
  // button are never enabled together.
  if (ADMEntryRef e = list ? admListSuite->IndexEntry(list, 0) : nullptr)
    admEntrySuite->Enable(e, r && r->instances.size() == 1 && r->instances.front().count > 1);
}

// Only a distance is shown in ruler units, so for other parameters a change of units needs no
// work.
void ParameterEditorPanel::refreshUnits() {
  EditorRow* r = row();
  if (!dialog || !r || selectedParam >= r->params.size() ||
      r->params[selectedParam].info.unit != paramunit::kDistance)
    return;
  showSummary();
  showValueControls();
}

// Used after a change of effect or copy. The parameter popup comes first, because it settles
// selectedParam for the other two.
void ParameterEditorPanel::refreshChosen() {
  fillParameterPopup();
  showSummary();
  showValueControls();
}

// Receives the changes of the dialog's items. The cases that edit art break out of the switch to
// have their status shown; those that only change a choice or setting return instead.
void ParameterEditorPanel::itemChanged(int32_t id) {
  ADMItemRef it = item(id);
  if (!it || model.rows.empty()) return;
  // Gives the ID of the active entry, which is an index into the model's lists, or -1 when nothing
  // is active.
  auto active = [&] {
    ADMListRef list = admItemSuite->GetList(it);
    ADMEntryRef e = list ? admListSuite->GetActiveEntry(list) : nullptr;
    return e ? admEntrySuite->GetID(e) : -1;
  };
  auto report = [&] { setText(item(23), model.status); };
  switch (id) {
    case 2: {
      const int32_t n = active();
      // Choosing the same effect again changes nothing and keeps the status text.
      if (n < 0 || static_cast<size_t>(n) == selectedEffect) return;
      selectedEffect = static_cast<size_t>(n);
      selectedEffectName = model.rows[selectedEffect].displayName;
      refreshSyncButton();
      fillCopyPopup();
      refreshChosen();
      setText(item(23), "");
      return;
    }
    case 5: {
      const int32_t n = active();
      if (n < 0 || n == model.selectedCopy) return;
      // The copy is remembered as well, so that the next scan can return to it.
      model.selectedCopy = rememberedCopy = n;
      const auto [low, high] = model.instanceCountRange(model.rows[selectedEffect]);
      decideCopyWarning(low, high);
      // The key object may lack the copy just chosen, so the Sync button is decided again.
      refreshSyncButton();
      refreshChosen();
      return;
    }
    case 8: {
      const int32_t n = active();
      if (n < 0 || static_cast<size_t>(n) == selectedParam) return;
      selectedParam = static_cast<size_t>(n);
      selectedParamName = model.rows[selectedEffect].params[selectedParam].info.displayName;
      // The list of parameters stays the same, so only the summary and the value controls are
      // renewed.
      showSummary();
      showValueControls();
      setText(item(23), "");
      return;
    }
    // Only the setting of the current mode is stored; the art is not touched until + or - is
    // pressed.
    case 19:
      (model.steps.mode == 1 ? model.steps.amount : model.steps.percent) =
          admItemSuite->GetRealValue(it);
      return;
    case 3: syncToKeyArt(model, selectedEffect); break;
    case 4: removeEffectCopies(model, selectedEffect); break;
    case 11: {
      const EffectParamInfo& info = model.rows[selectedEffect].params[selectedParam].info;
      const double field = info.valueType == kBoolean ? (admItemSuite->GetBooleanValue(it) ? 1 : 0)
                                                      : admItemSuite->GetRealValue(it);
      // The field shows lengths in the document's scale; the edit divides them again.
      if (editFieldValue(model, selectedEffect, selectedParam, field) == 0 &&
          model.rows[selectedEffect].effectName == "Adobe Roughen") {
        // No Roughen instance took the value, for example because its art uses the other kind of
        // size. The panel is loaded again so that the field shows what the art really holds.
        report();
        updateFromSelection();
        return;
      }
      break;
    }
    case 13: {
      ADMListRef list = admItemSuite->GetList(it);
      ADMEntryRef e = list ? admListSuite->GetActiveEntry(list) : nullptr;
      if (!e) return;
      // Both the entry's ID and its text are passed on: a text parameter stores the text, the
      // other types go by the position.
      char text[256] = {};
      admEntrySuite->GetText(e, text, sizeof text);
      editChoice(model, selectedEffect, selectedParam, admEntrySuite->GetID(e), text);
      break;
    }
    // Both buttons lead here. The state of the first one alone gives the position, 0 when it is on
    // and 1 otherwise.
    case 14:
    case 15:
      editChoice(model, selectedEffect, selectedParam,
                 admItemSuite->GetBooleanValue(item(14)) ? 0 : 1);
      break;
    // Item 21 steps up and item 22 down; Shift makes the step five times as large.
    case 21:
    case 22: stepValue(model, selectedEffect, selectedParam, id == 21, shiftKeyDown()); break;
    default: return;
  }
  report();
}

}  // namespace vestora
