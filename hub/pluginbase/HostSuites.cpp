#include "pluginbase/HostSuites.h"

#include <iterator>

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

template <class T>
const void** slot(const T** p) {
  return reinterpret_cast<const void**>(p);
}

// Acquisition order of the core plug-in; every row is required.
Row gTable[] = {
    {kHostBasicSuite, kHostBasicSuiteVersion, slot(&basic)},
    {"SP Interface Suite", 2, &interfaceSuite},
    {kHostSuitesSuite, kHostSuitesSuiteVersion, slot(&suites)},
    {kHostPluginsSuite, kHostPluginsSuiteVersion, slot(&plugins)},
    {kHostAccessSuite, kHostAccessSuiteVersion, slot(&access)},
    {"AI Unicode String Suite", 9, &unicodeStringSuite},
    {kHostNotifierSuite, kHostNotifierSuiteVersion, slot(&notifier)},
    {"AI Panel Suite", 4, &panelSuite},
    {kHostContextSuite, kHostContextSuiteVersion, slot(&context)},
    {"AI User Suite", 18, &userSuite},
    {"AI Preference Suite", 7, &preferenceSuite},
    {"AI Runtime Suite", 13, &runtimeSuite},
    {kHostBlocksSuite, kHostBlocksSuiteVersion, slot(&blocks)},
    {"AI Menu Suite", 11, &menuSuite},
    {"AI Timer Suite", 5, &timerSuite},
    {"AI Tool Suite", 19, &toolSuite},
};

const HostBasicSuite* gAcquirer = nullptr;

}  // namespace

const Row* table(int& count) {
  count = static_cast<int>(std::size(gTable));
  return gTable;
}

HostErr acquireAll(const HostBasicSuite* basicSuite) {
  gAcquirer = basicSuite;
  for (Row& row : gTable) {
    const void* procs = nullptr;
    HostErr err = basicSuite->AcquireSuite(row.name, row.version, &procs);
    if (err != 0 || !procs) {
      releaseAll();
      return err ? err : hosterr::kSuiteNotFound;
    }
    *row.slot = procs;
  }
  return 0;
}

void releaseAll() {
  for (Row& row : gTable) {
    if (*row.slot) {
      *row.slot = nullptr;
      if (gAcquirer) gAcquirer->ReleaseSuite(row.name, row.version);
    }
  }
}

}  // namespace pluginbase::suites
