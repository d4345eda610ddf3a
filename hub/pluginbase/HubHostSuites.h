// The host suites that the core plug-in acquires at start-up, each in a module-wide
// pointer.
#pragma once

#include <span>

#include "host/HostMessages.h"
#include "host/HostSuites.h"
#include "host/SuiteRow.h"

namespace pluginbase::suites {

extern const HostBasicSuite* basic;
extern const HostSuitesSuite* suites;
extern const HostPluginsSuite* plugins;
extern const HostAccessSuite* access;
extern const HostNotifierSuite* notifier;
extern const HostContextSuite* context;
extern const HostBlocksSuite* blocks;

// Acquires the table's suites in order through the basic suite; every row is required.
// At the first failure it releases what it acquired and answers that code.
HostErr acquireAll(const HostBasicSuite* basicSuite);
// Releases every acquired suite in table order and clears its pointer.
void releaseAll();
// The table itself (for tests).
std::span<const HostSuiteRow> table();

}  // namespace pluginbase::suites
