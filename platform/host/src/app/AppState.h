// The application's own state behind the menu, timer, tool, panel and flyout-menu suites:
// the records the modules' handles point at, and the operations the suites, the scenarios
// and the tests share (what the user does, what the host sends). The suites
// (suites/AppSuites.cpp, suites/ToolSuite.cpp, suites/UISuites.cpp) only check and
// convert their C arguments and call these.
//
// Contents: records; the menus; the timers and the host clock; the tools and the Info
// panel; the panels and their flyout menus; helpers shared by them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HostAppSuites.h"
#include "qxhost/App.h"
#include "qxhost/UI.h"

// ---- Records (what the modules' handles point at)

struct HostMenuGroupRec {
  std::string name;
  int32_t options = 0;
  HostMenuItemHandle parent = nullptr;  // the item it is the submenu of
};
struct HostMenuItemRec {
  qxhost::app::MenuItemState s;
};
struct HostTimerRec {
  HostPluginRef owner = nullptr;
  std::string name;
  int32_t period = 0;
  bool active = true;
  int64_t due = 0;
};
struct HostToolRec {
  HostPluginRef owner = nullptr;
  std::string name, title, tooltip;
  int32_t options = 0;
  int32_t iconId = 0, darkIconId = 0, sameGroupAs = kHostNewToolGroup,
          sameToolsetAs = kHostNewToolGroup;
  std::vector<int32_t> infoVars;
};

namespace qxhost {
class Host;
struct Module;

namespace app {

// ---- Menus: the host's own groups, then the groups and items the modules add, in order.
class Menus {
 public:
  void reset();  // the host's own groups only
  HostMenuGroupRec* group(HostMenuGroup g) const;  // null when unknown
  HostMenuItemRec* item(HostMenuItemHandle i) const;
  HostMenuGroupRec* groupNamed(const std::string& name) const;
  HostMenuItemRec* itemNamed(const std::string& name) const;
  const std::vector<std::unique_ptr<HostMenuGroupRec>>& groups() const { return groups_; }
  const std::vector<std::unique_ptr<HostMenuItemRec>>& items() const { return items_; }
  // A new group (optionally the submenu of an item); kBadParameter for an empty or
  // existing name.
  HostErr addGroup(const char* name, int32_t options, HostMenuItemHandle parent,
                   HostMenuGroup* out);
  // A new item of a module in a group; kNotFound for an unknown group, kBadParameter for
  // an existing name.
  HostErr addItem(HostPluginRef owner, const char* name, const char* group,
                  const std::u16string& text, int32_t options, HostMenuItemHandle* out);
  // Removes an item that opens no submenu; kBadParameter otherwise.
  HostErr removeItem(HostMenuItemHandle item);
  // "AI Menu" with the selector to the item's owner; kNotHandled when it does not run.
  HostErr send(HostMenuItemHandle item, const char* selector) const;
  void update() const;  // see qxhost::app::updateMenus
  HostErr choose(HostMenuItemHandle item) const;  // see qxhost::app::chooseMenuItem

 private:
  std::vector<std::unique_ptr<HostMenuGroupRec>> groups_;
  std::vector<std::unique_ptr<HostMenuItemRec>> items_;
};

// ---- Timers and the host clock (ticks, 60 a second).
class Timers {
 public:
  void reset();
  HostTimerRec* timer(HostTimerHandle t) const;  // null when unknown
  const std::vector<std::unique_ptr<HostTimerRec>>& timers() const { return timers_; }
  HostTimerHandle add(HostPluginRef owner, const char* name, int32_t period);
  // Activating an inactive timer, or a new period, starts its period again from now.
  void setActive(HostTimerRec& t, bool active);
  void setPeriod(HostTimerRec& t, int32_t period);
  int64_t clock() const { return clock_; }
  void advance(int64_t ticks);  // see qxhost::app::advanceClock
  void advanceMilliseconds(int64_t ms);

 private:
  std::vector<std::unique_ptr<HostTimerRec>> timers_;
  int64_t clock_ = 0;
  int64_t msRemainder_ = 0;  // thousandths of a tick carried over
};

// ---- Tools: the modules' tools by number, the host's own ones after kHostOwnToolNumber;
// the selected tool and what it shows in the Info panel.
class Tools {
 public:
  void reset();  // the host's own tools, none selected
  HostToolRec* tool(HostToolHandle t) const;  // null when unknown
  HostToolRec* named(const std::string& name) const;
  const std::vector<std::unique_ptr<HostToolRec>>& tools() const { return tools_; }
  // A module's tool; kBadParameter for an existing name or a group or toolset that is no
  // tool's number.
  HostErr add(HostPluginRef owner, const char* name, const HostAddToolData& data, int32_t options,
              HostToolHandle* out);
  // The tool's number (kHostOwnToolNumber and up for the host's own); -1 when unknown.
  int32_t number(HostToolHandle tool) const;
  HostErr fromNumber(int32_t number, HostToolHandle* tool) const;
  HostToolHandle selected() const { return selected_; }
  // Selects a tool as the user would: "AI Tool"/"AI Deselect" to the previous one's owner,
  // "AI Select" to the new one's, then the effective-tool notifier.
  HostErr select(HostToolHandle tool);
  // A message to the tool's owner (its handle filled in); kNotHandled when it does not run.
  HostErr send(HostToolHandle tool, const char* selector, HostToolMessage msg = {}) const;
  // The Info panel variables a tool shows (at most kMaxInfoVars), and values the selected
  // tool shows for some of them.
  HostErr setInfoVars(HostToolRec& tool, const int32_t* vars);
  HostErr setInfoValues(const int32_t* vars, const void* const* values);
  const std::map<int32_t, double>& info() const { return info_; }

  // The Info panel shows so many variables of one tool.
  static constexpr size_t kMaxInfoVars = 16;

 private:
  bool validNumber(int32_t number) const;

  std::vector<std::unique_ptr<HostToolRec>> tools_;
  std::vector<std::unique_ptr<HostToolRec>> ownTools_;  // the host's, without an owner
  HostToolHandle selected_ = nullptr;
  std::map<int32_t, double> info_;  // the Info panel
};

// ---- Panels, their windows and flyout menus, in the application window.
class Panels {
 public:
  // Destroys the panels (and the windows the host made for them) and the flyout menus;
  // forgets the window factory.
  void reset();
  // Makes the application window again (the previous one is destroyed).
  void* openAppWindow();
  ui::PanelState* panel(HostPanelRef panel) const;  // null when unknown
  std::vector<HostPanelRef> refs() const;
  // A new panel with its window: the factory's, else one the host makes and destroys.
  HostPanelRef create(std::unique_ptr<ui::PanelState> panel);
  void destroy(HostPanelRef panel);
  // Shows or hides a panel; its visibility handler runs on a change (the suite's Show),
  // or always (as the user does it).
  void show(HostPanelRef panel, bool shown, bool onChangeOnly);
  // A new size; its size handler runs. `requested`: the plug-in asked for it.
  void resize(HostPanelRef panel, double width, double height, bool requested);
  void setWindowFactory(std::function<void*(HostPanelRef)> factory);

  std::vector<ui::FlyoutItem>* menu(HostFlyoutMenuRef menu) const;  // null when unknown
  HostFlyoutMenuRef createMenu();
  // Destroys the menu with the submenus of its items and detaches it from an item that
  // held it.
  void destroyMenu(HostFlyoutMenuRef menu);
  // Whether `inner` is `outer` or lies in one of its submenus, at any depth.
  bool holds(HostFlyoutMenuRef outer, HostFlyoutMenuRef inner) const;
  // Whether an item of some menu holds `menu` as its submenu.
  bool attached(HostFlyoutMenuRef menu) const;
  // As the user would: the panel's flyout menu opens, then entry `number` is chosen.
  void chooseFlyout(HostPanelRef panel, uint32_t number);
  // The same for entry `subNumber` of the submenu of entry `number` (both from 1): the
  // choice handler gets the chosen item's ID. False when there is no such entry.
  bool chooseFlyoutSubmenu(HostPanelRef panel, uint32_t number, uint32_t subNumber);

 private:
  std::map<HostPanelRef, std::unique_ptr<ui::PanelState>> panels_;
  std::function<void*(HostPanelRef)> windowFactory_;
  void* appWindow_ = nullptr;
  std::map<HostFlyoutMenuRef, std::unique_ptr<std::vector<ui::FlyoutItem>>> menus_;
};

// The application's state (one per process, reset when a host installs its suites).
Menus& menus();
Timers& timers();
Tools& tools();
Panels& panels();

// Offers the Tool suite (suites/ToolSuite.cpp).
void installToolSuite(Host& host);

// ---- Helpers shared by the application's parts and their suites.

// The record of a list a handle points at; null for a null or unknown handle.
template <class Rec>
Rec* recordOf(const std::vector<std::unique_ptr<Rec>>& list, const Rec* handle) {
  if (!handle) return nullptr;
  for (auto& r : list)
    if (r.get() == handle) return r.get();
  return nullptr;
}

// The suites' count and nth-item answers over a list of records.
template <class Rec>
HostErr countOf(const std::vector<std::unique_ptr<Rec>>& list, int32_t* out) {
  if (!out) return hosterr::kBadParameter;
  *out = static_cast<int32_t>(list.size());
  return hosterr::kNoError;
}
template <class Rec, class Handle>
HostErr nthOf(const std::vector<std::unique_ptr<Rec>>& list, int32_t n, Handle* out) {
  if (!out) return hosterr::kBadParameter;
  if (n < 0 || static_cast<size_t>(n) >= list.size()) {
    *out = nullptr;
    return hosterr::kBadParameter;
  }
  *out = list[static_cast<size_t>(n)].get();
  return hosterr::kNoError;
}

void log(const std::string& line);  // "host app: ..." in the host's log
std::string narrow(const std::u16string& text);  // UTF-8 of a menu text
bool knownPlugin(HostPluginRef ref);  // a module of the current host
Module* runningOwner(HostPluginRef owner);  // its module when started, else null

}  // namespace app
}  // namespace qxhost
