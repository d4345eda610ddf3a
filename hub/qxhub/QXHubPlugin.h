// The core plug-in object: creates the envoy and tool-report modules, dispatches host
// messages to them, and is itself a client of the suites they publish.
#pragma once

#include <memory>
#include <vector>

#include "pluginbase/PluginBase.h"

namespace qxhub {

class BMPanel;

class QXHubPlugin : public pluginbase::Plugin<QXHubPlugin> {
 public:
  explicit QXHubPlugin(HostMessageData* message);
  ~QXHubPlugin() override;

  pluginbase::HandlerResult processAIMessage(const char* caller, const char* selector,
                                             void* message) override;
  void onAllPluginsStarted() override;
  HostErr startup(HostMessageData* message) override;
  HostErr shutdown(HostMessageData* message) override;

  // The "Brivel Manager" panel (hidden until its Window-menu item shows it); -1 when no
  // panel dialog could be made.
  int addPanels();
  void addPanelMenuItem();
  BMPanel* panel() const { return panel_.get(); }

  HostAccessRef access = nullptr;

 private:
  // Lets go of the suites, modules, panel and notifier; a second call does nothing.
  void releaseAll();

  std::unique_ptr<BMPanel> panel_;
  void* panelMenuItem_ = nullptr;
  HostNotifierHandle brightnessNotifier_ = nullptr;
  std::vector<std::unique_ptr<pluginbase::IAIPluginModule>> modules_;
};

}  // namespace qxhub

// The dispatcher behind PluginMain (exposed for tests).
HostErr pluginMainGuard(const char* caller, const char* selector, void* message);
