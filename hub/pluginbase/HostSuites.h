// The host suites that the core plug-in acquires at start-up, each in a module-wide
// pointer.
#pragma once

#include "host/HostMessages.h"
#include "host/HostSuites.h"

namespace pluginbase::suites {

extern const HostBasicSuite* basic;
extern const HostSuitesSuite* suites;
extern const HostPluginsSuite* plugins;
extern const HostAccessSuite* access;
extern const HostNotifierSuite* notifier;
extern const HostContextSuite* context;
extern const HostBlocksSuite* blocks;

// One row of the start-up table.
struct Row {
  const char* name;
  int32_t version;
  const void** slot;
};

// Acquires the table's suites in order through the basic suite. At the first failure it
// releases what it acquired and answers that code.
HostErr acquireAll(const HostBasicSuite* basicSuite);
// Releases every acquired suite in table order and clears its pointer.
void releaseAll();
// The table itself (for tests).
const Row* table(int& count);

}  // namespace pluginbase::suites
