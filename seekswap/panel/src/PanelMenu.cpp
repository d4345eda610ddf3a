// The panel's flyout menu: the warning reset, the history cleared, Save and Manage
// Searches, and the saved searches listed after the seventh entry and loaded back.
#include "Panel_p.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/QXFile.h"
#include "products/shared/EffectPanelItems.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/criteria/SearchFile.h"
#include "seekswap/files/SearchDialogs.h"
#include "seekswap/files/SearchFiles.h"

namespace seekswap {

namespace {

using namespace panel;

constexpr int32_t kButtonDown = 2;
// Zero-based entry positions, used both to look entries up and to switch on the chosen one, so
// they must follow the menu's order. Positions 3 and 6 have no command.
constexpr int32_t kPreferences = 0, kResetWarnings = 1, kClearHistory = 2, kSaveSearch = 4,
                  kManageSearches = 5, kFirstSavedSearch = 7;
constexpr const char* kErrorReadingFile = "Error reading file.";

ADMListRef flyoutList(ADMDialogRef panel) {
  ADMItemRef flyout = itemOf(panel, panelitem::kFlyout);
  return flyout != nullptr ? admItemSuite->GetList(flyout) : nullptr;
}

// The index comes from the entry's user data and is checked against the list, so a stale value
// does nothing. Reading goes into copies, which replace the panel's criteria and pictures only
// once readSearchFile returns 0.
void loadSavedSearch(SeekswapPlugin& p, size_t index) {
  if (index >= p.searches.savedSearches.size()) return;
  QXFile file;
  if (!file.openForRead(p.searches.savedSearches[index].path)) {
    admBasicSuite->ErrorAlert(kErrorReadingFile);
    return;
  }
  // Runs as soon as the file opens, so the located matches are reset even when the read then
  // fails.
  resetLocatedMatches();
  // A failed read keeps the search the panel showed.
  SearchCriteria loaded = p.searches.panelCriteria;
  // The copy starts from the present search, so its ids and row slots are emptied to keep them
  // from mixing with the loaded ones.
  loaded.attribute_ids.clear();
  loaded.row_slots.clear();
  RowPictures pictures = p.searches.pictures;
  if (readSearchFile(loaded, pictures, file) != 0) {
    admBasicSuite->ErrorAlert(kErrorReadingFile);
    return;
  }
  // loadIntoPanel is handed only the dialog, so the shared criteria and pictures have to be in
  // place before it runs.
  p.searches.panelCriteria = loaded;
  p.searches.pictures = pictures;
  loadIntoPanel(searchPanel());
  updatePanelItemStates();
}

}  // namespace

// The list is rebuilt before the menu is filled from it, because loadSavedSearch later indexes the
// same vector.
void panel::appendSavedSearchesToMenu(ADMDialogRef panel) {
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return;
  rebuildSavedSearchList(p->searches);
  qxshared::panelitems::populateSettingsList(flyoutList(panel), p->searches.savedSearches,
                                             kFirstSavedSearch);
}

ADMBoolean panel::onPanelMenuTrack(ADMItemRef item, ADMTrackerRef tracker) {
  SeekswapPlugin* p = seekswapPlugin();
  ADMListRef list = admItemSuite->GetList(item);
  // Enabled states are refreshed on button down, before DefaultTrack takes over the tracking, so
  // the menu reflects the current preference and history.
  if (p != nullptr && list != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    if (ADMEntryRef reset = admListSuite->IndexEntry(list, kResetWarnings))
      admEntrySuite->Enable(reset, p->prefs.selectionWarningDisabled);
    if (ADMEntryRef clear = admListSuite->IndexEntry(list, kClearHistory))
      admEntrySuite->Enable(clear, !p->searches.history.empty());
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void panel::panelMenuNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  SeekswapPlugin* p = seekswapPlugin();
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (p == nullptr || chosen == nullptr) return;
  const int32_t position = admEntrySuite->GetIndex(chosen);
  ADMDialogRef panel = searchPanel();
  switch (position) {
    case kPreferences:
      // The context scope is declared in the if itself, so it also covers the invalidateLocatedArt
      // call that follows a result of 1.
      if (AppContextScope context(p->pluginRef); runPreferencesDialog(p->pluginRef) == 1)
        p->invalidateLocatedArt(p->documentView);
      break;
    case kResetWarnings: p->prefs.selectionWarningDisabled = false; break;
    case kClearHistory:
      p->searches.history.clear();
      // The index goes back to 0 along with the emptied history, and both step buttons are
      // disabled as nothing is left to step to.
      p->searches.historyIndex = 0;
      enableItem(panel, panelitem::kPrevious, false);
      enableItem(panel, panelitem::kNext, false);
      break;
    case kSaveSearch:
      if (saveSearchFromPanel(p->pluginRef, p->searches) == 1) appendSavedSearchesToMenu(panel);
      break;
    case kManageSearches:
      if (manageSearchesFromPanel(p->pluginRef, p->searches) == 1) appendSavedSearchesToMenu(panel);
      break;
    default:
      // Position 7 is the first saved search; 3 and 6 also land here and are ignored. The position
      // only tells that a saved search was chosen, while the entry's user data tells which one.
      if (position >= kFirstSavedSearch) {
        AppContextScope context(p->pluginRef);
        loadSavedSearch(*p, static_cast<size_t>(admEntrySuite->GetUserData(chosen)));
      }
      break;
  }
}

}  // namespace seekswap
