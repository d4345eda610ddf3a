// The steps that the Offset and Block Shadow panels' flyout commands share over their
// effects' instances and settings folders (the procedures: products/shared/EffectPanel.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/EffectSettingsList.h"
#include "vestora/effect_panels/PanelTargets.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanel.h"

namespace vestora::panelitems {

using namespace qxshared::panelitems;


// Detach All: every selected art with an instance; the detached art is selected.
template <class P>
void detachAllSelected(const EffectInstanceAccess<P>& access, const char* undoName) {
  std::vector<HostArtHandle> detached;
  for (HostArtHandle art : selectedArtOf(access))
    if (access.count && access.count(art) > 0 && access.detach) access.detach(art, detached);
  if (detached.empty()) return;
  nameUndo(undoName);
  selectOnly(detached);
}

// Remove All: every instance of the selected art.
template <class P>
void removeAllSelected(const EffectInstanceAccess<P>& access, const char* undoName) {
  for (HostArtHandle art : selectedArtOf(access))
    if (access.remove) access.remove(art);
  nameUndo(undoName);
}

// The panel parameters into instance `index` of every selected art ([Default Settings]
// and a loaded setting); answers whether there was any.
template <class P>
bool writeSelected(const EffectInstanceAccess<P>& access, int32_t index, const P& params) {
  const std::vector<HostArtHandle> selected = selectedArtOf(access);
  for (HostArtHandle art : selected) {
    if (access.writeAll) access.writeAll(art, index, params);
    if (access.refreshToolTarget) access.refreshToolTarget(art);
  }
  return !selected.empty();
}

// The named settings of a flyout: the list rebuilt from the folder and its entries after
// the fixed ones; a save or manage that changed the files rebuilds them.
inline void refreshSettingsMenu(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                                const SettingsFolderAccess& folder, int32_t first) {
  fillSettingsList(list, folder);
  if (ADMListRef entries = flyout ? admItemSuite->GetList(flyout) : nullptr)
    populateSettingsList(entries, list, first);
}
inline bool saveSettingsOfMenu(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                               const SettingsFolderAccess& folder, int32_t first,
                               const char* product, const std::function<bool(QXFile&)>& write) {
  if (!saveNamedSettings(list, folder, product, write)) return false;
  refreshSettingsMenu(flyout, list, folder, first);
  return true;
}
inline bool manageSettingsOfMenu(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                                 const SettingsFolderAccess& folder, int32_t first) {
  if (!manageNamedSettings(list, folder)) return false;
  refreshSettingsMenu(flyout, list, folder, first);
  return true;
}
// Opens the setting at `position` for loading; the error alert `failure` when it cannot.
inline bool openSettingsOfMenu(const std::vector<SettingsFileEntry>& list,
                               const SettingsFolderAccess& folder, size_t position, QXFile& stream,
                               const char* failure) {
  if (openNamedSettings(list, folder, position, stream)) return true;
  admBasicSuite->ErrorAlert(failure);
  return false;
}

// The flyout commands every effect panel has (flyout:: of EffectPanelBase.h): detach and
// remove the selected art's instances, the tool's preferences, Save and Manage Settings,
// and "[Default Settings]" (`reset`, then written into the selected instances). True when
// `index` was one of them.
template <class Panel>
bool runCommonFlyoutCommand(Panel& p, int32_t index, void (Panel::*reset)()) {
  const EffectPanelTraits& traits = Panel::kTraits;
  const std::string effects = traits.effects;
  const int32_t settings = traits.firstSettingsEntry;
  if (index == flyout::kDetachAll) {
    detachAllSelected(p.instances, ("Detach All " + effects).c_str());
  } else if (index == flyout::kRemoveAll) {
    removeAllSelected(p.instances, ("Remove All " + effects).c_str());
    enable(p.item(traits.applyButton), true);
  } else if (index == traits.preferencesEntry) {
    if (p.showToolPreferences) p.showToolPreferences();
  } else if (index == settings - flyout::kSaveBeforeSettings) {
    p.saveSettings();
  } else if (index == settings - flyout::kManageBeforeSettings) {
    p.manageSettings();
  } else if (index == settings - flyout::kDefaultsBeforeSettings) {
    (p.*reset)();
    if (writeSelected(p.instances, p.selectedIndex, p.params))
      nameUndo(("Reset " + effects + " to Default Settings").c_str());
  } else {
    return false;
  }
  return true;
}

// Enables the flyout's detach and remove entries while a targeted art carries an
// instance; answers whether one does.
template <class Panel>
bool enableTargetEntries(Panel& p, ADMListRef list) {
  const bool any = p.hasTargets();
  for (int32_t i : {flyout::kDetachAll, flyout::kRemoveAll})
    admEntrySuite->Enable(admListSuite->IndexEntry(list, i), any);
  return any;
}

}  // namespace vestora::panelitems
