// Module-wide pointers to the host suites that Vestora calls beyond those of the plug-in
// base, the shared product helpers and the product shell (plugin_base/ProductSuites.h), and the
// count of the module's import table. The suite set fills them at start-up and empties them at
// shut-down; every part of the module calls the host through them.
#pragma once

#include <cstddef>

#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/ServiceSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "host/ToolSuites.h"
#include "plugin_base/ProductSuites.h"

extern const HostAnnotatorDrawerSuite8* sAIAnnotatorDrawer8;
extern const HostArtConverterSuite* sAIArtConverter;
extern const HostAssertionSuite* sAIAssertion;
extern const HostBlendStyleSuite* sAIBlendStyle;
extern const HostDictionaryIteratorSuite* sAIDictionaryIterator;
extern const HostFlyoutMenuSuite* sAIFlyoutMenu;
extern const HostFoldersSuite* sAIFolders;
extern const HostHardSoftSuite* sAIHardSoft;
extern const HostHitTestSuite* sAIHitTest;
extern const HostLayerSuite* sAILayer;
extern const HostPaintStyleSuite* sAIPaintStyle;
extern const HostPluginGroupSuite* sAIPluginGroup;
extern const HostRasterizeSuite* sAIRasterize;
extern const HostSymbolSuite* sAISymbol;
extern const HostTextFrameSuite* sAITextFrame;
extern const HostThemeSuite* sAITheme;
extern const HostTransformArtSuite* sAITransformArt;
extern const HostUUIDSuite* sAIUUID;

namespace vestora {

// Required rows of the module's import table (no optional rows follow).
inline constexpr size_t kRequiredSuiteCount = 147;

}  // namespace vestora
