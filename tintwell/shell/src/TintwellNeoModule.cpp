// The TintwellNeo module's entry: its import table (the suites the shell, the adjustment
// framework and the adjusters call, all required but the mesh suites, without which
// meshes are left as they are, the colour picker of the dialogs' swatches and the text
// engine's suites, without which text keeps its colours) and the plug-in
// object with the module's adjusters.
#include <new>

#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/ColorSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/FontSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "tintwell/shell/TintwellNeoPlugin.h"
#include "tintwell/shell/TintwellParts.h"

#define QX_SUITE_ROW(Suite, variable) QX_IMPORT_SUITE(Suite::kName, Suite::kVersion, variable)

const ImportSuite gImportSuites[] = {
    QX_SUITE_ROW(HostBlockSuite, sAIBlock),
    QX_SUITE_ROW(HostUndoSuite, sAIUndo),
    QX_SUITE_ROW(HostMdMemorySuite, sTintwellMdMemory),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(kHostRuntimeSuite, kHostRuntimeSuiteVersion, sAIRuntime),
    QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_SUITE_ROW(HostCharacterEncodingSuite, sAICharacterEncoding),
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_SUITE_ROW(HostRealMathSuite, sAIRealMath),
    QX_SUITE_ROW(HostDocumentSuite, sAIDocument),
    QX_SUITE_ROW(HostDocumentListSuite, sAIDocumentList),
    QX_SUITE_ROW(HostArtSuite, sAIArt),
    QX_SUITE_ROW(HostArtSetSuite, sAIArtSet),
    QX_SUITE_ROW(HostGroupSuite, sAIGroup),
    QX_SUITE_ROW(HostPathSuite, sAIPath),
    QX_SUITE_ROW(HostPathStyleSuite, sAIPathStyle),
    QX_SUITE_ROW(HostArtStyleSuite, sAIArtStyle),
    QX_SUITE_ROW(HostArtStyleParserSuite, sAIArtStyleParser),
    QX_SUITE_ROW(HostDictionarySuite, sAIDictionary),
    QX_SUITE_ROW(HostDictionaryIteratorSuite, sAIDictionaryIterator),
    QX_SUITE_ROW(HostEntrySuite, sAIEntry),
    QX_SUITE_ROW(HostCountedObjectSuite, sAICountedObject),
    QX_SUITE_ROW(HostLiveEffectSuite, sAILiveEffect),
    QX_SUITE_ROW(HostFilterSuite, sAIFilter),
    QX_SUITE_ROW(HostActionManagerSuite, sAIActionManager),
    QX_SUITE_ROW(HostCustomColorSuite, sAICustomColor),
    QX_SUITE_ROW(HostGradientSuite, sAIGradient),
    QX_SUITE_ROW(HostColorConversionSuite, sAIColorConversion),
    QX_SUITE_ROW(HostPatternSuite, sAIPattern),
    QX_SUITE_ROW(HostRasterSuite, sAIRaster),
    QX_SUITE_ROW(HostLayerSuite, sTintwellLayer),
    QX_IMPORT_OPTIONAL,
    QX_SUITE_ROW(HostBlendStyleSuite, sTintwellBlendStyle),
    QX_SUITE_ROW(HostMeshSuite, sAIMesh),
    QX_SUITE_ROW(HostMeshVertexSuite, sAIMeshVertex),
    QX_SUITE_ROW(HostTextFrameSuite, sAdjustTextFrame),
    QX_SUITE_ROW(HostATETextRangeSuite, sAdjustTextRange),
    QX_SUITE_ROW(HostATETextRunsIteratorSuite, sAdjustTextRuns),
    QX_SUITE_ROW(HostATETextRangesSuite, sAdjustTextRanges),
    QX_SUITE_ROW(HostATECharFeaturesSuite, sAdjustCharFeatures),
    QX_SUITE_ROW(HostTextEnginePaintSuite, sAdjustTextPaint),
    QX_SUITE_ROW(HostATEApplicationPaintSuite, sAdjustApplicationPaint),
    QX_SUITE_ROW(HostPluginGroupSuite, sAdjustPluginGroup),
    QX_SUITE_ROW(HostFOConversionSuite, sAdjustFOConversion),
    QX_SUITE_ROW(HostRasterizeSuite, sAdjustRasterize),
    QX_SUITE_ROW(HostColorSpaceSuite, sAdjustColorSpace),
    QX_SUITE_ROW(HostMaskSuite, sAdjustMask),
    QX_SUITE_ROW(HostLayerSuite, sAdjustLayer),
    QX_SUITE_ROW(HostBlendStyleSuite, sAdjustBlendStyle),
    QX_SUITE_ROW(HostSymbolSuite, sAdjustSymbol),
    QX_SUITE_ROW(HostHardSoftSuite, sAdjustHardSoft),
    QX_SUITE_ROW(HostTransformArtSuite, sAdjustTransformArt),
    QX_SUITE_ROW(HostFontSuite, sAdjustFont),
    QX_SUITE_ROW(HostPlacedSuite, sAIPlaced),
    QX_SUITE_ROW(HostSymbolSuite, qxartkit::sAISymbol),
    QX_SUITE_ROW(HostSmoothShadingStyleSuite, sTintwellSmoothShading),
    QX_SUITE_ROW(HostDocumentViewSuite, sAIDocumentView),
    QX_IMPORT_END,
};

Plugin* createPlugin(HostPluginRef plugin) {
  return new (std::nothrow) tintwell::TintwellNeoPlugin(plugin, tintwell::installTintwellAdjusters);
}

// The object is kept; its adjusters are made anew so that they run the loaded code.
void reloadFixup(Plugin* object) { static_cast<tintwell::TintwellNeoPlugin*>(object)->reloaded(); }

QX_DEFINE_PLUGIN_MAIN()
