// The headless host's application state behind the application suites (strings, menus,
// timers, tools): what the host and the tests use to install the suites, act as the user
// would and look at what the modules did. Modules never see this.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/HostAppSuites.h"

namespace qxhost {
class Host;

// The application state behind these suites, for the host and for tests.
namespace app {

// Offers these suites on the host (again after a host is made) and resets the state.
void installAppSuites(Host& host);
void reset();

// Unicode strings not yet disposed of, and the text of one (empty when unknown).
int liveUnicodeStrings();
std::u16string unicodeText(HostUnicodeString str);

// Menus.
// What the host checks by itself for an item (see UpdateMenuItemAutomatically).
struct MenuAutoUpdate {
  int32_t action = 0;  // 0: none
  int32_t inArtwork = 0, notInArtwork = 0, selected = 0, notSelected = 0, ifTrue = 0, ifNotTrue = 0;
};
// Whether the criteria hold for the current document now.
bool autoUpdateHolds(const MenuAutoUpdate& u);
struct MenuItemState {
  HostPluginRef owner = nullptr;
  std::string name;
  HostMenuGroup group = nullptr;
  std::u16string text;
  int32_t options = 0;
  bool enabled = true, checked = false;
  HostMenuGroup submenu = nullptr;
  MenuAutoUpdate autoUpdate;
};
HostMenuItemHandle findMenuItem(const std::string& name);  // null when none
HostMenuGroup findMenuGroup(const std::string& name);  // null when none
const MenuItemState* menuItem(HostMenuItemHandle item);  // null when unknown
// As before the menus are shown: the items the host updates itself are enabled or
// checked from the document and its selection, then "AI Menu"/"AI Update" goes to the
// owner of every item that asked for it, in the order the items were added.
void updateMenus();
// As the user would: the menus are shown (updateMenus), then the item is chosen: "AI
// Menu"/"AI Go" to its owner. Answers the owner's result; kBadParameter for an unknown
// item; kNotHandled, with nothing sent, when the item is disabled or its owner is not
// running.
HostErr chooseMenuItem(HostMenuItemHandle item);
const HostMenuSuite& menuSuite();  // the table modules get
// Runs a command by its number (AI Command Manager Suite; CommandSuites.cpp).
HostErr invokeCommand(int32_t command);

// Timers: the host clock in ticks. Advancing it sends "AI Timer"/"AI Go" for every due
// time passed, in time order (timers due at the same tick in the order they were added).
int64_t clockTicks();
void advanceClock(int64_t ticks);
// The same in milliseconds (60 ticks a second; the remainder carries over).
void advanceClockMilliseconds(int64_t ms);

// Tools.
HostToolHandle findTool(const std::string& name);  // null when none
HostToolHandle selectedTool();
// As the user would pick it from the toolbox (see SetSelectedTool). kBadParameter for an
// unknown tool.
HostErr selectTool(HostToolHandle tool);
int32_t toolOptions(HostToolHandle tool);
// The text the toolbox shows when the pointer rests on the tool; empty for an unknown tool.
std::string toolTooltip(HostToolHandle tool);
// Where the tool went in the toolbox: the numbers of the tools whose group and toolset it
// joined (kHostNewToolGroup for a new one), and its Info-panel variables. All empty for
// an unknown tool.
struct ToolPlacement {
  int32_t sameGroupAs = kHostNewToolGroup, sameToolsetAs = kHostNewToolGroup;
  std::vector<int32_t> infoVars;
};
ToolPlacement toolPlacement(HostToolHandle tool);
const HostToolSuite& toolSuite();  // the table modules get  // 0 for an unknown tool
// Sends a tool message to the owner of the selected tool (its handle filled in);
// kNotHandled when no module tool is selected or its owner is not running.
HostErr sendToSelectedTool(const char* selector, const HostToolMessage& msg);
// What the selected tool last showed in the Info panel, by variable (cleared when
// another tool is selected).
const std::map<int32_t, double>& infoPanel();

}  // namespace app
}  // namespace qxhost
