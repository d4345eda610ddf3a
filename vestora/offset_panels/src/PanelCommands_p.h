// The steps that the Offset and Block Shadow panels' procedures and flyout commands share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PanelItems_p.h"
#include "vestora/EffectSettingsList.h"
#include "PanelTargets_p.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PanelChrome.h"

namespace vestora::panelitems {

template <class Panel>
Panel* panelOfItem(ADMItemRef item) {
  return item ? Panel::of(admItemSuite->GetDialog(item)) : nullptr;
}

inline bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, kUserChanged);
}

// After the item's default notification: `step` on the item's panel when the user changed
// the item, inside the host's application context.
template <class Panel, class Step>
void onUserChange(ADMItemRef item, ADMNotifierRef notifier, Step step) {
  admItemSuite->DefaultNotify(item, notifier);
  Panel* p = panelOfItem<Panel>(item);
  if (!p || !userChanged(notifier)) return;
  AppContextScope context(admItemSuite->GetPluginRef(item));
  step(*p);
}

// Notify procedure of a panel's parameter items: `changed` with the item's id.
template <class Panel, void (Panel::*changed)(int32_t)>
void onPanelItem(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<Panel>(item, notifier,
                      [item](Panel& p) { (p.*changed)(admItemSuite->GetID(item)); });
}

// Notify procedure of a panel's flyout: the chosen entry is a named setting from
// `firstSetting` on (`load` with its list position, the entry's user data), else the fixed
// entry of that index (`command`).
template <class Panel, int32_t firstSetting, bool (Panel::*load)(size_t),
          void (Panel::*command)(int32_t)>
void onPanelFlyout(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<Panel>(item, notifier, [item](Panel& p) {
    ADMListRef list = admItemSuite->GetList(item);
    ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr;
    if (!chosen) return;
    const int32_t index = admEntrySuite->GetIndex(chosen);
    if (index >= firstSetting) (p.*load)(static_cast<size_t>(admEntrySuite->GetUserData(chosen)));
    else (p.*command)(index);
  });
}

// Notify procedure of a panel's dialog: the banner row follows the panel's width.
template <class Panel>
void onPanelNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(dialog, notifier);
  Panel* p = Panel::of(dialog);
  if (p && admNotifierSuite->IsNotifierType(notifier, kBoundsChanged) &&
      !admNotifierSuite->GetItem(notifier))
    qxshared::onPanelBoundsChanged(dialog, p->helpButtons);
}

// Track procedure of a panel's banner: the panel's tool becomes the current tool.
template <class Panel>
ADMBoolean trackPanelBanner(ADMItemRef item, ADMTrackerRef tracker) {
  if (Panel* p = panelOfItem<Panel>(item); p && p->selectTool) p->selectTool();
  return admItemSuite->DefaultTrack(item, tracker);
}

inline void nameUndo(const char* name) {
  if (sAIUndo) pluginbase::setUndoRedoNames(name);
}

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

// The start of a swatch's drawing: the default drawing and, for a disabled swatch, only a
// sunken frame. Answers false when the drawing is done.
inline bool beginSwatchDrawing(ADMItemRef item, ADMDrawerRef drawer, ADMRect& local) {
  admItemSuite->DefaultDraw(item, drawer);
  admItemSuite->GetLocalRect(item, &local);
  if (admItemSuite->IsEnabled(item)) return true;
  ADMRect b;
  admDrawerSuite->GetBoundsRect(drawer, &b);
  admDrawerSuite->DrawSunkenRect(drawer, &b);
  return false;
}

}  // namespace vestora::panelitems
