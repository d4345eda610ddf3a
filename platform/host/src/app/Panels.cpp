// The application's panels: each with its platform window in the application window, its
// flyout menu and the plug-in's handlers, run as the application runs them.
#include "AppState.h"
#include "AppWindows.h"

namespace qxhost::app {

void Panels::reset() {
  for (auto& [ref, panel] : panels_)
    if (panel->ownWindow) destroyUIWindow(panel->window);
  panels_.clear();
  windowFactory_ = nullptr;
  menus_.clear();
}

void* Panels::openAppWindow() {
  destroyUIWindow(appWindow_);
  appWindow_ = makeAppWindow();
  return appWindow_;
}

ui::PanelState* Panels::panel(HostPanelRef panel) const {
  auto it = panels_.find(panel);
  return it == panels_.end() ? nullptr : it->second.get();
}

std::vector<HostPanelRef> Panels::refs() const {
  std::vector<HostPanelRef> out;
  for (auto& [ref, p] : panels_) out.push_back(ref);
  return out;
}

HostPanelRef Panels::create(std::unique_ptr<ui::PanelState> rec) {
  auto ref = reinterpret_cast<HostPanelRef>(rec.get());
  ui::PanelState* p = rec.get();
  panels_[ref] = std::move(rec);
  if (windowFactory_) {
    p->window = windowFactory_(ref);
  } else {
    p->window = makePanelWindow(appWindow_, p->title, p->width, p->height);
    p->ownWindow = p->window != nullptr;
  }
  return ref;
}

void Panels::destroy(HostPanelRef ref) {
  ui::PanelState* p = panel(ref);
  if (!p) return;
  if (p->ownWindow) destroyUIWindow(p->window);
  panels_.erase(ref);
}

void Panels::show(HostPanelRef ref, bool shown, bool onChangeOnly) {
  ui::PanelState* p = panel(ref);
  if (!p) return;
  const bool changed = p->shown != shown;
  p->shown = shown;
  if ((changed || !onChangeOnly) && p->visibilityProc) p->visibilityProc(ref, shown ? 1 : 0);
}

void Panels::resize(HostPanelRef ref, double width, double height, bool requested) {
  ui::PanelState* p = panel(ref);
  if (!p) return;
  p->width = width;
  p->height = height;
  if (requested) ++p->resizeRequests;
  // The host's own window takes the new size before the plug-in hears of it; a window
  // from the factory is the factory's to size.
  if (p->ownWindow) sizePanelWindow(p->window, width, height);
  if (p->sizeProc) p->sizeProc(ref);
}

void Panels::setWindowFactory(std::function<void*(HostPanelRef)> factory) {
  windowFactory_ = std::move(factory);
}

std::vector<ui::FlyoutItem>* Panels::menu(HostFlyoutMenuRef menu) const {
  auto it = menus_.find(menu);
  return it == menus_.end() ? nullptr : it->second.get();
}

HostFlyoutMenuRef Panels::createMenu() {
  auto items = std::make_unique<std::vector<ui::FlyoutItem>>();
  auto ref = reinterpret_cast<HostFlyoutMenuRef>(items.get());
  menus_[ref] = std::move(items);
  return ref;
}

void Panels::destroyMenu(HostFlyoutMenuRef menu) {
  auto it = menus_.find(menu);
  if (it == menus_.end()) return;
  const std::unique_ptr<std::vector<ui::FlyoutItem>> items = std::move(it->second);
  menus_.erase(it);
  for (auto& [ref, others] : menus_)
    for (ui::FlyoutItem& i : *others)
      if (i.submenu == menu) i.submenu = nullptr;
  for (const ui::FlyoutItem& i : *items)
    if (i.submenu) destroyMenu(i.submenu);
}

bool Panels::holds(HostFlyoutMenuRef outer, HostFlyoutMenuRef inner) const {
  if (outer == inner) return true;
  if (const auto* items = menu(outer))
    for (const ui::FlyoutItem& i : *items)
      if (i.submenu && holds(i.submenu, inner)) return true;
  return false;
}

bool Panels::attached(HostFlyoutMenuRef submenu) const {
  for (const auto& [ref, items] : menus_)
    for (const ui::FlyoutItem& i : *items)
      if (i.submenu == submenu) return true;
  return false;
}

void Panels::chooseFlyout(HostPanelRef ref, uint32_t number) {
  ui::PanelState* p = panel(ref);
  if (!p) return;
  if (p->preVisibilityProc) p->preVisibilityProc(ref);
  if (p->flyoutProc) p->flyoutProc(ref, number);
}

bool Panels::chooseFlyoutSubmenu(HostPanelRef ref, uint32_t number, uint32_t subNumber) {
  ui::PanelState* p = panel(ref);
  if (!p) return false;
  if (p->preVisibilityProc) p->preVisibilityProc(ref);
  // The opening handler may have rebuilt the menu: look the entries up afterwards.
  const auto* items = menu(p->menu);
  if (!items || number < 1 || number > items->size()) return false;
  const auto* sub = menu((*items)[number - 1].submenu);
  if (!sub || subNumber < 1 || subNumber > sub->size()) return false;
  const ui::FlyoutItem& chosen = (*sub)[subNumber - 1];
  if (chosen.separator) return false;
  if (p->flyoutProc) p->flyoutProc(ref, chosen.item);
  return true;
}

}  // namespace qxhost::app

// ---- qxhost/UI.h

namespace qxhost::ui {

std::vector<HostPanelRef> panels() { return app::panels().refs(); }
PanelState* panelState(HostPanelRef panel) { return app::panels().panel(panel); }
void setPanelWindowFactory(std::function<void*(HostPanelRef)> factory) {
  app::panels().setWindowFactory(std::move(factory));
}
void resizePanel(HostPanelRef panel, double width, double height) {
  app::panels().resize(panel, width, height, false);
}
void setPanelShown(HostPanelRef panel, bool shown) { app::panels().show(panel, shown, false); }
const std::vector<FlyoutItem>* flyoutItems(HostFlyoutMenuRef menu) {
  return app::panels().menu(menu);
}
void chooseFlyoutItem(HostPanelRef panel, uint32_t number) {
  app::panels().chooseFlyout(panel, number);
}
bool chooseFlyoutSubmenuItem(HostPanelRef panel, uint32_t number, uint32_t subNumber) {
  return app::panels().chooseFlyoutSubmenu(panel, number, subNumber);
}

}  // namespace qxhost::ui
