// Module-wide pointers to the host suites that Tweakdock calls beyond those of the plug-in
// base and the product shell (plugin_base/ProductSuites.h), and the count of the module's
// import table. The suite set fills them at start-up and empties them at shut-down.
#pragma once

#include <cstddef>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "host/ServiceSuites.h"
#include "host/ToolSuites.h"
#include "plugin_base/ProductSuites.h"

extern const HostArraySuite* sAIArray;
extern const HostLayerSuite* sAILayer;
extern const HostToolboxSuite* sAIToolbox;
extern const HostIsolationModeSuite* sAIIsolationMode;
extern const HostThemeSuite* sAITheme;
extern const HostURLSuite* sAIURL;

namespace tweakdock {
// The rows of the import table after the five basic suites, all required.
inline constexpr size_t kImportSuiteCount = 26;
}  // namespace tweakdock
