// Module-wide pointers to the host suites that Mottlex calls beyond those of the plug-in
// base and the product shell (plugin_base/ProductSuites.h). The suite set fills them at
// start-up and empties them at shut-down.
#pragma once

#include "host/HostUISuites.h"
#include "host/TextEngineSuites.h"

extern const HostTextFrameSuite* sMXTextFrame;
extern const HostThemeSuite* sMXTheme;
