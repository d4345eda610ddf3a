// The composition root of the module: its import table (every suite its code calls, all
// required) and what each part gives the plug-in object's hooks. Adding a part to
// Scatterly is one line in kParts.
#include <iterator>

#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "scatterly/engine/Randomize.h"

#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/StackingShuffle.h"
#include "scatterly/panel/ScatterlyPanel.h"
#include "scatterly/playback/ApplySettings.h"
#include "scatterly/settings/SettingsFolders.h"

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
    // Whether some layer holds selected art (the panel's Randomize and "Art" buttons).
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, scatterly::panel::sAILayer),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(HostPlacedSuite::kName, HostPlacedSuite::kVersion, sAIPlaced),
    QX_IMPORT_SUITE(HostRasterSuite::kName, HostRasterSuite::kVersion, sAIRaster),
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(HostTransformArtSuite::kName, HostTransformArtSuite::kVersion,
                    scatterly::sAITransformArt),
    // Meshes' vertex colours and text character by character.
    QX_IMPORT_SUITE(HostMeshSuite::kName, HostMeshSuite::kVersion, qxartkit::sAIMesh),
    QX_IMPORT_SUITE(HostMeshVertexSuite::kName, HostMeshVertexSuite::kVersion,
                    qxartkit::sAIMeshVertex),
    QX_IMPORT_SUITE(HostMeshSelectionSuite::kName, HostMeshSelectionSuite::kVersion,
                    qxartkit::sAIMeshSelection),
    QX_IMPORT_SUITE(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
                    qxartkit::sAITextFrame),
    QX_TEXT_ENGINE_IMPORT_ROWS QX_IMPORT_END,
};

namespace scatterly {

namespace {

using PartInstall = void (*)(ScatterlyPlugin&);

// The module's generators: the plug-in's Twister (seeded from the plug-in's first JKISS
// step), the Gaussian Twister at its default seed and the shuffle's own Twister.
struct Generators {
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  SeedGenerator seeds;
  ShuffleGenerator shuffle{kDefaultEngineSeed};
};

Generators& generators() {
  static Generators g;
  return g;
}

// The LastUsed files of the panel's record and the nine remembered ones.
void installLastUsedFiles(ScatterlyPlugin& p) {
  p.hooks.loadLastUsed = [](KindSettings& record, const std::string& name) {
    static_cast<void>(loadLastUsedSettings(record, name));
  };
  p.hooks.saveLastUsed = saveLastUsedSettings;
}

// The seed source starts from the object's JKISS words; its first step seeds the plug-in's
// Twister, later steps make new seeds, and the playback draws from both.
void installPlayback(ScatterlyPlugin& p) {
  Generators& g = generators();
  const KissSeed& k = p.kissState;
  g.seeds.setState({k.x, k.y, k.z, k.c});
  g.draws.reseed(static_cast<uint32_t>(g.seeds.nextRandomSeed()));
  p.hooks.nextRandomSeed = [&g] { return static_cast<uint32_t>(g.seeds.nextRandomSeed()); };
  p.hooks.reloaded = [&g] { g.draws.reseed(kDefaultEngineSeed); };
  p.hooks.applySettings = [&p, &g](int32_t kind, const std::string& name, bool ignoreGrouping,
                                   bool textAsCharacters) {
    PlaybackContext context{g.draws,         g.seeds,
                            g.shuffle,       p.preferences.textAsCharacters,
                            p.documentScale, p.docColorModel};
    return applySettingsAction(context, kind, name, ignoreGrouping, textAsCharacters);
  };
}

// The main panel, built in code over the object's panel record and remembered records;
// its Randomize runs the engine as the recorded actions do, and its buttons follow the
// selection.
void installMainPanel(ScatterlyPlugin& p) {
  static panel::PanelModel model;
  model = {&p.panelSettings, &p.lastUsedSettings, &p.preferences.ignoreGrouping};
  model.textAsCharacters = &p.preferences.textAsCharacters;
  model.applyImmediately = &p.preferences.applyImmediately;
  model.randomize = [&p](const KindSettings& settings, bool ignoreGrouping) {
    Generators& g = generators();
    PlaybackContext context{g.draws,         g.seeds,
                            g.shuffle,       p.preferences.textAsCharacters,
                            p.documentScale, p.docColorModel};
    randomizeTargetedArt(context, settings, ignoreGrouping);
  };
  pluginbase::PanelRow* row = p.panelNamed("Scatterly");
  if (!row) return;
  // The companion says the saved settings changed: the flyout lists them again.
  p.hooks.refreshSavedSettings = [&p] {
    if (pluginbase::PanelRow* panelRow = p.panelNamed("Scatterly"); panelRow && panelRow->dialog)
      panel::refreshSavedSettings(panelRow->dialog);
  };
  row->build = [&p](ADMDialogRef dialog) {
    // The banner preferences are read at start-up, before the panels are made.
    model.banners = p.preferences.panelBanners;
    model.helpButtons = p.preferences.helpButtons;
    panel::bindPanelModel(&model);
    return panel::initScatterlyPanel(dialog);
  };
  for (pluginbase::NotifierRow& n : p.notifierRows) {
    if (!pluginbase::sameName(n.type, "AI Art Selection Changed Notifier")) continue;
    n.react = [&p, before = std::move(n.react)](const HostNotifierMessage& m) {
      if (before) before(m);
      if (pluginbase::PanelRow* panelRow = p.panelNamed("Scatterly"); panelRow && panelRow->dialog)
        panel::refreshPanelButtons(panelRow->dialog);
    };
  }
}

constexpr PartInstall kParts[] = {installLastUsedFiles, installPlayback, installMainPanel};

}  // namespace

void installParts(ScatterlyPlugin& plugin) {
  for (PartInstall install : kParts) install(plugin);
}

}  // namespace scatterly
