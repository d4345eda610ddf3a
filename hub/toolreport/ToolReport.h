// The tool-report module: turns each change of the effective tool into an anonymous
// tool identifier and hands it to the listeners registered through "Brivel Graphics AI
// Tool Report Suite".
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "host/Notifiers.h"
#include "pluginbase/PluginBase.h"

inline constexpr const char* kToolReportSuiteName = "Brivel Graphics AI Tool Report Suite";
inline constexpr int32_t kToolReportSuiteVersion = 1;

using ToolListener = int (*)(const char* toolId);

struct ToolReportSuite {
  HostErr (*AddListener)(ToolListener listener);  // 1: 0, or 'PARM' for null
  HostErr (*RemoveListener)(ToolListener listener);  // 2: 0, or 'PARM' when not registered
};

using EffectiveToolChangedData = HostEffectiveToolChangedData;
inline constexpr const char* kEffectiveToolChangedNotifier = host::notifier::kEffectiveToolChanged;

namespace toolreport {

class ToolException : public std::exception {
 public:
  const char* what() const noexcept override { return "no tool change to report"; }
};

class ToolReport_Module : public pluginbase::PluginModule<ToolReport_Module> {
 public:
  explicit ToolReport_Module(HostMessageData* message);
  ~ToolReport_Module() override;
  pluginbase::HandlerResult processAIMessage(const char* caller, const char* selector,
                                             void* message) override;

  HostErr addListener(ToolListener listener);
  HostErr removeListener(ToolListener listener);

 private:
  HostNotifierHandle notifier_ = nullptr;
  std::vector<ToolListener> listeners_;
  std::string lastName_;
};

const ToolReportSuite& toolReportSuiteProcs();

std::string sha256Hex(const std::string& text);
std::string toolIdHash(const std::string& text);
std::string makeToolId(const std::string& toolName);

}  // namespace toolreport

namespace toolreporting {
// The core plug-in's own listener: sends the identifier to the tray as usage data.
int onToolChanged(const char* toolId);
}  // namespace toolreporting
