#include "pluginbase/HubHostSuites.h"

#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"

namespace pluginbase::suites {

const HostBasicSuite* basic = nullptr;
const HostSuitesSuite* suites = nullptr;
const HostPluginsSuite* plugins = nullptr;
const HostAccessSuite* access = nullptr;
const HostNotifierSuite* notifier = nullptr;
const HostContextSuite* context = nullptr;
const HostBlocksSuite* blocks = nullptr;

namespace {

const void* interfaceSuite = nullptr;
const void* unicodeStringSuite = nullptr;
const void* panelSuite = nullptr;
const void* userSuite = nullptr;
const void* preferenceSuite = nullptr;
const void* runtimeSuite = nullptr;
const void* menuSuite = nullptr;
const void* timerSuite = nullptr;
const void* toolSuite = nullptr;

// Acquisition order of the core plug-in; every row is required.
const HostSuiteRow gTable[] = {
    {kHostBasicSuite, kHostBasicSuiteVersion, hostSuiteSlot(&basic)},
    {kHostInterfaceSuite, kHostInterfaceSuiteVersion, &interfaceSuite},
    {kHostSuitesSuite, kHostSuitesSuiteVersion, hostSuiteSlot(&suites)},
    {kHostPluginsSuite, kHostPluginsSuiteVersion, hostSuiteSlot(&plugins)},
    {kHostAccessSuite, kHostAccessSuiteVersion, hostSuiteSlot(&access)},
    {kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &unicodeStringSuite},
    {kHostNotifierSuite, kHostNotifierSuiteVersion, hostSuiteSlot(&notifier)},
    {kHostPanelSuite, kHostPanelSuiteVersion, &panelSuite},
    {kHostContextSuite, kHostContextSuiteVersion, hostSuiteSlot(&context)},
    {kHostUserSuite, kHostUserSuiteVersion, &userSuite},
    {kHostPreferenceSuite, kHostPreferenceSuiteVersion, &preferenceSuite},
    {kHostRuntimeSuite, kHostRuntimeSuiteVersion, &runtimeSuite},
    {kHostBlocksSuite, kHostBlocksSuiteVersion, hostSuiteSlot(&blocks)},
    {kHostMenuSuite, kHostMenuSuiteVersion, &menuSuite},
    {kHostTimerSuite, kHostTimerSuiteVersion, &timerSuite},
    {kHostToolSuite, kHostToolSuiteVersion, &toolSuite},
};

const HostBasicSuite* gAcquirer = nullptr;

}  // namespace

std::span<const HostSuiteRow> table() { return gTable; }

HostErr acquireAll(const HostBasicSuite* basicSuite) {
  gAcquirer = basicSuite;
  if (HostErr err = acquireSuiteRows(basicSuite, gTable)) {
    releaseAll();
    return err;
  }
  return 0;
}

void releaseAll() { releaseSuiteRows(gAcquirer, gTable); }

}  // namespace pluginbase::suites
