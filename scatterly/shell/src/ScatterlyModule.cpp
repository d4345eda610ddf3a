// The Scatterly module's entry: its import table (every suite its code calls, all
// required) and the plug-in object with the module's parts (scatterly/Module.cpp).
#include <iterator>
#include <new>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "scatterly/Scatterly.h"
#include "scatterly/engine/Randomize.h"

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    sAIActionManager),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, sAIAnnotator),
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, HostArtboardSuite::kVersion, sAIArtboard),
    QX_IMPORT_SUITE(HostBlockSuite::kName, HostBlockSuite::kVersion, sAIBlock),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
                    sAICharacterEncoding),
    QX_IMPORT_SUITE(HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                    sAIColorConversion),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_SUITE(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient),
    QX_IMPORT_SUITE(HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion, sAILiveEffect),
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_IMPORT_SUITE(HostPatternSuite::kName, HostPatternSuite::kVersion, sAIPattern),
    QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
    QX_IMPORT_SUITE(kHostRuntimeSuite, kHostRuntimeSuiteVersion, sAIRuntime),
    QX_IMPORT_SUITE(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(kHostToolSuite, kHostToolSuiteVersion, sAITool),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    scatterly::sAIBlendStyle),
    QX_IMPORT_SUITE(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(HostPlacedSuite::kName, HostPlacedSuite::kVersion, sAIPlaced),
    QX_IMPORT_SUITE(HostRasterSuite::kName, HostRasterSuite::kVersion, sAIRaster),
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(HostTransformArtSuite::kName, HostTransformArtSuite::kVersion,
                    scatterly::sAITransformArt),
    QX_IMPORT_END,
};

Plugin* createPlugin(HostPluginRef plugin) {
  auto* object = new (std::nothrow) scatterly::ScatterlyPlugin(plugin);
  if (object != nullptr) scatterly::installParts(*object);
  return object;
}

void reloadFixup(Plugin* plugin) {
  static_cast<scatterly::ScatterlyPlugin*>(plugin)->reloadFixup();
}

QX_DEFINE_PLUGIN_MAIN()
