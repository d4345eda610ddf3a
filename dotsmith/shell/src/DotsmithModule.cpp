// The Dotsmith module's entry: its import table (53 suites after the five basic ones, in
// this order, all required) and the plug-in object. The envoy, paint style and art
// converter suites are the shell's, acquired when the application has started.
#include <iterator>
#include <new>

#include "dotsmith/shell/DotsmithParts.h"
#include "dotsmith/shell/DotsmithPlugin.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"

namespace {
// Suites the effects reach through the host's own art operations or not yet at all; the
// table still acquires them so that start-up fails where the host lacks one.
struct Unused {
  const void *folders, *realBezier, *foConversion, *textRanges, *paraFeatures;
} unused{};
}  // namespace

using dotsmith::sAIArray;

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE("AI Block Suite", 4, sAIBlock),
    QX_IMPORT_SUITE("AI Undo Suite", 9, sAIUndo),
    QX_IMPORT_SUITE("AI Tool Suite", 19, sAITool),
    QX_IMPORT_SUITE("AI Timer Suite", 5, sAITimer),
    QX_IMPORT_SUITE("AI Art Suite", 21, sAIArt),
    QX_IMPORT_SUITE("AI Group Suite", 5, sAIGroup),
    QX_IMPORT_SUITE("AI Document Suite", 19, sAIDocument),
    QX_IMPORT_SUITE("AI Document View Suite", 14, sAIDocumentView),
    QX_IMPORT_SUITE("AI Document List Suite", 11, sAIDocumentList),
    QX_IMPORT_SUITE("AI Folders Suite", 5, unused.folders),
    QX_IMPORT_SUITE("AI File Path Suite", 7, sAIFilePath),
    QX_IMPORT_SUITE("AI Preference Suite", 7, sAIPreference),
    QX_IMPORT_SUITE("AI Menu Suite", 11, sAIMenu),
    QX_IMPORT_SUITE("AI Dictionary Suite", 10, sAIDictionary),
    QX_IMPORT_SUITE("AI Array Suite", 6, sAIArray),
    QX_IMPORT_SUITE("AI Unicode String Suite", 9, sAIUnicodeString),
    QX_IMPORT_SUITE("AI Character Encoding Suite", 5, sAICharacterEncoding),
    QX_IMPORT_SUITE("AI Real Math Suite", 5, sAIRealMath),
    QX_IMPORT_SUITE("AI Real Bezier Suite", 4, unused.realBezier),
    QX_IMPORT_SUITE("AI User Suite", 18, sAIUser),
    QX_IMPORT_SUITE("AI Runtime Suite", 13, sAIRuntime),
    QX_IMPORT_SUITE("AI Action Manager Suite", 5, sAIActionManager),
    QX_IMPORT_SUITE("AI URL Suite", 3, dotsmith::sAIURL),
    QX_IMPORT_SUITE("AI Art Set Suite", 9, sAIArtSet),
    QX_IMPORT_SUITE("AI Matching Art Suite", 7, sAIMatchingArt),
    QX_IMPORT_SUITE("AI Transform Art Suite", 3, dotsmith::sAITransformArt),
    QX_IMPORT_SUITE("AI Path Suite", 12, sAIPath),
    QX_IMPORT_SUITE("AI Path Style Suite", 14, sAIPathStyle),
    QX_IMPORT_SUITE("AI Raster Suite", 10, sAIRaster),
    QX_IMPORT_SUITE("AI Rasterize Suite", 12, dotsmith::sAIRasterize),
    QX_IMPORT_SUITE("AI Mask Suite", 5, dotsmith::sAIMask),
    QX_IMPORT_SUITE("AI Mesh Suite", 6, dotsmith::sAIMesh),
    QX_IMPORT_SUITE("AI Mesh Vertex Suite", 4, dotsmith::sAIMeshVertex),
    QX_IMPORT_SUITE("AI Symbol Suite", 8, dotsmith::sAISymbol),
    QX_IMPORT_SUITE("AI Art Style Suite", 8, sAIArtStyle),
    QX_IMPORT_SUITE("AI Art Style Parser Suite", 9, sAIArtStyleParser),
    QX_IMPORT_SUITE("AI Blend Style Suite", 5, dotsmith::sAIBlendStyle),
    QX_IMPORT_SUITE("AI Live Effect Suite", 7, sAILiveEffect),
    QX_IMPORT_SUITE("AI Entry Suite", 7, sAIEntry),
    QX_IMPORT_SUITE("AI Custom Color Suite", 8, sAICustomColor),
    QX_IMPORT_SUITE("AI Color Conversion Suite", 10, sAIColorConversion),
    QX_IMPORT_SUITE("AI Placed Suite", 10, sAIPlaced),
    QX_IMPORT_SUITE("AI FO Conversion Suite", 4, unused.foConversion),
    QX_IMPORT_SUITE("AI User Interface Theme Suite", 2, dotsmith::sAIUITheme),
    QX_IMPORT_SUITE("AI Artboard Suite", 4, sAIArtboard),
    QX_IMPORT_SUITE("AI Text Frame Suite", 4, dotsmith::sAITextFrame),
    QX_IMPORT_SUITE("ATE TextRanges Suite", 1, unused.textRanges),
    QX_IMPORT_SUITE("ATE TextRange Suite", 1, dotsmith::sATETextRange),
    QX_IMPORT_SUITE("ATE TextRunsIterator Suite", 1, dotsmith::sATETextRuns),
    QX_IMPORT_SUITE("ATE CharFeatures Suite", 102, dotsmith::sATECharFeatures),
    QX_IMPORT_SUITE("ATE ParaFeatures Suite", 101, unused.paraFeatures),
    QX_IMPORT_SUITE("ATE ApplicationPaint Suite", 1, dotsmith::sATEApplicationPaint),
    QX_IMPORT_SUITE("AIATE Paint Suite", 3, dotsmith::sAIATEPaint),
    QX_IMPORT_END,
};

static_assert(std::size(gImportSuites) == dotsmith::kImportSuiteCount + 1);

Plugin* createPlugin(HostPluginRef plugin) {
  return new (std::nothrow) dotsmith::DotsmithPlugin(plugin, dotsmith::dotsmithParts());
}

// The object survives the unload as it is; only the generator and the seed history start
// over.
void reloadFixup(Plugin* object) { static_cast<dotsmith::DotsmithPlugin*>(object)->reloaded(); }

QX_DEFINE_PLUGIN_MAIN()
