#include "qxhub/QXHubPlugin.h"

#include <fmt/core.h>

#include "QXDM/Startup.h"
#include "envoy/EnvoyModule.h"
#include "envoy/Log.h"
#include "host/AIError.h"
#include "plugin_base/Envoy.h"
#include "pluginbase/HubHostSuites.h"
#include "toolreport/ToolReport.h"

namespace qxhub {

namespace {

namespace suites = pluginbase::suites;

const ToolReportSuite* gToolReportSuite = nullptr;
const EnvoyCommunicationSuite* gEnvoySuite = nullptr;

bool equal(const char* a, const char* b) {
  return a && b && suites::basic ? suites::basic->IsEqual(a, b) != 0 : false;
}

}  // namespace

QXHubPlugin::QXHubPlugin(HostMessageData* message) : Plugin(message) {
  hublog::out("QXHub Plugin Startup\n");
  setInstance(this);
  modules_.push_back(std::make_unique<envoy::Envoy_Module>(message));
  modules_.push_back(std::make_unique<toolreport::ToolReport_Module>(message));
}

HostErr QXHubPlugin::startup(HostMessageData* message) {
  // The dialog manager starts first; its result is not examined. The companion
  // application's panel is not part of this build yet.
  QXDM::startup(message);
  HostErr e = suites::notifier->AddNotifier(pluginRef(), "QXHubPlugin",
                                            "AI UI Brightness Changed Notifier", &brightnessNotifier_);
  if (e) hublog::err(fmt::format("Failed to add brightness changed notifier: {}\n", e));
  return 0;
}

void QXHubPlugin::onAllPluginsStarted() {
  hublog::out("QXHub Plugin: All plugins started\n");
  const void* procs = nullptr;
  if (suites::basic->AcquireSuite(kToolReportSuiteName, kToolReportSuiteVersion, &procs) == 0 && procs) {
    gToolReportSuite = static_cast<const ToolReportSuite*>(procs);
    gToolReportSuite->AddListener(&toolreporting::onToolChanged);
  }
  procs = nullptr;
  HostErr e = suites::basic->AcquireSuite(kEnvoySuiteName, kEnvoySuiteVersion, &procs);
  if (e == 0 && procs) {
    gEnvoySuite = static_cast<const EnvoyCommunicationSuite*>(procs);
    envoy::setEnvoySuite(gEnvoySuite);
  } else {
    hublog::err(fmt::format("Failed to acquire QXEnvoy suite: {}\n", e));
  }
}

pluginbase::HandlerResult QXHubPlugin::processAIMessage(const char* caller, const char* selector,
                                                        void* message) {
  try {
    if (equal(caller, hostmsg::kNotifier) && message) {
      // The dialog manager serves its own notifiers first.
      QXDM::handleNotifier(static_cast<HostNotifierMessage*>(message));
      if (equal(selector, hostmsg::kNotify) && brightnessNotifier_ &&
          static_cast<HostNotifierMessage*>(message)->notifier == brightnessNotifier_)
        return {0, true};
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
  QXDM::shutdown();
  return 0;
}

QXHubPlugin::~QXHubPlugin() {
  try {
    if (gToolReportSuite) {
      gToolReportSuite->RemoveListener(&toolreporting::onToolChanged);
      gToolReportSuite = nullptr;
      suites::basic->ReleaseSuite(kToolReportSuiteName, kToolReportSuiteVersion);
    }
    for (auto& m : modules_) m.reset();
    modules_.clear();
    if (gEnvoySuite) {
      gEnvoySuite = nullptr;
      envoy::setEnvoySuite(nullptr);
      suites::basic->ReleaseSuite(kEnvoySuiteName, kEnvoySuiteVersion);
    }
    if (brightnessNotifier_) suites::notifier->SetNotifierActive(brightnessNotifier_, 0);
  } catch (...) {
    hublog::err("WARNING: one of the modules threw an exception at shutdown. This should NEVEr happen.\n");
  }
  hublog::out("QXHub Plugin Shutdown\n");
}

}  // namespace qxhub

namespace {

HostErr dispatchPluginMessage(const char* caller, const char* selector, void* message) {
  auto* data = static_cast<HostMessageData*>(message);
  if (!data || !data->basic) return 0;
  const HostBasicSuite* basic = data->basic;
  auto is = [basic](const char* a, const char* b) { return a && basic->IsEqual(a, b) != 0; };

  if (is(caller, hostmsg::kAccess)) return 0;
  if (is(caller, hostmsg::kInterface)) {
    if (is(selector, hostmsg::kStartup)) {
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
      data->globals = plugin.release();
      return 0;
    }
    if (is(selector, hostmsg::kShutdown)) {
      auto* plugin = static_cast<qxhub::QXHubPlugin*>(data->globals);
      if (!plugin) return 0;
      plugin->shutdown(data);
      if (plugin->access) pluginbase::suites::access->ReleasePlugin(plugin->access);
      delete plugin;
      data->globals = nullptr;
      pluginbase::suites::releaseAll();
      return 0;
    }
    return 0;
  }
  auto* plugin = static_cast<qxhub::QXHubPlugin*>(data->globals);
  if (!plugin) return 0;
  if (is(caller, hostmsg::kNotifier) && is(selector, hostmsg::kNotify) &&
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

HostErr pluginMainGuard(const char* caller, const char* selector, void* message) {
  try {
    HostErr e = dispatchPluginMessage(caller, selector, message);
    if (e) hublog::err(fmt::format("Warning: error code returned by {}: {}\n", "QXHub", pluginbase::codeText(e)));
    return e;
  } catch (const ai::Error& e) {
    hublog::err(fmt::format("Unhandled exception in {}: {}\n", "QXHub", pluginbase::codeText(e.code())));
    return e.code();
  } catch (const std::exception& e) {
    hublog::err(fmt::format("Unhandled exception (std) in {}: {}\n", "QXHub", e.what()));
    return hosterr::kCantHappen;
  } catch (...) {
    hublog::err(fmt::format("Unhandled exception (unknown) in {}\n", "QXHub"));
    return hosterr::kCantHappen;
  }
}
