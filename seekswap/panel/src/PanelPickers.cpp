// The gradient and pattern pickers of the swatches 117/154 and 122/157: the document's
// gradients or patterns (or only those that are swatches) with a preview and the name of
// each, the choice stored into the criterion on OK.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>


#include "Panel_p.h"
#include "eve/Layout.h"
#include "host/PaintSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "seekswap/criteria/CriteriaPreviews.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ViewState.h"

namespace seekswap {

namespace {

using namespace panel;

constexpr int32_t kButtonUp = -2;
constexpr int32_t kListItem = 4, kSwatchesOnlyItem = 5;
// Leaves room for the 22-unit well that drawEntry places from 2 to 24 below the entry's top.
constexpr int32_t kEntryHeight = 27;

// One open picker: what it lists and the previews of its entries (by entry id).
struct Picker {
  // Decides which suite is called and which handle type the untyped pointers are cast back to, so
  // it must be set before the list is filled.
  bool gradient = true;
  void* picked = nullptr;  // the gradient or pattern handle
  // Runs parallel to handles: the entry with ID 2 uses previews[2] and handles[2].
  std::vector<PanelImage> previews;
  std::vector<void*> handles;
};
// Shared by the list, checkbox and OK callbacks, which receive only ADM references. openPicker
// resets it before and after the modal dialog.
Picker gPicker;

// Returns a pointer into the live panel criteria, so a write through it changes the current search
// directly. Any other item number gives null.
SearchColor* recordOf(int32_t swatch) {
  SearchCriteria& c = seekswapPlugin()->searches.panelCriteria;
  switch (swatch) {
    case 117: return &c.path_stroke_gradient_def;
    case 154: return &c.path_fill_gradient_def;
    case 122: return &c.path_stroke_pattern_def;
    case 157: return &c.path_fill_pattern_def;
    default: return nullptr;
  }
}

// Returns an empty string for a null reference or a failed conversion, and cuts longer text at
// kHostNameUnits. The copy matters because nameOf's host string ends with that call.
std::u16string hostText(HostUnicodeString s) {
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (s == nullptr || sAIUnicodeString->GetUTF16(s, &text, &length) != 0 || text == nullptr)
    return {};
  return std::u16string(
      text, static_cast<size_t>((std::min)(length, static_cast<int32_t>(kHostNameUnits))));
}

std::u16string nameOf(void* handle) {
  // The suites write the name into an existing host string, so an empty one is created first; if
  // that fails, the name is empty.
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  if (name.get() == nullptr) return {};
  const HostErr err =
      gPicker.gradient
          ? sAIGradient->GetGradientName(static_cast<HostGradientHandle>(handle), name.get())
          : sAIPattern->GetPatternName(static_cast<HostPatternHandle>(handle), name.get());
  return err == 0 ? hostText(name.get()) : std::u16string{};
}

// The entry's swatch as the document paints it (a gradient or pattern on its own square).
PanelImage entryPreview(void* handle) {
  // A temporary color is enough here, as only the rendered image is kept and the search criteria
  // stay untouched.
  SearchColor c;
  if (gPicker.gradient) {
    c.color.kind = colorkind::kGradient;
    c.color.c.gradient.gradient = static_cast<HostGradientHandle>(handle);
  } else {
    setPatternColor(c, static_cast<HostPatternHandle>(handle));
  }
  PanelImage image;
  renderSwatchPreview(c.color, image, swatchBackground());
  return image;
}

// Default drawing comes first so that the name, well, picture and separator land on top of it.
// Both vectors are checked against the ID, so an entry without data still gets its well and line.
void drawEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->ClearRect(drawer, &r);
  admEntrySuite->DefaultDraw(entry, drawer);
  const auto id = static_cast<size_t>(admEntrySuite->GetID(entry));
  if (id < gPicker.handles.size()) {
    const std::u16string name = nameOf(gPicker.handles[id]);
    // Text starts 6 units to the right of the well, whose right edge is at 24.
    const ADMRect text{r.left + 30, r.top, r.left + 186, r.bottom};
    admDrawerSuite->SetADMColor(drawer, kThemeTextColor);
    admDrawerSuite->DrawTextLeftW(drawer, name.c_str(), &text);
  }
  // The picture is placed at 3, one unit inside the well's corner at 2, so the black shows as an
  // edge at the top and left.
  const ADMRect well{r.left + 2, r.top + 2, r.left + 24, r.top + 24};
  const ADMRGBColor black{0, 0, 0};
  admDrawerSuite->SetRGBColor(drawer, &black);
  admDrawerSuite->FillRect(drawer, &well);
  SeekswapPlugin* p = seekswapPlugin();
  // Drawn before the preview, so it lies beneath a gradient; patterns go straight onto the black
  // well.
  if (gPicker.gradient && p != nullptr) drawImage(drawer, p->images[0], {r.left + 3, r.top + 3});
  if (id < gPicker.previews.size())
    drawImage(drawer, gPicker.previews[id], {r.left + 3, r.top + 3},
              gPicker.previews[id].width == kSwatchPreviewSide);
  const ADMRGBColor line{0x1800, 0x1800, 0x1800};
  admDrawerSuite->SetRGBColor(drawer, &line);
  const ADMPoint from{r.left, r.bottom}, to{r.right, r.bottom};
  admDrawerSuite->DrawLine(drawer, &from, &to);
}

// Rebuilds entries, handles and previews together, then restores the selection. With a null list
// the vectors are still emptied, and nothing else happens.
void fillList(ADMListRef list, bool swatchesOnly) {
  gPicker.previews.clear();
  gPicker.handles.clear();
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  std::vector<void*> found;
  // Swatches are filtered by color kind before the matching handle is read. Two swatches that
  // share a gradient or pattern produce two entries, since duplicates are not removed.
  if (swatchesOnly) {
    HostSwatchListRef swatches = nullptr;
    int32_t n = 0;
    if (sAISwatchList != nullptr && sAISwatchList->GetSwatchList(nullptr, &swatches) == 0 &&
        sAISwatchList->CountSwatches(swatches, &n) == 0)
      for (int32_t i = 0; i < n; ++i) {
        HostSwatchRef s = nullptr;
        HostColor c{};
        if (sAISwatchList->GetNthSwatch(swatches, i, &s) != 0 || s == nullptr ||
            sAISwatchList->GetAIColor(s, &c) != 0)
          continue;
        if (gPicker.gradient && c.kind == colorkind::kGradient && c.c.gradient.gradient != nullptr)
          found.push_back(c.c.gradient.gradient);
        if (!gPicker.gradient && c.kind == colorkind::kPattern && c.c.pattern.pattern != nullptr)
          found.push_back(c.c.pattern.pattern);
      }
  } else {
    int32_t n = 0;
    // A nonzero error code sets the count to 0, so the loop is skipped and the list stays empty.
    if (gPicker.gradient ? sAIGradient->CountGradients(&n) : sAIPattern->CountPatterns(&n)) n = 0;
    for (int32_t i = 0; i < n; ++i) {
      HostGradientHandle g = nullptr;
      HostPatternHandle q = nullptr;
      const HostErr err =
          gPicker.gradient ? sAIGradient->GetNthGradient(i, &g) : sAIPattern->GetNthPattern(i, &q);
      void* h = gPicker.gradient ? static_cast<void*>(g) : static_cast<void*>(q);
      if (err == 0 && h != nullptr) found.push_back(h);
    }
  }
  bool selected = false;
  for (size_t i = 0; i < found.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    // The ID is the index into the two vectors, while the user data carries the handle itself,
    // which is what onListChanged and onPickerOK read back.
    admEntrySuite->SetID(e, static_cast<int32_t>(i));
    admEntrySuite->SetUserData(e, reinterpret_cast<intptr_t>(found[i]));
    // Only the first match is selected, which matters when the same handle is listed twice.
    if (found[i] == gPicker.picked && !selected) {
      admEntrySuite->Select(e, true);
      selected = true;
    }
    gPicker.handles.push_back(found[i]);
    gPicker.previews.push_back(entryPreview(found[i]));
  }
  // When the earlier pick is not listed, the first entry takes its place; picked becomes null only
  // if nothing was found.
  if (!selected) {
    gPicker.picked = found.empty() ? nullptr : found.front();
    if (!found.empty()) admEntrySuite->Select(admListSuite->IndexEntry(list, 0), true);
  }
}

// Keeps picked in step with the user's selection, so that a refill through the checkbox can select
// the same handle again.
void onListChanged(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier))
    if (ADMEntryRef e = admListSuite->GetActiveEntry(admItemSuite->GetList(item)))
      gPicker.picked = reinterpret_cast<void*>(admEntrySuite->GetUserData(e));
  admItemSuite->DefaultNotify(item, notifier);
}

void onSwatchesOnlyChanged(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) {
    AppContextScope context(seekswapPlugin()->pluginRef);
    ADMItemRef list = admDialogSuite->GetItem(admItemSuite->GetDialog(item), kListItem);
    // If the current pick is not among the swatches, fillList moves it to the first entry, and
    // unticking the box does not bring the earlier pick back.
    fillList(list != nullptr ? admItemSuite->GetList(list) : nullptr,
             admItemSuite->GetBooleanValue(item) != 0);
    if (list != nullptr) admItemSuite->Invalidate(list);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// The swatch number arrives in the OK item's user data. The choice is taken from the active entry;
// with none active the criterion is left alone, but the checkbox state is still stored.
void onPickerOK(ADMItemRef item, ADMNotifierRef notifier) {
  SeekswapPlugin* p = seekswapPlugin();
  const auto swatch = static_cast<int32_t>(admItemSuite->GetUserData(item));
  SearchColor* record = recordOf(swatch);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  ADMItemRef list = admDialogSuite->GetItem(d, kListItem);
  ADMEntryRef e =
      list != nullptr ? admListSuite->GetActiveEntry(admItemSuite->GetList(list)) : nullptr;
  if (record != nullptr && e != nullptr) {
    void* chosen = reinterpret_cast<void*>(admEntrySuite->GetUserData(e));
    record->customColor = nullptr;
    if (gPicker.gradient) {
      record->color.kind = colorkind::kGradient;
      record->color.c.gradient.gradient = static_cast<HostGradientHandle>(chosen);
    } else {
      setPatternColor(*record, static_cast<HostPatternHandle>(chosen));
    }
    // Called after the new handle is in the record, since the description is made from the
    // record's color.
    describeSearchColor(*record, colorEnvironment());
    // The criterion's picture in the panel.
    const auto at = static_cast<size_t>(admEntrySuite->GetID(e));
    // Picture slots by swatch: 117 uses 3, 122 uses 4, 154 uses 5 and 157 uses 6. No other number
    // gets here, because recordOf returned a record. The preview is copied, so it outlasts the
    // picker's reset.
    PanelImage& picture = p->images[swatch == 117 ? 3 : swatch == 122 ? 4 : swatch == 154 ? 5 : 6];
    if (at < gPicker.previews.size()) picture = gPicker.previews[at];
    if (ADMItemRef s = itemOf(searchPanel(), swatch)) {
      admItemSuite->Invalidate(s);
      // Sent as a user change, so the swatch's notifier handles the pick as it would a direct
      // edit.
      admItemSuite->SendNotify(s, qxshared::panelitems::kUserChanged);
    }
  }
  admItemSuite->DefaultNotify(item, notifier);
  if (ADMItemRef box = admDialogSuite->GetItem(d, kSwatchesOnlyItem)) {
    // The preference is written here and not when the box is toggled, so leaving the dialog
    // without OK keeps the former setting.
    const bool only = admItemSuite->GetBooleanValue(box) != 0;
    (gPicker.gradient ? p->prefs.swatchGradientsOnly : p->prefs.swatchPatternsOnly) = only;
  }
}

// The item is tracked normally first; the picker opens only on button up over an enabled item with
// a document open.
ADMBoolean openPicker(ADMItemRef item, ADMTrackerRef tracker, bool gradient) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  if (!admItemSuite->IsEnabled(item) || admTrackerSuite->GetAction(tracker) != kButtonUp)
    return result;
  // Tracking is ended before the modal dialog starts its own event handling.
  admTrackerSuite->Abort(tracker);
  SeekswapPlugin* p = seekswapPlugin();
  AppContextScope context(p->pluginRef);
  if (!qxshared::documentOpen()) return result;
  const int32_t swatch = admItemSuite->GetID(item);
  const SearchColor* record = recordOf(swatch);
  // Mode and starting pick must be set before runModalLayout, because its setup function calls
  // fillList, which reads both.
  gPicker = Picker{};
  gPicker.gradient = gradient;
  if (record != nullptr)
    gPicker.picked = gradient ? static_cast<void*>(record->color.c.gradient.gradient)
                              : static_cast<void*>(record->color.c.pattern.pattern);
  const bool only = gradient ? p->prefs.swatchGradientsOnly : p->prefs.swatchPatternsOnly;
  Eve::runModalLayout(
      p->pluginRef, gradient ? "SQGradientPickerDLOG" : "SQPatternPickerDLOG",
      gradient ? 16001 : 16002,
      [swatch, only](ADMDialogRef d) -> ADMErr {
        if (ADMItemRef ok = admDialogSuite->GetItem(d, 1)) {
          admItemSuite->SetNotifyProc(ok, onPickerOK);
          admItemSuite->SetUserData(ok, swatch);
        }
        if (ADMItemRef list = admDialogSuite->GetItem(d, kListItem)) {
          admItemSuite->SetItemStyle(list, 8);
          admItemSuite->SetFont(list, 2);
          admItemSuite->SetNotifyProc(list, onListChanged);
          ADMListRef entries = admItemSuite->GetList(list);
          // Entry height and draw procedure are set before fillList inserts the entries.
          admListSuite->SetEntryHeight(entries, kEntryHeight);
          admListSuite->SetDrawProc(entries, drawEntry);
          fillList(entries, only);
        }
        if (ADMItemRef box = admDialogSuite->GetItem(d, kSwatchesOnlyItem)) {
          // The value is set before the notifier is attached, so the initial state cannot trigger
          // a second fill of the list.
          admItemSuite->SetBooleanValue(box, only);
          admItemSuite->SetNotifyProc(box, onSwatchesOnlyChanged);
        }
        return 0;
      },
      swatch);
  // Releases the previews and forgets the handles however the dialog ended; anything chosen was
  // already stored by onPickerOK.
  gPicker = Picker{};
  // Both pickers leave no undo step of their own.
  if (sAIUndo != nullptr) sAIUndo->SetSilent(true);
  return result;
}

}  // namespace

ADMBoolean panel::openGradientPicker(ADMItemRef item, ADMTrackerRef tracker) {
  return openPicker(item, tracker, true);
}
ADMBoolean panel::openPatternPicker(ADMItemRef item, ADMTrackerRef tracker) {
  return openPicker(item, tracker, false);
}

}  // namespace seekswap
