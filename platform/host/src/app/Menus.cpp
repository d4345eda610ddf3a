// The application's menus: groups and items, the host's updating of them and the user's
// choosing of an item.
#include <algorithm>

#include "AppState.h"
#include "qxhost/Filters.h"
#include "qxhost/Host.h"

namespace qxhost::app {
void Menus::reset() {
  items_.clear();
  groups_.clear();
  for (const char* name : {kHostToolPalettesMenuGroup, kHostWindowUtilitiesMenuGroup, "About",
                           "Help Menu", "SelectExternal", "Effects", "Object Utilities",
                           "View Mode", "Type Utilities", "Objects Paths Popup"}) {
    auto g = std::make_unique<HostMenuGroupRec>();
    g->name = name;
    groups_.push_back(std::move(g));
  }
}

HostMenuGroupRec* Menus::group(HostMenuGroup g) const { return recordOf(groups_, g); }
HostMenuItemRec* Menus::item(HostMenuItemHandle i) const { return recordOf(items_, i); }

HostMenuGroupRec* Menus::groupNamed(const std::string& name) const {
  for (auto& g : groups_)
    if (g->name == name) return g.get();
  return nullptr;
}
HostMenuItemRec* Menus::itemNamed(const std::string& name) const {
  for (auto& i : items_)
    if (i->s.name == name) return i.get();
  return nullptr;
}

HostErr Menus::addGroup(const char* name, int32_t options, HostMenuItemHandle parent,
                        HostMenuGroup* out) {
  if (!name || !*name || !out) return hosterr::kBadParameter;
  if (groupNamed(name)) {
    log("menu group '" + std::string(name) + "' exists already");
    return hosterr::kBadParameter;
  }
  auto g = std::make_unique<HostMenuGroupRec>();
  g->name = name;
  g->options = options;
  g->parent = parent;
  *out = g.get();
  groups_.push_back(std::move(g));
  return hosterr::kNoError;
}

HostErr Menus::addItem(HostPluginRef owner, const char* name, const char* group,
                       const std::u16string& text, int32_t options, HostMenuItemHandle* out) {
  HostMenuGroupRec* g = groupNamed(group);
  if (!g) return hosterr::kNotFound;
  if (HostMenuItemRec* had = itemNamed(name)) {
    // A module that shut down and starts again gets its own item back, with its handle
    // and the submenu it opens; any other taken name is refused.
    if (had->s.owner != owner || runningOwner(owner) || !knownPlugin(owner)) {
      log("menu item '" + std::string(name) + "' exists already");
      return hosterr::kBadParameter;
    }
    const HostMenuGroup submenu = had->s.submenu;
    had->s = MenuItemState{};
    had->s.owner = owner;
    had->s.name = name;
    had->s.group = g;
    had->s.text = text;
    had->s.options = options;
    had->s.submenu = submenu;
    *out = had;
    log("menu item '" + std::string(name) + "' in '" + g->name + "' again");
    return hosterr::kNoError;
  }
  auto i = std::make_unique<HostMenuItemRec>();
  i->s.owner = owner;
  i->s.name = name;
  i->s.group = g;
  i->s.text = text;
  i->s.options = options;
  *out = i.get();
  items_.push_back(std::move(i));
  log("menu item '" + std::string(name) + "' in '" + g->name + "'");
  return hosterr::kNoError;
}

HostErr Menus::removeItem(HostMenuItemHandle handle) {
  HostMenuItemRec* i = item(handle);
  if (!i || i->s.submenu) return hosterr::kBadParameter;
  log("menu item '" + i->s.name + "' removed");
  std::erase_if(items_, [i](const std::unique_ptr<HostMenuItemRec>& r) { return r.get() == i; });
  return hosterr::kNoError;
}

HostErr Menus::send(HostMenuItemHandle item, const char* selector) const {
  HostMenuItemRec* i = this->item(item);
  if (!i) return hosterr::kBadParameter;
  Module* m = runningOwner(i->s.owner);
  if (!m) {
    log("menu item '" + i->s.name + "': owner not running, no '" + selector + "'");
    return hosterr::kNotHandled;
  }
  HostMenuItemMessage msg{};
  msg.menuItem = item;
  return Host::current()->send(*m, hostmsg::kMenu, selector, &msg.d);
}

void Menus::update() const {
  for (auto& i : items_) {
    const MenuAutoUpdate& u = i->s.autoUpdate;
    if (!u.action) continue;
    (u.action == kHostAutoEnable ? i->s.enabled : i->s.checked) = autoUpdateHolds(u);
  }
  // Items added while the owners are told wait for the next time.
  std::vector<HostMenuItemHandle> wanting;
  for (auto& i : items_)
    if (i->s.options & kHostMenuItemWantsUpdate) wanting.push_back(i.get());
  for (HostMenuItemHandle handle : wanting)
    if (item(handle) && runningOwner(handle->s.owner)) send(handle, hostmsg::kUpdate);
}

HostErr Menus::choose(HostMenuItemHandle handle) const {
  if (!item(handle)) return hosterr::kBadParameter;
  update();
  HostMenuItemRec* i = item(handle);
  if (!i->s.enabled) {
    log("menu item '" + i->s.name + "' is disabled");
    return hosterr::kNotHandled;
  }
  log("menu item '" + i->s.name + "' chosen ('" + narrow(i->s.text) + "')");
  // A filter's item runs the filter: its dialog, then the run.
  if (HostFilter f = filters::filterOfMenuItem(handle)) return filters::runFilter(f);
  return send(handle, hostmsg::kGo);
}

}  // namespace qxhost::app
