// The Vestora module's entry: its import table (every suite its code calls, the
// text-engine suites included, all required) and the plug-in object with the module's
// parts (vestora/Module.cpp).
#include <iterator>
#include <new>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "QXDM/ADMSuites.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/shell/VestoraParts.h"
#include "vestora/shell/VestoraPlugin.h"

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    sAIActionManager),
    QX_IMPORT_SUITE(HostAnnotatorDrawerSuite::kName, HostAnnotatorDrawerSuite::kVersion,
                    sAIAnnotatorDrawer),
    QX_IMPORT_SUITE(HostAnnotatorDrawerSuite8::kName, HostAnnotatorDrawerSuite8::kVersion,
                    sAIAnnotatorDrawer8),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, sAIAnnotator),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, HostArtboardSuite::kVersion, sAIArtboard),
    QX_IMPORT_SUITE(HostAssertionSuite::kName, HostAssertionSuite::kVersion, sAIAssertion),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion, sAIBlendStyle),
    QX_IMPORT_SUITE(HostBlockSuite::kName, HostBlockSuite::kVersion, sAIBlock),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
                    sAICharacterEncoding),
    QX_IMPORT_SUITE(HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                    sAIColorConversion),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(HostCursorSnapSuite::kName, HostCursorSnapSuite::kVersion, sAICursorSnap),
    QX_IMPORT_SUITE(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor),
    QX_IMPORT_SUITE(HostDictionaryIteratorSuite::kName, HostDictionaryIteratorSuite::kVersion,
                    sAIDictionaryIterator),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion, sAIDocumentView),
    QX_IMPORT_SUITE(HostDocumentViewSuite15::kName, HostDocumentViewSuite15::kVersion,
                    sAIDocumentView15),
    QX_IMPORT_SUITE(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry),
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_SUITE(HostFoldersSuite::kName, HostFoldersSuite::kVersion, sAIFolders),
    QX_IMPORT_SUITE(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    QX_IMPORT_SUITE(HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, sAIHardSoft),
    QX_IMPORT_SUITE(HostHitTestSuite::kName, HostHitTestSuite::kVersion, sAIHitTest),
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, sAILayer),
    QX_IMPORT_SUITE(HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion, sAILiveEffect),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_IMPORT_SUITE(HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion, sAIPaintStyle),
    QX_IMPORT_SUITE(kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion, sAIFlyoutMenu),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPatternSuite::kName, HostPatternSuite::kVersion, sAIPattern),
    QX_IMPORT_SUITE(HostPlacedSuite::kName, HostPlacedSuite::kVersion, sAIPlaced),
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion, sAIPluginGroup),
    QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
    QX_IMPORT_SUITE(HostRasterSuite::kName, HostRasterSuite::kVersion, sAIRaster),
    QX_IMPORT_SUITE(HostRasterizeSuite::kName, HostRasterizeSuite::kVersion, sAIRasterize),
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(kHostRuntimeSuite, kHostRuntimeSuiteVersion, sAIRuntime),
    QX_IMPORT_SUITE(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList),
    QX_IMPORT_SUITE(HostSymbolSuite::kName, HostSymbolSuite::kVersion, sAISymbol),
    QX_IMPORT_SUITE(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion, sAITextFrame),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(kHostToolSuite, kHostToolSuiteVersion, sAITool),
    QX_IMPORT_SUITE(HostTransformArtSuite::kName, HostTransformArtSuite::kVersion, sAITransformArt),
    QX_IMPORT_SUITE(HostUUIDSuite::kName, HostUUIDSuite::kVersion, sAIUUID),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostThemeSuite, kHostThemeSuiteVersion, sAITheme),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostWorkspaceSuite::kName, HostWorkspaceSuite::kVersion, sAIWorkspace),
    QX_TEXT_ENGINE_IMPORT_ROWS QX_IMPORT_END,
};

static_assert(std::size(gImportSuites) == vestora::kRequiredSuiteCount + 1);

Plugin* createPlugin(HostPluginRef plugin) {
  return new (std::nothrow) vestora::VestoraPlugin(plugin, vestora::vestoraParts());
}

void reloadFixup(Plugin* plugin) { static_cast<vestora::VestoraPlugin*>(plugin)->reloadFixup(); }

QX_DEFINE_PLUGIN_MAIN()
