// Module-wide pointers to the host suites that Mottlex calls beyond those of the plug-in
// base and the product shell (plugin_base/ProductSuites.h). The suite set fills them at
// start-up and empties them at shut-down.
#pragma once

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "host/ToolSuites.h"

extern const HostTextFrameSuite* sMXTextFrame;
extern const HostThemeSuite* sMXTheme;
extern const HostArraySuite* sMXArray;
extern const HostHardSoftSuite* sMXHardSoft;
extern const HostBlendStyleSuite* sMXBlendStyle;
extern const HostMaskSuite* sMXMask;
extern const HostSymbolSuite* sMXSymbol;
extern const HostLayerSuite* sMXLayer;
extern const HostHitTestSuite* sMXHitTest;
extern const HostPluginGroupSuite* sMXPluginGroup;
extern const HostRasterizeSuite* sMXRasterize;
