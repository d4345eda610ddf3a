#include "mottlex/helpers/ModuleSuites.h"

const HostTextFrameSuite* sMXTextFrame = nullptr;
const HostThemeSuite* sMXTheme = nullptr;
const HostArraySuite* sMXArray = nullptr;
const HostHardSoftSuite* sMXHardSoft = nullptr;
const HostBlendStyleSuite* sMXBlendStyle = nullptr;
const HostMaskSuite* sMXMask = nullptr;
const HostRasterizeSuite* sMXRasterize = nullptr;
const HostSymbolSuite* sMXSymbol = nullptr;
const HostLayerSuite* sMXLayer = nullptr;
const HostHitTestSuite* sMXHitTest = nullptr;
const HostPluginGroupSuite* sMXPluginGroup = nullptr;
