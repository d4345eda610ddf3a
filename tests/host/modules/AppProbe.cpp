// A module for the tests of the host's application suites, built twice (AppProbeA,
// AppProbeB). At start-up it adds the menu item "<name> Item" (it wants "AI Update") to
// the group "Tool Palettes", the timer "<name> Timer" (period 10) and the tool "<name>
// Tool". Every menu, timer and tool message is logged with the key name of the handle it
// carries and whether that handle is the one the module got when it added it. "AI Go" of
// its menu item toggles a shown flag; "AI Update" checks the item exactly when shown. It
// also logs every "AI Effective Tool Changed Notifier" with the tool's name.
#include <cstring>
#include <string>

#include "ProbeEntry.h"
#include "ProbeModule.h"
#include "host/HostAppSuites.h"
#include "host/HostSuites.h"

namespace {

const HostUnicodeStringSuite* gStrings = nullptr;
const HostMenuSuite* gMenu = nullptr;
const HostTimerSuite* gTimer = nullptr;
const HostToolSuite* gTool = nullptr;
const HostNotifierSuite* gNotifier = nullptr;
HostMenuItemHandle gItem = nullptr;
HostTimerHandle gTimerHandle = nullptr;
HostToolHandle gToolHandle = nullptr;
bool gShown = false;

void releaseAll() {
  releaseLog();
  release(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, gStrings);
  release(kHostMenuSuite, kHostMenuSuiteVersion, gMenu);
  release(kHostTimerSuite, kHostTimerSuiteVersion, gTimer);
  release(kHostToolSuite, kHostToolSuiteVersion, gTool);
  release(kHostNotifierSuite, kHostNotifierSuiteVersion, gNotifier);
}

HostErr startup() {
  // The library may stay mapped from an earlier host: start from a clean state.
  gItem = nullptr;
  gTimerHandle = nullptr;
  gToolHandle = nullptr;
  gShown = false;
  acquireLog();
  if (HostErr r = acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, gStrings))
    return r;
  if (HostErr r = acquire(kHostMenuSuite, kHostMenuSuiteVersion, gMenu)) return r;
  if (HostErr r = acquire(kHostTimerSuite, kHostTimerSuiteVersion, gTimer)) return r;
  if (HostErr r = acquire(kHostToolSuite, kHostToolSuiteVersion, gTool)) return r;
  return acquire(kHostNotifierSuite, kHostNotifierSuiteVersion, gNotifier);
}

void addAll(HostPluginRef self) {
  const std::string name = PROBE_NAME;
  HostUnicodeString text = nullptr;
  HostErr r = gStrings->NewFromPlatform((name + " Menu Text").c_str(), -1, &text);
  if (r == 0)
    r = gMenu->AddMenuItem(self, (name + " Item").c_str(), kHostToolPalettesMenuGroup, text,
                           kHostMenuItemWantsUpdate, &gItem);
  gStrings->Dispose(text);
  log("added item -> " + std::to_string(r));
  r = gTimer->AddTimer(self, (name + " Timer").c_str(), 10, &gTimerHandle);
  log("added timer -> " + std::to_string(r));
  HostAddToolData data{nullptr, nullptr, 1, 2, kHostNewToolGroup, kHostNewToolGroup};
  r = gTool->AddTool(self, (name + " Tool").c_str(), &data, 1, &gToolHandle);
  log("added tool -> " + std::to_string(r));
  HostNotifierHandle notifier = nullptr;
  gNotifier->AddNotifier(self, (name + " Tools").c_str(), hostmsg::kEffectiveToolChangedNotifier,
                         &notifier);
}

HostErr menu(const char* selector, HostMenuItemMessage* m) {
  const char* key = "?";
  gMenu->GetMenuItemKeyName(m->menuItem, &key);
  log(std::string("got AI Menu/") + selector + " item=" + key +
      " mine=" + (m->menuItem == gItem ? "1" : "0"));
  if (m->menuItem != gItem) return hosterr::kNotHandled;
  if (std::strcmp(selector, hostmsg::kGo) == 0) gShown = !gShown;
  if (std::strcmp(selector, hostmsg::kUpdate) == 0) gMenu->CheckItem(gItem, gShown ? 1 : 0);
  return 0;
}

HostErr timer(const char* selector, HostTimerMessage* m) {
  const char* key = "?";
  gTimer->GetTimerName(m->timer, &key);
  log(std::string("got AI Timer/") + selector + " timer=" + key +
      " mine=" + (m->timer == gTimerHandle ? "1" : "0"));
  return 0;
}

HostErr tool(const char* selector, HostToolMessage* m) {
  const char* key = "?";
  gTool->GetToolName(m->tool, &key);
  log(std::string("got AI Tool/") + selector + " tool=" + key +
      " mine=" + (m->tool == gToolHandle ? "1" : "0"));
  return 0;
}

HostErr start(HostPluginRef self) {
  if (HostErr r = startup()) {
    releaseAll();
    return r;
  }
  addAll(self);
  return 0;
}

HostErr onMessage(const char* caller, const char* selector, void* message) {
  if (std::strcmp(caller, hostmsg::kMenu) == 0)
    return menu(selector, static_cast<HostMenuItemMessage*>(message));
  if (std::strcmp(caller, hostmsg::kTimer) == 0)
    return timer(selector, static_cast<HostTimerMessage*>(message));
  if (std::strcmp(caller, hostmsg::kTool) == 0)
    return tool(selector, static_cast<HostToolMessage*>(message));
  if (std::strcmp(caller, hostmsg::kNotifier) == 0) {
    auto* n = static_cast<HostNotifierMessage*>(message);
    auto* data = static_cast<HostEffectiveToolChangedData*>(n->notifyData);
    log(std::string("got notify ") + n->type +
        " tool=" + (data && data->toolName ? data->toolName : "?"));
  }
  return 0;
}

}  // namespace

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  static constexpr qxtest::ProbeEntry kEntry{start, releaseAll, onMessage};
  return qxtest::probeMain(kEntry, gBasic, caller, selector, message);
}
