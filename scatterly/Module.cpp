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

namespace {

using PartInstall = void (*)(ScatterlyPlugin&);

// The module's generators: the plug-in's Twister (seeded from the plug-in's first JKISS
// step), the Gaussian Twister at its default seed and the shuffle's own Twister.
struct Generators {
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  SeedGenerator seeds;
  ShuffleGenerator shuffle{kDefaultEngineSeed};
  // The Opacity Randomizer's own two and the Color Randomizer's four, reseeded by every go.
  boost::random::mt19937 opacity, opacityFilter;
  effects::ColorGenerators color;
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

// The Reference Point Setter, shared by its tool row, its annotator and the panel's
// set-point button.
tools::ReferencePointSetter& pointSetter() {
  static tools::ReferencePointSetter setter;
  return setter;
}

// How the document shows coordinates: its scale, the ruler's direction (the host's
// "isRulerIn4thQuad": y grows downwards) and the active artboard's rulers.
panel::PointFrame documentFrame(const ScatterlyPlugin& p) {
  panel::PointFrame frame;
  frame.scale = p.documentScale;
  frame.flippedY = p.preferences.rulerIn4thQuad;
  HostRealPoint origin{};
  HostRealRect bounds{};
  if (sAIArtboard && qxshared::documentOpen() && qxshared::activeArtboard(origin, bounds)) {
    frame.artboardRulers = true;
    frame.left = bounds.left;
    frame.top = bounds.top;
    frame.originH = origin.h;
    frame.originV = origin.v;
  }
  return frame;
}

// The setter's tool row (the first tool), its annotator (the first one: the hint beside
// the pointer) and its cursor from the module's resources.
void installReferencePointSetter(ScatterlyPlugin& p) {
  tools::ReferencePointSetter& setter = pointSetter();
  setter = {};
  setter.settings = &p.panelSettings;
  setter.setCursor = [&p](int32_t cursor) {
    HostAccessRef access = nullptr;
    if (sSPAccess && sAIUser && sSPAccess->GetPluginAccess(p.pluginRef, &access) == 0)
      sAIUser->SetCursor(cursor, access);
  };
  setter.applyRelativeReference = [&p] {
    if (pluginbase::PanelRow* row = p.panelNamed("Scatterly"); row && row->dialog)
      panel::syncPanel(row->dialog);
  };
  setter.invalidateHint = [&p, &setter](HostRealPoint before, HostRealPoint now) {
    tools::invalidateHintLabels(before, now, p.uiScale, setter.hint.shown, setter.hint.stamp,
                                GetTickCount());
  };
  if (p.tools.empty() || p.annotators.empty()) return;
  pluginbase::ToolRow& tool = p.tools.front();
  pluginbase::AnnotatorRow& annotator = p.annotators.front();
  auto handler = [&setter](tools::SetterEvent event) {
    return [&setter, event](HostToolMessage& m) {
      return tools::referencePointToolHandler(setter, m, event, GetTickCount());
    };
  };
  tool.trackCursor = handler(tools::SetterEvent::TrackCursor);
  tool.mouseDown = handler(tools::SetterEvent::MouseDown);
  tool.mouseDrag = handler(tools::SetterEvent::MouseDrag);
  tool.mouseUp = handler(tools::SetterEvent::MouseUp);
  tool.selected = [&setter, &annotator] {
    setter.cursorPoint = setter.previousCursorPoint = tools::kNoCursorPoint;
    setter.active = true;
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 1);
  };
  tool.deselected = [&setter, &annotator] {
    setter.active = false;
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 0);
  };
  annotator.draw = [&p, &setter](HostAnnotatorMessage& m) -> HostErr {
    if (!setter.hint.shown || tools::hintExpired(setter.hint.stamp, GetTickCount()) ||
        !sAIDocumentView || !sAIAnnotatorDrawer)
      return 0;
    HostViewPoint at{};
    if (sAIDocumentView->FixedArtworkPointToViewPoint(m.view, &setter.cursorPoint, &at) != 0)
      return 0;
    at.h += int32_t(12 * p.uiScale);
    at.v += int32_t(-9 * p.uiScale);
    const tools::HintColors colors{{0x3333, 0x3333, 0x3333}, 0.75, {0xFFFF, 0xFFFF, 0xFFFF}};
    tools::drawHintLabel(m.drawer, at, setter.hint.text, colors, p.uiScale);
    return 0;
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
  model.setReferencePoint = [&p] {
    if (!p.tools.empty()) tools::startReferencePointSetter(pointSetter(), p.tools.front().handle);
  };
  model.pointFrame = [&p] { return documentFrame(p); };
  model.currentColor = p.preferences.color;
  model.selectionColors = [&p](const KindSettings& settings) {
    Generators& g = generators();
    RandomizeContext context{
        g.draws, g.seeds, p.documentScale, p.docColorModel, p.preferences.textAsCharacters, false};
    std::vector<HostColor> colours;
    collectSelectionColors(settings, context, colours);
    return colours;
  };
  model.previewDraws = &generators().draws;
  model.documentColorModel = [&p] { return int32_t(p.docColorModel); };
  model.uiScale = [&p] { return p.uiScale; };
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
  p.hooks.panelsDestroyed = [] { panel::releaseColorSection(); };
  model.startPreviewAnimation = [&p] { p.startMessageTimer(); };
  p.hooks.animatePreviewStrip = [&p] {
    pluginbase::PanelRow* panelRow = p.panelNamed("Scatterly");
    return panel::animatePreviewStrip(panelRow ? panelRow->dialog : nullptr);
  };
  row->build = [&p](ADMDialogRef dialog) {
    // The banner preferences are read at start-up, before the panels are made.
    model.banners = p.preferences.panelBanners;
    model.helpButtons = p.preferences.helpButtons;
    panel::bindPanelModel(&model);
    return panel::initScatterlyPanel(dialog);
  };
  const auto dialog = [&p]() -> ADMDialogRef {
    pluginbase::PanelRow* panelRow = p.panelNamed("Scatterly");
    return panelRow ? panelRow->dialog : nullptr;
  };
  // What each notice brings up to date in the panel, after the object's own reaction.
  const auto follow = [&p](const char* type, std::function<void(const HostNotifierMessage&)> f) {
    for (pluginbase::NotifierRow& n : p.notifierRows)
      if (pluginbase::sameName(n.type, type))
        n.react = [before = std::move(n.react), f](const HostNotifierMessage& m) {
          if (before) before(m);
          f(m);
        };
  };
  for (const char* type :
       {"AI Preference Changed Notifier", "AI Current Coordinate System Changed Notifier",
        "AI Document Ruler Origin Changed Notifier", "AI Document Ruler Unit Changed Notifier",
        "AI Document Changed Notifier", "AI Doc Swatches Selection Changed Notifier",
        "AI Document Scale Converted Notifier"})
    follow(type,
           [dialog](const HostNotifierMessage&) { panel::refreshPanelUnitsAndButtons(dialog()); });
  follow("AI Art Selection Changed Notifier", [dialog](const HostNotifierMessage&) {
    panel::refreshPanelUnitsAndButtons(dialog());
    panel::selectionChanged(dialog());
  });
  follow("AI Art Custom Color Changed Notifier", [&p, dialog](const HostNotifierMessage&) {
    panel::refreshPanelColors(dialog(), false, p.docColorModel);
  });
  follow("AI Document Opened Notifier", [&p, dialog](const HostNotifierMessage&) {
    panel::refreshPanelColors(dialog(), false, p.docColorModel);
    panel::refreshPanelUnitsAndButtons(dialog());
  });
  // The object reads the new model; the panel's colours convert only when it changed.
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, "AI Document Color Model Changed Notifier"))
      n.react = [&p, dialog, before = std::move(n.react)](const HostNotifierMessage& m) {
        const int16_t was = p.docColorModel;
        if (before) before(m);
        if (p.docColorModel != was) panel::colorModelChanged(dialog(), p.docColorModel);
      };
}

// The Opacity Randomizer: an instance's dictionary is read over the custom defaults (a new
// instance's empty one takes them all); blending draws fresh seeds from the seed source.
// While a seeded effect's go runs, the effect dialogs only store what changes.
bool& goInProgress() {
  static bool running = false;
  return running;
}

constexpr const char* kOpacityTopic = "scy1:af59f856-355f-475b-a40a-0cec0c408018";

bool anyArtSelected() {
  HostArtSet set = nullptr;
  if (!sAIArtSet || sAIArtSet->NewArtSet(&set) != 0) return false;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

// Read over the factory values from "ORCustomDefaults" at the first use, once the host's
// suites are there.
effects::OpacityRandomizerParams& opacityCustomDefaults() {
  static effects::OpacityRandomizerParams defaults;
  static bool read = false;
  if (!read && sAIFilePath) {
    read = true;
    effects::loadOpacityRandomizerCustomDefaults(defaults);
  }
  return defaults;
}

void installOpacityRandomizer(ScatterlyPlugin& p) {
  for (pluginbase::LiveEffectRow& effect : p.liveEffects)
    if (pluginbase::sameName(effect.name, "BRVGOpacityRandomizer")) {
      effect.render = [](HostLiveEffectGoMessage& m) -> HostErr {
        effects::OpacityRandomizerParams params = opacityCustomDefaults();
        effects::readOpacityRandomizerParams(m.parameters, params);
        Generators& g = generators();
        goInProgress() = true;
        effects::opacityRandomizerGo(m.art, params, g.opacity, g.opacityFilter);
        goInProgress() = false;
        return 0;
      };
      effect.edit = [&p](HostLiveEffectEditParamMessage& m) -> HostErr {
        if (m.isNewInstance) pluginbase::showHelpTopic(kOpacityTopic);
        goInProgress() = false;
        effects::OpacityDialogContext context;
        context.plugin = p.pluginRef;
        context.customDefaults = &opacityCustomDefaults();
        context.previewOn = &p.preferences.opacityPreview;
        context.showEdges = &p.preferences.opacityShowEdges;
        context.goInProgress = &goInProgress();
        context.noArtSelected = !anyArtSelected();
        context.nextSeed = [] { return generators().seeds.nextRandomSeed(); };
        context.showHelp = [](const std::string& topic) {
          qxshared::showHelpPage(kProductIdentifier, topic);
        };
        return effects::editOpacityRandomizerParams(m, context);
      };
      effect.interpolate = [](HostLiveEffectInterpParamMessage& m) -> HostErr {
        return effects::interpolateOpacityRandomizerParams(
            m, [] { return generators().seeds.nextRandomSeed(); });
      };
    }
}

constexpr const char* kColorTopic = "scy1:c4608845-7527-4dae-acad-7381e16fced0";

// Read over the factory values from "CRCustomDefaults" at the first use.
effects::ColorRandomizerParams& colorCustomDefaults() {
  static effects::ColorRandomizerParams defaults;
  static bool read = false;
  if (!read && sAIFilePath) {
    read = true;
    effects::loadColorRandomizerCustomDefaults(defaults);
  }
  return defaults;
}

void installColorRandomizer(ScatterlyPlugin& p) {
  for (pluginbase::LiveEffectRow& effect : p.liveEffects)
    if (pluginbase::sameName(effect.name, "BRVGColorRandomizer")) {
      effect.render = [](HostLiveEffectGoMessage& m) -> HostErr {
        effects::ColorRandomizerParams params = colorCustomDefaults();
        effects::readColorRandomizerParams(m.parameters, params);
        goInProgress() = true;
        effects::colorRandomizerGo(m.art, params, generators().color);
        goInProgress() = false;
        return 0;
      };
      effect.edit = [&p](HostLiveEffectEditParamMessage& m) -> HostErr {
        if (m.isNewInstance) pluginbase::showHelpTopic(kColorTopic);
        goInProgress() = false;
        effects::ColorDialogContext context;
        context.plugin = p.pluginRef;
        context.customDefaults = &colorCustomDefaults();
        context.previewOn = &p.preferences.colorPreview;
        context.showEdges = &p.preferences.colorShowEdges;
        context.goInProgress = &goInProgress();
        context.noArtSelected = !anyArtSelected();
        context.nextSeed = [] { return generators().seeds.nextRandomSeed(); };
        context.showHelp = [](const std::string& topic) {
          qxshared::showHelpPage(kProductIdentifier, topic);
        };
        return effects::editColorRandomizerParams(m, context);
      };
      effect.interpolate = [](HostLiveEffectInterpParamMessage& m) -> HostErr {
        return effects::interpolateColorRandomizerParams(
            m, [] { return generators().seeds.nextRandomSeed(); });
      };
    }
}

// Perturb: the values new instances take (and a dictionary lacks) are the Perturb panel's,
// kept in the preferences; the seed starts at 0 with every start of the plug-in.
int32_t& perturbPanelSeed() {
  static int32_t seed = 0;
  return seed;
}
effects::PerturbParams perturbPanelParams(const ScatterlyPreferences& prefs) {
  return {prefs.perturbDistance, prefs.perturbDistanceMode, prefs.perturbRelative,
          prefs.perturbCrinkle,  perturbPanelSeed(),        prefs.perturbIgnoreGrouping};
}
void setPerturbPanelParams(ScatterlyPreferences& prefs, const effects::PerturbParams& v) {
  prefs.perturbDistance = v.distance;
  prefs.perturbDistanceMode = v.distancemode;
  prefs.perturbRelative = v.distancerelative;
  prefs.perturbCrinkle = v.crinkle;
  prefs.perturbIgnoreGrouping = v.ignoregrouping;
  perturbPanelSeed() = v.seed;
}

constexpr const char* kPerturbTopic = "scy1:ac187c0f-5ab3-4521-b2f1-5ba729b97ac3";

// Once the panel is made it holds the values (read from the preferences then); they go
// back to the preferences whenever an instance reads them.
effects::PerturbParams& perturbPanelValues() {
  static effects::PerturbParams values;
  return values;
}
bool& perturbPanelBuilt() {
  static bool built = false;
  return built;
}
effects::PerturbParams currentPerturbValues(ScatterlyPreferences& prefs) {
  if (perturbPanelBuilt()) setPerturbPanelParams(prefs, perturbPanelValues());
  return perturbPanelParams(prefs);
}

void installPerturb(ScatterlyPlugin& p) {
  static effects::PerturbPanelModel model;
  model.params = &perturbPanelValues();
  model.documentScale = &p.documentScale;
  model.nextSeed = [] { return generators().seeds.nextRandomSeed(); };
  model.announce = [] { pluginbase::showHelpTopic(kPerturbTopic); };
  model.changed = [&p] { setPerturbPanelParams(p.preferences, perturbPanelValues()); };
  effects::bindPerturbPanelModel(&model);
  const auto panelDialog = [&p]() -> ADMDialogRef {
    pluginbase::PanelRow* row = p.panelNamed("Perturb");
    return row ? row->dialog : nullptr;
  };
  if (pluginbase::PanelRow* row = p.panelNamed("Perturb"))
    row->build = [&p](ADMDialogRef dialog) {
      perturbPanelValues() = perturbPanelParams(p.preferences);
      perturbPanelBuilt() = true;
      model.banners = p.preferences.panelBanners;
      model.helpButtons = p.preferences.helpButtons;
      return effects::buildPerturbPanel(dialog);
    };
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, "AI Art Selection Changed Notifier"))
      n.react = [&p, panelDialog, before = std::move(n.react)](const HostNotifierMessage& m) {
        if (before) before(m);
        effects::refreshPerturbPanel(panelDialog());
      };
    else if (pluginbase::sameName(n.type, "AI Document Ruler Unit Changed Notifier"))
      n.react = [panelDialog, before = std::move(n.react)](const HostNotifierMessage& m) {
        if (before) before(m);
        effects::updatePerturbDistanceUnits(panelDialog());
      };
  for (pluginbase::LiveEffectRow& effect : p.liveEffects)
    if (pluginbase::sameName(effect.name, "BRVGPerturb")) {
      model.effect = &effect.handle;
      p.hooks.selectPerturbs = [&effect]() -> HostErr {
        static_cast<void>(effects::selectPerturbEffects(effect.handle));
        return 0;
      };
      effect.render = [&p](HostLiveEffectGoMessage& m) -> HostErr {
        const effects::PerturbParams params = effects::readPerturbParams(
            m.parameters, currentPerturbValues(p.preferences), p.documentScale);
        goInProgress() = true;
        effects::perturbGo(m.art, params, generators().draws.randomEngine);
        goInProgress() = false;
        return 0;
      };
      // Perturb has no dialog: the instance takes the panel's values (a new one all of
      // them), and the panel shows the instance's.
      effect.edit = [&p, panelDialog](HostLiveEffectEditParamMessage& m) -> HostErr {
        if (m.isNewInstance) pluginbase::showHelpTopic(kPerturbTopic);
        goInProgress() = false;
        const effects::PerturbParams read = effects::readPerturbParams(
            m.parameters, currentPerturbValues(p.preferences), p.documentScale);
        setPerturbPanelParams(p.preferences, read);
        perturbPanelValues() = read;
        effects::showPerturbInstance(panelDialog(), m.isNewInstance != 0);
        effects::writePerturbParams(read, m.parameters);
        if (sAILiveEffect) sAILiveEffect->UpdateParameters(m.context);
        return 0;
      };
      effect.interpolate = [](HostLiveEffectInterpParamMessage& m) -> HostErr {
        return effects::interpolatePerturbParams(
            m, [] { return generators().seeds.nextRandomSeed(); });
      };
      effect.scale = [&p](HostLiveEffectScaleParamMessage& m) -> HostErr {
        return effects::scalePerturbParams(m, p.documentScale);
      };
    }
}


// The Scatterlet tool (the second tool row and annotator): its values and options live in
// the preferences, its draws come from the plug-in's Twister reseeded at every press.
tools::ScatterletTool& scatterletTool() {
  static tools::ScatterletTool tool;
  return tool;
}

void installScatterletTool(ScatterlyPlugin& p) {
  tools::ScatterletTool& t = scatterletTool();
  t = {};
  Generators& g = generators();
  t.draws = &g.draws;
  t.annotation.scale = p.preferences.sliderScale;
  t.annotation.offset = p.preferences.sliderOffset;
  t.annotation.rotation = p.preferences.sliderRotation;
  t.annotation.sync();
  t.colorIndex = p.preferences.annotationColor;
  t.ignoreGrouping = p.preferences.toolIgnoreGrouping;
  t.nextSeed = [&g] { return static_cast<uint32_t>(g.seeds.nextRandomSeed()); };
  t.now = [] { return static_cast<uint32_t>(GetTickCount()); };
  t.keyDown = [](int32_t key) { return (GetKeyState(key) & 0x8000) != 0; };
  t.setCursor = [&p](int32_t cursor) {
    HostAccessRef access = nullptr;
    if (sSPAccess && sAIUser && sSPAccess->GetPluginAccess(p.pluginRef, &access) == 0)
      sAIUser->SetCursor(cursor, access);
  };
  t.broadcastKeys = [&p](uint8_t tool, uint8_t state) {
    p.keyHint = {tool, state};
    if (sAINotifier)
      sAINotifier->Notify(pluginbase::suitenotifier::kToolKeysShow, p.keyHint.data());
  };
  t.metrics.toView = [](HostRealPoint a) {
    HostViewPoint v{};
    if (sAIDocumentView) sAIDocumentView->ArtworkPointToViewPoint(nullptr, &a, &v);
    return v;
  };
  t.refreshZoom = [&t, &p] {
    t.metrics.s = p.annotationScale;
    t.documentScale = p.documentScale;
    t.in.constrainAngle = p.preferences.constrainAngle;
    double zoom = 1;
    if (!qxshared::documentOpen()) return;
    t.in.rulerUnits = qxshared::getRulerUnits();
    double display = 1;
    if (sAIDocumentView && sAIDocumentView->GetDisplayScale(nullptr, &display) == 0)
      t.highDensity = display == 2;
    if (sAIDocumentView && sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom) == 0)
      t.metrics.z = zoom == 0 ? 0.01 : zoom;
  };
  t.refreshView = [&t, &p] {
    p.preferences.sliderScale = t.annotation.scale;
    p.preferences.sliderOffset = t.annotation.offset;
    p.preferences.sliderRotation = t.annotation.rotation;
    p.preferences.annotationColor = t.colorIndex;
    p.preferences.toolIgnoreGrouping = t.ignoreGrouping;
    HostRealRect bounds{};
    if (!qxshared::documentOpen() || !sAIDocumentView || !sAIAnnotator ||
        sAIDocumentView->GetDocumentViewBounds(nullptr, &bounds) != 0)
      return;
    const HostRealPoint corner{bounds.right, bounds.bottom};
    HostViewPoint v{};
    sAIDocumentView->ArtworkPointToViewPoint(nullptr, &corner, &v);
    const HostViewRect all{0, 0, v.h, v.v};
    sAIAnnotator->InvalAnnotationRect(nullptr, &all);
  };
  t.invalidateHint = [&t, &p](HostRealPoint before, HostRealPoint now) {
    tools::invalidateHintLabels(before, now, p.uiScale, t.hintShown, t.hintStamp, GetTickCount());
  };
  t.loadImage = [&p](int32_t id, const uint8_t*& bytes, uint32_t& size) {
    return qxartkit::loadPNGIResource(p.pluginRef, id, bytes, size);
  };
  t.boolPreference = [](const char* key) {
    HostBool value = false;
    if (sAIPreference) sAIPreference->GetBooleanPreference(nullptr, key, &value);
    return value != 0;
  };
  t.randomizeHue = [&p, &g](HostArtHandle art) {
    KindSettings hues;
    hues.kind = kColor;
    hues.colorS_rangeEnable = 0;
    hues.colorB_rangeEnable = 0;
    RandomizeContext context{
        g.draws, g.seeds, p.documentScale, p.docColorModel, p.preferences.textAsCharacters, false};
    randomizeArtColors(art, hues, context);
  };
  t.optionsDialog = [&t, &p] {
    return tools::runToolPreferencesDialog(
        p.pluginRef, t.colorIndex, t.ignoreGrouping,
        [](const std::string& topic) { qxshared::showHelpPage(kProductIdentifier, topic); });
  };
  t.in.valueDialog = [&p](int32_t part, double& value) {
    return tools::runValueDialog(p.pluginRef, part, value, qxshared::getRulerUnits());
  };
  if (p.tools.size() < 2 || p.annotators.size() < 2) return;
  pluginbase::ToolRow& row = p.tools[1];
  pluginbase::AnnotatorRow& annotator = p.annotators[1];
  row.selected = [&t, &annotator] {
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 1);
    t.toolSelect();
  };
  row.deselected = [&t, &annotator] {
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 0);
    t.toolDeselect();
  };
  row.editOptions = [&t] { return t.toolEditOptions(); };
  row.trackCursor = [&t](HostToolMessage& m) { return t.toolTrackCursor(m); };
  row.mouseDown = [&t](HostToolMessage& m) { return t.toolMouseDown(m); };
  row.mouseDrag = [&t](HostToolMessage& m) { return t.toolMouseDrag(m); };
  row.mouseUp = [&t](HostToolMessage& m) { return t.toolMouseUp(m); };
  annotator.draw = [&t, &p](HostAnnotatorMessage& m) -> HostErr {
    if (!t.toolActive) return 0;
    t.drawToolAnnotation(m.drawer, [&t, &p, &m](HostAnnotatorDrawer drawer) {
      // The keys' temporary messages win over the hint while they last.
      static constexpr const char* kMessages[] = {
          "", "Change Annotation Color", "Ignore Grouping Enabled", "Ignore Grouping Disabled"};
      const uint32_t now = GetTickCount();
      const bool message =
          t.tempMessage > 0 && t.tempMessage <= 3 && !tools::hintExpired(t.tempStamp, now);
      if ((!message && (!t.hintShown || tools::hintExpired(t.hintStamp, now))) || !sAIDocumentView)
        return;
      const std::string text = message ? kMessages[t.tempMessage] : t.hintText;
      HostViewPoint at{};
      if (sAIDocumentView->FixedArtworkPointToViewPoint(m.view, &t.cursorPoint, &at) != 0) return;
      at.h += int32_t(12 * p.uiScale);
      at.v += int32_t(-9 * p.uiScale);
      const tools::HintColors colors{{0x3333, 0x3333, 0x3333}, 0.75, {0xFFFF, 0xFFFF, 0xFFFF}};
      tools::drawHintLabel(drawer, at, text, colors, p.uiScale);
    });
    return 0;
  };
  // A selection change rebuilds the tool's selection, except the one its hue button made.
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, "AI Art Selection Changed Notifier"))
      n.react = [&t, before = std::move(n.react)](const HostNotifierMessage& m) {
        if (before) before(m);
        if (!t.toolActive) return;
        if (t.hueApplied) t.hueApplied = false;
        else t.refreshToolAnnotations();
      };
  // A tool lent for a while (a modifier held) hides the control until this one is back.
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, hostmsg::kEffectiveToolChangedNotifier))
      n.react = [&t, name = row.name, before = std::move(n.react)](const HostNotifierMessage& m) {
        if (before) before(m);
        const auto* data = static_cast<const HostEffectiveToolChangedData*>(m.notifyData);
        t.effectiveToolChanged(data != nullptr && data->toolName != nullptr &&
                               pluginbase::sameName(data->toolName, name));
      };
}

constexpr PartInstall kParts[] = {
    installLastUsedFiles,     installPlayback,        installMainPanel, installReferencePointSetter,
    installOpacityRandomizer, installColorRandomizer, installPerturb,   installScatterletTool};

}  // namespace

void installParts(ScatterlyPlugin& plugin) {
  for (PartInstall install : kParts) install(plugin);
}

}  // namespace scatterly
