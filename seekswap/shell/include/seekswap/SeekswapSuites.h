// The host suites Seekswap calls beyond the product helpers' (plugin_base/ProductSuites.h).
#pragma once

#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "host/MeshSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"

namespace seekswap {

// Declares the namespace-wide pointers for calling these host suites; including the header
// acquires nothing. The const protects the suite, not the pointer, which can still be set or
// cleared, so it must be non-null before a call goes through it.
extern const HostHardSoftSuite* sAIHardSoft;
extern const HostBlendStyleSuite* sAIBlendStyle;
extern const HostPluginGroupSuite* sAIPluginGroup;
extern const HostLayerSuite* sAILayer;
extern const HostThemeSuite* sAITheme;
extern const HostRasterizeSuite* sAIRasterize;
extern const HostTransformArtSuite* sAITransformArt;
extern const HostBeautifulStrokesSuite* sAIBeautifulStrokes;

}  // namespace seekswap
