// The composition root of the module: its import table (every suite its code calls, all
// required) and what each part gives the plug-in object's hooks. Adding a part to
// Scatterly is one line in kParts.
#include <iterator>

#include <windows.h>

#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/artkit/PngiResources.h"
#include "scatterly/effects/EffectInterpolation.h"
#include "scatterly/effects/ImageRecolor.h"
#include "scatterly/effects/ColorRandomizer.h"
#include "scatterly/effects/ColorRandomizerDialog.h"
#include "scatterly/effects/OpacityRandomizer.h"
#include "scatterly/effects/Perturb.h"
#include "scatterly/effects/PerturbPanel.h"
#include "scatterly/effects/OpacityRandomizerDialog.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/PanelChrome.h"
#include "scatterly/engine/ColorRandomizer.h"
#include "scatterly/engine/Randomize.h"

#include "scatterly/Scatterly.h"
#include "PartLinks.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/StackingShuffle.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/ScatterlyPanel.h"
#include "scatterly/playback/ApplySettings.h"
#include "scatterly/settings/SettingsFolders.h"
#include "scatterly/tools/HintLabels.h"
#include "scatterly/tools/ReferencePointSetter.h"
#include "scatterly/tools/Scatterlet.h"
#include "scatterly/tools/ScatterletDialogs.h"
#include "products/shared/ViewState.h"

// A row ties a suite's name and version to the pointer variable that receives it. Two rows may
// name the same suite: HostPluginGroupSuite appears twice because the tools and the effects each
// keep a pointer of their own, and dropping either row would leave that pointer unfilled.
// QX_IMPORT_END closes the table, so new rows belong above it. The text engine macro has no comma
// after it because it brings its rows complete with their separators.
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
    // The Color Randomizer's multi-ink images: their inks' names.
    QX_IMPORT_SUITE(HostColorSpaceSuite::kName, HostColorSpaceSuite::kVersion,
                    scatterly::effects::sScatterlyColorSpace),
    // Free-form gradients: the Color Randomizer's extended paint data.
    QX_IMPORT_SUITE(HostSmoothShadingStyleSuite::kName, HostSmoothShadingStyleSuite::kVersion,
                    scatterly::effects::sScatterlySmoothShading),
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
    // The Reference Point Setter: snapping its click and giving the previous tool back.
    QX_IMPORT_SUITE(HostCursorSnapSuite::kName, HostCursorSnapSuite::kVersion, sAICursorSnap),
    QX_IMPORT_SUITE(HostToolboxSuite::kName, HostToolboxSuite::kVersion,
                    scatterly::tools::sAIToolbox),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    // The Scatterlet tool's click selection (a plug-in group selects its edit art).
    QX_IMPORT_SUITE(HostHitTestSuite::kName, HostHitTestSuite::kVersion,
                    scatterly::tools::sAIHitTest),
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                    scatterly::tools::sAIPluginGroup),
    // The Color Randomizer's walk into plug-in art's result art.
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                    scatterly::effects::sScatterlyPluginGroup),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    scatterly::sAIBlendStyle),
    QX_IMPORT_SUITE(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    // Whether some layer holds selected art (the panel's Randomize and "Art" buttons).
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, scatterly::panel::sAILayer),
    QX_IMPORT_SUITE(kHostThemeSuite, kHostThemeSuiteVersion, scatterly::panel::sAITheme),
    // The swatch's colour picker and the "Swatches" button's selected swatches.
    QX_IMPORT_SUITE(HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion,
                    scatterly::panel::sAIPaintStyle),
    QX_IMPORT_SUITE(HostSwatchLibrariesSuite::kName, HostSwatchLibrariesSuite::kVersion,
                    scatterly::panel::sAISwatchLibraries),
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
    // Symbol instances: the Scatterlet's outlines, the Color Randomizer's expansion.
    QX_IMPORT_SUITE(HostSymbolSuite::kName, HostSymbolSuite::kVersion, qxartkit::sAISymbol),
    QX_TEXT_ENGINE_IMPORT_ROWS QX_IMPORT_END,
};


namespace scatterly {

// The one set of generators behind the effects, the main panel and the recorded actions. Sharing
// it means that a seed drawn in a dialog moves on the sequence that the playback continues from.
Generators& generators() {
  // Built at the first call and kept until the module goes away, which is why the hooks below may
  // hold references to it and the panel's model may keep the address of its draws.
  static Generators g;
  return g;
}

namespace {

using PartInstall = void (*)(ScatterlyPlugin&);

// The LastUsed files of the panel's record and the nine remembered ones.
void installLastUsedFiles(ScatterlyPlugin& p) {
  // The settings are read into the caller's own record. Whether the load succeeded is not passed
  // on, so a caller of this hook cannot tell a missing file from a loaded one by a result.
  p.hooks.loadLastUsed = [](KindSettings& record, const std::string& name) {
    static_cast<void>(loadLastUsedSettings(record, name));
  };
  // Assigned directly, without a wrapper, as there is no result to discard on the way.
  p.hooks.saveLastUsed = saveLastUsedSettings;
}

// The seed source starts from the object's JKISS words; its first step seeds the plug-in's
// Twister, later steps make new seeds, and the playback draws from both.
void installPlayback(ScatterlyPlugin& p) {
  Generators& g = generators();
  // The four words must already be in the object when the parts are installed. They are copied
  // into the source here, and a later change to p.kissState has no effect on it.
  const KissSeed& k = p.kissState;
  // This has to come before the first nextRandomSeed below; otherwise the draws would be seeded
  // from whatever state the source was constructed with, and the object's words would not count.
  g.seeds.setState({k.x, k.y, k.z, k.c});
  // This uses up the first step, so the first seed a dialog or a blend receives is the second of
  // the sequence. The cast wraps modulo 2 to the power 32, so a seed of -1 becomes 4294967295 and
  // distinct 32-bit seeds stay distinct.
  g.draws.reseed(static_cast<uint32_t>(g.seeds.nextRandomSeed()));
  // A request through this hook advances the same source as the effects' nextSeed, so the order of
  // requests decides which seed goes where.
  p.hooks.nextRandomSeed = [&g] { return static_cast<uint32_t>(g.seeds.nextRandomSeed()); };
  // Just the draws go back to a fixed seed; the seed source is left where it stands. After a
  // reload the draws thus repeat from a known start, while newly made seeds carry on and do not
  // repeat.
  p.hooks.reloaded = [&g] { g.draws.reseed(kDefaultEngineSeed); };
  // The plug-in object is captured by reference and has to outlive the hook, which it does as the
  // hook's owner. The generators are static, so the reference to them stays valid too.
  p.hooks.applySettings = [&p, &g](int32_t kind, const std::string& name, bool ignoreGrouping,
                                   bool textAsCharacters) {
    // Put together anew at each call, so the preference, the document scale and the colour model
    // are those in force when the action plays and not those at installation. The main panel's
    // Randomize builds its context from the same members, and so both draw from the same
    // generators.
    PlaybackContext context{g.draws,         g.seeds,
                            g.shuffle,       p.preferences.textAsCharacters,
                            p.documentScale, p.docColorModel};
    // Two text settings travel here: the context carries the user's preference, and the argument
    // carries what the caller of the hook passed. They can differ, so neither may stand in for the
    // other.
    return applySettingsAction(context, kind, name, ignoreGrouping, textAsCharacters);
  };
}

// The order counts where parts touch the same rows. The main panel and Perturb both wrap the
// reactions to the selection and ruler unit notices, and the later one ends up outside, running
// after the earlier. Swapping them would refresh Perturb before the main panel. A part that draws
// a seed during installation would have to come after installPlayback, which sets the source's
// state.
constexpr PartInstall kParts[] = {
    installLastUsedFiles,     installPlayback,        installMainPanel, installReferencePointSetter,
    installOpacityRandomizer, installColorRandomizer, installPerturb,   installScatterletTool};

}  // namespace

// The object's panel, tool, notifier and live effect rows must be in place before this call: the
// parts find their rows by name or position and skip what is absent, without an error. Call it
// once for an object, since the notifier wrappers stack up; after a second call a single selection
// change would refresh the panels twice.
void installParts(ScatterlyPlugin& plugin) {
  // The parts run in table order and return nothing, so one that found no row for itself does not
  // stop those after it.
  for (PartInstall install : kParts) install(plugin);
}

}  // namespace scatterly
