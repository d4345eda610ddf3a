#include "envoy/EnvoyModule.h"

#include <fmt/core.h>

#include "envoy/CompactScan.h"
#include "envoy/Log.h"
#include "envoy/Registry.h"
#include "envoy/Routing.h"
#include "envoy/StreamingCopy.h"
#include "host/AIError.h"
#include "host/Notifiers.h"
#include "pluginbase/HubHostSuites.h"
#include "uvcomms/Frame.h"

namespace envoy {

namespace {

HostSuiteRef gSuiteRef = nullptr;

HostErr addMessageHandlerProc(MessageHandlerFn* h) {
  try {
    return message_relay::addMessageHandler(h);
  } catch (...) {
    return hosterr::kCantHappen;
  }
}
HostErr addConnectHandlerProc(ConnectHandlerFn* h) {
  try {
    return message_relay::addConnectHandler(h);
  } catch (...) {
    return hosterr::kCantHappen;
  }
}
HostErr addDisconnectHandlerProc(DisconnectHandlerFn* h) {
  try {
    return message_relay::addDisconnectHandler(h);
  } catch (...) {
    return hosterr::kCantHappen;
  }
}
HostErr removeHandlerProc(const void* h) {
  try {
    return message_relay::removeHandler(h);
  } catch (...) {
    return hosterr::kCantHappen;
  }
}

const EnvoyCommunicationSuite kEnvoySuite = {&Log,
                                             &Send,
                                             &addMessageHandlerProc,
                                             &addConnectHandlerProc,
                                             &addDisconnectHandlerProc,
                                             &IsConnected,
                                             &removeHandlerProc};

}  // namespace

const EnvoyCommunicationSuite& envoySuiteProcs() { return kEnvoySuite; }

void Log(const char* text) {
  try {
    hublog::out(fmt::format("{}\n", text ? text : ""));
  } catch (...) {
  }
}

HostErr Send(const char* message) {
  try {
    if (!message) return hosterr::kBadParameter;
    // Validated before anything is written to a pipe. A text the scan reads whole is valid
    // JSON as it stands and goes on byte for byte: its reals keep their spelling and its
    // members their order, which the companion's reader takes as they are. Only a text
    // the scan does not read (spaces, escapes the writer does not make, deep nesting) is
    // parsed once and written compact.
    const std::string_view given(message);
    // The scan itself stops far below the depth limit.
    const CompactScan scan = scanCompact(given);
    const bool asGiven = scan.readable;
    if (asGiven && !scan.stringRecipient) return hosterr::kBadParameter;
    std::string text;
    bool ui = scan.ui;
    if (!asGiven) {
      if (!depthWithinLimit(given)) return hosterr::kBadParameter;
      auto parsed = nlohmann::json::parse(given);
      if (!hasStringRecipient(parsed)) return hosterr::kBadParameter;
      ui = parsed["header"]["recipient"] == "ui";
      text = detail::serializeCompact(parsed);
    }
    // A frame larger than the companion reads would damage the stream: refused here.
    if ((asGiven ? given.size() : text.size()) > uvcomms::kMaxWriteLength)
      return hosterr::kBadParameter;
    Envoy_Module* module = Envoy_Module::get();
    auto ctx = module ? module->context() : nullptr;
    if (!ctx) return hosterr::kNoConnection;
    auto connections = ctx->connections();
    if (!connections) return hosterr::kNoConnection;
    if (asGiven) {
      // Into the room of a written message, which the pipe's loop thread read last.
      text = connections->tray->takeBuffer();
      // (The size handed to the operation can be the grown capacity: not used.)
      text.resize_and_overwrite(given.size(), [&](char* data, std::size_t) {
        copyPastCaches(data, given.data(), given.size());
        return given.size();
      });
    }
    return routeText(std::move(text), ui, nullptr, *connections).code();
  } catch (const std::exception& e) {
    hublog::err(fmt::format("Send error: {}\n", e.what()));
    return hosterr::kBadParameter;
  } catch (...) {
    return hosterr::kBadParameter;
  }
}

int32_t IsConnected() {
  try {
    Envoy_Module* module = Envoy_Module::get();
    auto ctx = module ? module->context() : nullptr;
    auto connections = ctx ? ctx->connections() : nullptr;
    return connections && connections->tray->isConnected() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

Envoy_Module::Envoy_Module(HostMessageData* message) : PluginModule(message) {
  window_ = std::make_unique<pluginbase::MessageWindow>();
  hublog::out("ENVOY MODULE STARTUP\n");
  ai::check(pluginbase::suites::suites->AddSuite(nullptr, pluginRef(), kEnvoySuiteName,
                                                 kEnvoySuiteVersion, 1, &kEnvoySuite, &gSuiteRef));
  message_relay::createRegistry();
  ai::check(pluginbase::suites::notifier->AddNotifier(
      pluginRef(), "envoy_mod", host::notifier::kAllPlugInsStarted, &notifier_));
}

Envoy_Module::~Envoy_Module() {
  hublog::out("ENVOY MODULE SHUTDOWN\n");
  stopLink();
  window_.reset();
}

std::uint64_t Envoy_Module::stopLink() {
  if (!context_) return 0;
  connector::stop(*context_);
  const std::uint64_t lost = context_->tally->undelivered.load();
  context_.reset();
  return lost;
}

pluginbase::HandlerResult Envoy_Module::processAIMessage(const char* caller, const char*,
                                                         void* message) {
  // Only a notifier message has a notifier handle after its header.
  if (!message || !caller || std::string_view(caller) != hostmsg::kNotifier) return {};
  if (notifier_ && static_cast<HostNotifierMessage*>(message)->notifier == notifier_)
    return onAllPluginsStarted();
  return {};
}

pluginbase::HandlerResult Envoy_Module::onAllPluginsStarted() {
  hublog::out("ENVOY: ALL PLUGINS STARTED\n");
  if (context_) return {hostCode("ASTA"), true};
  context_ = std::make_shared<connector::context>(*window_, LinkSettings::fromEnvironment());
  context_->thread = connector::run_background_connection_loop(context_);
  return {};
}

}  // namespace envoy
