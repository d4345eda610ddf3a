// The composition root of Seekswap: its import table (every suite its code calls, all
// required) and the list of its parts, each of which gives the plug-in object its hooks.
// Adding a part is one line in kParts.
#include <cstring>
#include <iterator>

#include "QXDM/ADMSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/files/CompanionMessages.h"
#include "seekswap/files/SearchFiles.h"
#include "seekswap/find/FindMatchingArt.h"
#include "seekswap/panel/SearchPanel.h"
#include "seekswap/replace/ReplaceArt.h"
#include "seekswap/select/SelectAction.h"

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    sAIActionManager),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, sAIAnnotator),
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    seekswap::sAIBlendStyle),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, HostArtboardSuite::kVersion, sAIArtboard),
    QX_IMPORT_SUITE(HostBlockSuite::kName, HostBlockSuite::kVersion, sAIBlock),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
                    sAICharacterEncoding),
    QX_IMPORT_SUITE(HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                    sAIColorConversion),
    QX_IMPORT_SUITE(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList),
    QX_IMPORT_SUITE(HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion, sAIDocumentView),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_SUITE(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(HostPatternSuite::kName, HostPatternSuite::kVersion, sAIPattern),
    QX_IMPORT_SUITE(HostPlacedSuite::kName, HostPlacedSuite::kVersion, sAIPlaced),
    QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
    QX_IMPORT_SUITE(HostRasterSuite::kName, HostRasterSuite::kVersion, sAIRaster),
    QX_IMPORT_SUITE(HostRasterizeSuite::kName, HostRasterizeSuite::kVersion,
                    seekswap::sAIRasterize),
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, seekswap::sAILayer),
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(kHostRuntimeSuite, kHostRuntimeSuiteVersion, sAIRuntime),
    QX_IMPORT_SUITE(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, seekswap::sAIHardSoft),
    QX_IMPORT_SUITE(HostTransformArtSuite::kName, HostTransformArtSuite::kVersion,
                    seekswap::sAITransformArt),
    QX_IMPORT_SUITE(kHostThemeSuite, kHostThemeSuiteVersion, seekswap::sAITheme),
    QX_IMPORT_SUITE(HostBeautifulStrokesSuite::kName, HostBeautifulStrokesSuite::kVersion,
                    seekswap::sAIBeautifulStrokes),
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                    seekswap::sAIPluginGroup),
    // Meshes' outlines, symbols' definitions and text frames for the artboard scope.
    QX_IMPORT_SUITE(HostMeshSuite::kName, HostMeshSuite::kVersion, qxartkit::sAIMesh),
    QX_IMPORT_SUITE(HostMeshSegmentSuite::kName, HostMeshSegmentSuite::kVersion,
                    qxartkit::sAIMeshSegment),
    QX_IMPORT_SUITE(HostMeshVertexSuite::kName, HostMeshVertexSuite::kVersion,
                    qxartkit::sAIMeshVertex),
    QX_IMPORT_SUITE(HostSymbolSuite::kName, HostSymbolSuite::kVersion, qxartkit::sAISymbol),
    QX_IMPORT_SUITE(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
                    qxartkit::sAITextFrame),
    QX_IMPORT_END,
};

namespace seekswap {

namespace {

// The searches' files: restored at application start, written at shut-down, the saved
// searches refreshed on the companion's notice, and the companion's messages read.
void installSearchFiles(SeekswapPlugin& p) {
  const auto settings = [&p] {
    return HistorySettings{p.prefs.maintainHistory, p.prefs.artSearchHistorySize};
  };
  // What could not be read or saved is said; the files stay as they were.
  const auto alert = [](const std::string& text) {
    if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert(text.c_str());
  };
  p.hooks.restoreSearches = [&p, settings, alert] {
    restoreSearches(p.searches, settings());
    if (!p.searches.keptFiles.empty()) alert(searchesNotReadMessage(p.searches.keptFiles));
  };
  p.hooks.storeSearches = [&p, settings, alert] {
    const std::vector<std::string> unsaved = storeSearches(p.searches, settings());
    p.searches.savedSearches.clear();
    if (!unsaved.empty()) alert(searchesNotSavedMessage(unsaved));
    return unsaved.empty();
  };
  p.hooks.refreshSavedSearches = [&p] { rebuildSavedSearchList(p.searches); };
  p.hooks.companionMessage = [&p](const char* message) {
    CompanionReactions r;
    r.showPanel = [&p] {
      if (pluginbase::PanelRow* panel = p.panelNamed("Seekswap Art"); panel && panel->dialog) {
        pluginbase::showPanel(*panel);
      }
    };
    r.refreshSavedSearches = p.hooks.refreshSavedSearches;
    r.sendToUi = [](const nlohmann::json& body) { (void)envoy::send("ui", body); };
    r.hostVersion = pluginbase::hostVersionText();
    return handleCompanionMessage(message, r);
  };
}

// The recorded select action played back.
void installSelectAction(SeekswapPlugin& p) {
  for (pluginbase::ActionRow& row : p.actions)
    if (std::strcmp(row.event, kSelectAction) == 0)
      row.play = [&p](HostDoActionMessage& m) { return playSelectAction(m.params, p.random); };
}

using InstallPart = void (*)(SeekswapPlugin&);
constexpr InstallPart kParts[] = {installSearchFiles, installSelectAction, installSearchPanel,
                                  installFind, installReplace};

}  // namespace

void installParts(SeekswapPlugin& plugin) {
  for (InstallPart install : kParts) install(plugin);
}

}  // namespace seekswap
