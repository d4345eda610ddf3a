#include "toolreport/ToolReport.h"

#include <fmt/core.h>
#include <openssl/sha.h>

#include <algorithm>

#include "envoy/Log.h"
#include "host/AIError.h"
#include "plugin_base/Envoy.h"
#include "pluginbase/HubHostSuites.h"

namespace toolreport {

namespace {

HostSuiteRef gSuiteRef = nullptr;

// After the module has gone the suite stays published: answer without failing.
HostErr addListenerProc(ToolListener listener) {
  if (!listener) return hosterr::kBadParameter;
  ToolReport_Module* m = ToolReport_Module::get();
  return m ? m->addListener(listener) : hosterr::kBadParameter;
}

HostErr removeListenerProc(ToolListener listener) {
  ToolReport_Module* m = ToolReport_Module::get();
  return m ? m->removeListener(listener) : hosterr::kBadParameter;
}

const ToolReportSuite kSuite = {&addListenerProc, &removeListenerProc};

}  // namespace

const ToolReportSuite& toolReportSuiteProcs() { return kSuite; }

std::string sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  std::string hex;
  hex.reserve(2 * SHA256_DIGEST_LENGTH);
  for (unsigned char b : digest) hex += fmt::format("{:02x}", b);
  return hex;
}

std::string toolIdHash(const std::string& text) { return sha256Hex(text).substr(0, 12); }

std::string makeToolId(const std::string& toolName) {
  return fmt::format("{}{}{}", "_ai:", "c8a68c50-2bc0-11ee-be56-", toolIdHash(toolName));
}

ToolReport_Module::ToolReport_Module(HostMessageData* message) : PluginModule(message) {
  hublog::out("TOOLREPORT MODULE STARTUP\n");
  ai::check(pluginbase::suites::suites->AddSuite(nullptr, pluginRef(), kToolReportSuiteName,
                                                 kToolReportSuiteVersion, 1, &kSuite, &gSuiteRef));
  ai::check(pluginbase::suites::notifier->AddNotifier(pluginRef(), "toolreport_mod",
                                                      kEffectiveToolChangedNotifier, &notifier_));
}

ToolReport_Module::~ToolReport_Module() {
  hublog::out("TOOLREPORT MODULE SHUTDOWN\n");
  listeners_.clear();
  lastName_.clear();
}

HostErr ToolReport_Module::addListener(ToolListener listener) {
  if (!listener) return hosterr::kBadParameter;
  listeners_.push_back(listener);
  return 0;
}

HostErr ToolReport_Module::removeListener(ToolListener listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return hosterr::kBadParameter;
  listeners_.erase(it);
  return 0;
}

pluginbase::HandlerResult ToolReport_Module::processAIMessage(const char* caller,
                                                              const char* selector, void* message) {
  if (!selector || std::string_view(selector) != hostmsg::kNotify) return {};
  // Only a notifier message carries a type and data after its header.
  if (!message || !caller || std::string_view(caller) != hostmsg::kNotifier) return {0, true};
  auto* m = static_cast<HostNotifierMessage*>(message);
  if (!m->type || std::string_view(m->type) != kEffectiveToolChangedNotifier || !m->notifyData ||
      listeners_.empty())
    return {0, true};
  const char* name = static_cast<EffectiveToolChangedData*>(m->notifyData)->toolName;
  if (!name || !*name || lastName_ == name) throw ToolException();
  lastName_ = name;
  std::string id = makeToolId(lastName_);
  auto listeners = listeners_;
  for (ToolListener l : listeners) l(id.c_str());
  return {0, true};
}

}  // namespace toolreport

namespace toolreporting {

int onToolChanged(const char* toolId) {
  envoy::send("tray", nlohmann::json(toolId ? toolId : ""), [](std::error_code e) {
    if (e) hublog::err(fmt::format("Usage data send operation error:{}\n", e.message()));
  });
  return 0;
}

}  // namespace toolreporting
