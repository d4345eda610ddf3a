// The module-wide suite pointers of Vestora.
#include "vestora/shell/ShellSuites.h"


const HostAnnotatorDrawerSuite8* sAIAnnotatorDrawer8 = nullptr;
const HostArtConverterSuite* sAIArtConverter = nullptr;
const HostAssertionSuite* sAIAssertion = nullptr;
const HostBlendStyleSuite* sAIBlendStyle = nullptr;
const HostDictionaryIteratorSuite* sAIDictionaryIterator = nullptr;
const HostFlyoutMenuSuite* sAIFlyoutMenu = nullptr;
const HostFoldersSuite* sAIFolders = nullptr;
const HostHardSoftSuite* sAIHardSoft = nullptr;
const HostHitTestSuite* sAIHitTest = nullptr;
const HostLayerSuite* sAILayer = nullptr;
const HostPaintStyleSuite* sAIPaintStyle = nullptr;
const HostPluginGroupSuite* sAIPluginGroup = nullptr;
const HostRasterizeSuite* sAIRasterize = nullptr;
const HostSymbolSuite* sAISymbol = nullptr;
const HostTextFrameSuite* sAITextFrame = nullptr;
const HostThemeSuite* sAITheme = nullptr;
const HostTransformArtSuite* sAITransformArt = nullptr;
const HostUUIDSuite* sAIUUID = nullptr;
