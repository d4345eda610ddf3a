// The Live Effect Explorer's dialog: its list, headers, buttons and highlight.
#include <cstdio>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostUIHelpers.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/explorer/dialog/LiveEffectExplorer.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using qxshared::panelitems::enable;

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr int32_t kMouseDown = 2, kMouseUp = -2, kShiftModifier = 0x20;
constexpr int32_t kTextColour = 15, kPaletteFont = 2, kItalicPaletteFont = 4;
constexpr int32_t kEntryHeight = 20;
// The position a dialog never moved has.
constexpr double kNoPosition = 99999;
// The stripe of every other entry: the light face darkened a little.
constexpr uint32_t kStripeColour = 0xC2C2C2FFu;  // opaque (194, 194, 194)
constexpr const char* kPositionKey = "VELEExplorerDlgPos";

// The dialog's user data must hold the explorer before explorerDialogInit runs; without it the
// callers get null and skip their work.
LiveEffectExplorer* explorerOf(ADMDialogRef d) {
  return d ? reinterpret_cast<LiveEffectExplorer*>(admDialogSuite->GetUserData(d)) : nullptr;
}
LiveEffectExplorer* explorerOfItem(ADMItemRef item) {
  return item ? explorerOf(admItemSuite->GetDialog(item)) : nullptr;
}
// Works only once explorerDialogInit has stored the dialog in the explorer.
ADMItemRef itemOf(LiveEffectExplorer& e, int32_t id) {
  return e.dialog ? admDialogSuite->GetItem(e.dialog, id) : nullptr;
}

// Rebuilds the list from the rows. The entries keep pointers into e.rows, so whatever adds,
// removes or moves rows must be followed by another refill before the list is drawn or read.
void refillList(LiveEffectExplorer& e) {
  ADMItemRef box = itemOf(e, 5);
  ADMListRef list = box ? admItemSuite->GetList(box) : nullptr;
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  // IDs count only the entries shown: with the second of three rows removed, the first and third
  // get 0 and 1.
  int32_t id = 0;
  for (ExplorerEffectRow& r : e.rows) {
    if (r.removed) continue;
    ADMEntryRef entry = admListSuite->InsertEntry(list, id);
    if (!entry) continue;
    admEntrySuite->SetID(entry, id++);
    admEntrySuite->SetUserData(entry, reinterpret_cast<intptr_t>(&r));
    // The selection lives in the rows, so it survives the rebuild.
    admEntrySuite->Select(entry, r.selected);
  }
  admItemSuite->Invalidate(box);
}

// Item 8 is not handled here: it starts disabled and is enabled when something is removed.
void refreshButtons(LiveEffectExplorer& e) {
  enable(itemOf(e, 6), e.anySelected());
  enable(itemOf(e, 7), e.anySelected());
  enable(itemOf(e, 9), e.canHide());
  enable(itemOf(e, 10), e.canShow());
}

// `left` and `right` are both offsets from the left edge of `b`, not coordinates. The entries and
// the header pass the same numbers, which keeps the columns aligned.
void drawText(ADMDrawerRef drawer, const ADMRect& b, int32_t left, int32_t right, const char* text,
              bool centred) {
  const ADMRect r{b.left + left, b.top, b.left + right, b.bottom};
  if (centred) admDrawerSuite->DrawTextCentered(drawer, text, &r);
  else admDrawerSuite->DrawTextLeft(drawer, text, &r);
}

void drawEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMRect b;
  admDrawerSuite->GetBoundsRect(drawer, &b);
  admDrawerSuite->ClearRect(drawer, &b);
  admEntrySuite->DefaultDraw(entry, drawer);
  const auto* r = reinterpret_cast<const ExplorerEffectRow*>(admEntrySuite->GetUserData(entry));
  if (!r) return;
  // Every other entry is striped, so that a wide row is read across.
  if (admEntrySuite->GetIndex(entry) % 2 == 1 && !admEntrySuite->IsSelected(entry)) {
    // Painted after the default drawing and before the text, so it covers the one and not the
    // other. Selected entries are left out to keep their highlight.
    admDrawerSuite->SetADMColor(drawer, static_cast<int32_t>(kStripeColour));
    admDrawerSuite->FillRect(drawer, &b);
  }
  admDrawerSuite->SetADMColor(drawer, kTextColour);
  // Italic marks a row with hidden instances. It applies to the title only; the normal font is set
  // again before the other columns.
  if (r->hiddenCount > 0) admDrawerSuite->SetFont(drawer, kItalicPaletteFont);
  drawText(drawer, b, 3, 229, r->title.c_str(), false);
  admDrawerSuite->SetFont(drawer, kPaletteFont);
  drawText(drawer, b, 226, 372, r->locations().c_str(), false);
  char text[32];
  const int32_t counts[] = {r->objectCount, r->groupCount, r->layerCount};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(text, sizeof text, "%d", counts[i]);
    // The count columns are 80 wide: 369 to 449, 449 to 529 and 529 to 609.
    drawText(drawer, b, 369 + 80 * i, 449 + 80 * i, text, true);
  }
}

// Serves both header items: item 3 draws the heading and line that span the three count columns,
// item 4 the column titles with the totals.
void drawHeader(ADMItemRef item, ADMDrawerRef drawer) {
  LiveEffectExplorer* e = explorerOfItem(item);
  ADMRect b;
  admDrawerSuite->GetBoundsRect(drawer, &b);
  admDrawerSuite->ClearRect(drawer, &b);
  admDrawerSuite->SetADMColor(drawer, kTextColour);
  if (admItemSuite->GetID(item) == 3) {
    const ADMRect r{b.left + 372, b.top + 11, b.left + 612, b.bottom};
    admDrawerSuite->DrawTextCentered(drawer, "Count by Location", &r);
    const ADMPoint from{b.left + 372, b.top + 30}, to{b.left + 612, b.top + 30};
    admDrawerSuite->DrawLine(drawer, &from, &to);
    return;
  }
  drawText(drawer, b, 3, 229, "Effect Name", false);
  drawText(drawer, b, 226, 372, "Types", false);
  char text[64];
  const std::pair<const char*, int32_t> columns[] = {{"Objects (%d)", e ? e->objectCount : 0},
                                                     {"Groups (%d)", e ? e->groupCount : 0},
                                                     {"Layers (%d)", e ? e->layerCount : 0}};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(text, sizeof text, columns[i].first, columns[i].second);
    drawText(drawer, b, 369 + 80 * i, 449 + 80 * i, text, true);
  }
}

// User changes are handled first and the buttons refreshed after them; the default handling then
// runs for every notification. It comes last so that the position and the undo work of items 1 and
// 2 are done before the dialog reacts to them.
void onItem(ADMItemRef item, ADMNotifierRef notifier) {
  LiveEffectExplorer* e = explorerOfItem(item);
  if (e && admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    AppContextScope context(admItemSuite->GetPluginRef(item));
    switch (admItemSuite->GetID(item)) {
      case 5:
        // Copies the whole list's selection into the rows, which is where the button states and
        // the actions look for it.
        if (ADMListRef list = admItemSuite->GetList(item))
          for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
            ADMEntryRef entry = admListSuite->IndexEntry(list, i);
            if (auto* r = reinterpret_cast<ExplorerEffectRow*>(admEntrySuite->GetUserData(entry)))
              r->selected = admEntrySuite->IsSelected(entry);
          }
        break;
      case 6:
        e->removeSelected();
        // There is now something to restore.
        enable(itemOf(*e, 8), true);
        refillList(*e);
        break;
      case 8:
        e->reset();
        // The old entries may point at rows that the reset has replaced, so they are rebuilt at
        // once.
        refillList(*e);
        break;
      case 9:
      case 10:
        e->setSelectedVisible(admItemSuite->GetID(item) == 10);
        // Hiding and showing keep the same rows, so a redraw is enough to update the italics.
        if (ADMItemRef box = itemOf(*e, 5)) admItemSuite->Invalidate(box);
        break;
      // Confirming stores the top left corner for the next opening and names the undo step; the
      // document was already changed as the buttons were used.
      case 1: {
        ADMRect r{};
        admDialogSuite->GetBoundsRect(e->dialog, &r);
        if (sAIPreference)
          sAIPreference->PutPointPreference(
              "Vestora", kPositionKey, {static_cast<double>(r.left), static_cast<double>(r.top)});
        if (sAIUndo) pluginbase::setUndoRedoNames("Remove Live Effects");
        break;
      }
      case 2:
        // Takes back what the buttons did to the document while the dialog was open.
        if (sAIUndo) sAIUndo->UndoChanges();
        break;
      default: break;
    }
    refreshButtons(*e);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// The highlight lasts from mouse down to mouse up, and Shift is read only at the press. The
// default tracking always follows, so the item still behaves as a button.
ADMBoolean trackHighlight(ADMItemRef item, ADMTrackerRef tracker) {
  LiveEffectExplorer* e = explorerOfItem(item);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (e && action == kMouseDown) {
    AppContextScope context(admItemSuite->GetPluginRef(item));
    e->highlight((admTrackerSuite->GetModifiers(tracker) & kShiftModifier) != 0);
  } else if (e && action == kMouseUp) {
    e->clearHighlight();
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

}  // namespace

ADMErr explorerDialogInit(ADMDialogRef d) {
  LiveEffectExplorer* e = explorerOf(d);
  if (!e) return 0;
  // Must come before refillList below, which finds the list through the stored dialog.
  e->dialog = d;
  auto item = [&](int32_t id) { return admDialogSuite->GetItem(d, id); };
  for (int32_t id : {1, 2}) admItemSuite->SetNotifyProc(item(id), onItem);
  for (int32_t id : {3, 4}) admItemSuite->SetDrawProc(item(id), drawHeader);
  if (ADMItemRef box = item(5)) {
    ADMRect r{};
    admItemSuite->GetBoundsRect(box, &r);
    ++r.bottom;
    admItemSuite->SetBoundsRect(box, &r);
    admItemSuite->SetItemStyle(box, 1);
    admItemSuite->SetNotifyProc(box, onItem);
    if (ADMListRef list = admItemSuite->GetList(box)) {
      admListSuite->SetEntryHeight(list, kEntryHeight);
      admListSuite->SetDrawProc(list, drawEntry);
    }
    refillList(*e);
  }
  const std::pair<int32_t, const char*> buttons[] = {
      {6, "Removes the selected effect(s) from the art"},
      {9, "Hides the selected effect(s) in the art"},
      {10, "Shows the selected effect(s) in the art"},
      {8, "Restores all deleted effects"}};
  for (const auto& [id, tip] : buttons) {
    admItemSuite->SetNotifyProc(item(id), onItem);
    admItemSuite->SetTipString(item(id), tip);
    // Nothing can be done until a user change reaches onItem, which sets the buttons by the
    // selection.
    enable(item(id), false);
  }
  if (ADMItemRef highlight = item(7)) {
    admItemSuite->SetTrackProc(highlight, trackHighlight);
    admItemSuite->SetTipString(
        highlight,
        "Highlights the art that includes the selected effect(s) (hold Shift to center in view)");
    enable(highlight, false);
  }
  // `at` starts at the unset value, so the dialog moves only if a preference was read and its
  // horizontal part differs from that value; otherwise it stays where the host put it.
  HostPrefPoint at{kNoPosition, kNoPosition};
  if (sAIPreference && sAIPreference->GetPointPreference("Vestora", kPositionKey, &at) == 0 &&
      at.h != kNoPosition)
    admDialogSuite->Move(d, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
  return 0;
}

}  // namespace vestora
