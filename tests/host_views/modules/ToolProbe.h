// What the tool probe module and its test share.
#pragma once

#include "host/HostAppSuites.h"

// Published by the test: the probe reports every tool message it receives.
inline constexpr const char* kToolProbeSuite = "Tool Probe Suite";
inline constexpr int32_t kToolProbeSuiteVersion = 1;
struct ToolProbeSuite {
  void (*Heard)(const char* selector, const HostToolMessage* message);
};
inline constexpr const char* kToolProbeTool = "Probe Tool";
inline constexpr const char* kToolProbeAutoItem = "Probe Auto Item";
inline constexpr const char* kToolProbeUpdateItem = "Probe Update Item";
inline constexpr const char* kToolProbeAction = "probe_action";
