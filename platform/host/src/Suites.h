// The host's own suite tables (defined in Suites.cpp).
#pragma once

#include "host/HostSuites.h"
#include "qxhost/Host.h"

namespace qxhost::detail {

extern const HostBasicSuite kBasicSuite;
extern const HostAccessSuite kAccessSuite;
extern const HostPluginsSuite kPluginsSuite;
extern const HostBlocksSuite kBlocksSuite;
extern const HostSuitesSuite kSuitesSuite;
extern const HostNotifierSuite kNotifierSuite;
extern const HostContextSuite kContextSuite;
extern const HostFilePathSuite kFilePathSuite;

// Offers the tables above, first of all the host's suites.
void installHostSuites(Host& host);

}  // namespace qxhost::detail
