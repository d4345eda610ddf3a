// The procedures of an effect panel, for any panel type Panel that finds itself from its
// dialog (Panel::of) and says whether it shows help buttons (helpButtons) and how its tool
// is chosen (selectTool): item and flyout notifications in the host's application
// context, the banner row that follows the panel's width, the banner that chooses the
// tool, and the start of a swatch's drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QXDM/ADMSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"

namespace qxshared::panelitems {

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

}  // namespace qxshared::panelitems
