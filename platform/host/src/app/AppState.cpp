// The application's state: one of each part per process, the helpers they share, and
// the host's and the tests' view of it (qxhost/App.h).
#include "AppState.h"

#include "qxhost/Host.h"

namespace qxhost::app {

namespace {

struct Application {
  Menus menus;
  Timers timers;
  Tools tools;
  Panels panels;
};
Application& application() {
  static Application a;
  return a;
}

}  // namespace

Menus& menus() { return application().menus; }
Timers& timers() { return application().timers; }
Tools& tools() { return application().tools; }
Panels& panels() { return application().panels; }

void log(const std::string& line) {
  if (Host* h = Host::current()) h->logLine("host app: " + line);
}

std::string narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool knownPlugin(HostPluginRef ref) {
  Host* h = Host::current();
  return ref && h && h->find(ref);
}

Module* runningOwner(HostPluginRef owner) {
  Host* h = Host::current();
  Module* m = h ? h->find(owner) : nullptr;
  return m && m->started ? m : nullptr;
}

// ---- qxhost/App.h

HostMenuItemHandle findMenuItem(const std::string& name) { return menus().itemNamed(name); }
HostMenuGroup findMenuGroup(const std::string& name) { return menus().groupNamed(name); }
const MenuItemState* menuItem(HostMenuItemHandle item) {
  HostMenuItemRec* i = menus().item(item);
  return i ? &i->s : nullptr;
}
void updateMenus() { menus().update(); }
HostErr chooseMenuItem(HostMenuItemHandle item) { return menus().choose(item); }

int64_t clockTicks() { return timers().clock(); }
void advanceClock(int64_t ticks) { timers().advance(ticks); }
void advanceClockMilliseconds(int64_t ms) { timers().advanceMilliseconds(ms); }

HostToolHandle findTool(const std::string& name) { return tools().named(name); }
HostToolHandle selectedTool() { return tools().selected(); }
HostErr selectTool(HostToolHandle tool) { return tools().select(tool); }
int32_t toolOptions(HostToolHandle tool) {
  HostToolRec* t = tools().tool(tool);
  return t ? t->options : 0;
}
std::string toolTooltip(HostToolHandle tool) {
  HostToolRec* t = tools().tool(tool);
  return t ? t->tooltip : std::string();
}
ToolPlacement toolPlacement(HostToolHandle tool) {
  HostToolRec* t = tools().tool(tool);
  if (!t) return {};
  return {t->sameGroupAs, t->sameToolsetAs, t->infoVars};
}
HostErr sendToSelectedTool(const char* selector, const HostToolMessage& msg) {
  if (!tools().selected()) return hosterr::kNotHandled;
  return tools().send(tools().selected(), selector, msg);
}
const std::map<int32_t, double>& infoPanel() { return tools().info(); }

}  // namespace qxhost::app
