/*
 * Ties the panel to the host's life cycle. Host calls pass through pluginMainGuard, which turns
 * exceptions into codes, to dispatchPluginMessage, which creates the plugin object at start-up,
 * keeps it in the message's globals and deletes it at shut-down. In between, the menu entries see
 * a message first, then processAIMessage. The tool report and envoy suites are acquired only once
 * all plugins have started, and releaseAll gives everything back in a fixed order.
 */
#include "qxhub/QXHubPlugin.h"

// libuv (through the envoy) before <windows.h> (through the dialog manager), as libuv
// needs on Windows.
#include <uv.h>
#include <fmt/core.h>

#include "QXDM/Startup.h"
#include "envoy/EnvoyModule.h"
#include "envoy/Log.h"
#include "host/AIError.h"
#include "host/Notifiers.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HostNames.h"
#include "pluginbase/HubHostSuites.h"
#include "qxhub/BMPanel.h"
#include "toolreport/ToolReport.h"

namespace qxhub {

namespace {

namespace suites = pluginbase::suites;

// Non-null means acquired and not yet released; releaseAll relies on this to release each suite
// once.
const ToolReportSuite* gToolReportSuite = nullptr;
const EnvoyCommunicationSuite* gEnvoySuite = nullptr;

using pluginbase::sameName;

}  // namespace

// The instance is set first, because the envoy handlers refuse to work without one. The order of
// modules_ is also the order in which modules are offered messages and destroyed.
QXHubPlugin::QXHubPlugin(HostMessageData* message) : Plugin(message) {
  hublog::out("QXHub Plugin Startup\n");
  setInstance(this);
  modules_.push_back(std::make_unique<envoy::Envoy_Module>(message));
  modules_.push_back(std::make_unique<toolreport::ToolReport_Module>(message));
}

// Failures are logged but not returned, so the plugin stays loaded even without a panel dialog or
// the brightness notifier.
HostErr QXHubPlugin::startup(HostMessageData* message) {
  // The dialog manager starts first; its result is not examined.
  QXDM::startup(message);
  if (int r = addPanels()) hublog::err(fmt::format("Failed to add panels: {}\n", r));
  HostErr e = suites::notifier->AddNotifier(
      pluginRef(), "QXHubPlugin", host::notifier::kUIBrightnessChanged, &brightnessNotifier_);
  if (e) hublog::err(fmt::format("Failed to add brightness changed notifier: {}\n", e));
  return 0;
}

void QXHubPlugin::onAllPluginsStarted() {
  hublog::out("QXHub Plugin: All plugins started\n");
  addPanelMenuItem();
  const void* procs = nullptr;
  if (suites::basic->AcquireSuite(kToolReportSuiteName, kToolReportSuiteVersion, &procs) == 0 &&
      procs) {
    gToolReportSuite = static_cast<const ToolReportSuite*>(procs);
    gToolReportSuite->AddListener(&toolreporting::onToolChanged);
  }
  // Cleared so that the pointer from the first suite cannot pass the check for this one.
  procs = nullptr;
  HostErr e = suites::basic->AcquireSuite(kEnvoySuiteName, kEnvoySuiteVersion, &procs);
  if (e == 0 && procs) {
    gEnvoySuite = static_cast<const EnvoyCommunicationSuite*>(procs);
    // The suite is handed to the envoy code before the handlers are added, so it is in place when
    // the first of them runs.
    envoy::setEnvoySuite(gEnvoySuite);
    gEnvoySuite->AddMessageHandler(onEnvoyMessage);
    gEnvoySuite->AddConnectHandler(onEnvoyConnected);
    gEnvoySuite->AddDisconnectHandler(onEnvoyDisconnected);
  } else {
    hublog::err(fmt::format("Failed to acquire QXEnvoy suite: {}\n", e));
  }
}

// An exception in here ends as an unhandled result, for which dispatchPluginMessage answers 0: the
// host sees no error from this path.
pluginbase::HandlerResult QXHubPlugin::processAIMessage(const char* caller, const char* selector,
                                                        void* message) {
  try {
    if (sameName(caller, hostmsg::kNotifier) && message) {
      // The dialog manager serves its own notifiers first.
      QXDM::handleNotifier(static_cast<HostNotifierMessage*>(message));
      // If AddNotifier failed, the handle is null and must match nothing, hence the separate test.
      // A match claims the message, so the modules do not see it.
      if (sameName(selector, hostmsg::kNotify) && brightnessNotifier_ &&
          static_cast<HostNotifierMessage*>(message)->notifier == brightnessNotifier_) {
        if (panel_) panel_->refreshIcon();
        return {0, true};
      }
    }
    for (auto& m : modules_) {
      auto r = m->processAIMessage(caller, selector, message);
      if (r.handled) return r;
    }
    return {};
  } catch (const toolreport::ToolException&) {
    return {};
  } catch (const std::exception& e) {
    hublog::err(fmt::format("QXHubPlugin::processAIMessage: {}\n", e.what()));
    return {};
  } catch (...) {
    hublog::err("QXHubPlugin::processAIMessage: unknown exception\n");
    return {};
  }
}

HostErr QXHubPlugin::shutdown(HostMessageData*) {
  // Messages that never reached the companion application make the shut-down fail, so
  // that a host run whose companion went away early does not pass as a good one.
  HostErr result = 0;
  // The link is stopped while the module still exists, as releaseAll destroys it. With two
  // messages lost the result is kNoConnection, yet the rest of the shut-down still runs.
  if (auto* envoyModule = envoy::Envoy_Module::get())
    if (const std::uint64_t lost = envoyModule->stopLink()) {
      hublog::err(fmt::format(
          "QXHub: {} message(s) for the companion application did not reach it.\n", lost));
      result = hosterr::kNoConnection;
    }
  // The panel's dialog goes with the dialog manager: the panel goes first.
  releaseAll();
  QXDM::shutdown();
  return result;
}

QXHubPlugin::~QXHubPlugin() {
  releaseAll();
  hublog::out("QXHub Plugin Shutdown\n");
}

// Called by shutdown and again by the destructor: each member is cleared as it is released, so the
// second run finds nothing left to do. Exceptions end here because they must not leave a
// destructor.
void QXHubPlugin::releaseAll() {
  try {
    if (gToolReportSuite) {
      gToolReportSuite->RemoveListener(&toolreporting::onToolChanged);
      gToolReportSuite = nullptr;
      suites::basic->ReleaseSuite(kToolReportSuiteName, kToolReportSuiteVersion);
    }
    // Resets the modules front to back, the envoy module first; clear() alone promises no such
    // order.
    for (auto& m : modules_) m.reset();
    modules_.clear();
    // The envoy module (and with it every queued spinner step) is gone before the panel.
    panel_.reset();
    if (gEnvoySuite) {
      gEnvoySuite = nullptr;
      envoy::setEnvoySuite(nullptr);
      suites::basic->ReleaseSuite(kEnvoySuiteName, kEnvoySuiteVersion);
    }
    if (brightnessNotifier_) suites::notifier->SetNotifierActive(brightnessNotifier_, 0);
    brightnessNotifier_ = nullptr;
  } catch (...) {
    hublog::err(
        "WARNING: one of the modules threw an exception at shutdown. This should NEVEr happen.\n");
  }
}

namespace {

// The Window-menu item: shows or hides the panel, checked while the panel shows.
class PanelMenuEntry : public pluginbase::MenuEntry {
 public:
  explicit PanelMenuEntry(QXHubPlugin& plugin) : plugin_(plugin) {}
  void go(void*) override {
    // The panel is looked up at each click instead of being stored, as the plugin owns it and may
    // have none.
    if (BMPanel* p = plugin_.panel()) p->show(!p->isVisible());
  }
  void update(void* item) override {
    const void* procs = nullptr;
    if (suites::basic->AcquireSuite(kHostMenuSuite, kHostMenuSuiteVersion, &procs) || !procs)
      return;
    auto* menu = static_cast<const HostMenuSuite*>(procs);
    BMPanel* p = plugin_.panel();
    menu->CheckItem(static_cast<HostMenuItemHandle>(item), p && p->isVisible() ? 1 : 0);
    suites::basic->ReleaseSuite(kHostMenuSuite, kHostMenuSuiteVersion);
  }

 private:
  QXHubPlugin& plugin_;
};

}  // namespace

// The panel object is kept even when create fails, so current() still finds it; updateState and
// the spinner test for a null dialog themselves.
int QXHubPlugin::addPanels() {
  auto panel = std::make_unique<BMPanel>();
  if (!panel->create(pluginRef())) {
    panel_ = std::move(panel);
    return -1;
  }
  panel_ = std::move(panel);
  return 0;
}

// Both suites are borrowed for this call only and given back in reverse order. makeText can throw
// through ai::check, which is why the catch block releases them before it rethrows.
void QXHubPlugin::addPanelMenuItem() {
  constexpr const char* kGroup = "com.brivelgraphics.window";
  const void* menuProcs = nullptr;
  const void* textProcs = nullptr;
  if (suites::basic->AcquireSuite(kHostMenuSuite, kHostMenuSuiteVersion, &menuProcs) || !menuProcs)
    return;
  if (suites::basic->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                  &textProcs) ||
      !textProcs) {
    suites::basic->ReleaseSuite(kHostMenuSuite, kHostMenuSuiteVersion);
    return;
  }
  auto* menu = static_cast<const HostMenuSuite*>(menuProcs);
  auto* text = static_cast<const HostUnicodeStringSuite*>(textProcs);
  auto release = [&] {
    suites::basic->ReleaseSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    suites::basic->ReleaseSuite(kHostMenuSuite, kHostMenuSuiteVersion);
  };
  auto makeText = [&](const char* t) {
    HostUnicodeString s = nullptr;
    ai::check(text->NewFromPlatform(t, -1, &s));
    return s;
  };
  try {
    bool found = false;
    int32_t groups = 0;
    // If the group exists already, the item joins it and no second submenu is made. A lookup error
    // ends the search as not found.
    if (menu->CountMenuGroups(&groups) == 0)
      for (int32_t i = 0; i < groups && !found; ++i) {
        HostMenuGroup g = nullptr;
        const char* name = nullptr;
        if (menu->GetNthMenuGroup(i, &g) || menu->GetMenuGroupName(g, &name)) break;
        found = name && std::string_view(name) == kGroup;
      }
    if (!found) {
      HostUnicodeString label = makeText("Brivel Graphics");
      HostMenuItemHandle submenu = nullptr;
      HostMenuGroup group = nullptr;
      // The submenu item must come first, since the group is attached to it; the panel's item is
      // then added to that group by name.
      menu->AddMenuItem(pluginRef(), kGroup, "Tool Palettes", label, 0, &submenu);
      text->Dispose(label);
      menu->AddMenuGroupAsSubMenu(kGroup, 1, submenu, &group);
    }
    HostUnicodeString label = makeText("Brivel Manager");
    HostMenuItemHandle item = nullptr;
    menu->AddMenuItem(pluginRef(), "BrivelManager Panel Menu Item", kGroup, label, 1, &item);
    text->Dispose(label);
    panelMenuItem_ = item;
    // The entry is registered under the item's handle, so without a handle there is nothing to
    // attach it to.
    if (item) menus().add(item, std::make_unique<PanelMenuEntry>(*this));
  } catch (...) {
    release();
    throw;
  }
  release();
}

}  // namespace qxhub

namespace {

using pluginbase::sameName;

HostErr dispatchPluginMessage(const char* caller, const char* selector, void* message) {
  auto* data = static_cast<HostMessageData*>(message);
  // Whatever the caller, the message is first read as HostMessageData, so the other message types
  // must begin with the same fields.
  if (!data || !data->basic) return 0;
  const HostBasicSuite* basic = data->basic;

  if (sameName(caller, hostmsg::kAccess)) return 0;
  if (sameName(caller, hostmsg::kInterface)) {
    if (sameName(selector, hostmsg::kStartup)) {
      // A second start-up is refused before anything is acquired: the suites and the
      // object of the running instance stay as they are.
      if (data->globals) return hosterr::kCantHappen;
      // The suites are acquired before the object, as its startup uses them; if the constructor
      // throws, they are given back before the exception goes on.
      if (HostErr e = pluginbase::suites::acquireAll(basic)) return e;
      std::unique_ptr<qxhub::QXHubPlugin> plugin;
      try {
        plugin = std::make_unique<qxhub::QXHubPlugin>(data);
      } catch (...) {
        pluginbase::suites::releaseAll();
        throw;
      }
      pluginbase::suites::access->AcquirePlugin(data->self, &plugin->access);
      plugin->startup(data);
      // globals is filled only after startup returns; a message that arrives during it finds null
      // and is answered with 0.
      data->globals = plugin.release();
      return 0;
    }
    if (sameName(selector, hostmsg::kShutdown)) {
      auto* plugin = static_cast<qxhub::QXHubPlugin*>(data->globals);
      if (!plugin) return 0;
      // The result is held back until the teardown is complete. The suites go last, because
      // ReleasePlugin and the destructor come before and may still use them; a null globals lets a
      // later start-up through.
      const HostErr result = plugin->shutdown(data);
      if (plugin->access) pluginbase::suites::access->ReleasePlugin(plugin->access);
      delete plugin;
      data->globals = nullptr;
      pluginbase::suites::releaseAll();
      return result;
    }
    return 0;
  }
  auto* plugin = static_cast<qxhub::QXHubPlugin*>(data->globals);
  if (!plugin) return 0;
  // Tested ahead of the menus and modules, which therefore never see this notification.
  if (sameName(caller, hostmsg::kNotifier) && sameName(selector, hostmsg::kNotify) &&
      static_cast<HostNotifierMessage*>(message)->notifier == plugin->allPluginsStartedNotifier()) {
    hublog::out("ALL PLUGINS STARTED\n");
    plugin->onAllPluginsStarted();
    return 0;
  }
  auto r = plugin->menus().processAIMessage(caller, selector, message);
  if (r.handled) return r.code;
  r = plugin->processAIMessage(caller, selector, message);
  return r.handled ? r.code : 0;
}

}  // namespace

// Keeps exceptions from crossing into the host. An ai::Error keeps its own code, any other
// exception becomes kCantHappen, and a nonzero code returned normally is logged and passed on.
HostErr pluginMainGuard(const char* caller, const char* selector, void* message) {
  try {
    HostErr e = dispatchPluginMessage(caller, selector, message);
    if (e)
      hublog::err(fmt::format("Warning: error code returned by {}: {}\n", "QXHub",
                              pluginbase::codeText(e)));
    return e;
  } catch (const ai::Error& e) {
    hublog::err(
        fmt::format("Unhandled exception in {}: {}\n", "QXHub", pluginbase::codeText(e.code())));
    return e.code();
  } catch (const std::exception& e) {
    hublog::err(fmt::format("Unhandled exception (std) in {}: {}\n", "QXHub", e.what()));
    return hosterr::kCantHappen;
  } catch (...) {
    hublog::err(fmt::format("Unhandled exception (unknown) in {}\n", "QXHub"));
    return hosterr::kCantHappen;
  }
}
