// Module-wide pointers to the host suites that Guidlet calls beyond those of the plug-in
// base and the product shell (plugin_base/ProductSuites.h), and the count of the module's
// import table. The suite set fills them at start-up and empties them at shut-down.
#pragma once

#include <cstddef>

#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"

extern const HostThemeSuite* sAITheme;

namespace guidlet {
// The rows of the import table after the five basic suites, all required.
inline constexpr size_t kImportSuiteCount = 24;
}  // namespace guidlet
