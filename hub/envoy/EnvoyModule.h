// The envoy module: publishes "QX Envoy Communication Suite", keeps the handler
// registry and the main-thread message window, and runs the link to the companion
// application from the moment all plug-ins have started until shut-down.
#pragma once

#include <cstdint>
#include <memory>

#include "envoy/Connector.h"
#include "plugin_base/Envoy.h"
#include "pluginbase/MessageWindow.h"
#include "pluginbase/PluginBase.h"

namespace envoy {

class Envoy_Module : public pluginbase::PluginModule<Envoy_Module> {
 public:
  // Throws ai::Error when the host refuses the suite or the notifier.
  explicit Envoy_Module(HostMessageData* message);
  ~Envoy_Module() override;

  pluginbase::HandlerResult processAIMessage(const char* caller, const char* selector,
                                             void* message) override;
  pluginbase::HandlerResult onAllPluginsStarted();

  std::shared_ptr<connector::context> context() const { return context_; }
  // Stops the link (the writes already started first); answers how many messages were
  // lost after the companion application had been reached.
  std::uint64_t stopLink();
  pluginbase::MessageWindow& window() { return *window_; }

 private:
  HostNotifierHandle notifier_ = nullptr;
  std::unique_ptr<pluginbase::MessageWindow> window_;
  std::shared_ptr<connector::context> context_;
};

// The suite's procedure table.
const EnvoyCommunicationSuite& envoySuiteProcs();

// The suite's operations (plain functions the host hands out).
void Log(const char* text);
HostErr Send(const char* message);
int32_t IsConnected();

}  // namespace envoy
