// The preferences dialog (16007), the selection warning (16008) and the random fraction's
// dialog (16009): their items set up from the plug-in's settings, the hints, the
// highlight colours' squares, and what OK stores.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Panel_p.h"
#include "eve/Layout.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/EffectToolDialogs.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/files/CompanionMessages.h"

namespace seekswap {

namespace {

using namespace panel;

constexpr int32_t kHintItem = 4, kFirstHinted = 5, kLastHinted = 19, kHelpItem = 19;
constexpr int32_t kHighlightItem = 18;
constexpr uint32_t kEnterLeaveMask = 0x08000800;
constexpr int32_t kPointerEnters = 11, kPointerLeaves = -11;
constexpr const char* kPreferencesTopic = "skw1:2070235e-5c7d-4f52-b88c-b4111a2431d1";
constexpr const char16_t* kDefaultHint =
    u"Hold the cursor over a preference for additional information";

// The highlight colours in the order of the popup (Magenta, Green, Cyan, Red, Yellow).
constexpr ADMRGBColor kHighlightColors[] = {
    {0xFFFF, 0, 0xFFFF}, {0, 0xFFFF, 0}, {0, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0}, {0xFFFF, 0xFFFF, 0}};

ADMItemRef itemIn(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The host application's own name for the hint that names it.
std::string applicationName() {
  const char* name = nullptr;
  if (sAIRuntime != nullptr && sAIRuntime->GetAppName(&name) == 0 && name != nullptr && *name)
    return name;
  return "host application";
}

std::u16string hintOf(int32_t id) {
  switch (id) {
    case 5:
    case 6:
      return u"Number of art searches to save in the history list (higher values use more memory)";
    case 7:
      return widen("Art search history list will be maintained across " + applicationName() +
                   " sessions");
    case 8:
      return u"Selecting matching art, adding matching art to the selection, and removing "
             u"matching art from the selection will be undoable operations";
    case 9:
      return u"When Art Kind is set to 'Any', guides will be ignored and not matched, even when "
             u"unlocked";
    case 10:
      return u"When replacing 'Any' art, groups will be ignored; only the objects inside the "
             u"group will be replaced";
    case 11: return u"Clip groups will use the clipping path to determine the bounds of the art";
    case 12:
    case 13:
      return u"Tolerance to determine when a color is close to another (higher values mean more "
             u"colors are considered 'close')";
    case 14:
    case 15:
      return u"When picking up numerical values by clicking on the eyedropper icons, pressing the "
             u"Alt key will adjust the min and max values by the indicated amount";
    case 16:
      return u"When enabled, the document view is shifted so the located art is in the center of "
             u"the screen";
    case 17:
    case 18: return u"Color with which to highlight located art";
    case 19: return u"Click for help (opens in Brivel Manager)";
    default: return {};
  }
}

void drawHint(ADMItemRef item, ADMDrawerRef drawer) {
  SeekswapPlugin* p = seekswapPlugin();
  qxshared::drawPreferenceHint(item, drawer, p != nullptr ? p->preferencesHint.c_str() : u"");
}

ADMBoolean showPreferenceHint(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  SeekswapPlugin* p = seekswapPlugin();
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const int32_t id = admItemSuite->GetID(item);
  if (p == nullptr || (action != kPointerEnters && action != kPointerLeaves)) return 0;
  p->preferencesHint = action == kPointerEnters && id >= kFirstHinted && id <= kLastHinted
                           ? hintOf(id)
                           : kDefaultHint;
  if (ADMItemRef hint = itemIn(admItemSuite->GetDialog(item), kHintItem)) {
    admItemSuite->Invalidate(hint);
    admItemSuite->Update(hint);
  }
  return 0;
}

void fillSquare(ADMDrawerRef drawer, ADMRect r, int32_t index) {
  admDrawerSuite->SetADMColor(drawer, kThemeTextColor);
  admDrawerSuite->FillRect(drawer, &r);
  r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  admDrawerSuite->SetRGBColor(drawer, &kHighlightColors[std::clamp(index, 0, 4)]);
  admDrawerSuite->FillRect(drawer, &r);
}

void drawHighlightPopup(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  fillSquare(drawer, {r.left + 5, r.top + 4, r.left + 19, r.top + 18},
             (std::max)(activeEntryIndex(item), 0));
}

void onPreferencesHelp(ADMItemRef item, ADMNotifierRef notifier) {
  qxshared::panelitems::sendHelpTopic(kPreferencesTopic);
  sendDocsRequest(kPreferencesTopic);
  admItemSuite->DefaultNotify(item, notifier);
}

int32_t wholeOf(ADMItemRef item) {
  return static_cast<int32_t>(std::floor(admItemSuite->GetRealValue(item) + 0.01));
}

void onPreferencesOK(ADMItemRef item, ADMNotifierRef notifier) {
  SeekswapPlugin* p = seekswapPlugin();
  ADMDialogRef d = admItemSuite->GetDialog(item);
  if (p != nullptr) {
    SeekswapPreferences& prefs = p->prefs;
    std::vector<SearchCriteria>& history = p->searches.history;
    int32_t& at = p->searches.historyIndex;
    const int32_t n = std::clamp(wholeOf(itemIn(d, 6)), 1, 999);
    if (n < prefs.artSearchHistorySize) {
      const auto c = static_cast<int32_t>(history.size());
      if (c > n) {
        // Drop from the start, keeping the search shown.
        const int32_t drop = c - n;
        if (at >= drop) {
          history.erase(history.begin(), history.begin() + drop);
          at -= drop;
        } else {
          history.erase(history.begin(), history.begin() + at);
          at = 0;
          history.resize(static_cast<size_t>(n));
        }
      }
      updateHistoryArrows(searchPanel());
    }
    prefs.artSearchHistorySize = n;
    const auto checked = [d](int32_t id) {
      return admItemSuite->GetBooleanValue(itemIn(d, id)) != 0;
    };
    const bool clipping = checked(11), guides = checked(9), groups = checked(10);
    const int32_t tolerance = std::clamp(wholeOf(itemIn(d, 13)), 1, 100);
    const bool reset = clipping != prefs.useClippingPathForArtBounds ||
                       tolerance != prefs.closeColorTolerance ||
                       (p->searches.panelCriteria.art_kind == kAnyKind &&
                        (guides != prefs.ignoreGuidesForArtKindAny ||
                         groups != prefs.ignoreGroupsReplacingArtKindAny));
    prefs.maintainHistory = checked(7);
    prefs.selectionChangesUndoable = checked(8);
    prefs.ignoreGuidesForArtKindAny = guides;
    prefs.ignoreGroupsReplacingArtKindAny = groups;
    prefs.useClippingPathForArtBounds = clipping;
    prefs.closeColorTolerance = tolerance;
    p->eyedropperClearance = std::clamp(admItemSuite->GetRealValue(itemIn(d, 15)), 0.0, 50.0);
    prefs.centerViewOnLocate = checked(16);
    prefs.highlightColor = std::clamp(activeEntryIndex(itemIn(d, kHighlightItem)), 0, 4);
    if (reset) resetLocatedMatches();
  }
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initPreferencesDialog(ADMDialogRef d) {
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return 0;
  const SeekswapPreferences& prefs = p->prefs;
  if (ADMItemRef ok = itemIn(d, 1)) admItemSuite->SetNotifyProc(ok, onPreferencesOK);
  if (ADMItemRef size = itemIn(d, 6)) {
    admItemSuite->SetIntValue(size, prefs.artSearchHistorySize);
    admItemSuite->Activate(size, true);
    admItemSuite->SelectAll(size);
  }
  const std::pair<int32_t, bool> flags[] = {{7, prefs.maintainHistory},
                                            {8, prefs.selectionChangesUndoable},
                                            {9, prefs.ignoreGuidesForArtKindAny},
                                            {10, prefs.ignoreGroupsReplacingArtKindAny},
                                            {11, prefs.useClippingPathForArtBounds},
                                            {16, prefs.centerViewOnLocate}};
  for (const auto& [id, on] : flags)
    if (ADMItemRef box = itemIn(d, id)) admItemSuite->SetBooleanValue(box, on);
  if (ADMItemRef tolerance = itemIn(d, 13))
    admItemSuite->SetIntValue(tolerance, prefs.closeColorTolerance);
  if (ADMItemRef clearance = itemIn(d, 15))
    admItemSuite->SetRealValue(clearance, p->eyedropperClearance);
  if (ADMItemRef highlight = itemIn(d, kHighlightItem)) {
    admItemSuite->SetDrawProc(highlight, drawHighlightPopup);
    selectEntryIndex(highlight, prefs.highlightColor);
  }
  if (ADMItemRef help = itemIn(d, kHelpItem)) admItemSuite->SetNotifyProc(help, onPreferencesHelp);
  if (ADMItemRef hint = itemIn(d, kHintItem)) admItemSuite->SetDrawProc(hint, drawHint);
  for (int32_t id = kFirstHinted; id <= kLastHinted; ++id)
    if (ADMItemRef it = itemIn(d, id)) {
      admItemSuite->SetTrackProc(it, showPreferenceHint);
      admItemSuite->SetMask(it, admItemSuite->GetMask(it) | kEnterLeaveMask);
    }
  return 0;
}

void onSelectionWarningButton(ADMItemRef item, ADMNotifierRef notifier) {
  SeekswapPlugin* p = seekswapPlugin();
  ADMItemRef box = itemIn(admItemSuite->GetDialog(item), 3);
  if (p != nullptr && box != nullptr && admItemSuite->GetBooleanValue(box))
    p->prefs.selectionWarningDisabled = true;
  admItemSuite->DefaultNotify(item, notifier);
}

void onRandomFractionOK(ADMItemRef item, ADMNotifierRef notifier) {
  SeekswapPlugin* p = seekswapPlugin();
  if (ADMItemRef value = itemIn(admItemSuite->GetDialog(item), 4); p != nullptr && value != nullptr)
    p->prefs.addRemoveRandomValue =
        std::clamp(admItemSuite->GetRealValue(value) / 100, 0.001, 0.999);
  admItemSuite->DefaultNotify(item, notifier);
}

}  // namespace

int32_t runPreferencesDialog(HostPluginRef plugin) {
  SeekswapPlugin* p = seekswapPlugin();
  if (p != nullptr) p->preferencesHint = kDefaultHint;
  return Eve::runModalLayout(plugin, "SQPreferencesDLOG", 16007, initPreferencesDialog);
}

int32_t runSelectionWarning(HostPluginRef plugin) {
  return Eve::runModalLayout(plugin, "SQSelectionWarningDLOG", 16008, [](ADMDialogRef d) -> ADMErr {
    for (int32_t id : {1, 2})
      if (ADMItemRef button = itemIn(d, id))
        admItemSuite->SetNotifyProc(button, onSelectionWarningButton);
    return 0;
  });
}

namespace {
// Entries of the "Search Within" popup.
constexpr int32_t kWithinDocument = 0, kWithinSelection = 3;

// The current layer first, then every layer: whether one holds selected art.
bool anyLayerHasSelection() {
  int32_t count = 0;
  if (sAILayer == nullptr || sAILayer->CountLayers(&count) != 0) return false;
  HostLayerHandle current = nullptr;
  std::vector<HostLayerHandle> layers;
  if (sAILayer->GetCurrentLayer(&current) == 0 && current != nullptr) layers.push_back(current);
  for (int32_t i = 0; i < count; ++i) {
    HostLayerHandle l = nullptr;
    if (sAILayer->GetNthLayer(i, &l) == 0 && l != nullptr) layers.push_back(l);
  }
  for (HostLayerHandle l : layers) {
    HostBool selected = 0;
    if (sAILayer->LayerHasSelectedArt(l, &selected) == 0 && selected) return true;
  }
  return false;
}
}  // namespace

bool confirmSearchScope(SeekswapPlugin& p) {
  if (p.prefs.panelSearchWithin != kWithinSelection || p.prefs.selectionWarningDisabled ||
      anyLayerHasSelection())
    return true;
  if (runSelectionWarning(p.pluginRef) == kSelectionWarningCancel) return false;
  p.prefs.panelSearchWithin = kWithinDocument;
  // The scope popup shows what the search now runs over.
  if (ADMDialogRef panel = searchPanel())
    if (ADMItemRef within = itemOf(panel, panelitem::kWithin)) {
      ADMListRef list = admItemSuite->GetList(within);
      if (list != nullptr && admListSuite->NumberOfEntries(list) > 0)
        admEntrySuite->Select(admListSuite->IndexEntry(list, 0), true);
    }
  return true;
}

int32_t runRandomFractionDialog(HostPluginRef plugin) {
  return Eve::runModalLayout(
      plugin, "SQChooseRandomValueDLOG", 16009, [](ADMDialogRef d) -> ADMErr {
        SeekswapPlugin* p = seekswapPlugin();
        if (ADMItemRef ok = itemIn(d, 1)) admItemSuite->SetNotifyProc(ok, onRandomFractionOK);
        if (ADMItemRef value = itemIn(d, 4); value != nullptr && p != nullptr) {
          admItemSuite->SetPrecision(value, 1);
          admItemSuite->SetMinFloatValue(value, 0.1f);
          admItemSuite->SetMaxFloatValue(value, 99.9f);
          admItemSuite->SetSmallIncrement(value, 1);
          admItemSuite->SetRealValue(value, p->prefs.addRemoveRandomValue * 100);
          admItemSuite->SelectAll(value);
        }
        return 0;
      });
}

}  // namespace seekswap
